// Program-wide state of the stage that is running.
#pragma once

#include <cstdint>

// 1 from a stage's set-up until its boss is destroyed (every boss destructor
// clears it).
extern std::uint8_t bossAlive;
// Frames counted after the boss is gone; the stage ends after 200 of them.
extern std::uint8_t stageEndCountdown;
// The running stage's frame counter as the stage loop last counted it (a
// readout for replay checkpoints; nothing in the game reads it).
extern std::int32_t stageFrameNow;
