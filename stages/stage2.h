// Stage 2's script, open to the tests: its background step and its timeline.
#pragma once

#include <cstdint>
#include <span>

#include "stages/stage_runner.h"

// Scrolls layers 0, 1 and the link picture on layer 2 up to frame 5375; from
// 5376 draws layers 0 and 1 standing, without the link picture.
void stage2Background(std::int32_t frame);
// The timeline, frame 50 to the wall at 4800 and CrashMaster at 4901.
std::span<const TimelineEntry> stage2Timeline();
