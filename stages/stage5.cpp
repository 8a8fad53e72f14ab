// Stage 5: the training ground at speed. Columns and rows of small balls,
// sweeps of type-C balls across the field, crossing streams of type-D balls
// and a maze of slow balls to thread, then RedData. The background never
// stops and speeds up once more during the fight.
#include <array>
#include <span>
#include <string_view>

#include "assets/assets.h"
#include "bosses/reddata.h"
#include "enemies/ball_maze.h"
#include "enemies/enemies.h"
#include "platform/platform.h"
#include "stages/stage5.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "stages/training_ground_stage.h"
#include "story/dialogue.h"
#include "world/pools.h"
#include "world/table_check.h"

namespace {

// The speed-up of frame 5655, made after that frame's background draw.
constexpr std::int32_t kSpeedUpFrame = 5655;
constexpr float kFastFloorDy = 6.0f;
constexpr float kFastGridDy = 7.5f;

// Fourteen balls in a column at x, 50 apart, from y -50 up to -700.
void column(std::int16_t x) {
    for (std::int16_t y = -50; y >= -700; y -= 50) spawn(new tballa5(x, y, 5));
}

// A row of balls at y -50 from x `first` on to 795 at the most, `gap` apart.
void row(std::int16_t first, std::int16_t gap) {
    for (std::int16_t x = first; x <= 795; x = static_cast<std::int16_t>(x + gap))
        spawn(new tballb5(x, -50, 6));
}

// The sweeps: one ball every 5 frames, each 50 pixels on from the last; they
// run on past the far edge of the field.
void sweepRight(std::int32_t f, std::int32_t start) {
    spawn(new tballc3(static_cast<std::int16_t>(10 * (f - start) - 5), -50, 9));
}
void sweepLeft(std::int32_t f, std::int32_t start) {
    spawn(new tballc3(static_cast<std::int16_t>(795 - 10 * (f - start)), -50, 9));
}

// A pair of type-D balls from both sides at height y, mirrored.
void tballd5Pair(std::int32_t y, float vy) {
    const auto at = static_cast<std::int16_t>(y);
    spawn(new tballd5(-50, at, 5, vy));
    spawn(new tballd5(840, at, -5, vy));
}

// The maze: one row every 40 frames from 3900, a slow ball in each column
// marked '#'.
constexpr std::int32_t kMazeFirst = 3900;
constexpr std::int32_t kMazeStep = 40;
constexpr auto kMaze = std::to_array<std::string_view>({
    "###.##.##",  // 3900
    "###.##.##",  // 3940
    "####....#",  // 3980
    "#######.#",  // 4020
    "#.......#",  // 4060
    "#.#####..",  // 4100
    "#.####..#",  // 4140
    "#.##...##",  // 4180
    "#.##.#.##",  // 4220
    "#.#..#..#",  // 4260
    "#...#####",  // 4300
    "#..######",  // 4340
    "##.##.###",  // 4380
    "##.....##",  // 4420
    "####.#.##",  // 4460
    "####.####",  // 4500
    "###..####",  // 4540
    "###.#####",  // 4580
    "###..####",  // 4620
    "####..###",  // 4660
    "#####.###",  // 4700
});
constexpr std::int32_t kMazeLast =
    kMazeFirst + kMazeStep * static_cast<std::int32_t>(kMaze.size() - 1);

QS_CHECK_TABLE(mazeFault<'#'>, kMaze);

void mazeRow(F f) {
    const auto row = static_cast<std::size_t>((f.frame - kMazeFirst) / kMazeStep);
    releaseMazeRow<'#'>(kMaze[row], [](std::int16_t x) { spawn(new tballa6(x, -50, 2.5f)); });
}

BossBase* makeRedData() { return new RedData(); }

constexpr auto kTimeline = std::to_array<TimelineEntry>({
    onFrame(100, [](F) { column(120); }),
    onFrame(450, [](F) { column(600); }),
    onFrame(800, [](F) { column(395); }),
    onFramesFrom(200, 1100, 1500, [](F) { row(-5, 50); }),
    onFrame(1700, [](F) { row(-5, 100); }),
    onFrame(1800, [](F) { row(45, 100); }),
    onFrame(1900, [](F) { row(-5, 50); }),
    onFrames(5, 2200, 2360, [](F f) { sweepRight(f.frame, 2200); }),
    onFrames(5, 2500, 2660, [](F f) { sweepLeft(f.frame, 2500); }),
    onFrames(5, 2800, 2960, [](F f) { sweepRight(f.frame, 2800); }),
    onFrames(5, 3100, 3260, [](F f) { sweepLeft(f.frame, 3100); }),
    // Streams from both sides: falling ones that start higher up the later
    // they come, then rising ones from the bottom.
    onFrames(12, 3400, 3496, [](F f) { tballd5Pair(2 * (f.frame - 3400) - 50, 5); }),
    onFrames(12, 3650, 3746, [](F f) { tballd5Pair(818 - 2 * (f.frame - 3650), -5); }),
    onFramesFrom(kMazeStep, kMazeFirst, kMazeLast, mazeRow),
    bossOnFrame(5300, makeRedData),
    sceneryOnFrame(kSpeedUpFrame, [](F) { setTrainingGroundSpeed(kFastFloorDy, kFastGridDy); }),
});
QS_CHECK_TIMELINE(kTimeline);

}  // namespace

void stage5Background(std::int32_t) { drawTrainingGround(true); }

std::span<const TimelineEntry> stage5Timeline() { return kTimeline; }

void runStage5() {
    const StageScript script{FrameOrder::EndTestBeforeFlip, stage5Background, kTimeline,
                             dialogueStage5Clear};
    runTrainingGroundStage({4.0f, 5.0f, "BGM\\決戦への道のり.mid", "決戦への道のり"}, script);
}
