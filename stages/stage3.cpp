// Stage 3: the training ground. Test balls of the first three kinds fly in
// over the floor and its grid, then BlueData. The stage gives the ship four
// more lives and six more bombs on top of what it brings.
#include <array>
#include <span>

#include "assets/assets.h"
#include "bosses/bluedata.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "stages/stage3.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "stages/training_ground_stage.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// The last frame in which the background moves.
constexpr std::int32_t kLastScrollFrame = 5379;

// Type-B balls side by side at the top, one at each x.
void tballbRow(std::span<const std::int16_t> xs) {
    for (std::int16_t x : xs) spawn(new tballb(x, -50, 4.3f));
}
constexpr std::array<std::int16_t, 3> kThreeAcross = {150, 395, 640};
constexpr std::array<std::int16_t, 4> kFourAcross = {95, 295, 495, 695};
constexpr std::array<std::int16_t, 7> kSevenAcross = {95, 195, 295, 395, 495, 595, 695};

// One type-C ball at one of two places, chosen when the row fires.
void tballcAtEither(std::int16_t left, std::int16_t right) {
    spawn(new tballc(RandomUpTo(1) == 0 ? left : right, -50, 0, 4));
}

// Two big balls rising from the bottom corners towards each other.
void tballa2FromBottomCorners() {
    spawn(new tballa2(-50, 800, 4, -4));
    spawn(new tballa2(840, 800, -4, -4));
}

BossBase* makeBlueData() { return new BlueData(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { spawn(new tballa(320, -50, 0, 4)); }),
    onFrame(300, [](F) { spawn(new tballa(-50, 200, 4, 0)); }),
    onFrame(500, [](F) { spawn(new tballa(840, 400, -4, 0)); }),
    onFrame(800, [](F) {
        spawn(new tballb(200, -50, 4.3f));
        spawn(new tballb(400, -50, 4.3f));
    }),
    onFrame(1050, [](F) {
        spawn(new tballb(370, -50, 4.3f));
        spawn(new tballb(570, -50, 4.3f));
    }),
    onFrame(1300, [](F) { tballbRow(kThreeAcross); }),
    onFrame(1500, [](F) { spawn(new tballa7(-50, 840, 2, -4, 20)); }),
    onFrame(1600, [](F) { spawn(new tballa7(840, 840, -2, -4, 20)); }),
    onFrame(1700, [](F f) { spawn(new tballa7(f.aimX(), -50, 0, 4, 20)); }),
    onFrame(2100, [](F) { tballbRow(kFourAcross); }),
    onFrame(2400, [](F) { tballbRow(kFourAcross); }),
    onFrame(2700, [](F) { tballbRow(kSevenAcross); }),
    onFrames(25, 3000, 3050, [](F) { tballcAtEither(150, 250); }),
    onFrames(25, 3100, 3150, [](F) { tballcAtEither(550, 650); }),
    onFrame(3350, [](F) { tballa2FromBottomCorners(); }),
    onFrame(3650, [](F) {
        spawn(new tballa2(50, 800, 0, -5));
        spawn(new tballa2(740, 800, 0, -5));
    }),
    // Both drawn turned a quarter turn, one each way.
    onFrames(50, 3900, 4100, [](F) {
        spawn(new tballc2(-50, 150, 4, 0, 4.712389f));
        spawn(new tballc2(840, 150, -4, 0, 1.5707964f));
    }),
    onFrame(4400, [](F) {
        tballa2FromBottomCorners();
        spawn(new tballa2(-50, -32, 4, 4));
        spawn(new tballa2(840, -32, -4, 4));
    }),
    onFrames(25, 4800, 5000, [](F) {
        spawn(new tballc(static_cast<std::int16_t>(RandomUpTo(790)), -50, 0, 4));
    }),
    bossOnFrame(5300, makeBlueData),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage3Background(std::int32_t frame) { drawTrainingGround(frame <= kLastScrollFrame); }

std::span<const TimelineEntry> stage3Timeline() { return kTimeline; }

void runStage3() {
    // On top of whatever the ship brings from stage 2.
    if (player) player->life += 4;
    bombs = static_cast<std::int8_t>(bombs + 6);

    const StageScript script{FrameOrder::EndTestAfterFlip, stage3Background, kTimeline,
                             dialogueStage3Clear};
    runTrainingGroundStage({2.3f, 3.0f, "BGM\\騒乱の始まり.mid", "騒乱の始まり"}, script);
}
