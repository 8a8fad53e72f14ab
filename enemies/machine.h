// What the machine enemies of the network's depths share: they fly along a
// heading, are drawn turned to it, fire from muzzles on the heading line and
// leave two items (some a lucky third) when killed. The families are in
// coloured_machines.h, turning_machines.h, tdetecter.h and frunner.h.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

// The hit radius of the medium shots the machines fire.
inline constexpr std::int32_t kMachineShotRadius = 9;

// What a killed machine leaves after its burst.
enum class MachineItems : std::uint8_t {
    TwoCentred,
    // Two centred items, and a third (from up to 12 pixels left of the
    // machine) when the runtime generator's coin comes up 1.
    TwoCentredLuckyThird,
    // All from up to 12 pixels left of the machine: two, and a lucky third.
    TwoNarrowLuckyThird,
};

class Machine : public Enemy {
public:
    float vx = 0.0f;
    float vy = 0.0f;
    float heading = 0.0f;  // radians; pi/2 is straight down

    ~Machine() override;
    // The picture turned by the heading less a quarter turn: upright when
    // the machine flies straight down.
    void draw() override;

protected:
    // Velocity speed along the heading.
    Machine(std::int16_t x, std::int16_t y, int image, std::int32_t life, float speed,
            float heading, MachineItems items);
    // The point `distance` pixels ahead along the heading (behind when negative).
    SpawnPoint muzzle(float distance) const;
    // x += vx; y += vy.
    void fly() { moveBy(vx, vy); }

private:
    MachineItems items;
};
