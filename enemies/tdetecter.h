// The terrain-sensing relay (TDetecter, "png\地形探知型通信機.png"): it flies
// straight along its heading and every 70 frames fires three fans of five
// shots, each fan a line of shots at rising speeds.
#pragma once

#include <cstdint>

#include "enemies/machine.h"

class TDetecter : public Machine {
public:
    float speed = 0.0f;  // its own speed sets its shots' speeds

    TDetecter(std::int16_t x, std::int16_t y, float speed, float heading);
    ~TDetecter() override = default;

protected:
    void move() override { fly(); }
    void fire() override;
};
