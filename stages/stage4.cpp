// Stage 4: the training ground again, denser: doubled balls, a rain of
// type-C balls at both sides of the ship, spinning type-D balls and the big
// one that breaks into six, then YellowData.
#include <array>

#include "assets/assets.h"
#include "bosses/yellowdata.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "stages/stage4.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "stages/training_ground_stage.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// The last frame in which the background moves.
constexpr std::int32_t kLastScrollFrame = 5199;

// Two balls of a kind at the same place: two separate enemies.
template <class Ball>
void twice(std::int16_t x, float vy) {
    spawn(new Ball(x, -50, vy));
    spawn(new Ball(x, -50, vy));
}

// A pair of small type-D balls from both sides at height y, mirrored.
void tballd2Pair(std::int16_t y, float vx, float vy) {
    spawn(new tballd2(-50, y, vx, vy));
    spawn(new tballd2(840, y, -vx, vy));
}

// The opening line: one type-C ball every 50 frames from frame 100, the
// first at x 100 and each next one 100 further right.
constexpr std::int32_t kLineFirst = 100;
constexpr std::int32_t kLineStep = 50;
constexpr std::array<std::int16_t, 7> kLineXs = {100, 200, 300, 400, 500, 600, 700};
constexpr std::int32_t kLineLast =
    kLineFirst + kLineStep * static_cast<std::int32_t>(kLineXs.size() - 1);

void lineBall(F f) {
    const auto i = static_cast<std::size_t>((f.frame - kLineFirst) / kLineStep);
    spawn(new tballc(kLineXs[i], -50, 0, 4));
}

BossBase* makeYellowData() { return new YellowData(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFramesFrom(kLineStep, kLineFirst, kLineLast, lineBall),
    onFrame(600, [](F) {
        spawn(new tballa4(100, -50, 0, 4));
        spawn(new tballa4(690, -50, 0, 4));
    }),
    onFrame(800, [](F f) {
        spawn(new tballa4(f.aimX(100), -50, 0, 4));
        spawn(new tballa4(f.aimX(-100), -50, 0, 4));
    }),
    onFrame(1000, [](F) { twice<tballb>(230, 4.3f); }),
    onFrame(1150, [](F) { twice<tballb>(640, 4.3f); }),
    onFrame(1400, [](F) { twice<tballb2>(395, 5); }),
    // Fast balls 200 to each side of the ship, every third frame.
    onFrames(3, 1620, 1750, [](F f) {
        spawn(new tballc(f.aimX(200), -50, 0, 40));
        spawn(new tballc(f.aimX(-200), -50, 0, 40));
    }),
    onFramesFrom(60, 1900, 2200, [](F) {
        spawn(new tballd(static_cast<std::int16_t>(RandomUpTo(790)), -50, 0, 3.2f));
    }),
    onFrame(2400, [](F) {
        spawn(new tballa4(135, -50, 0, 4));
        spawn(new tballb(135, -50, 4));
    }),
    onFrame(2650, [](F) {
        spawn(new tballa4(613, -50, 0, 4));
        spawn(new tballc(613, -50, 0, 4));
    }),
    onFrame(2900, [](F) {
        spawn(new tballb(348, -50, 4));
        spawn(new tballd(348, -50, 0, 4));
    }),
    onFrames(50, 3200, 3300, [](F) { tballd2Pair(200, 1.2f, 3.5f); }),
    onFrames(50, 3400, 3500, [](F) { tballd2Pair(400, 4.2f, -0.3f); }),
    onFrames(25, 3600, 4000, [](F) {
        spawn(new tballb3(200, -50, 4.3f));
        spawn(new tballb3(590, -50, 4.3f));
    }),
    onFrame(4200, [](F) { spawn(new tballa4(395, -50, 0, 4)); }),
    onFrame(4250, [](F) {
        spawn(new tballb(295, -50, 4.3f));
        spawn(new tballb(495, -50, 4.3f));
    }),
    // It halts from its frame 60 to 340 and breaks into six halfway.
    onFrame(4400, [](F) { spawn(new tballd4(395, -50, 0, 3.5f, 60, 340)); }),
    bossOnFrame(5120, makeYellowData),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage4Background(std::int32_t frame) { drawTrainingGround(frame <= kLastScrollFrame); }

std::span<const TimelineEntry> stage4Timeline() { return kTimeline; }

void runStage4() {
    const StageScript script{FrameOrder::EndTestBeforeFlip, stage4Background, kTimeline,
                             dialogueStage4Clear};
    runTrainingGroundStage({2.3f, 3.0f, "BGM\\戦場の混乱.mid", "戦場の混乱"}, script);
}
