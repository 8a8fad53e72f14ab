// A maze of balls released a row at a time (stage 5's slow balls, RedData's
// "create_TestBall_typeD.exe"): each row marks, for each of nine columns 100
// pixels apart from x = -5, a ball (the maze's own mark) or a gap ('.').
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "world/table_check.h"

constexpr std::size_t kMazeColumns = 9;

// The x at which a column's ball starts.
constexpr std::int16_t mazeColumnX(std::size_t column) {
    return static_cast<std::int16_t>(-5 + 100 * static_cast<int>(column));
}

// The first row that breaks a rule, or none: a row marks all nine columns,
// each with the ball or '.', and leaves at least one gap to pass through.
template <char Ball>
consteval tablecheck::Fault mazeFault(std::span<const std::string_view> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view r = rows[i];
        const int at = static_cast<int>(i);
        if (r.size() != kMazeColumns) return {at, "the row does not mark nine columns"};
        for (const char c : r)
            if (c != Ball && c != '.') return {at, "a column is neither the ball nor '.'"};
        if (r.find('.') == std::string_view::npos) return {at, "the row leaves no gap"};
    }
    return {};
}

// Calls release(x) for each ball of the row, left to right.
template <char Ball, class Release>
void releaseMazeRow(std::string_view row, Release release) {
    for (std::size_t c = 0; c < row.size(); ++c)
        if (row[c] == Ball) release(mazeColumnX(c));
}
