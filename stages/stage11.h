// Stage 11's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

void stage11Background(std::int32_t frame);
std::span<const TimelineEntry> stage11Timeline();
