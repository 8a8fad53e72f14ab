// CrackHead, the boss of the first stage: it descends into view over 330
// frames, runs the stage's arrival dialogue and fights through six named
// phases; the pause before the last one glides it back to x = 395.
#pragma once

#include "bosses/boss_base.h"

class CrackHead : public BossBase {
public:
    // Horizontal speed of the glide back to x = 395 before the final phase.
    float glideStep = 0.0f;

    CrackHead();
    ~CrackHead() override = default;

protected:
    void entranceMove() override;
    void firePhase(int number) override;
    void transitionWork(int into, bool exitFrame) override;
};
