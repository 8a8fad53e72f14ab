// The collectors.
#include "enemies/collector.h"

#include <cmath>

#include "shots/patterns.h"

using namespace enemykit;

namespace {
constexpr int kImage = 2;
constexpr float kRadius = 20.0f;
// Shots are tested before the bounds, so the enemy still takes the player's shots in the frame it
// leaves.
constexpr StepRules kCrossing{.bounds = kAroundField};
constexpr StepRules kCrossingBoundsFirst{.bounds = kAroundField,
                                         .boundsTest = BoundsTest::BeforeShots};
// No side or top limit: only passing y = 898 clears it.
constexpr StepRules kBottomOnly{.bounds = belowOnly(field::kFieldBottom),
                                .boundsTest = BoundsTest::BeforeShots};
// The claws.
constexpr Offset kLeftClaw{-17.0f, 18.0f};
constexpr Offset kRightClaw{17.0f, 18.0f};
}  // namespace

collector::collector(std::int16_t x, std::int16_t y, float vx, float vy)
    : collector(x, y, vx, vy, 12, kCrossing) {}

collector::collector(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
                     const StepRules& rules)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(vx), vy(vy) {}

collector::~collector() {
    // An enemy that left the field or was discarded leaves nothing.
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    // Two items within 12 pixels of the centre.
    scatterCentred(*this, 2);
}

void collector::move() { moveBy(vx, vy); }

void collector::firePair() {
    const SpawnPoint left = spawnAt(*this, kLeftClaw);
    const SpawnPoint right = spawnAt(*this, kRightClaw);
    addShot(new emshot(left.x, left.y, 0.0f, 7.0f, Bullet::SmallRed));
    addShot(new emshot(right.x, right.y, 0.0f, 7.0f, Bullet::SmallRed));
}

void collector::fire() {
    // fireCounter reaches 20 on the 21st call; after the reset the increment makes it 1, so the
    // next pair comes 20 calls later.
    if (fireCounter == 20) {
        firePair();
        fireCounter = 0;
    }
    ++fireCounter;
}

// ---- collector2
collector2::collector2(std::int16_t x, std::int16_t y, float vx, float vy)
    : collector(x, y, vx, vy, 10, kCrossingBoundsFirst) {}

void collector2::fire() {
    // At t = 0 and every 40 frames, both the pair and the volley fire together.
    if (t % 20 == 0) firePair();
    if (t % 40 == 0) fireAimedVolley();
}

void collector2::fireAimedVolley() {
    // Aimed from between the claws; with the ship exactly there it holds fire.
    const auto d = towardsShip(x, y + 18.0f);
    if (!d) return;
    const float angle = std::atan2(d->dy, d->dx);
    const SpawnPoint left = spawnAt(*this, kLeftClaw);
    const SpawnPoint right = spawnAt(*this, kRightClaw);
    for (int i = 0; i < 5; ++i) {
        // Speeds 8 to 12 along one angle, so each claw's five shots string out along a line; the
        // two lines are parallel because the angle is taken from between the claws.
        const float maximumSpeed = static_cast<float>(i + 8);
        addShot(new emshot7(left.x, left.y, maximumSpeed, angle, Bullet::SmallWhite));
        addShot(new emshot7(right.x, right.y, maximumSpeed, angle, Bullet::SmallWhite));
    }
}

// ---- collector3
collector3::collector3(std::int16_t x, std::int16_t y, float vy)
    : collector(x, y, 0.0f, vy, 1, kBottomOnly) {}
