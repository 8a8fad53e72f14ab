// CrackHead, the boss of the first stage: it descends into view over 330
// frames, runs the stage's arrival dialogue and fights through six named
// phases; the pause before the last one glides it back to x = 395.
#pragma once

#include "bosses/boss_base.h"

class CrackHead : public BossBase {
public:
    CrackHead();
    // The profile every CrackHead is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~CrackHead() override = default;

    // The attacks and the motion its phase rows name, one frame each (f is
    // frameCount; the muzzle sits 83 pixels above the centre).
    // 1: a ring of ten every 20 frames, aimed shots from the claws.
    void defenceRings();
    // 2: fifteen jittering shots every 30 frames.
    void runawayRing();
    // 3: rings from five points of the body, by a draw of seven, every 18
    // frames; an aimed shot every 60.
    void scatteredRings();
    // 4: one shot a frame in a random direction.
    void randomStream();
    // 5: sideways, right 180, left 360, right 180 over 360 frames...
    void sweep();
    // ...firing rings of six and aimed shots.
    void encirclingRings();
    // 6: twin streams, aimed pairs from the field's edges, rings of ten.
    void lastDefence();
};
