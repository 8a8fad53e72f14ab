// The type-D test balls ("png\テストボールtypeD.png"): spinning balls that
// fly straight and fire a pinwheel of four from their rim. Shot down, each
// leaves a shot that carries on along its path.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

// How often the pinwheel fires and how fast (in the .cpp's table).
struct tballdPinwheel;

class tballd : public Enemy {
public:
    std::uint8_t extraItem = 1;  // killed, it leaves three items instead of one
    float vx = 0.0f;
    float vy = 0.0f;
    float spin = 0.0f;  // degrees

    tballd(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballd() override;
    // The ball turned by its spin.
    void draw() override;

protected:
    tballd(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
           const StepRules& rules, const tballdPinwheel* pinwheel);
    // x += vx; y += vy.
    void move() override;
    // Every ball spins 7.5 degrees a frame, then shoots.
    void fire() final;
    // The pinwheel when its frame comes round.
    virtual void shoot();

private:
    const tballdPinwheel* pinwheel;
};

// A weak ball whose pinwheel comes every 48 frames, slower; one item.
class tballd2 : public tballd {
public:
    tballd2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballd2() override = default;
};

// The child ball of tballd4, flying off at a speed and an angle (radians);
// one item.
class tballd3 : public tballd {
public:
    tballd3(std::int16_t x, std::int16_t y, float speed, float angle);
    ~tballd3() override = default;
};

// The mother ball: it stops between two frames, releases six child balls
// half-way and fires random shots meanwhile. It always leaves nine items,
// even when it leaves the field.
class tballd4 : public tballd {
public:
    std::int16_t stopStart = 0;
    std::int16_t stopEnd = 0;

    tballd4(std::int16_t x, std::int16_t y, float vx, float vy, std::int16_t stopStart,
            std::int16_t stopEnd);
    ~tballd4() override;

protected:
    void move() override;
    void shoot() override;
};

// No pinwheel: from frame 21, every 15 frames one shot from its right side
// flying diagonally at random; one item.
class tballd5 : public tballd {
public:
    tballd5(std::int16_t x, std::int16_t y, float vx, float vy);
    ~tballd5() override = default;

protected:
    void shoot() override;
};

// The maze ball: it falls from above the screen and never fires; shot down,
// it leaves an item and a shot at the ship before the tballd's own.
class tballd6 : public tballd {
public:
    explicit tballd6(std::int16_t x);
    ~tballd6() override;

protected:
    void shoot() override {}
};
