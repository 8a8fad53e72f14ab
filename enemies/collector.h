// The collectors ("png\コレクター.png"): they fly across the field on a
// straight line and fire pairs of shots straight down from their two claws.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class collector : public Enemy {
public:
    std::uint8_t fireCounter = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    collector(std::int16_t x, std::int16_t y, float vx, float vy);
    ~collector() override;

protected:
    collector(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
              const StepRules& rules);
    // x += vx; y += vy.
    void move() override;
    // The pair in the 21st update, then every 20 frames.
    void fire() override;
    // Two shots straight down from the claws.
    void firePair();
};

// The pair every 20 frames and an aimed volley every 40, both from its first
// update on; it leaves the field before the player's shots are tested.
class collector2 : public collector {
public:
    collector2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~collector2() override = default;

protected:
    void fire() override;

private:
    // Ten random-speed shots from the claws towards the ship.
    void fireAimedVolley();
};

// Never fires; only the bottom bounds it, tested before the player's shots.
class collector3 : public collector {
public:
    collector3(std::int16_t x, std::int16_t y, float vy);
    ~collector3() override = default;

protected:
    void fire() override {}
};
