// The bulleters.
#include "enemies/bulleter.h"

#include <cmath>

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "shots/shots.h"

using namespace enemykit;

namespace {

constexpr int kImage = 5;
constexpr float kRadius = 40.0f;

struct Offset {
    float dx, dy;
};

}  // namespace

bulleter::bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 22) {}

bulleter::bulleter(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy,
                   std::int32_t life)
    : vx(vx), vy(vy) {
    setPosition(x, y);
    radius = kRadius;
    this->life = life;
    kind = 1;
}

bulleter::bulleter(std::int16_t x, std::int16_t y, float speed, float angle, std::int32_t life)
    : bulleter(x, y, velocityByte(speed * std::cos(angle)), velocityByte(speed * std::sin(angle)),
               life) {}

// One item within 15 pixels each way.
bulleter::~bulleter() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterWithin(*this, 1, 30);
}

bool bulleter::moveAndTest() {
    x += vx;
    y += vy;
    collidePlayer();
    takePlayerShots();
    if (y > 868.0f || y < -100.0f || x > 1124.0f || x < -100.0f) {
        alive = 0;
        return false;
    }
    return true;
}

void bulleter::turn() {
    spin += 15.0f;
    if (spin >= 360.0f) spin = 0.0f;
}

// A cross of four shots every 48 frames, from its first update on.
void bulleter::update() {
    if (!moveAndTest()) return;
    turn();
    if (t % 48 == 0) {
        const Muzzle at = muzzle(*this, 0.0f, 0.0f);
        addShot(new emshot(at.x, at.y, -5.0f, 0.0f, 23));
        addShot(new emshot(at.x, at.y, 5.0f, 0.0f, 23));
        addShot(new emshot(at.x, at.y, 0.0f, -5.0f, 23));
        addShot(new emshot(at.x, at.y, 0.0f, 5.0f, 23));
    }
    ++t;
}

void bulleter::draw() {
    drawImageRotated(kImage, pixel(x), pixel(y), static_cast<float>(spin * kDegree));
}

// ---- bulleter2: spins and never fires.
bulleter2::bulleter2(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 22) {}

void bulleter2::update() {
    if (!moveAndTest()) return;
    turn();
    ++t;
}

// ---- bulleter3: four slow aimed shots every 120 frames from its four
// points; it always leaves three items.
bulleter3::bulleter3(std::int16_t x, std::int16_t y, std::int8_t vx, std::int8_t vy)
    : bulleter(x, y, vx, vy, 40) {}

bulleter3::~bulleter3() {
    if (!discarded) scatterCentred(*this, 3);
}

void bulleter3::update() {
    if (!moveAndTest()) return;
    turn();
    if (t % 120 == 0) {
        constexpr Offset kPoints[4] = {{40.0f, 0.0f}, {-40.0f, 0.0f}, {0.0f, -40.0f}, {0.0f, 40.0f}};
        for (const Offset& p : kPoints) {
            const Muzzle at = muzzle(*this, p.dx, p.dy);
            addShot(emshot2::create(at.x, at.y, 1.0f, 23));
        }
    }
    ++t;
}

// ---- bulleter4: turns slowly; one aimed jittering volley at t = 45 and a
// cross of big shots every 30 frames.
bulleter4::bulleter4(std::int16_t x, std::int16_t y, float speed, float angle)
    : bulleter(x, y, speed, angle, 20) {}

void bulleter4::update() {
    if (!moveAndTest()) return;
    spin += 2.0f;
    if (t == 45) {
        constexpr Offset kPoints[4] = {{35.0f, 0.0f}, {0.0f, 35.0f}, {-35.0f, 0.0f}, {0.0f, -35.0f}};
        for (const Offset& p : kPoints) {
            const Muzzle at = muzzle(*this, p.dx, p.dy);
            addShot(emshot4::create(at.x, at.y, 4.0f, 21));
        }
    }
    if (t % 30 == 0) {
        const Muzzle at = muzzle(*this, 0.0f, 0.0f);
        for (int degrees = 0; degrees < 360; degrees += 90)
            addShot(new emshot5free(at.x, at.y, 4.8f, static_cast<float>(degrees * kDegree), 2, 59));
    }
    ++t;
}

// ---- bulleter5: a line of five aimed shots of rising speed every 30 frames.
bulleter5::bulleter5(std::int16_t x, std::int16_t y, float speed, float angle)
    : bulleter(x, y, speed, angle, 3) {}

void bulleter5::update() {
    if (!moveAndTest()) return;
    spin += 2.5f;
    if (t % 30 == 29) {
        const Muzzle at = muzzle(*this, 0.0f, 0.0f);
        constexpr float kSpeeds[5] = {3.45f, 3.95f, 4.45f, 4.95f, 5.45f};
        for (float speed : kSpeeds) addShot(emshot2::create(at.x, at.y, speed, 26));
    }
    ++t;
}
