// RedData's minions.
#include "enemies/wmelon.h"

#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shots/patterns.h"
#include "world/pools.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 102;
constexpr float kRadius = 30.0f;

// ---- the orbiting minions
constexpr float kOrbitRadius = 230.0f;
constexpr std::int32_t kOrbitLife = 100;
// Fading in over 128 frames (alpha 2t); taking part from frame 121 on.
constexpr int kFadeFrames = 128;
constexpr std::int16_t kAwakeFrom = 121;
constexpr StepRules kOrbiting{
    .bounds = kNeverLeaves,
    .ship = {.grazeScore = 15, .grazeSoundCapped = false, .hitEndsObject = false},
    .shots = {.killScore = 5000, .bombDestroys = false},
    .checksFrom = kAwakeFrom,
};
static_assert(kAwakeFrom < kFadeFrames, "a minion takes part before it is fully shown");

// wmelon: three wmelon2 a third of a turn apart, at a random turn, every
// 180 frames.
constexpr int kReleaseEvery = 180;
// wmelonblt: three shots a third of a turn apart every 13 frames, the triad
// turning 1.3 degrees a frame.
constexpr int kTriadEvery = 13;
constexpr double kTriadTurn = 1.3;
constexpr float kTriadSpeed = 4.0f;

// ---- the released balls
constexpr std::int32_t kBallLife = 30;
constexpr float kBallSpeed = 3.0f;
// At frame 20: six shots, 60 degrees apart, flying straight for 20 frames at
// 3 pixels a frame while drifting with the ball, then circling by 2 degrees a
// frame.
constexpr int kBurstFrame = 20;
constexpr int kBurstShots = 6;
constexpr float kBurstSpeed = 3.0f;
constexpr float kBurstTurn = 0.0349f;
constexpr std::int32_t kBurstStraight = 20;
constexpr StepRules kFlying{};

}  // namespace

// ---- wmelon

wmelon::wmelon(float centreX, float centreY, float startAngle, const std::uint8_t* bossFlag)
    : Enemy(0, 0, kImage, kRadius, kOrbitLife, kOrbiting),
      angle(startAngle),
      centreX(centreX),
      centreY(centreY),
      bossFlag(bossFlag) {
    kind = 0;
    // Already on its orbit before its first update.
    x = centreX + kOrbitRadius * std::cos(angle);
    y = centreY + kOrbitRadius * std::sin(angle);
}

void wmelon::move() {
    x = centreX + kOrbitRadius * std::cos(angle);
    y = centreY + kOrbitRadius * std::sin(angle);
    life = kOrbitLife;
}

void wmelon::fire() {
    release();
    if (bossFlag == nullptr || *bossFlag == 0) {
        alive = 0;  // its boss is gone
        return;
    }
    angle += degrees(1.0);
}

void wmelon::release() {
    if (t == 0 || t % kReleaseEvery != 0) return;
    const int d = RandomUpTo(360);
    for (int k = 0; k < 3; ++k) addEnemy(new wmelon2(x, y, degrees(d + 120 * k)));
}

void wmelon::draw() {
    const int px = pixel(x), py = pixel(y);
    if (t < kFadeFrames)
        drawImageCentredBlend(kImage, px, py, 1, t * 2);
    else
        drawImageCentred(kImage, px, py);
}

// ---- wmelonblt

void wmelonblt::release() {
    if (t < kAwakeFrom || t % kTriadEvery != 0) return;
    const double turn = kTriadTurn * t;
    fan(spawnAt(*this), {turn, turn + 120.0, turn + 240.0},
        straight(kTriadSpeed, Bullet::SmallRedReversed));
}

// ---- wmelon2

wmelon2::wmelon2(float x, float y, float direction)
    : Enemy(0, 0, kImage, kRadius, kBallLife, kFlying),
      vx(kBallSpeed * std::cos(direction)),
      vy(kBallSpeed * std::sin(direction)) {
    kind = 0;
    this->x = x;
    this->y = y;
}

// Shot down (or cleared with the shots): a burst of light where it was.
wmelon2::~wmelon2() {
    if (wasKilled(*this)) leaveBurst(*this);
}

void wmelon2::move() { moveBy(vx, vy); }

void wmelon2::fire() {
    if (t != kBurstFrame) return;
    for (int i = 0; i < kBurstShots; ++i)
        addShot(new emshot13str(x, y, kBurstSpeed, degrees(60 * i), vx, vy, kBurstTurn,
                                kBurstStraight, Bullet::SmallGreenReversed));
}
