// The orbiting shots: emshot13 circles a drifting centre; emshot13str flies
// straight for a while and then hands over to an emshot13 that starts where
// it is and circles the centre it drifted with.
#pragma once

#include <cstdint>

#include "shots/emshot.h"

class emshot13 : public emshot {
public:
    std::int16_t age = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float centreVx = 0.0f;
    float centreVy = 0.0f;
    float angleStep = 0.0f;
    float angle = 0.0f;
    float orbitRadius = 0.0f;
    std::int16_t lifetime = 0;

    emshot13(std::int16_t centreX, std::int16_t centreY, float centreVx, float centreVy,
             float orbitRadius, float startAngle, float angleStep, float radius,
             std::int16_t lifetime, Bullet image);
    ~emshot13() override = default;
    void update() override;
};

class emshot13str : public emshot5 {
public:
    std::int16_t age = 0;
    std::int32_t straightFrames = 0;
    std::int16_t orbitLifetime = 720;
    float startX = 0.0f;
    float startY = 0.0f;
    float driftVx = 0.0f;
    float driftVy = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;
    float angleStep = 0.0f;

    // Short form: radius 7 and an orbit of 720 frames.
    emshot13str(float startX, float startY, float speed, float angle, float driftVx,
                float driftVy, float angleStep, std::int32_t straightFrames, Bullet image);
    // Long form: own radius and orbit lifetime (truncated to whole frames).
    emshot13str(float startX, float startY, float speed, float angle, float driftVx,
                float driftVy, float angleStep, std::int32_t straightFrames, float radius,
                float orbitLifetime, Bullet image);
    // A shot that ran out its straight phase or was killed (life 0 or less)
    // releases its orbiting successor.
    ~emshot13str() override;
    void update() override;
};
