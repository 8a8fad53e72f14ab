// emshot15: a shot that swings in a sine wave across its direction of travel.
#pragma once

#include <cstdint>

#include "shots/emshot.h"

class emshot15 : public emshot5 {
public:
    float waveDirection = 0.0f;  // angle + pi/2
    float waveRate = 0.0f;       // degrees per frame
    float waveAmplitude = 0.0f;
    float waveOffset = 0.0f;     // this frame's sideways step
    std::int16_t age = 0;

    emshot15(std::int16_t x, std::int16_t y, float speed, float angle, float waveRate,
             float waveAmplitude, Bullet image);
    ~emshot15() override = default;
    void update() override;
};
