// The insect boxes (IB family, "png\インセクトボックス.png"): they fly in,
// hover and fire from their two legs, then move on again.
#pragma once

#include <cstdint>

#include "world/objects.h"

class IB : public EnemyBase {
public:
    std::int8_t vx = 0;  // whole pixels per frame, truncated from the spawner's values
    std::int8_t vy = 0;
    std::int16_t t = 0;

    IB(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB() override;
    void update() override;
    void draw() override;

protected:
    IB(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    // x += vx; y += vy.
    void move();
    // Outside -100..1124 across or -100..868 down: alive cleared, true.
    bool leftField();
    // A ring of six orbiting shots that drifts towards the ship.
    // straightFramesSpread > 0 draws each shot's straight frames as
    // 20 + RandomUpTo(spread). The drift is kept in driftX/driftY: with the
    // ship exactly on the box there is no direction and the last drift stays.
    void fireHexagonVolley(float speed, int straightFramesSpread, int image, float& driftX,
                           float& driftY);
};

class IB2 : public IB {
public:
    IB2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB2() override = default;
};

class IB3 : public IB {
public:
    float driftX = 0.0f;  // the last drift of the hexagon volley
    float driftY = 0.0f;

    IB3(std::int16_t x, std::int16_t y, float vx, float vy);
    ~IB3() override = default;
    void update() override;
};

class IB4 : public IB {
public:
    float driftX = 0.0f;  // the last drift of the hexagon volley
    float driftY = 0.0f;

    IB4(std::int16_t x, std::int16_t y, float vy);
    ~IB4() override = default;
    void update() override;
};
