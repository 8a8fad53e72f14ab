// The collectors ("png\コレクター.png"): they fly across the field on a
// straight line and fire pairs of shots straight down from their two claws.
#pragma once

#include <cstdint>

#include "world/objects.h"

class collector : public EnemyBase {
public:
    std::uint8_t fireCounter = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    collector(std::int16_t x, std::int16_t y, float vx, float vy);
    ~collector() override;
    void update() override;
    void draw() override;

protected:
    collector(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    // x += vx; y += vy.
    void move();
    // Outside -100..900 across or -100..898 down: alive cleared, true.
    bool leftField();
    // Two shots straight down from the claws.
    void firePair();
};

class collector2 : public collector {
public:
    std::int16_t t = 0;

    collector2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~collector2() override = default;
    void update() override;

private:
    // Ten random-speed shots from the claws towards the ship.
    void fireAimedVolley();
};

class collector3 : public collector {
public:
    std::int16_t t = 0;

    collector3(std::int16_t x, std::int16_t y, float vy);
    ~collector3() override = default;
    void update() override;
};
