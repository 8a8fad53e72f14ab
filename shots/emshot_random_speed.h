// The shots that keep their direction but draw a new random speed every
// frame: emshot7 (plain) and emshot7free (own radius, drawn rotated).
#pragma once

#include <cstdint>

#include "shots/emshot.h"
#include "shots/emshot_free.h"

// The random-speed state both classes carry.
struct RandomSpeed {
    float maximumSpeed = 0.0f;
    float currentSpeed = 0.0f;
    float cosine = 0.0f;  // of the angle, computed once
    float sine = 0.0f;

    RandomSpeed(float maximumSpeed, float angle);
    // Draws this frame's speed, 0..maximum speed in whole pixels, and sets the
    // velocity from it.
    void redraw(float& vx, float& vy);
};

class emshot7 : public emshot5 {
public:
    RandomSpeed speed;

    emshot7(std::int16_t x, std::int16_t y, float maximumSpeed, float angle, Bullet image);
    ~emshot7() override = default;
    void update() override;
};

class emshot7free : public emshot5free {
public:
    RandomSpeed speed;

    emshot7free(std::int16_t x, std::int16_t y, float maximumSpeed, float angle,
                std::int32_t radius, Bullet image);
    ~emshot7free() override = default;
    void update() override;
};
