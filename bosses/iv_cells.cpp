/*
 * Moves and draws IV's cells. A bcellstr flies straight, and its destructor hands its position and
 * spin to a new bcell. The bcell stays put, fires circlingVolley on a fixed period and ends once
 * bossAlive is false. Both draw the same picture through drawCell.
 */
#include "bosses/iv_cells.h"

#include <cmath>

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "world/pools.h"
#include "world/spawn.h"

namespace {

// Both kinds of cell turn 23 degrees a frame.
constexpr float kCellSpin = 0.4014257279586958f;
constexpr float kFlightSpeed = 6.5f;
// A bcellstr ends in the update in which it has lived 118 frames.
constexpr std::int16_t kFlightFrames = 118;
constexpr std::int32_t kCellLife = 30;
constexpr float kCellRadius = 32.0f;
constexpr int kVolleyPeriod = 340;

// Draws nothing when toScreenPoint reports the point off the screen.
void drawCell(const Vector2D& at, float spin) {
    int ix = 0, iy = 0;
    if (toScreenPoint(at.x, at.y, ix, iy)) drawImageRotated(102, ix, iy, spin);
}

}  // namespace

void circlingVolley(float x, float y, Vector2D& drift, Bullet image) {
    if (const auto d = enemykit::towardsShip(x, y)) {
        drift.x = 2.0f * d->dx;
        drift.y = 2.0f * d->dy;
    }
    for (int i = 0; i < 9; ++i) {
        const int straightFrames = 45 + RandomUpTo(30);
        addShot(new emshot13str(x, y, 2.0f, degrees(40 * i), drift.x, drift.y,
                                0.014835298992693424f, straightFrames, image));
    }
}

// ------------------------------------------------------------------ bcellstr

bcellstr::bcellstr(float px, float py, float direction) {
    x = px;
    y = py;
    vx = kFlightSpeed * std::cos(direction);
    vy = kFlightSpeed * std::sin(direction);
    life = kCellLife;
    layer = 1;
}

bcellstr::~bcellstr() {
    // The new bcell takes this effect's spin, so the picture goes on turning without a jump.
    if (noCell == 0 && !discarded) addEnemy(new bcell(x, y, spin));
}

void bcellstr::update() {
    x += vx;
    y += vy;
    life = kCellLife;
    spin += kCellSpin;
    // frameCount is still 0 in the first update, so it reaches 118 in the 119th update and the
    // effect ends there.
    if (frameCount == kFlightFrames) alive = 0;
    ++frameCount;
}

void bcellstr::draw() { drawCell(*this, spin); }

// ------------------------------------------------------------------ bcell

bcell::bcell(float px, float py, float startSpin) : spin(startSpin) {
    x = px;
    y = py;
    kind = 1;
    radius = kCellRadius;
    life = kCellLife;
}

void bcell::update() {
    // Touching the ship hurts it, not the cell.
    if (collidePlayer()) alive = 1;
    // Shot down (or bombed), it is whole again at once.
    takePlayerShots();
    if (!alive) {
        life = kCellLife;
        alive = 1;
    }
    // frameCount is 0 in the first update, so the first volley comes at once and then one comes
    // every 340 frames.
    if (frameCount % kVolleyPeriod == 0) circlingVolley(x, y, drift, Bullet::SmallRedReversed);
    // Once the boss is gone, the count and the spin stop and alive is set to 0 in that same
    // update.
    if (bossAlive) {
        spin += kCellSpin;
        frameCount = static_cast<std::int16_t>(frameCount + 1);
    } else {
        alive = 0;
    }
}

void bcell::draw() { drawCell(*this, spin); }
