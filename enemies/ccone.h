// The first connect cutters (CCone family, "png\ConnectCutter1.png"): big
// cutters that stand for half of every 60 frames, firing nine-shot volleys
// at the place the ship was, and move on for the other half, throwing big
// shots upwards.
#pragma once

#include <cstdint>

#include "enemies/connect_cutter.h"

class CCone : public ConnectCutter {
public:
    float targetX = 0.0f;  // where the ship was at the last t mod 60 = 6
    float targetY = 0.0f;
    float aimAngle = 0.0f;  // radians, from the cutter to the target

    CCone(std::int16_t x, std::int16_t y, float vx, float vy);
    ~CCone() override = default;

protected:
    CCone(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    // Moves in the second half of every 60-frame cycle.
    void move() override;
    // The volleys in the first half, the upward shots in the second.
    void fire() override;
};

// Flies in for 50 frames, then stays and fires two crosses of curving shots
// turning opposite ways every 18 frames.
class CCone2 : public CCone {
public:
    CCone2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~CCone2() override = default;

protected:
    void move() override;
    void fire() override;
};
