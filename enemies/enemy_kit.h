// What the enemy families share: the one enemy step (motion, contact with
// the ship, the player's shots, the bounds, then firing), the boxes enemies
// live in, velocities truncated to whole pixels, aiming at the ship, and the
// burst and items a killed enemy leaves behind.
//
// A new enemy class derives from Enemy (or from its family's root) and
// writes only what is its own: its data, its motion (move) and its firing
// (fire), which reads the frame counter t. The step itself is Enemy::update.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "world/aim.h"
#include "world/objects.h"
#include "world/spawn.h"

// ---- the boxes enemies live in

// Where an enemy lives; past any side it leaves the field (not a kill: no
// burst, no items). The limits themselves are inside.
struct EnemyBounds {
    float left, right, top, bottom;
    constexpr bool contains(float px, float py) const {
        // "Not outside", so a position that is not a number leaves too.
        return px >= left && px <= right && py >= top && py <= bottom;
    }
};

namespace field {
inline constexpr float kOpen = std::numeric_limits<float>::infinity();
// 100 pixels beyond the screen's left and top edges.
inline constexpr float kLeft = -100.0f;
inline constexpr float kTop = -100.0f;
// 100 pixels beyond the screen's right and bottom edges (1024 x 768).
inline constexpr float kScreenRight = 1124.0f;
inline constexpr float kScreenBottom = 868.0f;
// The narrower box of the crossing enemies, round the playing field.
inline constexpr float kFieldRight = 900.0f;
inline constexpr float kFieldBottom = 898.0f;
// 50 pixels below the screen: where the falling enemies leave.
inline constexpr float kFallBottom = 818.0f;
}  // namespace field

// The usual box: 100 pixels round the screen.
inline constexpr EnemyBounds kAroundScreen{field::kLeft, field::kScreenRight, field::kTop,
                                           field::kScreenBottom};
// The crossing enemies' box round the playing field.
inline constexpr EnemyBounds kAroundField{field::kLeft, field::kFieldRight, field::kTop,
                                          field::kFieldBottom};
// A box open on every side: the enemy never leaves by itself.
inline constexpr EnemyBounds kNeverLeaves{-field::kOpen, field::kOpen, -field::kOpen, field::kOpen};
// A box open on every side but the bottom.
constexpr EnemyBounds belowOnly(float bottom) {
    return {-field::kOpen, field::kOpen, -field::kOpen, bottom};
}
// The falling enemies leave 50 pixels below the screen and nowhere else.
inline constexpr EnemyBounds kFallsOffBottom = belowOnly(field::kFallBottom);

// ---- the step

// In the frame an enemy leaves the field, which comes first: the player's
// shots (most enemies) or the bounds (an enemy that leaves then takes no shot).
enum class BoundsTest : std::uint8_t { AfterShots, BeforeShots };

// How an enemy meets the ship: it rams it (collidePlayer: graze or hit), or
// it only grazes it (grazePlayer) and passes through.
enum class Contact : std::uint8_t { Rams, GrazesOnly };

// What an enemy's step does besides its own motion and firing.
struct StepRules {
    EnemyBounds bounds = kAroundScreen;
    BoundsTest boundsTest = BoundsTest::AfterShots;
    Contact contact = Contact::Rams;
    // The frame counter t returns to 0 on reaching this value (0: it runs on).
    std::int16_t counterWrap = 0;
    // The scores and survivals of the ship and shot tests.
    ContactRules ship = kOrdinaryContact;
    ShotRules shots = kOrdinaryShots;
    // The ship and shot tests run once t has reached this (a minion fading
    // in takes part in nothing before).
    std::int16_t checksFrom = 0;
};

class Enemy : public EnemyBase {
public:
    // The frame counter: 0 in the first update, advanced after each firing.
    std::int16_t t = 0;

    // One frame of every enemy: move; collidePlayer (graze, or a ram that
    // ends the enemy without a kill; grazePlayer alone where the rules say
    // so); takePlayerShots and the bounds test in
    // the order of the rules; an enemy past its bounds is cleared and stops
    // there; else fire, then t += 1 (wrapping as the rules say). The ship and
    // shot tests wait for t to reach the rules' checksFrom.
    void update() final;
    // The family picture centred on the position.
    void draw() override;

protected:
    // Sets kind 1 (a body) and places the enemy at the spawn position.
    Enemy(std::int16_t x, std::int16_t y, int image, float radius, std::int32_t life,
          const StepRules& rules);

    // This frame's motion, before any test.
    virtual void move() = 0;
    // This frame's firing (and anything else after the bounds test), keyed on t.
    virtual void fire() = 0;

    // x += vx; y += vy.
    void moveBy(float vx, float vy) {
        x += vx;
        y += vy;
    }

    int image;
    StepRules rules;
};

namespace enemykit {

// A velocity kept in whole pixels: truncated toward zero to 8 bits.
std::int8_t velocityByte(float v);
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

// Where items may land: (x + left + rx, y + top + ry), with ry drawn from
// RandomUpTo(ySpan) and then rx from RandomUpTo(xSpan).
struct ItemSpread {
    float left;
    int xSpan;
    float top;
    int ySpan;
};
void scatterIn(const EnemyBase& e, int count, const ItemSpread& spread);

}  // namespace enemykit
