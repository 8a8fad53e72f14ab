// The insect boxes (IB family, "png\インセクトボックス.png"): they fly in,
// hover and fire from their two legs, then move on again.
#pragma once

#include <cstdint>

#include "assets/bullets.h"
#include "enemies/enemy_kit.h"

class IB : public Enemy {
public:
    std::int8_t vx = 0;  // whole pixels per frame, truncated from the spawner's values
    std::int8_t vy = 0;

    IB(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB() override;

protected:
    IB(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
       const StepRules& rules);
    // Flies in for the first 30 frames of each 200-frame cycle.
    void move() override;
    // Six aimed pairs at frames 30 to 45 of the cycle.
    void fire() override;
    // x += vx; y += vy.
    void step() { moveBy(vx, vy); }
    // A ring of six orbiting shots that drifts towards the ship.
    // straightFramesSpread > 0 draws each shot's straight frames as
    // 20 + RandomUpTo(spread). The drift is kept in driftX/driftY: with the
    // ship exactly on the box there is no direction and the last drift stays.
    void fireHexagonVolley(float speed, int straightFramesSpread, Bullet image, float& driftX,
                           float& driftY);
    // One shot from each leg, made by `make` (left leg first).
    template <class Make>
    void fireFromLegs(Make make);
};

// The same box with 10000 hit points.
class IB2 : public IB {
public:
    IB2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB2() override = default;
};

// Moves 40 of every 60 frames; a hexagon every 180 frames and twin streams
// straight down while it stands.
class IB3 : public IB {
public:
    float driftX = 0.0f;  // the last drift of the hexagon volley
    float driftY = 0.0f;

    IB3(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB3() override = default;

protected:
    void move() override;
    void fire() override;
};

// Moves 20 of every 40 frames, straight down, and leaves only at the bottom;
// a hexagon of uneven shots every 160 frames and random-speed pairs while it
// stands.
class IB4 : public IB {
public:
    float driftX = 0.0f;  // the last drift of the hexagon volley
    float driftY = 0.0f;

    IB4(std::int16_t x, std::int16_t y, float vy);
    ~IB4() override = default;

protected:
    void move() override;
    void fire() override;
};
