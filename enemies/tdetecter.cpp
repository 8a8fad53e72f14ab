// The terrain-sensing relay.
#include "enemies/tdetecter.h"

#include "shots/patterns.h"

using namespace pattern;

namespace {
constexpr double kTwentyFiveDegrees = 0.4363323129985824;
}  // namespace

TDetecter::TDetecter(std::int16_t x, std::int16_t y, float speed, float heading)
    : Machine(x, y, 92, 8, speed, heading, MachineItems::TwoCentred), speed(speed) {}

void TDetecter::fire() {
    if (t % 70 != 30) return;
    // Along the heading and 25 degrees to either side; in each fan five shots
    // 0.2 apart in speed, from 1.4 faster than the relay itself.
    const SpawnPoint at = muzzle(16.0f);
    for (const double turn : {0.0, kTwentyFiveDegrees, -kTwentyFiveDegrees})
        for (int i = 0; i < 5; ++i)
            addShot(turned(static_cast<float>(speed + 1.4 + 0.2 * i), kMachineShotRadius,
                           Bullet::MediumSea)(at, static_cast<float>(heading + turn)));
}
