// IV, the boss of the sixth stage: a small, always spinning body that
// flies in on three legs. Each pause turns it faster, the first two clear
// the field of shots at their midpoint, and the last glides it to
// (395, 100).
#pragma once

#include "bosses/boss_base.h"

class IV : public BossBase {
public:
    Vector2D roamVelocity;  // the fourth phase's roaming step

    IV();
    ~IV() override = default;

    // The attacks its phase rows name, one frame each.
    // 1: reversing streams that turn apart, a jittering ring.
    void allRifrection();
    // 2: shots that brake and come back.
    void counterStop();
    // 3: shots orbiting a point above the field.
    void tornadoLabyrinth();
    // 4: roaming, drifting rings and braking shots.
    void virtualOverdrive();
    // 5: the cells and the circling rings.
    void disorderlyCircle();
};
