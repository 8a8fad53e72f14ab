// The border systems (UBS family, "png\UnfalseBordSystem.png"): they cross
// the field in stages, take the ship's position and fire walls of parallel
// shots at the place it was.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class UBS : public Enemy {
public:
    float vx = 0.0f;
    float vy = 0.0f;
    float targetX = 0.0f;  // where the ship was at the last t mod 120 = 75
    float targetY = 0.0f;

    // The position is taken as it is, not through 16-bit spawn values.
    UBS(float x, float y, float vx, float vy);
    ~UBS() override;

protected:
    UBS(float x, float y, float vx, float vy, std::int32_t life);
    // Moves for 60 frames of every 120.
    void move() override;
    // Takes the target at t mod 120 = 75, then a wall on every even frame to 104.
    void fire() override;
};

// The set piece of stage 8: drops in from (365, -100) for 50 frames, stays
// and sprays curving shots; four more items.
class UBS2 : public UBS {
public:
    UBS2();
    ~UBS2() override;

protected:
    void move() override;
    void fire() override;
};
