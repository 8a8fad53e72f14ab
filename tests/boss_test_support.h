// Shared pieces of the boss tests: a player shot that sits still where it is
// put, a step that runs one boss update outside the pool and clears
// whatever it fired, and the phase names a boss shows over a long run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "tests/world_fixture.h"

namespace bosstest {

// A player shot that stays where it is placed, with a chosen damage.
struct StillShot : PlayerBase {
    StillShot(float px, float py, int dmg) {
        x = px;
        y = py;
        damage = dmg;
        radius = 12.0f;
    }
    void update() override {}
    void draw() override {}
};

inline StillShot* shootAt(float px, float py, int dmg = 1) {
    auto* shot = new StillShot(px, py, dmg);
    EXPECT_NE(addPlayerShot(shot), nullptr);
    return shot;
}

// One update of a boss that is not pooled; the shots it fired are released
// and spent player shots swept, so long runs stay cheap.
inline void stepOutsidePool(BossBase& boss) {
    boss.update();
    releaseEnemyPool();
    sweepPlayerShots();
}

// The DrawRect lines of the trace (frame numbers cut off).
inline std::vector<std::string> rects() { return worldtest::callsOf("DrawRect"); }

// The width of a bar drawn in the trace: the x2 of the strip at rows 26..33,
// or -1 when no bar was drawn.
inline std::vector<int> barWidths() {
    std::vector<int> widths;
    for (const std::string& line : rects()) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (std::sscanf(line.c_str(), "DrawRect(%d, %d, %d, %d", &x1, &y1, &x2, &y2) == 4 &&
            y1 == 26 && y2 == 33)
            widths.push_back(x2);
    }
    return widths;
}

// Runs a boss outside the pool for `frames` updates and reads, every 100
// frames, the phase name it draws; returns the names in the order shown,
// each once per stretch.
inline std::vector<std::string> phaseNamesShown(BossBase& boss, int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        boss.update();
        if (i % 100 != 0) continue;
        releaseEnemyPool();
        sweepPlayerShots();
        platform::clearRecordedCalls();
        boss.draw();
        for (const std::string& line : worldtest::callsOf("DrawTextLineFont")) {
            const auto open = line.find('"');
            const std::string name = line.substr(open + 1, line.find('"', open + 1) - open - 1);
            if (shown.empty() || shown.back() != name) shown.push_back(name);
        }
    }
    return shown;
}

}  // namespace bosstest
