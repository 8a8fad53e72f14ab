// The bulleters ("png\バレッター.png"): spinning stars that cross the field
// in a straight line and fire crosses of shots.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class bulleter : public Enemy {
public:
    std::int8_t vx = 0;  // whole pixels per frame
    std::int8_t vy = 0;
    float spin = 0.0f;   // degrees

    bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    ~bulleter() override;
    // The star turned by its spin.
    void draw() override;

protected:
    bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy, std::int32_t life);
    // Velocity from a speed and an angle in radians, each part truncated.
    bulleter(std::int16_t x, std::int16_t y, float speed, float angle, std::int32_t life);
    // x += vx; y += vy.
    void move() override;
    // Turns, then a cross of four shots every 48 frames.
    void fire() override;
    // spin += 15, back to 0 on reaching 360. Each class turns after the
    // bounds test, first thing in its fire.
    void turn();
};

// Spins and never fires.
class bulleter2 : public bulleter {
public:
    bulleter2(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    ~bulleter2() override = default;

protected:
    void fire() override;
};

// Four slow aimed shots every 120 frames from its four points; it always
// leaves three items.
class bulleter3 : public bulleter {
public:
    bulleter3(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    // Leaves three items however it ends, then the bulleter's own.
    ~bulleter3() override;

protected:
    void fire() override;
};

// Turns slowly; one aimed jittering volley at t = 45 and a cross of thorns
// every 30 frames.
class bulleter4 : public bulleter {
public:
    bulleter4(std::int16_t x, std::int16_t y, float speed, float angle);
    ~bulleter4() override = default;

protected:
    void fire() override;
};

// A line of five aimed shots of rising speed every 30 frames.
class bulleter5 : public bulleter {
public:
    bulleter5(std::int16_t x, std::int16_t y, float speed, float angle);
    ~bulleter5() override = default;

protected:
    void fire() override;
};
