// The three coloured machines, flying straight along their heading: the
// green information gatherer (GreenC, "png\緑色型情報収集機.png") with its
// aimed sheaves, the blue layer prober (BlueD, "png\青色型階層探索機.png")
// with its interleaved rings, and the red defence breaker (RedA,
// "png\赤色型防衛突破機.png") with aimed shots and double rings.
#pragma once

#include <cstdint>

#include "enemies/machine.h"

class GreenC : public Machine {
public:
    GreenC(std::int16_t x, std::int16_t y, float speed, float heading);
    ~GreenC() override = default;

protected:
    void move() override { fly(); }
    // A sheaf of three at the ship every 130 frames, one of four between.
    void fire() override;
};

class BlueD : public Machine {
public:
    BlueD(std::int16_t x, std::int16_t y, float speed, float heading);
    ~BlueD() override = default;

protected:
    void move() override { fly(); }
    // A ring of eighteen in two colours every 90 frames.
    void fire() override;
};

class RedA : public Machine {
public:
    RedA(std::int16_t x, std::int16_t y, float speed, float heading);
    ~RedA() override = default;

protected:
    void move() override { fly(); }
    // An aimed shot every 37 frames (over a 74-frame cycle), a double ring
    // every 79.
    void fire() override;
};
