// Every tune of the game: its file and the title the side panel shows for it
// (the title and game-over tunes, which the panel never names, by their own
// names), in the order the game first plays them.
#pragma once

#include <array>
#include <string_view>

struct Tune {
    const char* file;
    const char* title;
};

inline constexpr std::array<Tune, 19> kTunes = {{
    {"BGM\\Chaos Start.mid", "Chaos Start"},
    {"BGM\\忍び寄る暗闇の叫び.mid", "忍び寄る暗闇の叫び"},
    {"BGM\\悪夢の戦い.mid", "悪夢の戦い"},
    {"BGM\\悲しみの館.mid", "悲しみの館"},
    {"BGM\\鬱の下の世界.mid", "鬱の下の世界"},
    {"BGM\\騒乱の始まり.mid", "騒乱の始まり"},
    {"BGM\\第一次帝国防衛前線.mid", "第一次帝国防衛前線"},
    {"BGM\\戦場の混乱.mid", "戦場の混乱"},
    {"BGM\\第二次帝国防衛砦.mid", "第二次帝国防衛砦"},
    {"BGM\\決戦への道のり.mid", "決戦への道のり"},
    {"BGM\\最終帝国防衛皇都.mid", "最終帝国防衛皇都"},
    {"BGM\\暗黒探索.mid", "暗黒探索"},
    {"BGM\\ブラッド・ゲート.mid", "ブラッド・ゲート"},
    {"BGM\\無限地獄迷宮.mid", "無限地獄迷宮"},
    {"BGM\\シャイニング・ゲート.mid", "シャイニング・ゲート"},
    {"BGM\\混沌の創世―True Chaos―.mid", "混沌の創世"},
    {"BGM\\カオス・ゲート.mid", "カオス・ゲート"},
    {"BGM\\デストラクション・インプルス.mid", "デストラクション・インプルス"},
    {"BGM\\World's End.mid", "World's End"},
}};

namespace tune_checks {

constexpr bool sameText(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

// Every file once, every one in BGM\ as a .mid, every title non-empty and
// short enough for the panel's 50 bytes.
constexpr bool tablesAreSound() {
    for (std::size_t i = 0; i < kTunes.size(); ++i) {
        // A row left out of the 19 is all null.
        if (kTunes[i].file == nullptr || kTunes[i].title == nullptr) return false;
        const std::string_view file = kTunes[i].file;
        const std::string_view title = kTunes[i].title;
        if (!file.starts_with("BGM\\") || !file.ends_with(".mid")) return false;
        if (title.empty() || title.size() > 50) return false;
        for (std::size_t j = i + 1; j < kTunes.size(); ++j)
            if (sameText(kTunes[i].file, kTunes[j].file)) return false;
    }
    return true;
}
static_assert(tablesAreSound(), "all 19 tunes, each once, in BGM\\, with a title that fits the panel");

}  // namespace tune_checks
