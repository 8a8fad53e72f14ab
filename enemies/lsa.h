// The lightning star attackers (LSA family, "png\LightningStarAttacker.png"):
// they drop down the field firing rings of random-speed shots, octagons of
// orbiting shots or aimed sheaves, and leave the field only at the bottom.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class LSA : public Enemy {
public:
    std::uint8_t itemFlag = 1;  // leaves two items when killed
    float vy = 0.0f;

    LSA(std::int16_t x, std::int16_t y, float vy);
    // The second form, with its own hit points.
    LSA(std::int16_t x, std::int16_t y, float vy, std::int32_t life);
    ~LSA() override;

protected:
    // y += vy.
    void move() override;
    // Two rings of random-speed shots and an aimed shot, 45 frames in.
    void fire() override;
};

// Two octagons of orbiting shots at frame 20; an aimed sheaf of three every
// 10 frames.
class LSA2 : public LSA {
public:
    LSA2(std::int16_t x, std::int16_t y, float vy);
    ~LSA2() override = default;

protected:
    void fire() override;
};

// Drops in for 50 frames and stays: sheaves at a remembered point, a
// spinning spray and a pair of streams that close in and open again; seven
// more items.
class LSA3 : public LSA {
public:
    std::int32_t randomAngle = 0;  // degrees, drawn every 180 frames
    float targetX = 0.0f;          // where the ship was at construction, then every 180 frames
    float targetY = 0.0f;

    LSA3(std::int16_t x, std::int16_t y, float vy);
    ~LSA3() override;

protected:
    void move() override;
    void fire() override;

private:
    void takeTarget();
};
