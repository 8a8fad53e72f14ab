// The stage runner: what every stage shares. A stage sets itself up (its
// pictures, layers, music), then runs frames until its boss has been gone for
// 200 frames, runs its closing dialogue and cleans up.
//
// A stage's script is a timeline: a table of entries, each carried out on the
// frame (or the frames of a range) it names, in the order of the table. The
// runner reads the table once per frame, after the background and the ship's
// position and before the object pipeline, so whatever an entry creates is in
// the enemy pool before that frame's pipeline runs.
#pragma once

#include <cstdint>
#include <numbers>
#include <span>

#include "world/table_check.h"

class BossBase;
class EnemyBase;

// The float nearest to an angle of `deg` degrees in radians: the scripts give
// headings in degrees, the enemies take radians.
constexpr float degreesToRadians(int deg) {
    return static_cast<float>(deg * std::numbers::pi / 180.0);
}

// What a timeline entry sees of the frame it fires in.
struct StageFrame {
    std::int32_t frame;  // the stage's frame counter
    float px, py;        // the ship's position, read once this frame
    // px plus an offset, truncated toward zero: where an aimed spawn goes.
    std::int16_t aimX(float offset = 0.0f) const;
};

// What a row's action is handed, as the scripts write it: [](F f) { ... }.
using F = const StageFrame&;

// Hands a new enemy to the enemy pool (which may refuse it when full).
void spawn(EnemyBase* enemy);

// One row of a timeline. It fires on every frame f with first <= f <= last
// for which f - anchor is divisible by step. With anchor 0 these are the
// range tests of the scripts ("every 12 from 3400 to 3496" fires on 3408,
// 3420, ... 3492); a row counted from its first frame has anchor == first
// (1900, 1960, ... 2200). A single-frame row has first == last and step 1.
// A boss row (boss set) places its boss with spawnBoss, which always finds it
// a slot, so a stage can never lose its boss to a full pool.
// A row either creates something (enemies, the boss) or changes the scenery
// around them (background pictures and layers, music); only the scenery rows
// run when the stage is brought forward to its boss (--at-boss).
enum class RowKind : std::uint8_t { Spawn, Scenery };

struct TimelineEntry {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t step = 1;
    void (*action)(const StageFrame&) = nullptr;
    BossBase* (*boss)() = nullptr;
    std::int32_t anchor = 0;
    RowKind kind = RowKind::Spawn;

    bool firesOn(std::int32_t frame) const {
        return frame >= first && frame <= last && (frame - anchor) % step == 0;
    }
};

// Row makers for the timeline tables.
constexpr TimelineEntry onFrame(std::int32_t frame, void (*action)(const StageFrame&)) {
    return TimelineEntry{frame, frame, 1, action, nullptr};
}
// Every frame from first to last (both included) that is divisible by step.
constexpr TimelineEntry onFrames(std::int32_t step, std::int32_t first, std::int32_t last,
                                 void (*action)(const StageFrame&)) {
    return TimelineEntry{first, last, step, action, nullptr};
}
// first, first + step, first + 2 * step, ... up to last.
constexpr TimelineEntry onFramesFrom(std::int32_t step, std::int32_t first, std::int32_t last,
                                     void (*action)(const StageFrame&)) {
    return TimelineEntry{first, last, step, action, nullptr, first};
}
constexpr TimelineEntry bossOnFrame(std::int32_t frame, BossBase* (*makeBoss)()) {
    return TimelineEntry{frame, frame, 1, nullptr, makeBoss};
}
// A change of scenery on one frame.
constexpr TimelineEntry sceneryOnFrame(std::int32_t frame, void (*action)(const StageFrame&)) {
    return TimelineEntry{frame, frame, 1, action, nullptr, 0, RowKind::Scenery};
}

// The first row of a timeline that breaks a rule, or none: a row's step is
// at least 1 (the range test divides by it), its frames run forward from
// frame 0 or later, and a scenery row brings no boss.
consteval tablecheck::Fault timelineFault(std::span<const TimelineEntry> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TimelineEntry& row = rows[i];
        const int at = static_cast<int>(i);
        if (row.step < 1) return {at, "the step is below 1"};
        if (row.first > row.last) return {at, "the first frame is after the last"};
        if (row.first < 0) return {at, "the row starts before frame 0"};
        if (row.kind == RowKind::Scenery && row.boss != nullptr)
            return {at, "a scenery row brings a boss"};
    }
    return {};
}

// Fails the build when a stage's timeline breaks a rule, naming the table.
#define QS_CHECK_TIMELINE(table) QS_CHECK_TABLE(timelineFault, table)

// Where a stage's frame puts its end test and its game-over test (the steps
// up to the timeline are the same for all):
enum class FrameOrder {
    // end test; pipeline; HUD; counter + 1; pacing; game-over test; flip
    EndTestFirst = 1,
    // end test; pipeline; HUD; counter + 1; game-over test; pacing; flip
    GameOverBeforePacing = 2,
    // pipeline; HUD; counter + 1; pacing; game-over test; flip; end test
    EndTestAfterFlip = 3,
    // pipeline; HUD; counter + 1; pacing; game-over test; end test; flip
    EndTestBeforeFlip = 4,
};

struct StageScript {
    FrameOrder order = FrameOrder::EndTestFirst;
    // Draws (and moves) the background for the given frame counter.
    void (*background)(std::int32_t frame) = nullptr;
    std::span<const TimelineEntry> timeline;
    // Runs once the countdown has passed 200; null for a stage without one.
    void (*closingDialogue)() = nullptr;
};

// Frames the stage keeps running after its boss is gone.
constexpr int kStageEndFrames = 200;

// The set-up steps every stage shares besides selecting the back buffer
// (SetDrawTarget(SCREEN_BACK), a stage's first step): the ship at (370, 705),
// the stage's tune (looping) and its title in the side panel, bossAlive 1 and
// the end countdown 0.
void beginStage(const char* music, const char* title);

// The stage's frame loop, from frame 0 until the end test passes (after the
// closing dialogue). Under --at-boss the first stage loop of the run begins
// at its boss row's frame instead, brought forward by bringStageForward.
// Returns the frame counter it reached. A game over never returns here:
// shipLost unwinds to the title.
std::int32_t runStageLoop(const StageScript& script);

// Looks at every stage frame right after its timeline, before the end test
// and the pipeline (boss-phase practice watches its attempt here and ends it
// by throwing). nullptr: nothing looks.
using StageWatch = void (*)();
void setStageWatch(StageWatch watch);

// Clean-up: frees the stage's pictures, then empties the enemy pool and the
// effect pool. The ship, its shots, the layers and the music stay.
void endStage(std::span<const int> imageSlots);

// Carries out the timeline rows that fire on frame.frame, in table order.
void runTimeline(std::span<const TimelineEntry> timeline, const StageFrame& frame);

// The first frame on which the timeline's boss row fires, or -1 without one.
std::int32_t bossFrame(std::span<const TimelineEntry> timeline);

// Brings the stage to the start of frame `frame` unseen: the background runs
// for frames 0 to frame - 1 without drawing, and after it in each frame the
// scenery rows that fire on it; no spawn row runs. Returns `frame`.
std::int32_t bringStageForward(const StageScript& script, std::int32_t frame);
