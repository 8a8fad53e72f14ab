// The straight enemy shots: emshot (fixed velocity), emshot_nh (grazes, never
// hits) and emshot5 (velocity from a speed and an angle). Every other enemy
// shot grows from these.
#pragma once

#include <cstdint>

#include "assets/bullets.h"
#include "shots/shot_support.h"
#include "world/objects.h"

// Where the straight shots live.
inline constexpr ShotBounds kStraightShotBounds{-200.0f, 968.0f, -200.0f, 818.0f};
// The wider box of most moving variants.
inline constexpr ShotBounds kWideShotBounds{-200.0f, 990.0f, -200.0f, 818.0f};

class emshot : public EnemyBase {
public:
    std::int16_t image = 0;  // image-table index
    float vx = 0.0f;         // pixels per frame
    float vy = 0.0f;

    emshot(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image);
    ~emshot() override = default;
    // Moves, grazes or hits the ship, leaves its box, meets the bomb.
    void update() override;
    // The image centred on the shot.
    void draw() override;

protected:
    // The common first half of an update: move by the velocity, run the
    // ship test, then the bounds test. False when the shot left its box (it is
    // then dead and the update must stop).
    bool moveCollideAndBound(const ShotBounds& bounds);
    // Ship test and bounds test alone (for shots that move their own way).
    bool collideAndBound(const ShotBounds& bounds);
    // A running bomb ends the shot.
    void clearOnBomb();
    // The plain draw: the image centred at the truncated position.
    void drawPlain(int img) const;
    // The image rotated so that its top faces the given direction of travel.
    void drawRotated(float angle) const;
};

// A straight shot that only grazes: it never hurts the ship.
class emshot_nh : public emshot {
public:
    emshot_nh(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image);
    ~emshot_nh() override = default;
    void update() override;
};

// A straight shot given by a speed and an angle (radians, 0 right, pi/2 down).
class emshot5 : public emshot {
public:
    emshot5(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image);
    ~emshot5() override = default;
};
