// The type-C test balls ("png\テストボールtypeC.png"): small balls that
// shake as they fly and fire a ring from their muzzle 22 pixels below the
// centre; the picture sits 22 pixels above the position. Shot down, each
// fires back from the muzzle. tballc_nohit is the same ball, but it only
// grazes the ship and never rams it.
#pragma once

#include <cstdint>
#include <span>

#include "enemies/enemy_kit.h"

// What tballc and tballc_nohit share; they differ only in how they meet the
// ship.
class tballcBase : public Enemy {
public:
    // Set: dies with a fan of five straight up and one item; clear: one shot
    // beside the ship and three items.
    std::uint8_t deathPattern = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    ~tballcBase() override;
    // The picture 22 pixels above the position.
    void draw() override;

protected:
    // `opening`: the angles in radians of the ring fired at frame 50.
    tballcBase(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
               const StepRules& rules, std::span<const float> opening);
    // x += vx; y += vy; then a shake of -2 to +2 sideways.
    void move() override;
    // The ring at frame 50.
    void fire() override;
    // -2 to +2 pixels, drawn anew every frame.
    static float shake();

private:
    std::span<const float> opening;
};

// A ring of six at frame 50.
class tballc : public tballcBase {
public:
    tballc(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballc() override = default;

protected:
    tballc(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
           std::span<const float> opening);
};

// A tballc that passes through the ship, grazing it.
class tballc_nohit : public tballcBase {
public:
    tballc_nohit(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballc_nohit() override = default;
};

// Shakes up and down instead of sideways; drawn turned by its own angle.
class tballc2 : public tballc {
public:
    float drawAngle = 0.0f;  // radians

    tballc2(std::int16_t x, std::int16_t y, float vx, float vy, float drawAngle);
    ~tballc2() override = default;
    void draw() override;

protected:
    void move() override;
};

// Falls straight down; four shots (down, left, up, right) at frame 50; two
// hit points; dies with the upward fan.
class tballc3 : public tballc {
public:
    tballc3(std::int16_t x, std::int16_t y, float vy);
    ~tballc3() override = default;
};
