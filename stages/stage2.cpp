// Stage 2: the night city again, with CrashMaster's link picture sliding down
// over it near the end. Electric shooters, a shot box, bulleters, a falling
// column and a wall of 450 shooters, then CrashMaster. No closing dialogue:
// the campaign goes on with three story scenes.
#include <array>

#include "assets/assets.h"
#include "bosses/crashmaster.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "stages/stage2.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "world/pools.h"

namespace {

constexpr int kCityImage = 121;
constexpr int kLinkImage = 122;
// The link picture starts seven screens above the top: it comes into view at
// frame 4608 and reaches y 0 at frame 5375, the last frame anything moves.
constexpr float kLinkStartY = -5376.0f;
constexpr std::int32_t kLastScrollFrame = 5375;

// A pair of electric shooters 100 apart, the first at x.
void shooterPair(std::int16_t x) {
    spawn(new ES(x, -100, 4));
    spawn(new ES(static_cast<std::int16_t>(x + 100), -100, 4));
}

// The wall of frame 4800: thirty rows 10 apart, one shooter in each of these
// columns (none at 150 and 700, the two gaps).
constexpr std::array<std::int16_t, 15> kWallColumns = {0,   50,  100, 200, 250, 300, 350, 400,
                                                       450, 500, 550, 600, 650, 750, 800};
constexpr int kWallRows = 30;

void wall(F) {
    for (int row = 0; row < kWallRows; ++row)
        for (std::int16_t x : kWallColumns)
            spawn(new ES4(x, static_cast<std::int16_t>(-50 - 10 * row), 4));
}

BossBase* makeCrashMaster() { return new CrashMaster(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(50, [](F) { shooterPair(235); }),
    onFrame(200, [](F) { shooterPair(652); }),
    onFrame(350, [](F) { shooterPair(15); }),
    onFrame(500, [](F) { shooterPair(398); }),
    onFrame(650, [](F) { shooterPair(495); }),
    onFrame(900, [](F) { spawn(new stbox(395, -50, 0, 5)); }),
    onFrame(1350, [](F) { spawn(new bulleter(-50, 768, 2, -2)); }),
    onFrame(1400, [](F) { spawn(new bulleter(845, 589, -2, -2)); }),
    onFrame(2000, [](F) { spawn(new bulleter2(845, 589, -2, -2)); }),
    onFrame(2048, [](F) { spawn(new bulleter2(845, -50, 1, -3)); }),
    onFrame(2082, [](F) { spawn(new bulleter2(845, 685, -1, -2)); }),
    onFrame(2112, [](F) { spawn(new bulleter2(621, -50, 2, -2)); }),
    onFrame(2168, [](F) { spawn(new bulleter2(-50, 0, 2, 2)); }),
    onFrame(2199, [](F) { spawn(new bulleter2(820, 300, -2, 0)); }),
    onFrame(2221, [](F) { spawn(new bulleter2(820, 685, -2, -3)); }),
    onFrames(10, 2400, 2470, [](F) { spawn(new ES3(100, -100, 4)); }),
    onFrames(10, 2500, 2570, [](F) { spawn(new ES3(600, -100, 4)); }),
    onFrames(40, 2800, 3000, [](F) { spawn(new bulleter3(-70, 200, 1, 0)); }),
    onFrames(100, 3700, 4000, [](F) {
        spawn(new ES4(50, -100, 4));
        spawn(new ES4(740, -100, 4));
    }),
    onFrame(4200, [](F) {
        for (std::int16_t y = -100; y >= -300; y -= 50) spawn(new ES4(395, y, 6));
    }),
    onFrame(4380, [](F) { spawn(new IB2(-50, -50, 8, 8)); }),
    onFrame(4800, wall),
    bossOnFrame(4901, makeCrashMaster),
});
QS_CHECK_TIMELINE(kTimeline);

constexpr std::array<int, 2> kStageImages = {kCityImage, kLinkImage};

}  // namespace

void stage2Background(std::int32_t frame) {
    if (frame <= kLastScrollFrame) {
        scrollLayer(0);
        scrollLayer(1);
        scrollLayer(2);
    } else {
        drawLayer(0);
        drawLayer(1);
    }
}

std::span<const TimelineEntry> stage2Timeline() { return kTimeline; }

void runStage2() {
    SetDrawTarget(SCREEN_BACK);
    configureLayerPair(0, kCityImage, 1.0f);
    BackgroundLayer& link = backgroundLayers[2];
    link.image = kLinkImage;
    link.x = 0.0f;
    link.y = kLinkStartY;
    link.dy = 1.0f;
    loadImage(kCityImage, "png\\夜空のビル街.png");
    loadImage(kLinkImage, "png\\クラックヘッドリンク.png");
    beginStage("BGM\\悲しみの館.mid", "悲しみの館");

    const StageScript script{FrameOrder::GameOverBeforePacing, stage2Background, kTimeline,
                             nullptr};
    runStageLoop(script);
    endStage(kStageImages);
}
