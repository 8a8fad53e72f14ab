// Stage 1's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

// Scrolls layers 0 and 1 up to frame 7229 and draws them standing from 7230.
void stage1Background(std::int32_t frame);
// The timeline, frame 100 to the boss at 6900 and the picture switches of
// layers 1 (6144) and 0 (6912).
std::span<const TimelineEntry> stage1Timeline();
