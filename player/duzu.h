// Duzu, the ship the player flies: movement, bomb, field bounds and fire.
#pragma once

#include <cstdint>

#include "world/objects.h"

extern float moveSpeed;          // the movement step of the current frame
extern std::int8_t shotCadence;  // frames of held fire, 0..5
extern std::uint8_t bombTimer;   // frames of the running bomb

class Duzu : public ShipBase {
public:
    Duzu();
    ~Duzu() override = default;
    void update() override;
    void draw() override;
    void leaveGrazeSpark(float x, float y) override;
    void leaveHitFlash() override;

    // speed + 4 while a speed key (Left Shift, Right Shift, C) is held.
    float applySpeedKey(float speed);
};
