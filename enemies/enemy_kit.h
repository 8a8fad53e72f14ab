// What the enemy families share: muzzle positions, velocities truncated to
// whole pixels, aiming at the ship, and the burst and items a killed enemy
// leaves behind.
#pragma once

#include <cstdint>
#include <optional>

#include "world/aim.h"
#include "world/objects.h"

namespace enemykit {

// One degree in radians: random directions are drawn in whole degrees.
constexpr double kDegree = 0.017453292519943295;
constexpr float kStraightDown = 1.5707963267948966f;

// A position handed to a new object: truncated toward zero to 16 bits (a
// value beyond the 16-bit range is held at its end).
std::int16_t spawnCoord(float v);
// A velocity kept in whole pixels: truncated toward zero to 8 bits.
std::int8_t velocityByte(float v);
// The point (x + dx, y + dy) of an object as a spawn position.
struct Muzzle {
    std::int16_t x;
    std::int16_t y;
};
Muzzle muzzle(const EnemyBase& e, float dx, float dy);
// A screen pixel for drawing (truncated toward zero).
int pixel(float v);

// Where the ship is, or nothing when there is no ship.
std::optional<Vector2D> shipPosition();
// The direction from a point to the ship; nothing when there is no ship or
// the ship sits exactly on the point (an aimed shot is then not fired).
std::optional<Direction> towardsShip(float fromX, float fromY);

// An enemy that was destroyed as a kill (shot down, bombed, killed by the
// pool) and really was in the game: it leaves its burst and items.
inline bool wasKilled(const EnemyBase& e) { return !e.discarded && e.life < 1; }
// The burst of a destroyed enemy at its position.
void leaveBurst(const EnemyBase& e);
// Items spread around the enemy: centred ones within 12 pixels each way,
// offset ones 12 to 36 pixels above and to the left. Each item draws its
// y offset first, then its x offset.
void scatterCentred(const EnemyBase& e, int count);
void scatterOffset(const EnemyBase& e, int count);
// Items within `spread / 2` pixels each way, offsets drawn from 0..spread.
void scatterWithin(const EnemyBase& e, int count, int spread);

}  // namespace enemykit
