// IV's cells. In its final phase IV lets go of two bcellstr: effects that
// fly off spinning for 119 frames and each leave a bcell where they end. A
// bcell is a turret that nothing destroys: it survives contact with the
// ship, and shooting it down only restores its life (every depletion still
// scores and sounds as a kill). It fires a circling volley every 340
// frames, the first in its first update, and ends itself in the frame after
// the boss is gone.
#pragma once

#include <cstdint>

#include "assets/bullets.h"
#include "world/objects.h"

// Nine shots from (x, y) at 40-degree steps, speed 2, that fly straight for
// 45 to 75 frames (drawn per shot) and then circle a centre drifting 2
// pixels a frame towards where the ship was at the volley. With no way to
// the ship (none, or exactly on the point) the drift of the last volley is
// kept; `drift` holds it between volleys and starts at (0, 0).
void circlingVolley(float x, float y, Vector2D& drift, Bullet image);

// The cell on its way out: it lives in the effect pool and draws on layer 1,
// right below the enemy bodies, where the bcell it leaves takes over.
class bcellstr : public EffectBase {
public:
    std::uint8_t noCell = 0;      // 0: leave a bcell when deleted
    std::int16_t frameCount = 0;  // frames lived
    float vx = 0.0f;
    float vy = 0.0f;
    float spin = 0.0f;  // drawing angle, radians

    // Flies 6.5 pixels a frame in `direction` (radians).
    bcellstr(float x, float y, float direction);
    // Leaves its bcell, with its spin, unless it never took part in the game.
    ~bcellstr() override;
    void update() override;
    void draw() override;
};

class bcell : public EnemyBase {
public:
    std::int16_t frameCount = 0;
    float spin = 0.0f;  // drawing angle, radians
    Vector2D drift;     // the drift of the last volley

    bcell(float x, float y, float startSpin);
    ~bcell() override = default;
    void update() override;
    void draw() override;
};
