#include "shots/emshot_mdiops.h"

#include "assets/assets.h"
#include "player/effects.h"
#include "shots/emshot_free.h"
#include "world/pools.h"
#include "world/random.h"
#include "world/spawn.h"

namespace {

// emshotMDIOPS: its count passes this in its last update.
constexpr int kBurstAfter = 120;
// The burst: two rings of eight, 45 degrees apart, turned by 0..45 degrees.
constexpr int kRingShots = 8;
constexpr int kRingStep = 45;

// bigshotMDIOPS: it flies while its count is below kHaltFrom or above
// kHaltUntil, and ends with its count at kBigShotEnd.
constexpr int kHaltFrom = 40;
constexpr int kHaltUntil = 100;
constexpr int kBigShotEnd = 110;
constexpr int kShedEvery = 7;
constexpr int kShedSquare = 150;  // thorns start inside this square round it
constexpr float kThornSpeed = 3.5f;
constexpr std::int32_t kThornRadius = 2;
constexpr int kShadowAlpha = 128;

}  // namespace

// ---- emshotMDIOPS ----

emshotMDIOPS::emshotMDIOPS(std::int16_t x, std::int16_t y, float speed, float angleOffset)
    // Any picture: the boss's own bullet replaces it below.
    : emshot8(x, y, speed, angleOffset, Bullet::SmallWhite) {
    image = kMDIOPSBulletSlot;
    radius = 25.0f;
}

emshotMDIOPS* emshotMDIOPS::create(std::int16_t x, std::int16_t y, float speed, float angleOffset) {
    return keepIfAimed(new emshotMDIOPS(x, y, speed, angleOffset));
}

void emshotMDIOPS::update() {
    if (!moveCollideAndBound(kStraightShotBounds)) return;
    if (age > kBurstAfter) {
        life = 0;
        alive = 0;
    }
    clearOnBomb();
    ++age;
}

emshotMDIOPS::~emshotMDIOPS() {
    if (discarded || life > 0) return;
    addEffect(new Death(x, y, 1));
    const SpawnPoint at = spawnAt(x, y);
    const int b = crtRandom(kRingStep);
    for (int i = 0; i < kRingShots; ++i) {
        const float a = degrees(b + kRingStep * i);
        addShot(new emshot5(at.x, at.y, 4.5f, a, Bullet::SmallWhite));
        addShot(new emshot5(at.x, at.y, 3.5f, a, Bullet::SmallSilver));
    }
}

// ---- bigshotMDIOPS ----

bigshotMDIOPS::bigshotMDIOPS(std::int16_t x, std::int16_t y, float speed, float angle)
    // It draws its own pictures (slots 106 and 107).
    : emshot5(x, y, speed, angle, Bullet::BigBlue), angle(angle) {
    image = kMDIOPSBigShotSlot;
    radius = 75.0f;
    life = 50;
}

void bigshotMDIOPS::update() {
    if (age < kHaltFrom || age > kHaltUntil) {
        x += vx;
        y += vy;
    }
    if (age == kBigShotEnd) {
        life = 0;
        alive = 0;
    }
    collidePlayer();
    takePlayerShots();
    if (age % kShedEvery == 0) {
        const float half = kShedSquare / 2.0f;
        const float px = x - half + static_cast<float>(crtRandom(kShedSquare));
        const float py = y - half + static_cast<float>(crtRandom(kShedSquare));
        const SpawnPoint at = spawnAt(px, py);
        addShot(new emshot5free(at.x, at.y, kThornSpeed, angle, kThornRadius,
                                bulletAfter(Bullet::ThornYellow, lfsrRandom(8))));
    }
    clearOnBomb();
    ++age;
}

bigshotMDIOPS::~bigshotMDIOPS() {
    if (!discarded && life <= 0) addEffect(new Death(x, y));
}

void bigshotMDIOPS::draw() {
    int ix = 0, iy = 0;
    if (!toScreenPoint(x, y, ix, iy)) return;
    drawImageRotated(kMDIOPSBigShotSlot, ix, iy, static_cast<float>(angle - kQuarterTurn));
    drawImageCentredBlend(kMDIOPSBigShadowSlot, ix, iy, 1, kShadowAlpha);
}
