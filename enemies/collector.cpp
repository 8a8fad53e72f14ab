// The collectors.
#include "enemies/collector.h"

#include <cmath>

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "shots/shots.h"

using namespace enemykit;

namespace {
constexpr int kImage = 2;
constexpr float kRadius = 20.0f;
}  // namespace

collector::collector(std::int16_t x, std::int16_t y, float vx, float vy)
    : collector(x, y, vx, vy, 12) {}

collector::collector(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : vx(vx), vy(vy) {
    setPosition(x, y);
    radius = kRadius;
    this->life = life;
    kind = 1;
}

collector::~collector() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, 2);
}

void collector::move() {
    x += vx;
    y += vy;
}

bool collector::leftField() {
    if (x < -100.0f || x > 900.0f || y > 898.0f || y < -100.0f) {
        alive = 0;
        return true;
    }
    return false;
}

void collector::firePair() {
    const Muzzle left = muzzle(*this, -17.0f, 18.0f);
    const Muzzle right = muzzle(*this, 17.0f, 18.0f);
    addShot(new emshot(left.x, left.y, 0.0f, 7.0f, 21));
    addShot(new emshot(right.x, right.y, 0.0f, 7.0f, 21));
}

// The pair first leaves in the 21st update, then every 20 frames.
void collector::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (fireCounter == 20) {
        firePair();
        fireCounter = 0;
    }
    ++fireCounter;
}

void collector::draw() { drawImageCentred(kImage, pixel(x), pixel(y)); }

// ---- collector2: the pair every 20 frames and an aimed volley every 40,
// both from its first update on.
collector2::collector2(std::int16_t x, std::int16_t y, float vx, float vy)
    : collector(x, y, vx, vy, 10) {}

void collector2::update() {
    move();
    collidePlayer();
    if (leftField()) return;
    takePlayerShots();
    if (t % 20 == 0) firePair();
    if (t % 40 == 0) fireAimedVolley();
    ++t;
}

void collector2::fireAimedVolley() {
    // Aimed from between the claws; with the ship exactly there it holds fire.
    const auto d = towardsShip(x, y + 18.0f);
    if (!d) return;
    const float angle = std::atan2(d->dy, d->dx);
    const Muzzle left = muzzle(*this, -17.0f, 18.0f);
    const Muzzle right = muzzle(*this, 17.0f, 18.0f);
    for (int i = 0; i < 5; ++i) {
        const float maximumSpeed = static_cast<float>(i + 8);
        addShot(new emshot7(left.x, left.y, maximumSpeed, angle, 26));
        addShot(new emshot7(right.x, right.y, maximumSpeed, angle, 26));
    }
}

// ---- collector3: never fires; only the bottom bounds it.
collector3::collector3(std::int16_t x, std::int16_t y, float vy) : collector(x, y, 0.0f, vy, 1) {}

void collector3::update() {
    move();
    collidePlayer();
    if (y > 898.0f) {
        alive = 0;
        return;
    }
    takePlayerShots();
}
