// Duzu002, the final boss: eight phases with no names; its entrance shows
// whatever picture slot 102 holds as its silhouette (Tukuyomi's, in the
// campaign's order). Phase 5 is drawn like a first phase.
#pragma once

#include "bosses/boss_base.h"

class Duzu002 : public BossBase {
public:
    std::uint8_t rowSide[5] = {};  // per stream of phase 3: 1 from the left edge, 0 from the right
    std::int32_t rowY[5] = {};     // per stream of phase 3: its height
    std::int32_t offsetA = 0;      // random value of phases 5, 7 and 8
    Vector2D aimPoint;             // a ship position latched by phase 6
    float playerDistance = 0.0f;   // the distance to the ship, measured by phase 2

    Duzu002();
    // The profile every Duzu002 is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~Duzu002() override = default;

    // The motions its phase rows name, one frame each.
    // Phase 1: it bobs up and down.
    void bob();
    // Phase 2: 1.4 pixels towards the ship.
    void chase();
    // Phase 7: a rest of 30 frames, then 150 in a random straight line,
    // kept inside 20..770 x 20..748.
    void roam();

    // The attacks its phase rows name, one frame each.
    // Phase 1.
    void phase1();
    // Phase 2.
    void phase2();
    // Phase 3.
    void phase3();
    // Phase 4.
    void phase4();
    // Phase 5.
    void phase5();
    // Phase 6.
    void phase6();
    // Phase 7.
    void phase7();
    // Phase 8, the final one.
    void phase8();

protected:
    // Every fight frame it first sees where the ship is.

private:
    // Its own position as a spawn position.
    SpawnPoint here() const;
};
