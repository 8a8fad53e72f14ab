// The first connect cutters.
#include "enemies/ccone.h"

#include <cmath>

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 79;

using cutter::kBlade;
constexpr Offset kTop{0.0f, -55.0f};

// The nine-shot volley: three shots from each of three muzzles, each turned
// from the aim by its own angle (radians) and with its own picture.
struct VolleyShot {
    Offset from;
    double turn;
    Bullet image;
};
constexpr double kSixthTurn = 0.5235987755982988;    // 30 degrees
constexpr double kEighthTurn = 0.78539816339744828;  // 45 degrees
constexpr Offset kLeftArm{-43.0f, 14.0f};
constexpr Offset kRightArm{43.0f, 14.0f};
constexpr VolleyShot kVolley[9] = {
    {kBlade, 0.0, Bullet::SmallGreen},           {kBlade, kSixthTurn, Bullet::SmallGreen},
    {kBlade, -kSixthTurn, Bullet::SmallGreen},   {kLeftArm, 0.0, Bullet::SmallBlue},
    {kLeftArm, kEighthTurn, Bullet::SmallRed},   {kLeftArm, -kEighthTurn, Bullet::SmallRed},
    {kRightArm, 0.0, Bullet::SmallBlue},         {kRightArm, kEighthTurn, Bullet::SmallRed},
    {kRightArm, -kEighthTurn, Bullet::SmallRed},
};
constexpr float kVolleySpeed = 5.3f;

// CCone2's crosses: four shots a quarter turn apart, each pulled sideways
// (a quarter turn back for the first cross, forward for the second).
constexpr float kCrossSpeed = 2.0f;
constexpr float kCrossPull = 0.07f;

}  // namespace

CCone::CCone(std::int16_t x, std::int16_t y, float vx, float vy) : CCone(x, y, vx, vy, 40) {}

CCone::CCone(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : ConnectCutter(x, y, vx, vy, kImage, life) {}

void CCone::move() {
    if (t % 60 >= 30) step();
}

void CCone::fire() {
    const int phase = t % 60;
    if (phase == 6) {
        if (const auto ship = shipPosition()) {
            targetX = ship->x;
            targetY = ship->y;
        }
    }
    if (t % 3 == 0 && phase > 5 && phase < 30) {
        aimAngle = std::atan2(targetY - y, targetX - x);
        for (const VolleyShot& s : kVolley)
            addShot(straight(kVolleySpeed, s.image)(spawnAt(*this, s.from),
                                                    static_cast<float>(aimAngle + s.turn)));
    }
    if (t % 5 == 0 && phase > 30)
        spray(spawnAt(*this, kTop), 1, 225, 90, turned(4.3f, 11, Bullet::BigSky));
}

// ---- CCone2
CCone2::CCone2(std::int16_t x, std::int16_t y, float vx, float vy) : CCone(x, y, vx, vy, 350) {}

void CCone2::move() {
    if (t < 50) step();
}

void CCone2::fire() {
    if (t % 18 != 0 || t <= 50) return;
    const int s = (3 * t) / 2;
    const SpawnPoint at = spawnAt(*this, kBlade);
    for (int i = 0; i < 4; ++i)
        addShot(new emshot14(at.x, at.y, kCrossSpeed, degrees(90 * i + s), kCrossPull,
                             degrees(90 * i + s - 90), Bullet::SmallBlue));
    for (int i = 0; i < 4; ++i)
        addShot(new emshot14(at.x, at.y, kCrossSpeed, degrees(90 * i - s - 45), kCrossPull,
                             degrees(90 * i - s + 45), Bullet::SmallGreen));
}
