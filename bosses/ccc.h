// CCC, the boss of the seventh stage: it fades in spinning and is drawn
// turned by its body angle. Every pause glides it to a new resting point
// while it spins, and it stands upright again when the pause ends. Its
// timeouts land inside later bands, or (phase 4) in no band at all.
#pragma once

#include "bosses/boss_base.h"

class CCC : public BossBase {
public:
    std::int32_t offsetA = 0, offsetB = 0, offsetC = 0;  // angle offsets (phase 4)
    float spinRate = 0.3490658402442932f;     // body spin (phase 3), orbit speed (phase 5)
    float orbitAngle = -1.5707963705062866f;  // angle of the phase-5 orbit

    CCC();
    // The profile every CCC is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~CCC() override = default;

    // The attacks its phase rows name, one frame each.
    // 1: aimed fans, lines of graded speeds, big shots; the body floats.
    void floatCloud();
    // 2: sine-swept aimed streams and rings of 40.
    void smallareaAnnihilation();
    // 3: the body spins ever faster...
    void spinFaster();
    // ...and accelerating shots leave its spinning rim.
    void wholeregionAccelerate();
    // 4: the body wobbles...
    void wobble();
    // ...firing three turning streams.
    void confusingPowerlaser();
    // 5: circling the whole screen on a radius wider than the field...
    void circleTheScreen();
    // ...with small aimed fans.
    void eternalRevolution();
};
