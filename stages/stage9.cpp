// Stage 9: over the sea of clouds. Coloured machines from the top and the
// sides, a file of commandos, defenders and detecters in lines, runners in a
// wedge and then round three edges of the field, commandos from both sides,
// then Tukuyomi.
#include <array>

#include "bosses/tukuyomi.h"
#include "enemies/enemies.h"
#include "stages/cloud_sea_stage.h"
#include "stages/stage9.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

constexpr float kDown = degreesToRadians(90);

// The n-th frame of a row that fires every `step` frames from `first`.
constexpr int nth(F f, int first, int step) { return (f.frame - first) / step; }

void greenPair(std::int16_t left, std::int16_t right, float speed) {
    spawn(new GreenC(left, -50, speed, kDown));
    spawn(new GreenC(right, -50, speed, kDown));
}

// Five commandos from the top, one every 40 frames, in this order.
constexpr std::array<std::int16_t, 5> kCommandoX = {30, 712, 306, 568, 133};
// Three red breakers, one every 30 frames.
constexpr std::array<std::int16_t, 3> kRedX = {349, 128, 609};
// Commandos from both lower sides, climbing one row at a time.
constexpr std::array<std::int16_t, 6> kSideCommandoY = {400, 300, 200, 100, 0, -50};
// One place for each frame of its row.
static_assert(kCommandoX.size() == (1360 - 1200) / 40 + 1);
static_assert(kRedX.size() == (3550 - 3490) / 30 + 1);
static_assert(kSideCommandoY.size() == (4120 - 3720) / 80 + 1);

void runnerPair(std::int16_t left, std::int16_t right) {
    spawn(new FRunner(left, -50, 6.89f));
    spawn(new FRunner(right, -50, 6.89f));
}

BossBase* makeTukuyomi() { return new Tukuyomi(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { greenPair(50, 740, 3.5f); }),
    onFrame(200, [](F) { greenPair(280, 510, 3.5f); }),
    onFrames(20, 300, 340, [](F) { spawn(new GreenC(395, -50, 3.5f, kDown)); }),
    onFrame(450, [](F) { spawn(new BlueD(200, -50, 4, kDown)); }),
    onFrame(550, [](F) { spawn(new BlueD(590, -50, 4, kDown)); }),
    onFrame(670,
            [](F) {
                spawn(new GreenC(-50, 250, 4, degreesToRadians(0)));
                spawn(new GreenC(840, 250, 4, degreesToRadians(180)));
            }),
    onFrame(780,
            [](F) {
                spawn(new RedA(-50, -50, 3.8f, degreesToRadians(45)));
                spawn(new RedA(840, -50, 3.8f, degreesToRadians(135)));
                spawn(new RedA(395, -50, 3.5f, kDown));
            }),
    onFrame(1010, [](F) { greenPair(260, 530, 3.3f); }),
    onFrame(1030,
            [](F) {
                spawn(new BlueD(260, -50, 3.8f, kDown));
                spawn(new BlueD(530, -50, 3.8f, kDown));
            }),
    onFrames(40, 1200, 1360,
             [](F f) { spawn(new CommandoP(kCommandoX[nth(f, 1200, 40)], -50, 3, kDown)); }),
    // Two at the same place.
    onFrame(1480,
            [](F) {
                spawn(new RedA(395, -50, 3.3f, kDown));
                spawn(new RedA(395, -50, 3.3f, kDown));
            }),
    onFrames(15, 1620, 1710,
             [](F f) {
                 const auto y = static_cast<std::int16_t>(100 + 40 * nth(f, 1620, 15));
                 spawn(new DDefender(-50, y, 3.14f, degreesToRadians(0)));
             }),
    onFrames(15, 1800, 1890,
             [](F f) {
                 const auto y = static_cast<std::int16_t>(100 + 40 * nth(f, 1800, 15));
                 spawn(new TDetecter(840, y, 3.14f, degreesToRadians(180)));
             }),
    // A wedge of runners, its point first.
    onFrame(1980, [](F) { spawn(new FRunner(395, -50, 6.6f)); }),
    onFrame(1995, [](F) { runnerPair(355, 435); }),
    onFrame(2010, [](F) { runnerPair(315, 475); }),
    onFrame(2025, [](F) { runnerPair(275, 515); }),
    // Defenders on either side of the ship.
    onFrame(2100,
            [](F f) {
                spawn(new DDefender(f.aimX(50), -50, 3.4f, kDown));
                spawn(new DDefender(f.aimX(-50), -50, 3.4f, kDown));
            }),
    onFrame(2120,
            [](F f) {
                spawn(new DDefender(f.aimX(70), -50, 3.4f, kDown));
                spawn(new DDefender(f.aimX(-70), -50, 3.4f, kDown));
            }),
    onFrame(2140,
            [](F f) {
                spawn(new DDefender(f.aimX(50), -50, 3.4f, kDown));
                spawn(new DDefender(f.aimX(-90), -50, 3.4f, kDown));
            }),
    onFrames(20, 2180, 2280, [](F f) { spawn(new GreenC(f.aimX(), -50, 3.4f, kDown)); }),
    // Detecters climbing in from both lower corners, the left one first.
    onFramesFrom(70, 2410, 2550,
                 [](F f) {
                     const auto y = static_cast<std::int16_t>(700 - 70 * nth(f, 2410, 70));
                     spawn(new TDetecter(-50, y, 3.4f, degreesToRadians(-45)));
                 }),
    onFramesFrom(70, 2430, 2570,
                 [](F f) {
                     const auto y = static_cast<std::int16_t>(700 - 70 * nth(f, 2430, 70));
                     spawn(new TDetecter(840, y, 3.4f, degreesToRadians(225)));
                 }),
    onFrame(2620,
            [](F) {
                spawn(new TDetecter(315, -50, 3.4f, kDown));
                spawn(new TDetecter(475, -50, 3.4f, kDown));
            }),
    onFrame(2680,
            [](F) {
                for (std::int16_t x : {200, 395, 590}) spawn(new BlueD(x, -50, 4, kDown));
            }),
    // Runners round the field: up the left edge, along the top (no runner at
    // 3200), down the right edge, 30 pixels apart.
    onFrames(10, 2800, 2950,
             [](F f) {
                 spawn(new FRunner(-50, static_cast<std::int16_t>(450 - 30 * nth(f, 2800, 10)), 7));
             }),
    onFrame(2960, [](F) { spawn(new FRunner(-35, -25, 7)); }),
    onFrames(10, 2970, 3190,
             [](F f) {
                 spawn(new FRunner(static_cast<std::int16_t>(-10 + 30 * nth(f, 2970, 10)), -50, 7));
             }),
    onFrames(10, 3210, 3250,
             [](F f) {
                 spawn(new FRunner(static_cast<std::int16_t>(680 + 30 * nth(f, 3210, 10)), -50, 7));
             }),
    onFrame(3260, [](F) { spawn(new FRunner(825, -25, 7)); }),
    onFrame(3270, [](F) { spawn(new FRunner(840, 0, 7)); }),
    onFrames(10, 3280, 3420,
             [](F f) {
                 spawn(new FRunner(840, static_cast<std::int16_t>(30 + 30 * nth(f, 3280, 10)), 7));
             }),
    onFramesFrom(30, 3490, 3550,
                 [](F f) { spawn(new RedA(kRedX[nth(f, 3490, 30)], -50, 3.72f, kDown)); }),
    onFramesFrom(80, 3720, 4120,
                 [](F f) {
                     const std::int16_t y = kSideCommandoY[nth(f, 3720, 80)];
                     spawn(new CommandoP(-50, y, 3, degreesToRadians(45)));
                     spawn(new CommandoP(840, y, 3, degreesToRadians(135)));
                 }),
    onFrame(4200,
            [](F) {
                spawn(new CommandoP(130, -50, 3, kDown));
                spawn(new CommandoP(660, -50, 3, kDown));
            }),
    bossOnFrame(4400, makeTukuyomi),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage9Background(std::int32_t) { drawCloudSea(); }

std::span<const TimelineEntry> stage9Timeline() { return kTimeline; }

void runStage9() {
    const StageScript script{FrameOrder::EndTestAfterFlip, stage9Background, kTimeline,
                             dialogueStage9Clear};
    runCloudSeaStage({"BGM\\暗黒探索.mid", "暗黒探索"}, script);
}
