// Susanoo, the boss of the tenth stage: a fortress with thirteen guns down
// each flank. Its body fades in through Susanoostr; its final band holds 0,
// so it never stops firing after its final timeout.
#pragma once

#include "bosses/boss_base.h"

// The entrance effect that fades the body in before the fight.
class Susanoostr : public EntranceFadeIn {};

class Susanoo : public BossBase {
public:
    float aimAngle = 0.0f;  // the direction latched by the first phase

    Susanoo();
    // The profile every Susanoo is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~Susanoo() override = default;

    // The attacks its phase rows name, one frame each.
    // Phase 1.
    void phase1();
    // Phase 2.
    void phase2();
    // Phase 3.
    void phase3();
    // Phase 4, the final one.
    void phase4();

protected:
    // Every fight frame it first sees where the ship is.

private:
    SpawnPoint at(Offset p) const;
};
