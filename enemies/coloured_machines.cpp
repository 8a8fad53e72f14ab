// The three coloured machines.
#include "enemies/coloured_machines.h"

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace pattern;

namespace {
// GreenC: sheaves at the ship, 32 and 16/48 degrees apart (radians written out).
constexpr float kGreenSheafOf3[3] = {0.558505f, 0.0f, -0.558505f};
// Unlike the three-shot sheaf, none of these four flies straight at the ship.
constexpr float kGreenSheafOf4[4] = {0.837758f, 0.279253f, -0.279253f, -0.837758f};
constexpr float kGreenSpeed = 4.5f;

}  // namespace

GreenC::GreenC(std::int16_t x, std::int16_t y, float speed, float heading)
    : Machine(x, y, 88, 21, speed, heading, MachineItems::TwoNarrowLuckyThird) {}

void GreenC::fire() {
    // The two sheaves alternate, 65 frames apart.
    const int phase = t % 130;
    if (phase == 0)
        fanRadians(muzzle(4.0f), kGreenSheafOf3,
                   aimedTurned(kGreenSpeed, kMachineShotRadius, Bullet::MediumRed));
    if (phase == 65)
        fanRadians(muzzle(4.0f), kGreenSheafOf4,
                   aimedTurned(kGreenSpeed, kMachineShotRadius, Bullet::MediumBlue));
}

BlueD::BlueD(std::int16_t x, std::int16_t y, float speed, float heading)
    : Machine(x, y, 89, 26, speed, heading, MachineItems::TwoCentredLuckyThird) {}

void BlueD::fire() {
    if (t % 90 != 0) return;
    // Nine shots 40 degrees apart, then nine more between them.
    const int b = RandomUpTo(20);
    const SpawnPoint at = muzzle(9.0f);
    ring(at, 9, b, turned(4.9f, kMachineShotRadius, Bullet::MediumBlue));
    ring(at, 9, b + 20, turned(4.9f, kMachineShotRadius, Bullet::MediumYellow));
}

RedA::RedA(std::int16_t x, std::int16_t y, float speed, float heading)
    : Machine(x, y, 90, 18, speed, heading, MachineItems::TwoCentredLuckyThird) {}

void RedA::fire() {
    // The 74- and 79-frame cycles are independent, so both patterns fire together at t = 0 and
    // then drift apart.
    if (t % 74 == 0 || t % 74 == 37)
        addShot(aimedTurned(4.7f, kMachineShotRadius, Bullet::MediumGreen)(muzzle(17.0f), 0.0f));
    if (t % 79 == 0) {
        // Twelve thorns 30 degrees apart and twelve plain shots along them.
        const int b = RandomUpTo(30);
        const SpawnPoint at = muzzle(4.0f);
        // Both rings share b, so each plain shot starts along a thorn and falls behind it, at 4.9
        // against 5.2.
        ring(at, 12, b, turned(5.2f, kMachineShotRadius, Bullet::MediumRed));
        ring(at, 12, b, straight(4.9f, Bullet::SmallRed));
    }
}
