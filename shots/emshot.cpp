/*
 * Base behaviour of the straight enemy shots. Each update moves the shot by its velocity, tests
 * the ship, kills the shot outside its box and then lets a running bomb clear it. Subclasses reuse
 * these protected steps in the same order.
 */
#include "shots/emshot.h"

#include <cmath>

#include "assets/assets.h"
#include "world/pools.h"
#include "world/spawn.h"

emshot::emshot(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image)
    : image(static_cast<std::int16_t>(slot(image))), vx(vx), vy(vy) {
    setPosition(x, y);
    radius = 7.0f;
    life = 1;
    kind = 0;
}

bool emshot::collideAndBound(const ShotBounds& bounds) {
    // The ship test comes before the bounds test, so it still runs on the frame the shot leaves
    // its box.
    collidePlayer();
    if (!bounds.contains(x, y)) {
        alive = 0;
        return false;
    }
    return true;
}

bool emshot::moveCollideAndBound(const ShotBounds& bounds) {
    x += vx;
    y += vy;
    return collideAndBound(bounds);
}

void emshot::clearOnBomb() {
    if (bulletClear == 1) alive = 0;
}

void emshot::update() {
    if (!moveCollideAndBound(kStraightShotBounds)) return;
    clearOnBomb();
}

void emshot::drawPlain(int img) const {
    int ix = 0, iy = 0;
    // Nothing is drawn when toScreenPoint reports failure.
    if (toScreenPoint(x, y, ix, iy)) drawImageCentred(img, ix, iy);
}

void emshot::drawRotated(float angle) const {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy))
        // A quarter turn more, so that the top of the image faces the flight.
        drawImageRotated(image, ix, iy, static_cast<float>(angle + kQuarterTurn));
}

void emshot::draw() { drawPlain(image); }

emshot_nh::emshot_nh(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image)
    : emshot(x, y, vx, vy, image) {}

// This uses grazePlayer in place of the ship test in collideAndBound, so the bounds test is
// written out here.
void emshot_nh::update() {
    x += vx;
    y += vy;
    grazePlayer();  // grazes, never hurts
    if (!kStraightShotBounds.contains(x, y)) {
        alive = 0;
        return;
    }
    clearOnBomb();
}

// The velocity comes from a speed and an angle: speed 3 at angle pi/2 gives vx of about 0 and vy
// of 3, straight down.
emshot5::emshot5(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image)
    : emshot(x, y, speed * std::cos(angle), speed * std::sin(angle), image) {}
