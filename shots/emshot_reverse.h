// emshot11: a shot that turns its horizontal flight round at random
// intervals, with a sound, after flashing white for one frame.
#pragma once

#include <cstdint>

#include "shots/emshot.h"

class emshot11 : public emshot5 {
public:
    std::uint8_t flash = 0;             // draw the white image once
    std::int8_t sinceReversal = 0;      // frames since the last reversal
    std::int8_t wait = 0;               // random extra wait, 0..30
    std::int16_t age = 0;

    emshot11(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image);
    ~emshot11() override = default;
    void update() override;
    void draw() override;
};
