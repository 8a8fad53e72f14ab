// Stage 8: the heart of the network, its lightning more frequent. A row of
// shooters high above the screen, a great border system in the middle, shot
// boxes, the strongest attacker and cutters, then MDIOPS.
#include <array>

#include "bosses/mdiops.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "stages/network_stage.h"
#include "stages/stage8.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

std::int16_t anyX() { return static_cast<std::int16_t>(RandomUpTo(790)); }

// Seventeen shooters 50 apart from x -5 to 795, starting 230 above the top.
void shooterRow(F) {
    for (std::int16_t x = -5; x <= 795; x += 50) spawn(new ES7(x, -230, 5));
}

BossBase* makeMDIOPS() { return new MDIOPS(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, shooterRow),
    onFrame(650, [](F) { spawn(new stbox6(395, -200, 0, 5)); }),
    onFrames(40, 1040, 1360, [](F) { spawn(new ES(anyX(), -100, 4, 20)); }),
    onFrame(1600, [](F) { spawn(new UBS2()); }),
    onFrames(80, 2080, 2640, [](F) { spawn(new stbox2(anyX(), -100, 0, 4, 17)); }),
    onFrame(2900, [](F) { spawn(new LSA3(395, -50, 5)); }),
    onFrames(80, 3520, 4000, [](F) { spawn(new UBS(anyX(), -50, 0, 4.2f)); }),
    onFrame(4300, [](F) { spawn(new CCone2(395, -50, 0, 6)); }),
    onFrames(80, 4800, 5200, [](F) { spawn(new LSA(anyX(), -100, 5)); }),
    onFrame(5300, [](F) { spawn(new CCtwo3(395, -100, 0, 5)); }),
    onFrames(150, 6000, 6600, [](F) { spawn(new CCone(anyX(), -50, 0, 4)); }),
    bossOnFrame(6850, makeMDIOPS),
});
QS_CHECK_TIMELINE(kTimeline);

constexpr auto kPictures = std::to_array<NetworkPicture>({
    {121, "png\\電子背景改.png"},
    {122, "png\\電子背景　重ね合わせ用2.png"},
});

}  // namespace

void stage8Background(std::int32_t) { drawNetwork(8, networkFlash); }

std::span<const TimelineEntry> stage8Timeline() { return kTimeline; }

void runStage8() {
    const StageScript script{FrameOrder::EndTestBeforeFlip, stage8Background, kTimeline,
                             dialogueStage8Clear};
    runNetworkStage({8, kPictures, 6.0f, "BGM\\混沌の創世―True Chaos―.mid", "混沌の創世", nullptr},
                    script);
}
