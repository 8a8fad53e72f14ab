// Stage 5's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "stages/stage_runner.h"

// Moves the training ground in every frame: it never stops.
void stage5Background(std::int32_t frame);
// The timeline, frame 100 to RedData at 5300, and the background's speed-up
// at 5655.
std::span<const TimelineEntry> stage5Timeline();
