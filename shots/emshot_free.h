// The shots with their own hit radius, drawn rotated so that the image's top
// faces the direction of travel: emshot5free (speed and angle) and
// emshot8free (aimed at the ship plus an offset).
#pragma once

#include <cstdint>

#include "shots/emshot.h"
#include "shots/emshot_aimed.h"

class emshot5free : public emshot5 {
public:
    float angle = 0.0f;  // the direction used for drawing

    emshot5free(std::int16_t x, std::int16_t y, float speed, float angle, std::int32_t radius,
                Bullet image);
    ~emshot5free() override = default;
    void draw() override;
};

// Not created when it has no direction (see emshot_aimed.h).
class emshot8free : public emshot8 {
public:
    emshot8free(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                std::int32_t radius, Bullet image);
    ~emshot8free() override = default;
    void draw() override;
    static emshot8free* create(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                               std::int32_t radius, Bullet image);
};
