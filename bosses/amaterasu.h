// Amaterasu, the boss of the eleventh stage: a huge bomber whose body fades
// in through Amaterasustr. Timeouts to 0 land in its final band, which holds
// 0: the final patterns then run under the old phase's name until the next
// hit.
#pragma once

#include "bosses/boss_base.h"

// The entrance effect that fades the body in before the fight.
class Amaterasustr : public EntranceFadeIn {};

class Amaterasu : public BossBase {
public:
    std::int32_t offsetA = 0;  // a random angle offset in degrees
    Vector2D aimPoint;         // a latched ship position

    Amaterasu();
    // The profile every Amaterasu is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~Amaterasu() override = default;

    // The attacks its phase rows name, one frame each.
    // Phase 1.
    void phase1();
    // Phase 2.
    void phase2();
    // Phase 3.
    void phase3();
    // Phase 4.
    void phase4();
    // Phase 5, the final one.
    void phase5();

private:
    // An emitter on the body as a spawn position.
    SpawnPoint at(Offset p) const;
};
