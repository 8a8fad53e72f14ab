// The bulleters.
#include "enemies/bulleter.h"

#include <cmath>

#include "assets/assets.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {
constexpr int kImage = 5;
constexpr float kRadius = 40.0f;
}  // namespace

// Delegates with a life of 22, the same life bulleter2 passes.
bulleter::bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 22) {}

bulleter::bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy,
                   std::int32_t life)
    : Enemy(x, y, kImage, kRadius, life, StepRules{}), vx(vx), vy(vy) {}

// Splits `speed` along `angle` (radians) into per-frame x and y steps via velocityByte, so an
// angle of 0 gives all of `speed` to vx and nothing to vy.
bulleter::bulleter(std::int16_t x, std::int16_t y, float speed, float angle, std::int32_t life)
    : bulleter(x, y, velocityByte(speed * std::cos(angle)), velocityByte(speed * std::sin(angle)),
               life) {}

// One item within 15 pixels each way.
bulleter::~bulleter() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterWithin(*this, 1, 30);
}

void bulleter::move() { moveBy(vx, vy); }

// Adds 15 degrees a frame and wraps to 0 at 360, one full turn every 24 frames; bulleter4 and
// bulleter5 add to spin themselves and never wrap it.
void bulleter::turn() {
    spin += 15.0f;
    if (spin >= 360.0f) spin = 0.0f;
}

// A cross of four shots every 48 frames, from its first update on.
void bulleter::fire() {
    turn();
    if (t % 48 == 0) {
        const SpawnPoint at = spawnAt(*this);
        addShot(new emshot(at.x, at.y, -5.0f, 0.0f, Bullet::SmallAqua));
        addShot(new emshot(at.x, at.y, 5.0f, 0.0f, Bullet::SmallAqua));
        addShot(new emshot(at.x, at.y, 0.0f, -5.0f, Bullet::SmallAqua));
        addShot(new emshot(at.x, at.y, 0.0f, 5.0f, Bullet::SmallAqua));
    }
}

void bulleter::draw() { drawImageRotated(image, pixel(x), pixel(y), degrees(spin)); }

// ---- bulleter2
bulleter2::bulleter2(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 22) {}

// Only spins; it never fires.
void bulleter2::fire() { turn(); }

// ---- bulleter3
bulleter3::bulleter3(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 40) {}

bulleter3::~bulleter3() {
    // The base destructor still runs after this one, so a killed bulleter3 also bursts and drops
    // the base's one item, four items in all.
    if (!discarded) scatterCentred(*this, 3);
}

void bulleter3::fire() {
    turn();
    // Frames 0, 120, 240 and so on: one slow aimed shot from each point 40 pixels out.
    if (t % 120 == 0) {
        constexpr Offset kPoints[4] = {{40.0f, 0.0f}, {-40.0f, 0.0f}, {0.0f, -40.0f}, {0.0f, 40.0f}};
        for (const Offset& p : kPoints) aimed(spawnAt(*this, p), 1.0f, Bullet::SmallAqua);
    }
}

// ---- bulleter4
bulleter4::bulleter4(std::int16_t x, std::int16_t y, float speed, float angle)
    : bulleter(x, y, speed, angle, 20) {}

void bulleter4::fire() {
    spin += 2.0f;
    // Fires only once, at frame 45.
    if (t == 45) {
        constexpr Offset kPoints[4] = {{35.0f, 0.0f}, {0.0f, 35.0f}, {-35.0f, 0.0f}, {0.0f, -35.0f}};
        for (const Offset& p : kPoints) {
            const SpawnPoint at = spawnAt(*this, p);
            addShot(emshot4::create(at.x, at.y, 4.0f, Bullet::SmallRed));
        }
    }
    if (t % 30 == 0) ring(spawnAt(*this), 4, 0, turned(4.8f, 2, Bullet::ThornAqua));
}

// ---- bulleter5
bulleter5::bulleter5(std::int16_t x, std::int16_t y, float speed, float angle)
    : bulleter(x, y, speed, angle, 3) {}

void bulleter5::fire() {
    spin += 2.5f;
    // Frames 29, 59, 89 and so on: five aimed shots, one at each speed.
    if (t % 30 == 29)
        aimedBurst(spawnAt(*this), {3.45f, 3.95f, 4.45f, 4.95f, 5.45f}, Bullet::SmallWhite);
}
