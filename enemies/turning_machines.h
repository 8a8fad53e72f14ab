// The machines that stop and turn towards the ship: the analysing defender
// (DDefender, "png\情報解析型防衛機.png"), which fires from behind itself,
// and the suicide disrupter (CommandoP, "png\特攻型防衛撹乱機.png"), which
// sprays loosely aimed shots while it flies and sweeping streams while it
// stands. Both fly for 100 frames of every 180, and from the second cycle on
// turn sideways towards the ship at its start.
#pragma once

#include <cstdint>

#include "enemies/machine.h"

class TurningMachine : public Machine {
public:
    float speed = 0.0f;

protected:
    TurningMachine(std::int16_t x, std::int16_t y, int image, std::int32_t life, float speed,
                   float heading);
    // Every 180 frames but the first: the horizontal speed turns towards the
    // ship (the vertical one stays), and the heading with it; then it flies
    // while t mod 180 < 100. With the ship exactly on it there is no
    // direction to turn to, and it keeps its velocity.
    void move() override;
};

class DDefender : public TurningMachine {
public:
    DDefender(std::int16_t x, std::int16_t y, float speed, float heading);
    ~DDefender() override = default;

protected:
    // Pairs at the ship at t mod 180 = 0 and 60, one shot at 120, all from
    // 9 pixels behind it.
    void fire() override;
};

class CommandoP : public TurningMachine {
public:
    CommandoP(std::int16_t x, std::int16_t y, float speed, float heading);
    ~CommandoP() override = default;

protected:
    // While flying, a loosely aimed shot every 20 frames; while standing, two
    // streams sweeping apart.
    void fire() override;
};
