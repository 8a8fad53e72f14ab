// Stage 1: the night city. Electric shooters, collectors, insect boxes and
// shot boxes, then CrackHead. The city gives way to the boss background near
// the end, and the background stands still from frame 7230 on.
#include <array>

#include "assets/assets.h"
#include "bosses/crackhead.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "scenery/background.h"
#include "stages/stage1.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// Picture slots: the city fills pair 0/1 from the start, and the boss picture replaces it one copy
// at a time from the timeline. Both are loaded in runStage1 and handed back to endStage.
constexpr int kCityImage = 121;
constexpr int kBossBackgroundImage = 122;
// The last frame in which the background moves.
constexpr std::int32_t kLastScrollFrame = 7229;

// Handed to bossOnFrame as a factory: each call makes a new CrackHead.
BossBase* makeCrackHead() { return new CrackHead(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { spawn(new ES(100, -100, 4)); }),
    onFrame(200, [](F) { spawn(new ES(682, -100, 4)); }),
    onFrame(300, [](F) { spawn(new ES(215, -100, 4)); }),
    onFrame(400, [](F) { spawn(new ES(485, -100, 4)); }),
    onFrame(500, [](F) {
        spawn(new ES(250, -100, 4));
        spawn(new ES(500, -100, 4));
    }),
    onFrame(730, [](F) {
        // Four collectors mirrored about x 390: -30 and 810 take 2 and -2, and 180 and 600 take -2
        // and 2, as their third argument.
        spawn(new collector(-30, -100, 2, 2));
        spawn(new collector(180, -100, -2, 2));
        spawn(new collector(600, -100, 2, 2));
        spawn(new collector(810, -100, -2, 2));
    }),
    onFrames(50, 1200, 1550, [](F f) { spawn(new ES(f.aimX(), -100, 4)); }),
    onFrame(1650, [](F) {
        spawn(new collector(-30, 350, 2, 0));
        spawn(new collector(810, 350, -2, 0));
    }),
    onFrame(2000, [](F f) { spawn(new ES2(f.aimX(9), -100, 4)); }),
    onFrame(2100, [](F f) { spawn(new ES2(f.aimX(27), -100, 4)); }),
    onFrame(2200, [](F f) { spawn(new ES2(f.aimX(9), -100, 4)); }),
    onFrame(2320, [](F) { spawn(new IB(350, -50, 0, 5)); }),
    onFrame(2460, [](F) {
        // Mirrored about x 395, as are the rows at 3380 and 3540.
        spawn(new IB(160, -50, 0, 5));
        spawn(new IB(630, -50, 0, 5));
    }),
    onFrame(2530, [](F) { spawn(new ES(395, -100, 4)); }),
    onFrame(2880, [](F) { spawn(new collector(-30, 300, 3, 0)); }),
    onFrame(2960, [](F) { spawn(new collector(820, 300, -3, 0)); }),
    onFrame(3380, [](F) {
        spawn(new ES(75, -100, 4));
        spawn(new ES2(395, -100, 4));
        spawn(new ES(715, -100, 4));
    }),
    onFrame(3540, [](F) {
        spawn(new ES2(20, -100, 4));
        spawn(new ES2(395, -100, 4));
        spawn(new ES2(770, -100, 4));
    }),
    onFrame(3690, [](F) {
        // These two start at y 868, far below every other spawn, with -2 as the fourth argument
        // where the other collectors have 2 or 0.
        spawn(new collector(100, 868, 0, -2));
        spawn(new collector(690, 868, 0, -2));
    }),
    onFrame(3890, [](F) { spawn(new ES(160, -100, 4)); }),
    onFrame(3980, [](F) { spawn(new ES(580, -100, 4)); }),
    onFrame(4090, [](F f) { spawn(new ES(f.aimX(), -100, 4)); }),
    onFrame(4220, [](F) { spawn(new ES2(310, -100, 4)); }),
    onFrame(4370, [](F) { spawn(new IB(395, -50, 0, 5)); }),
    onFrame(4570, [](F) { spawn(new ES2(100, -100, 4)); }),
    onFrame(4670, [](F) { spawn(new ES2(682, -100, 4)); }),
    onFrame(4770, [](F) { spawn(new ES2(215, -100, 4)); }),
    onFrame(5000, [](F) { spawn(new stbox(395, -50, 0, 5)); }),
    onFrame(5500, [](F) { spawn(new stbox2(230, -50, 0, 5)); }),
    onFrame(5610, [](F) { spawn(new stbox2(560, -50, 0, 5)); }),
    onFrame(5720, [](F) { spawn(new stbox2(395, -50, 0, 5)); }),
    onFrame(5850, [](F) {
        // From 5850 to 6750, every 150 frames, a pair of ES closes in by 50 from each side:
        // 50/740, 100/690 and on to 350/440, each pair summing to 790.
        spawn(new ES(50, -100, 4));
        spawn(new ES(740, -100, 4));
    }),
    onFrame(6000, [](F) {
        spawn(new ES(100, -100, 4));
        spawn(new ES(690, -100, 4));
    }),
    // The upper copy of the pair is above the screen (y -767) when it takes
    // the boss background, so the new picture scrolls in without a jump.
    sceneryOnFrame(6144, [](F) { backgroundLayers[1].image = kBossBackgroundImage; }),
    onFrame(6150, [](F) {
        spawn(new ES(150, -100, 4));
        spawn(new ES(640, -100, 4));
    }),
    onFrame(6300, [](F) {
        spawn(new ES(200, -100, 4));
        spawn(new ES(590, -100, 4));
    }),
    onFrame(6450, [](F) {
        spawn(new ES(250, -100, 4));
        spawn(new ES(540, -100, 4));
    }),
    onFrame(6600, [](F) {
        spawn(new ES(300, -100, 4));
        spawn(new ES(490, -100, 4));
    }),
    onFrame(6750, [](F) {
        spawn(new ES(350, -100, 4));
        spawn(new ES(440, -100, 4));
    }),
    bossOnFrame(6900, makeCrackHead),
    sceneryOnFrame(6912, [](F) { backgroundLayers[0].image = kBossBackgroundImage; }),
});
QS_CHECK_TIMELINE(kTimeline);

// The slots endStage receives once the loop is over.
constexpr std::array<int, 2> kStageImages = {kCityImage, kBossBackgroundImage};

}  // namespace

void stage1Background(std::int32_t frame) {
    // Frame 7229 is the last that scrolls. By then layer 1 (from 6144) and layer 0 (from 6912)
    // both show the boss picture, which then stands still.
    if (frame <= kLastScrollFrame) {
        scrollLayer(0);
        scrollLayer(1);
    } else {
        drawLayer(0);
        drawLayer(1);
    }
}

// The span points at the namespace-scope array, so it stays valid for the whole run.
std::span<const TimelineEntry> stage1Timeline() { return kTimeline; }

void runStage1() {
    SetDrawTarget(SCREEN_BACK);
    // Only pair 0/1 is laid out, with the city picture at speed 1.0. The boss picture is loaded
    // too but reaches the layers only through the timeline.
    configureLayerPair(0, kCityImage, 1.0f);
    loadImage(kCityImage, "png\\夜空のビル街.png");
    loadImage(kBossBackgroundImage, "png\\最初のボス背景.png");
    beginStage("BGM\\忍び寄る暗闇の叫び.mid", "忍び寄る暗闇の叫び");
    // The first stage always starts a game with four lives and six bombs.
    if (player) player->life = 4;
    bombs = 6;

    // Stage 1 uses FrameOrder::EndTestFirst where stages 10 and 11 use EndTestAfterFlip. The
    // script also carries the background step, the timeline and dialogueStage1Clear.
    const StageScript script{FrameOrder::EndTestFirst, stage1Background, kTimeline,
                             dialogueStage1Clear};
    runStageLoop(script);
    endStage(kStageImages);
}
