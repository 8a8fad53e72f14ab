// MDIOPS, the boss of the eighth stage: it fades in spinning like CCC and
// sends options out in its last three phases, which tell them through
// bossPhaseCue which phase runs. Every pause spins the body, upright again
// when the pause ends.
#pragma once

#include "bosses/boss_base.h"

class MDIOPS : public BossBase {
public:
    float spinRate = 0.3490658402442932f;  // body spin of phases 5 and 7

    MDIOPS();
    // The profile every MDIOPS is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~MDIOPS() override = default;

    // The attacks its phase rows name, one frame each.
    // 1: blocks of random-speed shots.
    void technicalMaster();
    // 2: turning crosses of returning shots.
    void chaoticCross();
    // 3: falling walls with gaps.
    void surprisalWall();
    // 4: fast funnels and bursts.
    void explosionFunnel();
    // 5: turrets.
    void incrementBarrage();
    // 6: terminals.
    void exceedCyclone();
    // 7: terminals and big shots.
    void omnidirectionalShutdown();

protected:
    // Keeps the copy of the ship's position fresh in every fight frame.
};
