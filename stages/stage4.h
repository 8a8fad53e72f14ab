// Stage 4's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

// Moves the training ground up to frame 5199 and draws it standing from 5200.
void stage4Background(std::int32_t frame);
// The timeline, frame 100 to YellowData at 5120.
std::span<const TimelineEntry> stage4Timeline();
