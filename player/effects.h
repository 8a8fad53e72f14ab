// The short-lived effects of the player's side: Death (an enemy's burst),
// Death2 (the flash of a hit on the ship), Graze (the spark of a graze) and
// blhit (the ring where a player shot struck). None of them collides.
#pragma once

#include <cstdint>

#include "world/objects.h"

class Death : public EffectBase {
public:
    std::int16_t age = 0;
    float dx = 0.0f;  // offset of the particle being drawn (scratch)
    float dy = 0.0f;

    Death(float x, float y);
    // withSound non-zero also plays the enemy-destroyed sound.
    Death(float x, float y, int withSound);
    ~Death() override = default;
    void update() override;
    void draw() override;

    // Particles drawn at an age: rising to 400, holding, then thinning out.
    static int particleCount(int age);
};

class Death2 : public Death {
public:
    Death2(float x, float y);
    ~Death2() override = default;
    void draw() override;
};

class Graze : public EffectBase {
public:
    std::int16_t age = 0;
    float vx = 0.0f;
    float vy = 0.0f;
    float decayX = 0.0f;
    float decayY = 0.0f;

    Graze(float x, float y);
    ~Graze() override = default;
    void update() override;
    void draw() override;
};

class blhit : public EffectBase {
public:
    float ringRadius = 0.0f;

    blhit(float x, float y);
    ~blhit() override = default;
    void update() override;
    void draw() override;
};
