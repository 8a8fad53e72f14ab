// Stage 6: into the network. Electric shooters, shot boxes and inner boxes,
// a fan of bulleters, the first border systems and lightning star attackers,
// a line of five border systems, then IV. The stage opens with a dialogue
// before its first frame.
#include <array>

#include "bosses/iv.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "stages/network_stage.h"
#include "stages/stage6.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// An x anywhere across the field, drawn when the row fires.
std::int16_t anyX() { return static_cast<std::int16_t>(RandomUpTo(790)); }

void shooterPair(std::int16_t left, std::int16_t right) {
    spawn(new ES5(left, -100, 4.5f, 12));
    spawn(new ES5(right, -100, 4.5f, 12));
}

// Three bulleters from the top: from the left corner at 51 degrees, one at
// x 200 in a random direction between 30 and 150 degrees, from the right
// corner at 129 degrees.
void bulleterFan(F) {
    spawn(new bulleter4(-50, -50, 4, degreesToRadians(51)));
    spawn(new bulleter4(200, -50, 4, degreesToRadians(30 + RandomUpTo(120))));
    spawn(new bulleter4(840, -50, 4, degreesToRadians(129)));
}

BossBase* makeIV() { return new IV(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrames(100, 100, 500, [](F) { spawn(new ES5(anyX(), -100, 5)); }),
    onFrame(650, [](F) {
        spawn(new stbox3(123, -50, 0, 3));
        spawn(new stbox3(667, -50, 0, 3));
    }),
    onFrame(900, [](F) {
        for (std::int16_t x : {90, 395, 700}) spawn(new IB3(x, -50, 0, 3));
    }),
    onFrame(1200, [](F) { spawn(new stbox3(-50, 200, 3, 0)); }),
    onFrame(1400, [](F) { spawn(new stbox3(840, 200, -3, 0)); }),
    onFrame(1650, [](F) { shooterPair(50, 740); }),
    onFrame(1800, [](F) { shooterPair(350, 440); }),
    onFrame(1950, [](F) { shooterPair(200, 590); }),
    onFrame(2230, bulleterFan),
    onFrame(2500, [](F) { spawn(new stbox4(395, -50, 0, 4)); }),
    onFrame(2700, [](F) {
        spawn(new UBS(270, -50, 0, 3.4f));
        spawn(new UBS(687, -50, 0, 3.4f));
    }),
    onFramesFrom(100, 2950, 3450, [](F) { spawn(new LSA(anyX(), -100, 5)); }),
    onFrame(3600, [](F) {
        spawn(new ES5(130, -100, 5, 14));
        spawn(new LSA(395, -100, 5));
        spawn(new ES5(660, -100, 5, 14));
    }),
    onFrame(3850, [](F) {
        spawn(new LSA(130, -100, 5, 20));
        spawn(new ES5(395, -100, 5, 17));
        spawn(new LSA(660, -100, 5, 20));
    }),
    onFrame(4100, [](F) {
        for (float x : {-5.0f, 195.0f, 395.0f, 595.0f, 795.0f}) spawn(new UBS(x, -50, 0, 4.5f));
    }),
    bossOnFrame(4700, makeIV),
});
QS_CHECK_TIMELINE(kTimeline);

constexpr auto kPictures = std::to_array<NetworkPicture>({
    {121, "png\\電子背景.png"},
    {122, "png\\電子背景　重ね合わせ用.png"},
});

}  // namespace

void stage6Background(std::int32_t) { drawNetwork(6, networkFlash); }

std::span<const TimelineEntry> stage6Timeline() { return kTimeline; }

void runStage6() {
    const StageScript script{FrameOrder::EndTestBeforeFlip, stage6Background, kTimeline,
                             dialogueStage6Clear};
    runNetworkStage({6, kPictures, 4.0f, "BGM\\暗黒探索.mid", "暗黒探索", dialogueStage6Opening},
                    script);
}
