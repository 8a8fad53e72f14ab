// Tukuyomi, the boss of the ninth stage: the first of the bosses whose
// phases carry no name. Silhouette-and-flash entrance; it tells its wing
// options through bossPhaseCue when phases 3 and 4 begin.
#pragma once

#include "bosses/boss_base.h"

class Tukuyomi : public BossBase {
public:
    Vector2D aimPoint;  // a latched ship position

    Tukuyomi();
    // The profile every Tukuyomi is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~Tukuyomi() override = default;

    // The attacks its phase rows name, one frame each.
    // Phase 1.
    void phase1();
    // Phase 2.
    void phase2();
    // Phase 3.
    void phase3();
    // Phase 4, the final one.
    void phase4();

private:
    SpawnPoint muzzle() const;
};
