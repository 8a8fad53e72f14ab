// BlueData, the boss of the third stage: the first of the three test
// viruses. Dark bar, black names; it stops the stage music before its own.
// It fires from three emitters on its body, looks at the ship in every
// fight frame and latches that position as an aim point at fixed moments.
#pragma once

#include "bosses/boss_base.h"

class BlueData : public BossBase {
public:
    std::int32_t wallClock = 0;  // frames spent in phase 2 (the walls start above 100)
    Vector2D aimPoint;           // a latched copy of seenPlayer

    BlueData();
    // The profile every BlueData is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~BlueData() override = default;

    // Looks at the ship in every frame of the fight, then runs the frame.

    // The attacks its phase rows name, one frame each.
    // 1: two turning crosses and an aimed shot.
    void circling1();
    // 2: an upward spray, then walls closing in from both sides.
    void virusWall();
    // 3: test balls falling from random points.
    void createTestBallTypeA();
    // 4: pairs closing in on a latched point.
    void frontDirection();
    // 5: an aimed ring from one of three emitters.
    void trinity();
    // 6: a whole-radian spray, closing pairs and swinging streams.
    void last();
};
