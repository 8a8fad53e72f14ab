// The connect cutters' common body.
#include "enemies/connect_cutter.h"

using namespace enemykit;

namespace {
constexpr float kRadius = 54.0f;
// Default order: the player's shots are tested before the bounds.
constexpr StepRules kCrossing{.bounds = kAroundField};
}  // namespace

ConnectCutter::ConnectCutter(std::int16_t x, std::int16_t y, float vx, float vy, int image,
                             std::int32_t life)
    : Enemy(x, y, image, kRadius, life, kCrossing), vx(vx), vy(vy) {}

ConnectCutter::~ConnectCutter() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    // Only an itemFlag of exactly 1 adds the three items; a kill always leaves the burst.
    if (itemFlag == 1) scatterOffset(*this, 3);
}
