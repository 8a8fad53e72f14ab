// YellowData, the boss of the fourth stage: the second test virus. Dark
// bar, black names; it stops the stage music before its own. It fires from
// four emitters on its body, looks at the ship in every fight frame and
// latches that position as an aim point; its fourth phase sweeps it from
// side to side and its final phase drives the two-group blinking shots.
#pragma once

#include "bosses/boss_base.h"

class YellowData : public BossBase {
public:
    std::int32_t sprayAngle = 0;  // degrees of the phase-1 three-way spray
    std::int32_t turnAt = 0;      // f % 101 at which the phase-4 sweep reverses
    Vector2D aimPoint;            // a latched copy of seenPlayer
    float sweepVx = 2.8f;         // sideways speed of the phase-4 sweep

    YellowData();
    // The profile every YellowData is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~YellowData() override;

    // Looks at the ship in every frame of the fight, then runs the frame.

    // The attacks its phase rows name, one frame each.
    // 1: lasers at a latched point, a spray and a narrowing pair.
    void radiationLaser();
    // 2: reversing shots from two emitters.
    void diffusedReflection();
    // 3: test balls from the corners and from the top.
    void createTestBallTypeB();
    // 4: a three-window cycle while it sweeps.
    void threePhase();
    // 5: shots rising from the bottom edge.
    void upward();
    // 6: two groups of blinking spirals.
    void termination();

private:
    // Phase 4's sideways sweep, after the fire: a reversal at a random point
    // of every 101 frames and at the field's edges.
    void sweep();
};
