// CrashMaster, the boss of the second stage: it descends slowly, runs the
// stage's arrival dialogue and fights through eight named phases with
// rotating emitters. Its full life lies above its first band, so it fires
// only after the first hit; the last pause glides it back to x = 395 and
// drops the life from 2900 straight to 2049.
#pragma once

#include "bosses/boss_base.h"

class CrashMaster : public BossBase {
public:
    std::uint8_t driftDir = 0;    // the seventh phase's drift: 0 right, 1 left
    std::uint8_t fireMode = 0;    // the final phase's firing mode: 0, 1 or 2
    std::int16_t spiralA = 0;     // degrees of the first rotating emitter (phases 5, 7, 8)
    std::int16_t spiralB = 0;     // degrees of the second rotating emitter (phase 7)
    std::int32_t ringOffset = 0;  // turn of the rings (phases 3, 4, 8)

    CrashMaster();
    // The profile every CrashMaster is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~CrashMaster() override = default;

    // The attacks its phase rows name, one frame each.
    // 1: random-speed rings every 45 frames, a random stream every 8.
    void harmfulMatterDestruction();
    // 2: a falling needle stream, aimed volleys from random points.
    void highVoltageAreaDestruction();
    // 3: slow rings of 46 turned by whole radians.
    void wholeAreaSweep();
    // 4: six-way volleys and a four-way burst from below.
    void twoKindDeletion();
    // 5: four mirrored spiral streams and a needle stream.
    void indiscriminateDeletion();
    // 6: two rings, each turned by a fraction of its spacing.
    void wideAreaDestruction();
    // 7: sideways, turning back near the field's edges...
    void drift();
    // ...firing two rotating crosses.
    void secondIndiscriminateDeletion();
    // 8: an aimed fan and one of three modes drawn every 100 frames.
    void lastDefence();

private:
    // A needle falling straight down from under the body.
    void fallingNeedle();
};
