// emshot14: a shot under constant acceleration.
#pragma once

#include <cstdint>

#include "shots/emshot.h"

// This box is far larger than the straight shots' box, so an accelerating shot can travel further
// out before it dies.
inline constexpr ShotBounds kAcceleratingShotBounds{-400.0f, 1190.0f, -500.0f, 1268.0f};

class emshot14 : public emshot5 {
public:
    // Added to the velocity on each update, split from the constructor's acceleration and its
    // angle.
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;

    emshot14(std::int16_t x, std::int16_t y, float speed, float angle, float acceleration,
             float accelerationAngle, Bullet image);
    ~emshot14() override = default;
    void update() override;
};
