// The machines that stop and turn towards the ship.
#include "enemies/turning_machines.h"

#include <cmath>

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {
constexpr int kCycle = 180;
constexpr int kFlyingFrames = 100;

// DDefender's pair: 20 degrees either side of the ship (radians written out).
constexpr float kTwentyDegrees = 0.3490658f;
constexpr float kBehind = -9.0f;

// CommandoP's muzzles: the nose, and a pair beside it for the streams.
constexpr Offset kNose{0.0f, -9.0f};
constexpr Offset kRightGun{11.0f, -9.0f};
constexpr Offset kLeftGun{-11.0f, -9.0f};
}  // namespace

TurningMachine::TurningMachine(std::int16_t x, std::int16_t y, int image, std::int32_t life,
                               float speed, float heading)
    : Machine(x, y, image, life, speed, heading, MachineItems::TwoCentred), speed(speed) {}

void TurningMachine::move() {
    // From the second cycle on, each 180-frame cycle opens by re-aiming at the ship (t = 180, 360,
    // …); at t = 0 it keeps its starting heading, and when towardsShip gives no direction the old
    // course stands.
    if (t % kCycle == 0 && t != 0) {
        if (const auto d = towardsShip(x, y)) {
            vx = d->dx * speed;
            heading = std::atan2(vy, vx);
        }
    }
    // Flies for phases 0 to 99 and holds still for 100 to 179, so a ball re-aimed at t = 180 moves
    // until t = 279.
    if (t % kCycle < kFlyingFrames) fly();
}

// ---- DDefender
DDefender::DDefender(std::int16_t x, std::int16_t y, float speed, float heading)
    : TurningMachine(x, y, 91, 10, speed, heading) {}

void DDefender::fire() {
    const int phase = t % kCycle;
    // Phases 0 and 60 fall while it flies and 120 while it is halted.
    if (phase == 0 || phase == 60)
        fanRadians(muzzle(kBehind), {kTwentyDegrees, -kTwentyDegrees},
                   aimedTurned(4.444f, kMachineShotRadius, Bullet::MediumEmerald));
    if (phase == 120)
        addShot(aimedTurned(4.1f, kMachineShotRadius, Bullet::MediumCherry)(muzzle(kBehind), 0.0f));
}

// ---- CommandoP
CommandoP::CommandoP(std::int16_t x, std::int16_t y, float speed, float heading)
    : TurningMachine(x, y, 94, 21, speed, heading) {}

void CommandoP::fire() {
    const int phase = t % kCycle;
    if (phase < kFlyingFrames) {
        // Within 20 degrees of the ship.
        if (t % 20 == 0)
            spray(spawnAt(*this, kNose), 1, -20, 40,
                  aimedTurned(4.444f, kMachineShotRadius, Bullet::MediumOrange));
    } else if (t % 10 == 0) {
        // Since 180 is a multiple of 10, t % 10 == 0 only when the phase is, so k runs 0, 10, …,
        // 70: eight pairs in each halt.
        const double k = phase - kFlyingFrames;
        // The right gun sweeps clockwise through 0, 45, …, 315 degrees while the left mirrors it
        // from 180; at k = 40 they point 180 and 0.
        addShot(straight(4.12f, Bullet::SmallAqua)(spawnAt(*this, kRightGun), degrees(4.5 * k)));
        addShot(
            straight(4.12f, Bullet::SmallPink)(spawnAt(*this, kLeftGun), degrees(180 - 4.5 * k)));
    }
}
