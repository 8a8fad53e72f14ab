// The blinking two-group shot of YellowData and RedData. The two groups take
// turns being solid, hidden and blinking, driven by twoGroupCycle, which the
// bosses advance and reset.
//
// emshotvirtual and VanishBase both derive virtually from EnemyBase, so an
// emshot5to1 holds one EnemyBase part shared by its two bases; it goes to
// addEnemy as a pointer to that part (an emshot5to1* converts to EnemyBase*
// directly).
#pragma once

#include <cstdint>

#include "shots/emshot.h"
#include "world/objects.h"

// The bosses' cycle counter; the shots only read it.
extern std::int32_t twoGroupCycle;

inline constexpr ShotBounds kVirtualShotBounds{-300.0f, 1090.0f, -200.0f, 868.0f};
inline constexpr ShotBounds kTwoGroupShotBounds{-300.0f, 1090.0f, -200.0f, 818.0f};

// A straight shot on a virtual EnemyBase.
class emshotvirtual : public virtual EnemyBase {
public:
    std::int8_t image = 0;
    float vx = 0.0f;
    float vy = 0.0f;

    emshotvirtual(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image);
    ~emshotvirtual() override = default;
    void update() override;
    void draw() override;
};

class emshot5virtual : public emshotvirtual {
public:
    emshot5virtual(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image);
    ~emshot5virtual() override = default;
};

// The second path to the shared EnemyBase; nothing of its own.
class VanishBase : public virtual EnemyBase {
public:
    ~VanishBase() override = default;
};

class emshot5to1 : public emshot5virtual, public VanishBase {
public:
    enum DisplayState : std::int32_t { Hidden = 0, Solid = 1, Blinking = 2 };

    std::uint8_t group = 0;          // 0 or 1
    std::int32_t displayState = Hidden;

    emshot5to1(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image,
               std::uint8_t group);
    ~emshot5to1() override = default;
    void update() override;
    void draw() override;

    // What a shot of a group shows at a value of twoGroupCycle.
    static DisplayState stateFor(std::uint8_t group, std::int32_t cycle);
};
