// The languages the game speaks: the story's text comes from a file per
// language (data/story.txt in Japanese, data/story.XX.txt in another), and the
// few other words a player reads (tune titles, the boot text, the forced-exit
// message) come from the table below. Japanese is the game's own language and
// the default; a language is added with a story file and one row here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "assets/tunes.h"

struct LanguageWords {
    const char* code;       // as --lang and the settings file write it
    const char* name;       // as the settings screen shows it, in the language itself
    const char* storyFile;  // in the data folder (the build copies data/story*.txt into its pack)
    // The opening's boot text, drawn at font size 30 from x 0.
    const char* bootStarting;
    const char* bootLoading;
    // The box a closed window leaves behind, and its caption.
    const char* forcedExit;
    const char* forcedExitCaption;
    // The side panel's and music room's title of each tune, in kTunes' order.
    std::array<const char*, kTunes.size()> tuneTitles;
};

inline constexpr int kJapanese = 0;
inline constexpr int kEnglish = 1;

inline constexpr std::array<LanguageWords, 2> kLanguages = {{
    {"ja",
     "日本語",
     "story.txt",
     "Duzu001.exeを起動します...",
     "ロード中です...",
     "Quillspire.exeを強制終了しました。",
     "Quillspireを終了しました",
     {
         "Chaos Start",        "忍び寄る暗闇の叫び", "悪夢の戦い",
         "悲しみの館",         "鬱の下の世界",       "騒乱の始まり",
         "第一次帝国防衛前線", "戦場の混乱",         "第二次帝国防衛砦",
         "決戦への道のり",     "最終帝国防衛皇都",   "暗黒探索",
         "ブラッド・ゲート",   "無限地獄迷宮",       "シャイニング・ゲート",
         "混沌の創世",         "カオス・ゲート",     "デストラクション・インプルス",
         "World's End",
     }},
    {"en",
     "English",
     "story.en.txt",
     "Starting Duzu001.exe...",
     "Loading...",
     "Quillspire.exe was forced to quit.",
     "Quillspire has quit",
     {
         "Chaos Start",
         "Cry of the Creeping Dark",
         "Nightmare Battle",
         "House of Sorrow",
         "World Beneath the Gloom",
         "Outbreak of Turmoil",
         "First Imperial Defence Line",
         "Chaos on the Battlefield",
         "Second Imperial Defence Fort",
         "Road to the Final Battle",
         "Final Defence of the Capital",
         "Dark Exploration",
         "Blood Gate",
         "Endless Hell Labyrinth",
         "Shining Gate",
         "Genesis of Chaos",
         "Chaos Gate",
         "Destruction Impulse",
         "World's End",
     }},
}};

namespace language_checks {

constexpr bool filled(const char* text) { return text != nullptr && text[0] != '\0'; }

// Every word of every language given, each code and story file once, every
// tune title short enough for the panel's 50 bytes, and the game's own
// language first with the tune table's own titles.
constexpr bool wordsComplete() {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const LanguageWords& w = kLanguages[i];
        if (!filled(w.code) || !filled(w.name) || !filled(w.storyFile) || !filled(w.bootStarting) ||
            !filled(w.bootLoading) || !filled(w.forcedExit) || !filled(w.forcedExitCaption))
            return false;
        const std::string_view story = w.storyFile;
        if (!story.starts_with("story.") || !story.ends_with(".txt")) return false;
        for (const char* title : w.tuneTitles)
            if (!filled(title) || std::string_view(title).size() > 50) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(kLanguages[j].code) == w.code) return false;
            if (std::string_view(kLanguages[j].storyFile) == story) return false;
        }
    }
    for (std::size_t t = 0; t < kTunes.size(); ++t)
        if (std::string_view(kLanguages[kJapanese].tuneTitles[t]) != kTunes[t].title) return false;
    return std::string_view(kLanguages[kJapanese].code) == "ja" &&
           std::string_view(kLanguages[kJapanese].storyFile) == "story.txt" &&
           std::string_view(kLanguages[kEnglish].code) == "en";
}
static_assert(wordsComplete(),
              "every language has every word and tune title, each code and story file once, "
              "Japanese first with the tune table's titles");

}  // namespace language_checks

// The language the game shows now (an index of kLanguages; Japanese at start).
int currentLanguage();
const LanguageWords& currentWords();
// Takes effect from the next text drawn; an index out of range is ignored.
void setCurrentLanguage(int language);
// The index of the language with this code, or -1.
int languageWithCode(std::string_view code);
// Every language's code, for a message: "ja or en".
std::string languageCodes();
// The language a first start takes from the locale variables (LC_ALL, else
// LC_MESSAGES, else LANG, the first one set): Japanese for "ja…", else
// English. Null pointers count as unset.
int languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The title to show for a tune title as the game stores it (Japanese): the
// current language's form, or the title itself when no tune has it.
const char* shownTuneTitle(const char* storedTitle);
