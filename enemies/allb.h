// The flying-wing bomber (AllB, "png\全翼型後方爆撃機.png"): a large, tough
// machine that flies in for 180 frames spraying shots downwards, then stays
// and attacks in 500-frame cycles: bursts of aimed sheaves (half of them
// thrown away from the ship), then two three-armed spirals.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class AllB : public Enemy {
public:
    float vx = 0.0f;
    float vy = 0.0f;

    AllB(std::int16_t x, std::int16_t y, float vx, float vy);
    // Killed, it scatters eight items across its wings.
    ~AllB() override;

protected:
    void move() override;
    void fire() override;
};
