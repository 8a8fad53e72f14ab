// Stage 10: deeper over the clouds. Pairs of blue and red machines, commandos
// fanning in from the sides, a scatter of detecters, eight swelling waves of
// runners from three edges, a row of fifteen runners, the one-way ship AllB,
// detecters crossing from both upper corners, machine trios, then Susanoo.
#include <array>
#include <span>

#include "bosses/susanoo.h"
#include "enemies/enemies.h"
#include "stages/cloud_sea.h"
#include "stages/stage10.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

using F = const StageFrame&;

void spawn(EnemyBase* enemy) { addEnemy(enemy); }

constexpr float kDown = degreesToRadians(90);

constexpr int nth(F f, int first, int step) { return (f.frame - first) / step; }

struct Heading {
    std::int16_t x, y;
    int degrees;
};

// Three commandos from one side, spread 10 degrees apart.
void commandoFan(std::int16_t x, int middleDegrees, int spread) {
    const Heading fan[] = {{x, 240, middleDegrees - spread},
                           {x, 280, middleDegrees},
                           {x, 320, middleDegrees + spread}};
    for (const Heading& h : fan) spawn(new CommandoP(h.x, h.y, 3.2f, degreesToRadians(h.degrees)));
}

// One detecter every 18 frames from 730, each from its own place.
constexpr std::array<Heading, 12> kScatter = {{
    {840, 100, 180},
    {840, 200, 170},
    {-50, 320, -30},
    {420, -50, 102},
    {840, 50, 130},
    {100, -50, 53},
    {-50, 240, 10},
    {-50, 500, -50},
    {620, -50, 98},
    {840, 280, 165},
    {-50, 90, 56},
    {300, -50, 78},
}};

struct Point {
    std::int16_t x, y;
};

// The waves of runners, one every 100 frames from 1130, each one larger.
constexpr Point kWave1[] = {{-50, 400}, {395, -50}, {840, 400}};
constexpr Point kWave2[] = {{-50, 200}, {200, -50}, {590, -50}, {840, 200}};
constexpr Point kWave3[] = {{-50, 250}, {-50, -50}, {395, -50}, {840, -50}, {840, 250}};
constexpr Point kWave4[] = {{-50, 150}, {-50, 250}, {190, -50}, {600, -50}, {840, 150}, {840, 250}};
constexpr Point kWave5[] = {{-50, 200}, {-50, 350}, {-20, -50}, {395, -50},
                            {810, -50}, {840, 200}, {840, 350}};
constexpr Point kWave6[] = {{-50, 130}, {-50, 260}, {-50, 390}, {230, -50},
                            {560, -50}, {840, 130}, {840, 260}, {840, 390}};
constexpr Point kWave7[] = {{-50, 110}, {-50, 220}, {-50, 330}, {210, -50}, {395, -50},
                            {580, -50}, {840, 110}, {840, 220}, {840, 330}};
constexpr Point kWave8[] = {{-50, 100}, {-50, 200}, {-50, 300}, {-50, -50}, {280, -50},
                            {510, -50}, {840, -50}, {840, 100}, {840, 200}, {840, 300}};
constexpr std::array<std::span<const Point>, 8> kWaves = {kWave1, kWave2, kWave3, kWave4,
                                                          kWave5, kWave6, kWave7, kWave8};
// One scatter place and one wave for each frame of their rows.
static_assert(kScatter.size() == (928 - 730) / 18 + 1);
static_assert(kWaves.size() == (1830 - 1130) / 100 + 1);

// A machine in front and two of another class 20 pixels behind it, 30 to
// either side.
template <class Front, class Back>
void trio(std::int16_t x) {
    spawn(new Front(x, -50, 4.2f, kDown));
    spawn(new Back(static_cast<std::int16_t>(x - 30), -70, 4.2f, kDown));
    spawn(new Back(static_cast<std::int16_t>(x + 30), -70, 4.2f, kDown));
}

BossBase* makeSusanoo() { return new Susanoo(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(60, [](F) { spawn(new BlueD(200, -50, 3.8f, kDown)); }),
    onFrame(70, [](F) { spawn(new BlueD(250, -50, 3.8f, kDown)); }),
    onFrame(140, [](F) { spawn(new RedA(740, -50, 3.6f, degreesToRadians(100))); }),
    onFrame(150, [](F) { spawn(new RedA(680, -50, 3.6f, degreesToRadians(100))); }),
    onFrame(230,
            [](F) {
                spawn(new GreenC(345, -50, 3.9f, degreesToRadians(86)));
                spawn(new GreenC(445, -50, 3.9f, degreesToRadians(94)));
            }),
    onFrame(240, [](F) { spawn(new GreenC(395, -50, 3.78f, kDown)); }),
    onFrame(390, [](F) { commandoFan(-50, 0, 10); }),
    onFrame(520, [](F) { commandoFan(840, 180, -10); }),
    onFramesFrom(18, 730, 928,
                 [](F f) {
                     const Heading& h = kScatter[nth(f, 730, 18)];
                     spawn(new TDetecter(h.x, h.y, 5, degreesToRadians(h.degrees)));
                 }),
    onFramesFrom(100, 1130, 1830,
                 [](F f) {
                     for (const Point& p : kWaves[nth(f, 1130, 100)])
                         spawn(new FRunner(p.x, p.y, 6.8f));
                 }),
    onFrame(1990,
            [](F) {
                spawn(new DDefender(-50, 310, 3.57f, degreesToRadians(0)));
                spawn(new TDetecter(-50, 350, 3.57f, degreesToRadians(0)));
            }),
    onFrame(2020, [](F) { spawn(new CommandoP(580, -59, 3.8f, kDown)); }),
    onFrame(2110,
            [](F) {
                spawn(new DDefender(840, 310, 3.63f, degreesToRadians(180)));
                spawn(new TDetecter(840, 350, 3.63f, degreesToRadians(180)));
            }),
    onFrame(2140, [](F) { spawn(new CommandoP(130, -59, 3.8f, kDown)); }),
    onFrame(2230,
            [](F) {
                spawn(new DDefender(200, -50, 3.46f, kDown));
                spawn(new DDefender(590, -50, 3.46f, kDown));
            }),
    onFrame(2240,
            [](F) {
                spawn(new TDetecter(240, -50, 3.46f, kDown));
                spawn(new TDetecter(550, -50, 3.46f, kDown));
            }),
    onFrame(2270, [](F) { spawn(new CommandoP(390, -50, 3.8f, kDown)); }),
    onFrame(2340, [](F) { spawn(new RedA(250, -50, 4, degreesToRadians(79))); }),
    onFrame(2380, [](F) { spawn(new RedA(540, -50, 4, degreesToRadians(101))); }),
    onFrame(2450,
            [](F) {
                for (int j = 0; j <= 14; ++j)
                    spawn(new FRunner(static_cast<std::int16_t>(54 * j - 10), -50, 7.8f));
            }),
    onFrame(2620, [](F) { spawn(new AllB(-50, 768, 2.472222f, -3.155555f)); }),
    onFrame(3500, [](F) { spawn(new CommandoP(390, -50, 3.8f, kDown)); }),
    // Six pairs from the upper corners, each pair 50 lower than the last. The
    // six heights need six frames: counted from 3580 in steps of 30 (3580 to
    // 3730, both ends kept), not on the multiples of 30 in that span, which
    // are only five (3600 to 3720) and would leave the lowest pair out.
    onFramesFrom(30, 3580, 3730,
                 [](F f) {
                     const auto y = static_cast<std::int16_t>(-50 + 50 * nth(f, 3580, 30));
                     spawn(new TDetecter(-50, y, 5, degreesToRadians(45)));
                     spawn(new TDetecter(840, y, 5, degreesToRadians(135)));
                 }),
    onFrame(3820, [](F) { trio<RedA, GreenC>(395); }),
    onFrame(3940, [](F) { trio<GreenC, BlueD>(200); }),
    onFrame(4060, [](F) { trio<BlueD, RedA>(570); }),
    bossOnFrame(4250, makeSusanoo),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage10Background(std::int32_t) { drawCloudSea(); }

std::span<const TimelineEntry> stage10Timeline() { return kTimeline; }

void runStage10() {
    const StageScript script{FrameOrder::EndTestAfterFlip, stage10Background, kTimeline,
                             dialogueStage10Clear};
    runCloudSeaStage({"BGM\\無限地獄迷宮.mid", "無限地獄迷宮"}, script);
}
