// The shot boxes (stbox family, "png\ショットボックス.png"): heavy boxes
// that fly in and fire fans, spirals and aimed shots from four muzzles.
#pragma once

#include <cstdint>

#include "world/objects.h"

class stbox : public EnemyBase {
public:
    std::uint8_t extraItem = 1;  // a third item when killed
    std::int8_t vx = 0;          // whole pixels per frame
    std::int8_t vy = 0;
    std::int16_t t = 0;

    stbox(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox() override;
    void update() override;
    void draw() override;

protected:
    stbox(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    // x += vx; y += vy.
    void move();
    // Outside -100..1124 across or -100..868 down: alive cleared, true.
    bool leftField();
    // Three plain shots, down-right, down and down-left (jittering ones when
    // jitter is set).
    void fireFan(bool jitter);
    // Three shots at 30, 90 and 150 degrees from the lower muzzles.
    void fireSpreadFan(float speed);
};

class stbox2 : public stbox {
public:
    stbox2(std::int16_t x, std::int16_t y, float vx, float vy);
    stbox2(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    ~stbox2() override = default;
    void update() override;
};

class stbox3 : public stbox {
public:
    stbox3(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox3() override = default;
    void update() override;
};

class stbox4 : public stbox {
public:
    stbox4(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox4() override = default;
    void update() override;
};

class stbox5 : public stbox {
public:
    stbox5(std::int16_t x, std::int16_t y, float vx, float vy);
    stbox5(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    ~stbox5() override = default;
    void update() override;
};

class stbox6 : public stbox {
public:
    float targetX = 0.0f;  // where the ship was at t = 100
    float targetY = 0.0f;

    stbox6(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox6() override;
    void update() override;
};

class stbox7 : public stbox {
public:
    stbox7(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox7() override = default;
    void update() override;
};
