// Stage 6's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

// Moves the network and runs its lightning in every frame: it never stops.
void stage6Background(std::int32_t frame);
std::span<const TimelineEntry> stage6Timeline();
