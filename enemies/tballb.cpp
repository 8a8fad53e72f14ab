// The type-B test balls.
#include "enemies/tballb.h"

#include <cmath>

#include "assets/assets.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 53;
constexpr float kRadius = 50.0f;

// tballb halts from frame 70 to 170 and fires its fan at 70.
constexpr int kHaltFrom = 70;
constexpr int kHaltTo = 170;
// The fan: 10 degrees either side of the line to the ship, and one on it.
constexpr float kFanOffset = 0.174533f;
constexpr float kFanSpeed = 5.0f;

// The random shots leave from just above the centre.
constexpr Offset kBurstPoint{0.0f, -7.0f};
constexpr float kBurstSpeed = 7.0f;
constexpr int kBurstShots = 4;
// tballb2 ends itself at frame 100 with eight more.
constexpr int kSelfDestructFrame = 100;
constexpr int kSelfDestructShots = 8;
constexpr int kItems = 2;

// tballb3 and tballb5 differ only in their hit points and the speed of the
// one shot they fire at frame 100.
struct SingleShooter {
    std::int32_t life;
    float shotSpeed;
};
constexpr SingleShooter kB3{15, 7.0f};
constexpr SingleShooter kB5{5, 3.0f};
static_assert(kB3.life > 0 && kB5.life > 0 && kB3.shotSpeed > 0 && kB5.shotSpeed > 0);
constexpr int kSingleShotFrame = 100;

// tballb4's fan along its heading, 30 degrees either side.
constexpr double kThirtyDegrees = 0.5235987755982988;
constexpr int kHeadingFanFrame = 30;

}  // namespace

tballb::tballb(std::int16_t x, std::int16_t y, float vy) : tballb(x, y, vy, 15) {}

tballb::tballb(std::int16_t x, std::int16_t y, float vy, std::int32_t life)
    : Enemy(x, y, kImage, kRadius, life, StepRules{}), vy(vy) {}

// Killed: the burst (when it has one), then its own burst of light and two
// items.
tballb::~tballb() {
    if (!wasKilled(*this)) return;
    if (burst == 1) fireRandomShots(kBurstShots, kBurstSpeed);
    leaveBurst(*this);
    scatterWithin(*this, kItems, 100);
}

void tballb::fireRandomShots(int count, float speed) {
    spray(spawnAt(*this, kBurstPoint), count, 0, 360, straight(speed, Bullet::SmallBlue));
}

void tballb::move() {
    if (t < kHaltFrom || t > kHaltTo) y += vy;
}

void tballb::fire() {
    if (t == kHaltFrom) {
        const SpawnPoint at = spawnAt(*this);
        const auto beside = aimedWithOffset(kFanSpeed, Bullet::SmallGreen);
        addShot(beside(at, kFanOffset));
        aimed(at, kFanSpeed, Bullet::SmallGreen);
        addShot(beside(at, -kFanOffset));
    }
}

// ---- tballb2
tballb2::tballb2(std::int16_t x, std::int16_t y, float vy) : tballb(x, y, vy, 15) {}

// Its own eight come before the four every tballb bursts into.
tballb2::~tballb2() {
    if (wasKilled(*this)) fireRandomShots(kSelfDestructShots, kBurstSpeed);
}

void tballb2::move() { y += vy; }

void tballb2::fire() {
    if (t == kSelfDestructFrame) {
        playSound(2);
        life = 0;
        alive = 0;
    }
}

// ---- tballb3, tballb5
tballb3::tballb3(std::int16_t x, std::int16_t y, float vy)
    : tballb3(x, y, vy, kB3.life, kB3.shotSpeed) {}

tballb3::tballb3(std::int16_t x, std::int16_t y, float vy, std::int32_t life, float shotSpeed)
    : tballb(x, y, vy, life), shotSpeed(shotSpeed) {
    burst = 0;
}

void tballb3::move() { y += vy; }

void tballb3::fire() {
    if (t == kSingleShotFrame) fireRandomShots(1, shotSpeed);
}

tballb5::tballb5(std::int16_t x, std::int16_t y, float vy)
    : tballb3(x, y, vy, kB5.life, kB5.shotSpeed) {}

// ---- tballb4
tballb4::tballb4(std::int16_t x, std::int16_t y, float speed, float heading)
    : tballb(x, y, speed * std::sin(heading), 15),
      vx(std::cos(heading) * speed),
      heading(heading) {}

void tballb4::move() { moveBy(vx, vy); }

void tballb4::fire() {
    if (t == kHeadingFanFrame)
        fanRadians(spawnAt(*this),
                   {heading, static_cast<float>(heading + kThirtyDegrees),
                    static_cast<float>(heading - kThirtyDegrees)},
                   straight(kFanSpeed, Bullet::SmallGreen));
}

// Turned by the heading less a quarter turn: upright when it flies straight
// down.
void tballb4::draw() {
    drawImageRotated(image, pixel(x), pixel(y), static_cast<float>(heading - kQuarterTurn));
}
