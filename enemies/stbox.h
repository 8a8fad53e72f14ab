// The shot boxes (stbox family, "png\ショットボックス.png"): heavy boxes
// that fly in and fire fans, spirals and aimed shots from four muzzles.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class stbox : public Enemy {
public:
    std::uint8_t extraItem = 1;  // a third item when killed
    std::int8_t vx = 0;          // whole pixels per frame
    std::int8_t vy = 0;

    stbox(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox() override;

protected:
    stbox(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
          const StepRules& rules);
    // Flies in for the first 30 frames of each 200-frame cycle.
    void move() override;
    // An aimed shot every 100 frames and the fan every 30.
    void fire() override;
    // x += vx; y += vy.
    void step() { moveBy(vx, vy); }
    // Three plain shots, down-right, down and down-left (jittering ones when
    // jitter is set).
    void fireFan(bool jitter);
    // Three shots at 30, 90 and 150 degrees from the lower muzzles.
    void fireSpreadFan(float speed);
};

// Keeps moving and fires only the fan; two items.
class stbox2 : public stbox {
public:
    stbox2(std::int16_t x, std::int16_t y, float vx, float vy);
    stbox2(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    ~stbox2() override = default;

protected:
    void move() override;
    void fire() override;
};

// Moves 50 of every 120 frames firing the spread fan, then stands and fires
// a twin spiral.
class stbox3 : public stbox {
public:
    stbox3(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox3() override = default;

protected:
    void move() override;
    void fire() override;
};

// Moves 60 of every 120 frames; while it stands, streams straight down and,
// early in its cycle, two reversing shots.
class stbox4 : public stbox {
public:
    stbox4(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox4() override = default;

protected:
    void move() override;
    void fire() override;
};

// As stbox3 with its own speeds and a slower spiral of big shots.
class stbox5 : public stbox {
public:
    stbox5(std::int16_t x, std::int16_t y, float vx, float vy);
    stbox5(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    ~stbox5() override = default;

protected:
    void move() override;
    void fire() override;
};

// Takes the ship's position at t = 100 and fires six pairs of shots around
// it every frame from 121 to 169; it may rise 200 pixels above the screen;
// two more items.
class stbox6 : public stbox {
public:
    float targetX = 0.0f;  // where the ship was at t = 100
    float targetY = 0.0f;

    stbox6(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox6() override;

protected:
    void move() override;
    void fire() override;
};

// Flies in for 80 frames and stays; jittering fans, a star of eighteen shots
// and four spirals.
class stbox7 : public stbox {
public:
    stbox7(std::int16_t x, std::int16_t y, float vx, float vy);
    ~stbox7() override = default;

protected:
    void move() override;
    void fire() override;
};
