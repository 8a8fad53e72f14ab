/*
 * Builds aimed shots by turning a target into a velocity in the constructor: emshot2 and emshot8
 * aim at the ship through aimAtShip, emshot9 and emshot10 aim at a given point through
 * directionTo, and emshot12 divides the distance to its point by ten. When no direction comes
 * back, the constructor sets alive to 0. Each create() here passes the new shot through
 * keepIfAimed, so the constructor's flag decides what the factory returns.
 */
#include "shots/emshot_aimed.h"

#include <cmath>
#include <optional>

#include "player/duzu.h"
#include "world/aim.h"
#include "world/pools.h"

namespace {

// The direction from a spawn position to the ship, if there is one.
std::optional<Direction> aimAtShip(float fromX, float fromY) {
    // With no ship there is nothing to aim at, so the shot gets no direction and is born dead.
    if (player == nullptr) return std::nullopt;
    float px = 0.0f, py = 0.0f;
    player->getPosition(px, py);
    return directionTo(fromX, fromY, px, py);
}

}  // namespace

// ---- emshot2 ----

emshot2::emshot2(std::int16_t x, std::int16_t y, float speed, Bullet image)
    : emshot(x, y, 0.0f, 0.0f, image) {
    const std::optional<Direction> d = aimAtShip(this->x, this->y);
    if (!d) {
        alive = 0;  // no direction: never takes part
        return;
    }
    vx = d->dx * speed;
    vy = d->dy * speed;
}

emshot2* emshot2::create(std::int16_t x, std::int16_t y, float speed, Bullet image) {
    return keepIfAimed(new emshot2(x, y, speed, image));
}

// ---- emshot8 ----

emshot8::emshot8(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                 Bullet image)
    : emshot(x, y, 0.0f, 0.0f, image) {
    const std::optional<Direction> d = aimAtShip(this->x, this->y);
    if (!d) {
        angle = angleOffset;
        alive = 0;
        return;
    }
    // Rebuilding the velocity from the angle gives it a magnitude of speed whatever the length of
    // the direction. For example, a ship straight below (dx 0, dy positive) gives pi/2, and an
    // offset of 0.1 makes the angle about 1.67.
    angle = std::atan2(d->dy, d->dx) + angleOffset;
    vx = speed * std::cos(angle);
    vy = speed * std::sin(angle);
}

emshot8* emshot8::create(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                         Bullet image) {
    return keepIfAimed(new emshot8(x, y, speed, angleOffset, image));
}

// ---- emshot9 ----

emshot9::emshot9(std::int16_t x, std::int16_t y, float speed, float targetX, float targetY,
                 Bullet image)
    : emshot(x, y, 0.0f, 0.0f, image) {
    const std::optional<Direction> d = directionTo(this->x, this->y, targetX, targetY);
    if (!d) {
        alive = 0;
        return;
    }
    vx = d->dx * speed;
    vy = d->dy * speed;
}

emshot9* emshot9::create(std::int16_t x, std::int16_t y, float speed, float targetX,
                         float targetY, Bullet image) {
    return keepIfAimed(new emshot9(x, y, speed, targetX, targetY, image));
}

// ---- emshot10 ----

emshot10::emshot10(std::int16_t x, std::int16_t y, float speed, float targetX, float targetY,
                   float angleOffset, Bullet image)
    : emshot(x, y, 0.0f, 0.0f, image) {
    const std::optional<Direction> d = directionTo(this->x, this->y, targetX, targetY);
    if (!d) {
        alive = 0;
        return;
    }
    // This is the same turn as in emshot8, but the angle is a local here, so the offset is not
    // stored.
    const float angle = std::atan2(d->dy, d->dx) + angleOffset;
    vx = speed * std::cos(angle);
    vy = speed * std::sin(angle);
}

emshot10* emshot10::create(std::int16_t x, std::int16_t y, float speed, float targetX,
                           float targetY, float angleOffset, Bullet image) {
    return keepIfAimed(new emshot10(x, y, speed, targetX, targetY, angleOffset, image));
}

// ---- emshot12 ----

emshot12::emshot12(std::int16_t x, std::int16_t y, float targetX, float targetY,
                   Bullet image)
    : emshot(x, y, 0.0f, 0.0f, image) {
    // A tenth of the way per frame: the target is reached in ten frames.
    vx = static_cast<float>((targetX - this->x) * 0.1);
    // For example, going from x 100 to a target of 250 gives vx 15; ten moves of 15 reach 250, and
    // later moves carry the shot past it at the same speed.
    vy = static_cast<float>((targetY - this->y) * 0.1);
}

void emshot12::update() {
    // When the move or bounds check ends the shot, age is not advanced and the time check is
    // skipped.
    if (!moveCollideAndBound(kWideShotBounds)) return;
    // 421 frames is all it gets, wherever it is.
    if (age > 420) {
        // age reaches 421 on the 422nd update that gets past the move, and the shot then ends
        // before clearOnBomb and the increment.
        life = 0;
        alive = 0;
        return;
    }
    clearOnBomb();
    ++age;
}
