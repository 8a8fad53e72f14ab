// Stage 7: deeper into the network, over the waves of chaos. Columns of
// shooters already on screen, attackers around the ship, the first connect
// cutters, shot boxes from the sides and from below, then CCC.
#include <array>

#include "bosses/ccc.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "stages/network_stage.h"
#include "stages/stage7.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

std::int16_t anyX() { return static_cast<std::int16_t>(RandomUpTo(790)); }

// Ten shooters in a column at x, 50 apart, the top one at y 0 already on
// screen.
void shooterColumn(std::int16_t x) {
    for (std::int16_t y = 0; y >= -450; y -= 50) spawn(new ES5(x, y, 5, 3));
}

// Two columns of eight weak shooters at x 100 and 690, side by side.
void twinColumns(F) {
    for (std::int16_t y = 0; y >= -350; y -= 50) {
        spawn(new ES6(100, y, 5, 1));
        spawn(new ES6(690, y, 5, 1));
    }
}

// Three attackers 300 apart, the middle one above the ship.
void attackersAroundShip(F f) {
    spawn(new LSA(f.aimX(), -50, 5.5f, 15));
    spawn(new LSA(f.aimX(300), -50, 5.5f, 15));
    spawn(new LSA(f.aimX(-300), -50, 5.5f, 15));
}

BossBase* makeCCC() { return new CCC(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { shooterColumn(114); }),
    onFrame(300, [](F) { shooterColumn(698); }),
    onFrame(580, twinColumns),
    onFrame(800, attackersAroundShip),
    onFrame(1050, [](F) { spawn(new CCone(400, -50, 0, 4)); }),
    onFrame(1200, [](F) { spawn(new CCone(840, 300, -2.3f, -1.1f)); }),
    onFrame(1350, [](F) { spawn(new CCone(-50, -50, 2, 4)); }),
    onFrame(1600, [](F) { spawn(new LSA2(225, -50, 6)); }),
    onFrame(1800, [](F) { spawn(new LSA2(546, -50, 6)); }),
    onFrame(2000, [](F) {
        spawn(new LSA2(395, -50, 6));
        spawn(new LSA(395, -50, 6));
    }),
    onFrame(2250, [](F) {
        spawn(new stbox5(-50, 300, 4, 0));
        spawn(new stbox5(840, 300, -4, 0));
    }),
    // From below the field, with more hit points.
    onFrame(2500, [](F) {
        spawn(new stbox5(50, 818, 0, -4, 17));
        spawn(new stbox5(740, 818, 0, -4, 17));
    }),
    onFrame(2800, [](F) { spawn(new CCtwo(395, -50, 0, 5.321f)); }),
    onFrames(100, 3000, 3500, [](F) { spawn(new ES(anyX(), -50, 3.5f)); }),
    onFrames(100, 3200, 3800, [](F) { spawn(new LSA(anyX(), -50, 4)); }),
    onFrame(3900, [](F) {
        spawn(new CCone(180, -50, 0, 4));
        spawn(new CCone(610, -50, 0, 4));
    }),
    onFrame(4200, [](F) { spawn(new CCtwo2(395, -50, 0, 1.8f)); }),
    bossOnFrame(4550, makeCCC),
});
QS_CHECK_TIMELINE(kTimeline);

constexpr auto kPictures = std::to_array<NetworkPicture>({
    {121, "png\\電子背景.png"},
    {122, "png\\電子背景　重ね合わせ用.png"},
    {123, "png\\混沌の波.PNG"},
});

}  // namespace

void stage7Background(std::int32_t) { drawNetwork(7, networkFlash); }

std::span<const TimelineEntry> stage7Timeline() { return kTimeline; }

void runStage7() {
    const StageScript script{FrameOrder::EndTestBeforeFlip, stage7Background, kTimeline,
                             dialogueStage7Clear};
    runNetworkStage({7, kPictures, 6.0f, "BGM\\無限地獄迷宮.mid", "無限地獄迷宮", nullptr}, script);
}
