// Stage 5's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "stages/stage_runner.h"
#include "world/table_check.h"

// Moves the training ground in every frame: it never stops.
void stage5Background(std::int32_t frame);
// The timeline, frame 100 to RedData at 5300, and the background's speed-up
// at 5655.
std::span<const TimelineEntry> stage5Timeline();

// The maze rows of frames 3900 to 4700, one every 40 frames: a slow ball in
// each of the nine columns marked '#'.
constexpr std::size_t kMazeColumns = 9;

// The first maze row that breaks a rule, or none: a row marks all nine
// columns, each with '#' (a ball) or '.' (none), and leaves at least one gap.
consteval tablecheck::Fault mazeFault(std::span<const std::string_view> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view r = rows[i];
        const int at = static_cast<int>(i);
        if (r.size() != kMazeColumns) return {at, "the row does not mark nine columns"};
        for (char c : r)
            if (c != '#' && c != '.') return {at, "a column is neither '#' nor '.'"};
        if (r.find('.') == std::string_view::npos) return {at, "the row leaves no gap"};
    }
    return {};
}
