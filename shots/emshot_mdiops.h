// MDIOPS's own shots: emshotMDIOPS, an aimed shot that bursts into two rings
// after two seconds, and bigshotMDIOPS, a huge shot that flies in, halts,
// sheds thorns and ends.
#pragma once

#include <cstdint>

#include "shots/emshot.h"
#include "shots/emshot_aimed.h"

// Boss picture slots the two shots draw (loaded by MDIOPS).
inline constexpr int kMDIOPSBulletSlot = 102;
inline constexpr int kMDIOPSBigShotSlot = 106;
inline constexpr int kMDIOPSBigShadowSlot = 107;

// Aimed at the ship plus an angle offset, like emshot8, with radius 25. Its
// 122nd update (its count past 120) ends it with life 0, and a shot that
// ends with life 0 or less (that burst, or killEnemiesOfKind) leaves a Death
// effect with its sound and two rings of eight small shots. A bomb, the
// ship or its box end it with no burst.
class emshotMDIOPS : public emshot8 {
public:
    std::int32_t age = 0;

    emshotMDIOPS(std::int16_t x, std::int16_t y, float speed, float angleOffset);
    ~emshotMDIOPS() override;
    void update() override;
    // Null when the ship sits exactly on the spawn position (no direction).
    static emshotMDIOPS* create(std::int16_t x, std::int16_t y, float speed, float angleOffset);
};

// Radius 75, life 50. It moves while its count is below 40 or above 100
// (standing still for the 61 updates between), ends in its update with the
// count at 110, and sheds a thorn every 7 frames from a random point of the
// 150 x 150 square round it, flying its own way. The player's shots can
// destroy it; the bomb ends it. A destroyed one (life 0 or less) leaves a
// Death effect.
class bigshotMDIOPS : public emshot5 {
public:
    std::int32_t age = 0;
    float angle = 0.0f;

    bigshotMDIOPS(std::int16_t x, std::int16_t y, float speed, float angle);
    ~bigshotMDIOPS() override;
    void update() override;
    // The shot turned along its flight, then its shadow at half strength.
    void draw() override;
};
