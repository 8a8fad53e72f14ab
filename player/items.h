// The collectable items: Data (large, with a pulsing glow) and SData (small).
// They sink down the field in the enemy pool and are collected by touching
// the ship.
#pragma once

#include <cstdint>

#include "world/objects.h"

class Data : public ItemBase {
public:
    std::int16_t age = 0;

    Data(float x, float y);
    // An item destroyed (life 0 or less: the bomb, or a kill of the enemy
    // pool) leaves a small item where it was.
    ~Data() override;
    void update() override;
    void draw() override;

    // 1 when the ship collects the item in this frame, else 0.
    int checkPickup();
};

class SData : public Data {
public:
    SData(float x, float y);
    ~SData() override = default;
    void update() override;
    void draw() override;
};
