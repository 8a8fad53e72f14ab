// The type-B test balls ("png\テストボールtypeB.png"): they fall down the
// field, most of them pausing to fire a fan of three, and burst into shots
// flying every way when destroyed.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class tballb : public Enemy {
public:
    std::uint8_t burst = 1;  // killed, it bursts into four random shots
    float vy = 0.0f;

    tballb(std::int16_t x, std::int16_t y, float vy);
    ~tballb() override;

protected:
    tballb(std::int16_t x, std::int16_t y, float vy, std::int32_t life);
    // Falls, halting from frame 70 to 170.
    void move() override;
    // The fan of three at frame 70.
    void fire() override;
    // `count` shots from just above the centre, each at a random whole degree.
    void fireRandomShots(int count, float speed);
};

// Falls without halting and destroys itself at frame 100 (no score), bursting
// into twelve shots.
class tballb2 : public tballb {
public:
    tballb2(std::int16_t x, std::int16_t y, float vy);
    ~tballb2() override;

protected:
    void move() override;
    void fire() override;
};

// Falls without halting, fires one random shot at frame 100, no burst.
class tballb3 : public tballb {
public:
    tballb3(std::int16_t x, std::int16_t y, float vy);
    ~tballb3() override = default;

protected:
    tballb3(std::int16_t x, std::int16_t y, float vy, std::int32_t life, float shotSpeed);
    void move() override;
    void fire() override;

private:
    float shotSpeed;
};

// Flies along a heading, turned to face it; a fan of three along the heading
// at frame 30.
class tballb4 : public tballb {
public:
    float vx = 0.0f;
    float heading = 0.0f;  // radians

    tballb4(std::int16_t x, std::int16_t y, float speed, float heading);
    ~tballb4() override = default;
    void draw() override;

protected:
    void move() override;
    void fire() override;
};

// A weaker tballb3 whose one shot is slow.
class tballb5 : public tballb3 {
public:
    tballb5(std::int16_t x, std::int16_t y, float vy);
    ~tballb5() override = default;
};
