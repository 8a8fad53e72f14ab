// IV, the boss of the sixth stage: a small, always spinning body that
// flies in on three legs. Each phase and the pause into it turns it faster,
// the first two pauses clear the field of shots at their midpoint, and the
// last glides it to (395, 100). Its final phase shakes the drawn body and
// lets go of the cells (bosses/iv_cells.h).
#pragma once

#include "bosses/boss_base.h"

class IV : public BossBase {
public:
    Vector2D roamVelocity;  // the fourth phase's roaming step
    Vector2D volleyDrift;   // the drift of the final phase's last circling volley

    IV();
    // The profile every IV is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~IV() override = default;

    // The attacks its phase rows name, one frame each.
    // 1: reversing streams that turn apart, a jittering ring.
    void allRifrection();
    // 2: shots that brake and come back.
    void counterStop();
    // 3: shots orbiting a point above the field.
    void tornadoLabyrinth();
    // 4: roaming the field (a new direction every 50 frames, kept inside
    // 50..740 x 50..718)...
    void roam();
    // ...with drifting rings, random-speed rings and accelerating shots.
    void virtualOverdrive();
    // 5: the cells and the circling rings.
    void disorderlyCircle();

protected:
    // Turned by its body angle; shaken in the final phase.
    void drawBody() override;
};
