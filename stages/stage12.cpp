// Stage 12: the university. Shooters in pairs and threes, collectors, inner
// boxes at random places, a row of shooters, a shower of burst shooters, two
// shot boxes, a rain of collectors over both outer thirds of the field, then
// waves of bulleters from every side, and Duzu002. The stage opens with a
// dialogue before its first frame.
#include <array>
#include <span>

#include "assets/assets.h"
#include "bosses/duzu002.h"
#include "enemies/enemies.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "stages/stage12.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"
#include "world/random.h"
#include "world/table_check.h"

namespace {

// ---------------------------------------------------------------- background

struct UniversityPicture {
    int slot;
    const char* file;
    float dy;
};

// Pair 0/1 the blue university, 2/3 the red one, 4/5 and 6/7 the overlays.
constexpr std::array<UniversityPicture, 4> kPictures = {{
    {121, "png\\青色麗皇大学　下.png", 7.0f},
    {122, "png\\赤色麗皇大学　下.png", 7.0f},
    {123, "png\\麗皇大学　上①.png", 11.0f},
    {124, "png\\麗皇大学　上②.png", 14.0f},
}};
constexpr std::array<int, 4> kSlots = {121, 122, 123, 124};

constexpr int kAlpha = 1;
constexpr int kAdd = 2;
// The blue and the red picture trade places over this many frames and back.
constexpr int kFadePeriod = 512;

void scrollPair(int first) {
    scrollLayer(first);
    scrollLayer(first + 1);
}

// ----------------------------------------------------------------- timeline

void shooterPair(std::int16_t left) {
    spawn(new ES5(left, -100, 4));
    spawn(new ES5(static_cast<std::int16_t>(left + 40), -100, 4));
}

std::int16_t anyX() { return static_cast<std::int16_t>(crtRandom(790)); }

// Three collectors a frame: each falls over the left third or, as often,
// over the right third.
void collectorRain(F) {
    for (int n = 0; n < 3; ++n) {
        const bool left = crtRandom(1) != 0;
        const int x = RandomUpTo(330) + (left ? 0 : 460);
        spawn(new collector3(static_cast<std::int16_t>(x), -100, 3.1f));
    }
}

// A bulleter fired every 5 frames for 100 frames from `first`, from one
// place and heading. Windows that overlap each fire.
struct BulleterWindow {
    std::int32_t first;
    std::int16_t x, y;
    int degrees;
};
constexpr int kWindowFrames = 100;
constexpr int kWindowStep = 5;

constexpr auto kBulleterWindows = std::to_array<BulleterWindow>({
    {3950, 100, -50, 90},  {4100, -50, 147, 0},   {4250, 840, 179, 180}, {4400, 519, -50, 90},
    {4550, -50, 320, -45}, {4550, 840, 320, 225}, {4950, -50, 140, 0},   {5000, 840, 140, 180},
    {5050, 160, -50, 90},  {5100, 640, -50, 90},  {5150, 360, -50, 90},  {5200, -50, 390, -45},
    {5250, 840, 390, 225}, {5300, -50, 330, -45}, {5350, 840, 330, 225}, {5400, -50, 150, 0},
    {5400, 840, 150, 180}, {5400, 150, -50, 90},  {5400, 640, -50, 90},
});

// A window starts on a frame of the 5-frame beat and no earlier than the one
// before it, so that one row every 5 frames fires them all in order.
consteval tablecheck::Fault bulleterWindowFault(std::span<const BulleterWindow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int at = static_cast<int>(i);
        if (rows[i].first % kWindowStep != 0) return {at, "the window is off the 5-frame beat"};
        if (i > 0 && rows[i].first < rows[i - 1].first) return {at, "the windows are out of order"};
    }
    return {};
}
QS_CHECK_TABLE(bulleterWindowFault, kBulleterWindows);

void bulleterWindows(F f) {
    for (const BulleterWindow& w : kBulleterWindows)
        if (f.frame >= w.first && f.frame < w.first + kWindowFrames)
            spawn(new bulleter5(w.x, w.y, 6.2f, degreesToRadians(w.degrees)));
}

BossBase* makeDuzu002() { return new Duzu002(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { shooterPair(80); }),
    onFrame(200, [](F) { shooterPair(662); }),
    onFrame(300, [](F) { shooterPair(195); }),
    onFrame(400, [](F) { shooterPair(465); }),
    onFrame(550,
            [](F) {
                spawn(new ES5(355, -100, 4));
                spawn(new ES6(395, -100, 5, 25));
                spawn(new ES5(435, -100, 4));
            }),
    onFrame(600,
            [](F) {
                for (std::int16_t x : {335, 395, 455}) spawn(new ES6(x, -100, 5, 25));
            }),
    onFrame(800,
            [](F) {
                spawn(new collector2(-30, -100, 2, 2));
                spawn(new collector2(180, -100, -2, 2));
                spawn(new collector2(600, -100, 2, 2));
                spawn(new collector2(810, -100, -2, 2));
            }),
    onFrames(80, 1040, 1440,
             [](F) {
                 spawn(new IB4(anyX(), -50, 5.3f));
                 spawn(new IB4(anyX(), -50, 5.3f));
             }),
    onFrame(1700,
            [](F) {
                for (int k = 0; k <= 7; ++k)
                    spawn(new ES6(static_cast<std::int16_t>(100 * k + 45), -100, 5, 15));
            }),
    onFrame(1900,
            [](F) {
                spawn(new collector2(-30, 50, 2, 0));
                spawn(new IB4(310, -50, 5.3f));
                spawn(new IB4(480, -50, 5.3f));
                spawn(new collector2(810, 50, -2, 0));
            }),
    onFrames(10, 2050, 2490, [](F) { spawn(new ES8(anyX(), -100, 4)); }),
    onFrame(2650, [](F) { spawn(new stbox7(395, -50, 0, 4)); }),
    onFrame(3100, [](F) { spawn(new stbox7(395, -50, 0, 4)); }),
    onFrames(1, 3100, 3599, collectorRain),
    onFrame(3800,
            [](F) {
                spawn(new ES6(445, -100, 5, 25));
                spawn(new IB4(395, -50, 4.8f));
                spawn(new ES6(345, -100, 5, 25));
            }),
    onFrames(kWindowStep, kBulleterWindows.front().first,
             kBulleterWindows.back().first + kWindowFrames - kWindowStep, bulleterWindows),
    bossOnFrame(5700, makeDuzu002),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage12Background(std::int32_t frame) {
    // The two pictures cross-fade: each half-period one of them rises from 0
    // to 255 while the other falls from 256, their weights summing to 256.
    const int m = frame % 256;
    const bool blueRising = frame % kFadePeriod < kFadePeriod / 2;
    setLayerBlend(kAdd, blueRising ? m : 256 - m);
    scrollPair(0);
    setLayerBlend(kAdd, blueRising ? 256 - m : m);
    scrollPair(2);
    setLayerBlend(kAlpha, 92);
    scrollPair(4);
    setLayerBlend(kAlpha, 64);
    scrollPair(6);
    setLayerBlend(0, 0);
}

std::span<const TimelineEntry> stage12Timeline() { return kTimeline; }

void runStage12() {
    SetDrawTarget(SCREEN_BACK);
    for (std::size_t pair = 0; pair < kPictures.size(); ++pair) {
        const int first = static_cast<int>(2 * pair);
        configureLayerPair(first, kPictures[pair].slot, kPictures[pair].dy);
        if (pair > 0) {
            backgroundLayers[first].x = 0.0f;
            backgroundLayers[first + 1].x = 0.0f;
        }
    }
    for (const UniversityPicture& picture : kPictures) loadImage(picture.slot, picture.file);
    beginStage("BGM\\デストラクション・インプルス.mid", "デストラクション・インプルス");
    // Started at its boss, the stage comes straight to that frame.
    if (!developerOptions.atBoss) dialogueStage12Opening();
    const StageScript script{FrameOrder::EndTestFirst, stage12Background, kTimeline,
                             dialogueStage12Clear};
    runStageLoop(script);
    endStage(kSlots);
}
