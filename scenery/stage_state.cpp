#include "scenery/stage_state.h"

std::uint8_t bossAlive = 0;
std::uint8_t stageEndCountdown = 0;
