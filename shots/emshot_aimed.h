// The aimed shots: at the ship (emshot2), at the ship with an angle offset
// (emshot8), at a point (emshot9), at a point with an offset (emshot10), and
// the shot that covers the way to a point in ten frames (emshot12).
//
// An aimed shot whose spawn position is the point it aims at has no direction
// to fly in. Such a shot is not created: the create() factories return null,
// and a shot built with its constructor anyway is born dead (alive 0), so
// addShot refuses it and the pool would never update or draw it.
#pragma once

#include <cstdint>

#include "shots/emshot.h"

// Aimed at the ship when created.
class emshot2 : public emshot {
public:
    emshot2(std::int16_t x, std::int16_t y, float speed, Bullet image);
    ~emshot2() override = default;
    // Null when the ship sits exactly on the spawn position (or is missing).
    static emshot2* create(std::int16_t x, std::int16_t y, float speed, Bullet image);
};

// Aimed at the ship, turned by an angle offset; keeps its angle.
class emshot8 : public emshot {
public:
    float angle = 0.0f;  // aim angle plus offset, also used for drawing

    emshot8(std::int16_t x, std::int16_t y, float speed, float angleOffset, Bullet image);
    ~emshot8() override = default;
    static emshot8* create(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                           Bullet image);
};

// Aimed at a given point.
class emshot9 : public emshot {
public:
    emshot9(std::int16_t x, std::int16_t y, float speed, float targetX, float targetY,
            Bullet image);
    ~emshot9() override = default;
    static emshot9* create(std::int16_t x, std::int16_t y, float speed, float targetX,
                           float targetY, Bullet image);
};

// Aimed at a given point, turned by an angle offset (the angle is not kept).
class emshot10 : public emshot {
public:
    emshot10(std::int16_t x, std::int16_t y, float speed, float targetX, float targetY,
             float angleOffset, Bullet image);
    ~emshot10() override = default;
    static emshot10* create(std::int16_t x, std::int16_t y, float speed, float targetX,
                            float targetY, float angleOffset, Bullet image);
};

// Covers the way to a target point in ten frames and flies on past it; ends
// after 421 frames wherever it is.
class emshot12 : public emshot {
public:
    std::int16_t age = 0;

    emshot12(std::int16_t x, std::int16_t y, float targetX, float targetY, Bullet image);
    ~emshot12() override = default;
    void update() override;
};
