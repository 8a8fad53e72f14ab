// What the two connect-cutter families (CCone, CCtwo) share: a big body
// with a blade below and an arm on each side, a velocity it keeps for all
// its life, the box round the playing field, and three items when killed.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class ConnectCutter : public Enemy {
public:
    std::uint8_t itemFlag = 1;  // leaves three items when killed
    float vx = 0.0f;
    float vy = 0.0f;

    ~ConnectCutter() override;

protected:
    ConnectCutter(std::int16_t x, std::int16_t y, float vx, float vy, int image, std::int32_t life);
    // x += vx; y += vy.
    void step() { moveBy(vx, vy); }
};

namespace cutter {
// The blade below the body, where most shots leave.
inline constexpr Offset kBlade{0.0f, 48.0f};
}  // namespace cutter
