// Stage 3's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

// Moves the training ground up to frame 5379 and draws it standing from 5380.
void stage3Background(std::int32_t frame);
// The timeline, frame 100 to BlueData at 5300.
std::span<const TimelineEntry> stage3Timeline();
