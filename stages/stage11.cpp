// Stage 11: the last flight over the clouds. Blocks of runners with a
// machine trio behind each, commandos crossing from both sides, detecters in
// mirrored pairs, red breakers, a random file of green gatherers, AllB again,
// a random shower of detecters, then Amaterasu.
#include <algorithm>
#include <array>

#include "bosses/amaterasu.h"
#include "enemies/enemies.h"
#include "stages/cloud_sea_stage.h"
#include "stages/stage11.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"
#include "world/random.h"

namespace {

constexpr float kDown = degreesToRadians(90);

// A block of runners: `count` of them, `gap` apart from x `first`.
void runners(std::int16_t first, int gap, int count) {
    for (int j = 0; j < count; ++j)
        spawn(new FRunner(static_cast<std::int16_t>(first + gap * j), -50, 4));
}

// Three machines 40 apart from x `first` (its half pixel dropped).
template <class Machine>
void machineTrio(float first) {
    for (int j = 0; j < 3; ++j)
        spawn(new Machine(static_cast<std::int16_t>(first + 40.0f * j), -50, 4, kDown));
}

void commandoCross(F) {
    spawn(new CommandoP(-50, 100, 3.7f, degreesToRadians(45)));
    spawn(new CommandoP(840, 100, 3.7f, degreesToRadians(135)));
}

// The frames of the mirrored detecter pairs, the first at x 5 and 785, each
// next one 30 further in from both edges. (The fourth group is 1290, 1310,
// 1350, not a triplet like the others.)
constexpr std::array<std::int32_t, 12> kPairFrames = {970,  990,  1010, 1130, 1150, 1170,
                                                      1290, 1310, 1350, 1470, 1490, 1510};

void detecterPair(F f) {
    const auto at = std::find(kPairFrames.begin(), kPairFrames.end(), f.frame);
    if (at == kPairFrames.end()) return;
    const auto n = static_cast<int>(at - kPairFrames.begin());
    const auto x = static_cast<std::int16_t>(5 + 30 * n);
    spawn(new TDetecter(x, -50, 3.5f, kDown));
    spawn(new TDetecter(static_cast<std::int16_t>(790 - x), -50, 3.5f, kDown));
}

// A detecter at a random place heading 75 to 105 degrees; the angle is drawn
// before the place.
void randomDetecter(F) {
    const int degrees = 75 + crtRandom(30);
    const auto x = static_cast<std::int16_t>(crtRandom(790));
    spawn(new TDetecter(x, -50, 2.87f, degreesToRadians(degrees)));
}

BossBase* makeAmaterasu() { return new Amaterasu(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrames(10, 120, 130, [](F) { runners(50, 35, 4); }),
    onFrame(140, [](F) { machineTrio<GreenC>(62.5f); }),
    onFrames(10, 340, 350, [](F) { runners(530, 35, 4); }),
    onFrame(360, [](F) { machineTrio<BlueD>(542.5f); }),
    onFrames(10, 560, 570, [](F) { runners(270, 30, 5); }),
    onFrame(580,
            [](F) {
                spawn(new RedA(310, -50, 4, kDown));
                spawn(new RedA(350, -50, 4, kDown));
            }),
    onFramesFrom(60, 700, 820, commandoCross),
    onFramesFrom(20, 970, 1010, detecterPair),
    onFramesFrom(20, 1130, 1170, detecterPair),
    onFramesFrom(20, 1290, 1310, detecterPair),
    onFrame(1350, detecterPair),
    onFramesFrom(20, 1470, 1510, detecterPair),
    onFrame(1700,
            [](F) {
                spawn(new RedA(50, -50, 4, degreesToRadians(95)));
                spawn(new RedA(740, -50, 4, degreesToRadians(85)));
            }),
    onFrame(1780,
            [](F) {
                spawn(new RedA(90, -50, 4, degreesToRadians(95)));
                spawn(new RedA(700, -50, 4, degreesToRadians(85)));
            }),
    onFrame(1880,
            [](F) {
                spawn(new RedA(130, -50, 4, degreesToRadians(95)));
                spawn(new RedA(395, -50, 4, degreesToRadians(95)));
                spawn(new RedA(660, -50, 4, degreesToRadians(85)));
            }),
    onFrames(50, 2050, 2550,
             [](F) {
                 spawn(new GreenC(static_cast<std::int16_t>(crtRandom(790)), -50, 3.87f, kDown));
             }),
    onFrame(2700, [](F) { spawn(new AllB(-50, 768, 2.194444f, -3.555556f)); }),
    onFrame(3700,
            [](F) {
                spawn(new RedA(-50, 568, 3.8f, degreesToRadians(-45)));
                spawn(new RedA(840, 568, 3.8f, degreesToRadians(225)));
            }),
    onFrame(3780,
            [](F) {
                spawn(new RedA(-50, 200, 3.8f, degreesToRadians(0)));
                spawn(new RedA(840, 200, 3.8f, degreesToRadians(180)));
            }),
    onFrame(3900,
            [](F) {
                for (std::int16_t x : {680, 395, 110}) spawn(new CommandoP(x, -50, 3.7f, kDown));
            }),
    onFrames(30, 4020, 4470, randomDetecter),
    bossOnFrame(4600, makeAmaterasu),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage11Background(std::int32_t) { drawCloudSea(); }

std::span<const TimelineEntry> stage11Timeline() { return kTimeline; }

void runStage11() {
    const StageScript script{FrameOrder::EndTestAfterFlip, stage11Background, kTimeline,
                             dialogueStage11Clear};
    runCloudSeaStage({"BGM\\混沌の創世―True Chaos―.mid", "混沌の創世"}, script);
}
