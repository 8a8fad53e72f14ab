// The bulleters ("png\バレッター.png"): spinning stars that cross the field
// in a straight line and fire crosses of shots.
#pragma once

#include <cstdint>

#include "world/objects.h"

class bulleter : public EnemyBase {
public:
    std::int8_t vx = 0;  // whole pixels per frame
    std::int8_t vy = 0;
    std::int16_t t = 0;
    float spin = 0.0f;   // degrees

    bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    ~bulleter() override;
    void update() override;
    void draw() override;

protected:
    bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy, std::int32_t life);
    // Velocity from a speed and an angle in radians, each part truncated.
    bulleter(std::int16_t x, std::int16_t y, float speed, float angle, std::int32_t life);
    // Moves, runs the contact and shot tests, then the bounds: false when it
    // left the field (the rest of the update is then skipped).
    bool moveAndTest();
    // spin += 15, back to 0 on reaching 360.
    void turn();
};

class bulleter2 : public bulleter {
public:
    bulleter2(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    ~bulleter2() override = default;
    void update() override;
};

class bulleter3 : public bulleter {
public:
    bulleter3(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy);
    // Leaves three items however it ends, then the bulleter's own.
    ~bulleter3() override;
    void update() override;
};

class bulleter4 : public bulleter {
public:
    bulleter4(std::int16_t x, std::int16_t y, float speed, float angle);
    ~bulleter4() override = default;
    void update() override;
};

class bulleter5 : public bulleter {
public:
    bulleter5(std::int16_t x, std::int16_t y, float speed, float angle);
    ~bulleter5() override = default;
    void update() override;
};
