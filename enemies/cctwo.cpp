// The second connect cutters.
#include "enemies/cctwo.h"

#include <cmath>

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 80;

using cutter::kBlade;
// Arm muzzles 48 pixels to either side of the centre and 14 below it.
constexpr Offset kRightArm{48.0f, 14.0f};
constexpr Offset kLeftArm{-48.0f, 14.0f};

constexpr float kThornSpeed = 4.7f;
// The negated kStraightDown, so each arm's thorn pair sends one shot each way along the same line.
constexpr float kStraightUp = -kStraightDown;
constexpr float kHalfTurn = 3.14159265358979323846f;

// The braking fans: four fans of eight, 7.5 degrees apart, a quarter turn
// from each other; every shot is pulled straight back along its flight.
constexpr int kFanShots = 8;
constexpr double kFanSpacing = 7.5;
// Each fan starts 90 degrees after the one before and spans 7 × 7.5 = 52.5 degrees, e.g. -25 to
// 27.5 for the first.
constexpr int kFanStarts[4] = {-25, 65, 155, 245};
// Added to the flight angle, so the pull points straight back against the shot's own heading.
constexpr int kPullBehind = 180;
constexpr float kFanSpeed = 5.0f;
constexpr float kFanBraking = 0.045f;

// CCtwo2's drifting hexagons.
constexpr float kHexagonSpeed = 3.0f;
constexpr float kHexagonDrift = 4.44f;
constexpr float kHexagonAngleStep = 0.0349066f;  // 2 degrees a frame
constexpr std::int32_t kHexagonStraightFrames = 20;
constexpr float kHexagonRadius = 11.0f;
constexpr float kHexagonOrbitFrames = 1000.0f;

// CCtwo3's aimed sheaves: at the ship and 40 degrees to either side.
constexpr float kFortyDegrees = 0.698132f;

}  // namespace

CCtwo::CCtwo(std::int16_t x, std::int16_t y, float vx, float vy) : CCtwo(x, y, vx, vy, 80) {}

CCtwo::CCtwo(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : ConnectCutter(x, y, vx, vy, kImage, life) {}

// Phases 0 to 39 of each 80 frames move; phases 40 to 79 stand still.
void CCtwo::move() {
    if (t % 80 < 40) step();
}

void CCtwo::fire() {
    // Even phases 42 to 78 fire, nineteen frames of four thorns while standing; phase 40 itself is
    // excluded.
    if (t % 2 == 0 && t % 80 > 40) {
        const auto thorn = turned(kThornSpeed, 2, Bullet::ThornPink);
        for (const Offset& arm : {kRightArm, kLeftArm})
            fanRadians(spawnAt(*this, arm), {kStraightDown, kStraightUp}, thorn);
    }
    // Phase 0 includes the first update, so a fresh cutter throws its 32 braking shots at once.
    if (t % 80 == 0) {
        const SpawnPoint at = spawnAt(*this, kBlade);
        for (int i = 0; i < kFanShots; ++i) {
            const double d = kFanSpacing * i;
            for (const int start : kFanStarts)
                addShot(new emshot14(at.x, at.y, kFanSpeed, degrees(d + start), kFanBraking,
                                     degrees(d + start + kPullBehind), Bullet::SmallGreen));
        }
    }
}

// ---- CCtwo2
CCtwo2::CCtwo2(std::int16_t x, std::int16_t y, float vx, float vy) : CCtwo(x, y, vx, vy, 80) {}

void CCtwo2::move() { step(); }

void CCtwo2::fire() {
    // Phases 0, 5, 10 and 15 of each 50 frames fire, giving four thorn pairs and then 30 quiet
    // frames.
    if (t % 5 == 0 && t % 50 < 20) {
        const auto thorn = turned(kThornSpeed, 2, Bullet::ThornPink);
        addShot(thorn(spawnAt(*this, kRightArm), 0.0f));
        addShot(thorn(spawnAt(*this, kLeftArm), kHalfTurn));
    }
    if (t % 10 == 0) {
        // The drift's direction is a whole number taken as radians, not degrees.
        const int d = RandomUpTo(360);
        // The drift has length 4.44 whatever d is, since only its direction changes.
        const float driftX = kHexagonDrift * std::cos(static_cast<float>(d));
        const float driftY = kHexagonDrift * std::sin(static_cast<float>(d));
        for (int i = 0; i < 6; ++i)
            addShot(new emshot13str(x, y + kBlade.dy, kHexagonSpeed, degrees(60 * i), driftX,
                                    driftY, kHexagonAngleStep, kHexagonStraightFrames,
                                    kHexagonRadius, kHexagonOrbitFrames, Bullet::BigRed));
    }
}

// ---- CCtwo3
CCtwo3::CCtwo3(std::int16_t x, std::int16_t y, float vx, float vy) : CCtwo(x, y, vx, vy, 520) {}

CCtwo3::~CCtwo3() {
    // Runs before ConnectCutter's destructor, so a kill leaves these five items first, then the
    // base's burst and, with itemFlag 1, three more.
    if (wasKilled(*this)) scatterOffset(*this, 5);
}

void CCtwo3::move() {
    if (t < 50) step();
}

void CCtwo3::fire() {
    const int phase = t % 300;
    if (phase < 135 && t > 50) {
        // Stays within 90 ± 70, so the stream sweeps between 20 and 160 degrees.
        const double swing = 90 + 70 * std::sin(13 * t * kDegree);
        addShot(straight(4.0f, Bullet::SmallBlue)(spawnAt(*this, kBlade), degrees(swing)));
    }
    // Phases 170 to 290 in steps of 10 fire, thirteen sheaves of six per cycle, after a quiet gap
    // from 135 to 165.
    if (t % 10 == 0 && phase > 165)
        for (const Offset& arm : {kRightArm, kLeftArm})
            fanRadians(spawnAt(*this, arm), {kFortyDegrees, 0.0f, -kFortyDegrees},
                       aimedWithOffset(4.0f, Bullet::SmallRed));
}
