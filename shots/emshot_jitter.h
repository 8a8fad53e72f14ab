// The jittering shots: every frame they step sideways by a random amount.
// emshot3 (straight, -2/0/+2), emshot4 (aimed at the ship, -1/0/+1),
// emshot6 (speed and angle, -3/0/+3) and emshot6to1 (speed and angle, a given
// amplitude).
#pragma once

#include <cstdint>

#include "shots/emshot.h"
#include "shots/emshot_aimed.h"

class emshot3 : public emshot {
public:
    emshot3(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image);
    ~emshot3() override = default;
    void update() override;
};

// Aimed at the ship like emshot2; not created when it has no direction.
class emshot4 : public emshot2 {
public:
    emshot4(std::int16_t x, std::int16_t y, float speed, Bullet image);
    ~emshot4() override = default;
    void update() override;
    static emshot4* create(std::int16_t x, std::int16_t y, float speed, Bullet image);
};

class emshot6 : public emshot5 {
public:
    emshot6(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image);
    ~emshot6() override = default;
    void update() override;
};

class emshot6to1 : public emshot6 {
public:
    std::int8_t amplitude = 0;  // the sideways step is -amplitude..+amplitude

    emshot6to1(std::int16_t x, std::int16_t y, float speed, float angle, std::int8_t amplitude,
               Bullet image);
    ~emshot6to1() override = default;
    void update() override;
};
