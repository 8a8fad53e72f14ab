/*
 * Definitions of the running stage's shared state, all starting at zero.
 */
#include "scenery/stage_state.h"

std::uint8_t bossAlive = 0;
std::uint8_t stageEndCountdown = 0;
std::int32_t stageFrameNow = 0;
