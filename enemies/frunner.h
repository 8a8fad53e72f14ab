// The front-line gunship (FRunner, "png\前線突破型砲撃機.png"): it never
// fires but homes on the ship at its own speed, and breaks up (as a kill,
// scoring nothing) in every frame the ship is in its hit state.
#pragma once

#include <cstdint>

#include "enemies/machine.h"

class FRunner : public Machine {
public:
    float speed = 0.0f;

    // Still and facing straight down until its first update turns it to the ship.
    FRunner(std::int16_t x, std::int16_t y, float speed);
    ~FRunner() override = default;

protected:
    // Turns to the ship and flies at it; with the ship exactly on it there is
    // no direction, and it keeps last frame's velocity.
    void move() override;
    // Breaks up while the ship is in its hit state.
    void fire() override;
};
