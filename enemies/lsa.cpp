// The lightning star attackers.
#include "enemies/lsa.h"

#include "platform/platform.h"
#include "shots/patterns.h"
#include "world/random.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 68;
constexpr float kRadius = 32.0f;
constexpr StepRules kFalling{.bounds = kFallsOffBottom};

constexpr Offset kLeft{-25.0f, 0.0f};
constexpr Offset kRight{25.0f, 0.0f};
constexpr Offset kBottom{0.0f, 25.0f};

// LSA2's aimed sheaf: one at the ship and one 30 degrees to each side.
constexpr float kSheafSpeed = 5.1f;
constexpr float kThirtyDegrees = 0.523599f;
// LSA2's octagons: eight shots 45 degrees apart from each side muzzle, the
// two rings drifting towards each other.
constexpr float kOctagonSpeed = 3.0f;
constexpr float kOctagonDrift = 3.0f;
constexpr float kOctagonAngleStep = 0.0698132f;  // 4 degrees a frame
constexpr std::int32_t kOctagonStraightFrames = 30;

// LSA3's sheaf at the remembered point: straight at it, then 20 degrees to
// either side.
constexpr float kTwentyDegrees = 0.349066f;

// LSA3's closing pair, by t mod 180 in steps of 30 frames: the two streams
// close in from 30 and 150 degrees to straight down, then open a step.
struct PairAngles {
    int first, second;
};
constexpr PairAngles kClosingPair[6] = {{30, 150}, {45, 135}, {60, 120},
                                        {75, 105}, {90, 90},  {75, 105}};
static_assert(
    [] {
        for (const PairAngles& p : kClosingPair)
            if (p.first + p.second != 180) return false;
        return true;
    }(),
    "each pair is mirrored about straight down");

}  // namespace

LSA::LSA(std::int16_t x, std::int16_t y, float vy) : LSA(x, y, vy, 30) {}

LSA::LSA(std::int16_t x, std::int16_t y, float vy, std::int32_t life)
    : Enemy(x, y, kImage, kRadius, life, kFalling), vy(vy) {}

LSA::~LSA() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    if (itemFlag == 1) scatterOffset(*this, 2);
}

void LSA::move() { y += vy; }

void LSA::fire() {
    if (t != 45) return;
    // Each ring is turned by its own random 0..36 degrees.
    ring(spawnAt(*this, kLeft), 10, crtRandom(36), randomSpeed(10.0f, Bullet::SmallGreen));
    ring(spawnAt(*this, kRight), 10, crtRandom(36), randomSpeed(10.0f, Bullet::SmallGreen));
    aimed(spawnAt(*this, kBottom), 5.1f, Bullet::SmallRed);
}

// ---- LSA2
LSA2::LSA2(std::int16_t x, std::int16_t y, float vy) : LSA(x, y, vy) {}

void LSA2::fire() {
    if (t == 20) {
        struct Octagon {
            float dx, driftVx;
        };
        for (const Octagon& o : {Octagon{-25.0f, kOctagonDrift}, Octagon{25.0f, -kOctagonDrift}})
            for (int i = 0; i < 8; ++i)
                addShot(new emshot13str(x + o.dx, y, kOctagonSpeed, degrees(45 * i), o.driftVx,
                                        0.0f, kOctagonAngleStep, kOctagonStraightFrames,
                                        Bullet::SmallPink));
    }
    if (t % 10 == 0) {
        const SpawnPoint at = spawnAt(*this, kBottom);
        aimed(at, kSheafSpeed, Bullet::SmallRed);
        fanRadians(at, {kThirtyDegrees, -kThirtyDegrees},
                   aimedWithOffset(kSheafSpeed, Bullet::SmallRed));
    }
}

// ---- LSA3
LSA3::LSA3(std::int16_t x, std::int16_t y, float vy) : LSA(x, y, vy, 340) { takeTarget(); }

LSA3::~LSA3() {
    if (wasKilled(*this)) scatterOffset(*this, 7);
}

void LSA3::takeTarget() {
    if (const auto ship = shipPosition()) {
        targetX = ship->x;
        targetY = ship->y;
    }
}

void LSA3::move() {
    if (t < 50) LSA::move();
}

void LSA3::fire() {
    const int phase = t % 180;
    if (phase == 0) {
        takeTarget();
        randomAngle = RandomUpTo(360);
    }
    if (phase >= 120 && t % 3 == 0) {
        // A shot whose muzzle sits on the remembered point is not made.
        const SpawnPoint at = spawnAt(*this, kLeft);
        addShot(emshot9::create(at.x, at.y, 5.0f, targetX, targetY, Bullet::SmallYellow));
        fanRadians(at, {-kTwentyDegrees, kTwentyDegrees},
                   atPointWithOffset(5.0f, targetX, targetY, Bullet::SmallYellow));
    }
    if (t % 80 > 50 && t % 2 == 0)
        fan(spawnAt(*this, kRight), {randomAngle + 35, randomAngle - 35, randomAngle},
            straight(5.0f, Bullet::SmallPink));
    if (t % 4 == 0) {
        const PairAngles& pair = kClosingPair[phase / 30];
        fan(spawnAt(*this, kBottom), {pair.first, pair.second}, straight(4.0f, Bullet::SmallGreen));
    }
}
