// The border systems.
#include "enemies/ubs.h"

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;

namespace {

constexpr int kImage = 10;
constexpr float kRadius = 20.0f;
constexpr StepRules kCrossing{.bounds = kAroundField};

// The wall: five shots side by side, 8 pixels apart, from below the body.
constexpr int kWallShots = 5;
constexpr float kWallSpacing = 8.0f;
constexpr float kWallLeft = -24.0f;  // the first shot is one spacing right of this
constexpr float kWallMuzzleY = 33.0f;
constexpr float kWallSpeed = 5.0f;

// UBS2's entrance: 5.5 pixels a frame down for its first 50 frames.
constexpr float kEntranceSpeed = 5.5f;
constexpr int kEntranceFrames = 50;
constexpr Offset kCurveMuzzle{0.0f, -6.0f};

}  // namespace

UBS::UBS(float x, float y, float vx, float vy) : UBS(x, y, vx, vy, 36) {}

UBS::UBS(float x, float y, float vx, float vy, std::int32_t life)
    : Enemy(0, 0, kImage, kRadius, life, kCrossing), vx(vx), vy(vy) {
    this->x = x;
    this->y = y;
}

UBS::~UBS() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, 3);
}

void UBS::move() {
    if (t % 120 < 60) moveBy(vx, vy);
}

void UBS::fire() {
    const int phase = t % 120;
    if (phase == 75) {
        if (const auto ship = shipPosition()) {
            targetX = ship->x;
            targetY = ship->y;
        }
    }
    if (phase >= 75 && phase <= 104 && t % 2 == 0) {
        // Parallel lines: each shot aims at the target shifted as far as its
        // muzzle is. A shot whose muzzle sits on its own aim point is not made.
        for (int i = 1; i <= kWallShots; ++i) {
            const SpawnPoint at = spawnAt(x + kWallLeft + kWallSpacing * i, y + kWallMuzzleY);
            addShot(emshot9::create(at.x, at.y, kWallSpeed, targetX + kWallLeft + kWallSpacing * i,
                                    targetY, Bullet::SmallJade));
        }
    }
}

// ---- UBS2
UBS2::UBS2() : UBS(365.0f, -100.0f, 0.0f, 0.0f, 230) {}

UBS2::~UBS2() {
    if (wasKilled(*this)) scatterCentred(*this, 4);
}

void UBS2::move() {
    if (t < kEntranceFrames) y += kEntranceSpeed;
}

void UBS2::fire() {
    if (t > kEntranceFrames && t % 3 == 0) {
        // The pull's direction is drawn before the flight's.
        const int pull = RandomUpTo(360);
        const int flight = RandomUpTo(360);
        const SpawnPoint at = spawnAt(*this, kCurveMuzzle);
        addShot(new emshot14(at.x, at.y, 5.0f, degrees(flight), 0.07f, degrees(pull),
                             Bullet::SmallRed));
    }
}
