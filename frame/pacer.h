// The frame pacer: holds 60 frames per second with slots of 16, 17 and 17 ms
// and draws the measured rate in the bottom-left corner.
#pragma once

#include <cstdint>

// Stamps are whole milliseconds on the platform's 64-bit clock, so the pacer
// neither drifts nor hangs however long the game runs.
extern std::int64_t frameStamp;
extern std::int64_t previousStamp;
extern std::int32_t paceCounter;
extern std::int64_t windowStart;
extern std::int64_t windowEnd;
extern double shownFps;

// Puts the pacer back as it starts: no stamps yet, the window at 0..1000,
// 60.00 shown.
void resetPacer();

// Moves every stamp on by `ms`: time spent in the pause menu does not count,
// so the next frame is paced and measured as if the pause had not been.
void shiftPacer(std::int64_t ms);

// Waits out the rest of this frame's slot, measures and draws the readout.
void paceFrame();

// The same slots for a loop that shows no readout (the title menu), counted
// on their own so that the readout's measurement is not disturbed.
struct SlotClock {
    std::int64_t stamp = 0;  // when the last wait ended
    std::int32_t count = 0;  // the place in the 16, 17, 17 cadence
};
void waitForSlot(SlotClock& clock);
