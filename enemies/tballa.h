// The type-A test balls ("png\テストボールtypeA.png"): big balls that fly in,
// hover and fire aimed volleys, then fly back out the way they came. Shot
// down, each fires back at the ship and scatters its items widely.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

// One aimed volley: when it fires and its shots (in the .cpp's table).
struct tballaVolley;

class tballa : public Enemy {
public:
    // Set: dies with two shots beside the ship and one item; clear: one shot
    // at the ship and three items.
    std::uint8_t deathPattern = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    tballa(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballa() override;

protected:
    tballa(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
           const StepRules& rules, const tballaVolley* volley);
    // In for 100 frames, hovers 51, then back out along the entry velocity.
    void move() override;
    // Its volley, when the volley's frame comes.
    void fire() override;

private:
    const tballaVolley* volley;
};

// Keeps flying; from frame 51 on, four aimed shots every frame.
class tballa2 : public tballa {
public:
    tballa2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballa2() override = default;

protected:
    void move() override;
};

// A narrow fan of four at frame 125.
class tballa4 : public tballa {
public:
    tballa4(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballa4() override = default;
};

// Falls straight down and fires three shots once, the first time it is
// below y = 100; no side bounds.
class tballa5 : public tballa {
public:
    std::uint8_t armed = 1;  // the three shots are still to come

    tballa5(std::int16_t x, std::int16_t y, float vy);
    ~tballa5() override = default;

protected:
    tballa5(std::int16_t x, std::int16_t y, float vy, std::int32_t life, const StepRules& rules);
    // y += vy.
    void move() override;
    void fire() override;
};

// Falls without firing; leaves only at the bottom.
class tballa6 : public tballa5 {
public:
    tballa6(std::int16_t x, std::int16_t y, float vy);
    ~tballa6() override = default;

protected:
    void fire() override {}
};

// A tballa with the hit points it is given.
class tballa7 : public tballa {
public:
    tballa7(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    ~tballa7() override = default;
};
