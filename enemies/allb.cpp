// The flying-wing bomber.
#include "enemies/allb.h"

#include "platform/platform.h"
#include "shots/patterns.h"
#include "world/random.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 95;
constexpr float kRadius = 34.0f;
constexpr StepRules kCrossing{.bounds = kAroundField};
constexpr std::int32_t kShotRadius = 9;

constexpr Offset kBelly{0.0f, 13.0f};
constexpr Offset kLeftWing{-10.5f, 30.0f};
constexpr Offset kRightWing{10.5f, 30.0f};

constexpr int kFlyInFrames = 180;
constexpr int kSprayFrames = 240;  // the attack cycles start here
constexpr int kCycle = 500;

// The aimed sheaf: from each muzzle one shot at the ship (turned by the
// muzzle's angle) and, after all three, one thrown the opposite way.
struct SheafShot {
    Offset from;
    float turn;  // radians
};
constexpr SheafShot kSheaf[6] = {
    {kLeftWing, -0.5235988f}, {kBelly, 0.0f},        {kRightWing, 0.5235988f},
    {kLeftWing, 2.6179938f},  {kBelly, 3.14159265f}, {kRightWing, 3.6651914f},
};

// Killed: eight items across the wings, 50 pixels each side, 17 up or down.
constexpr ItemSpread kWingspan{-50.0f, 100, -17.0f, 34};

}  // namespace

AllB::AllB(std::int16_t x, std::int16_t y, float vx, float vy)
    : Enemy(x, y, kImage, kRadius, 500, kCrossing), vx(vx), vy(vy) {}

AllB::~AllB() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterIn(*this, 8, kWingspan);
}

void AllB::move() {
    if (t < kFlyInFrames) moveBy(vx, vy);
}

void AllB::fire() {
    if (t < kSprayFrames && t % 2 == 0) {
        // The picture (one of nine medium shots) is drawn before the angle.
        const Bullet image = bulletAfter(Bullet::MediumCherry, RandomUpTo(8));
        spray(spawnAt(*this, kBelly), 1, 30, 120, turned(4.3f, kShotRadius, image), crtRandom);
    }
    if (t < kSprayFrames) return;
    const int p = t % kCycle;
    if (p < 230) {
        if (p % 60 < 30 && t % 4 == 0)
            for (const SheafShot& s : kSheaf)
                addShot(aimedTurned(5.2f, kShotRadius, Bullet::MediumLight)(spawnAt(*this, s.from),
                                                                            s.turn));
    } else if (p > 250 && p < 480 && t % 8 == 0) {
        // Two three-armed spirals turning opposite ways.
        const int a = t;
        fan(spawnAt(*this, kLeftWing), {a, a + 120, a + 240},
            turned(4.3f, kShotRadius, Bullet::MediumBlue));
        fan(spawnAt(*this, kRightWing), {180 - a, 60 - a, 300 - a},
            turned(4.3f, kShotRadius, Bullet::MediumRed));
    }
}
