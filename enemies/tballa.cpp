// The type-A test balls.
#include "enemies/tballa.h"

#include <array>
#include <span>

#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

struct tballaVolley {
    std::int16_t frame;    // fired when t reaches it
    bool everyFrameAfter;  // and then again in every later frame
    float speed;
    Bullet image;
    std::span<const float> offsets;  // radians, each turned from the line to the ship
};

namespace {

constexpr int kImage = 52;
constexpr float kRadius = 50.0f;
// Flies in while t < 100 and back out from t = 151 on.
constexpr int kInboundFrames = 100;
constexpr int kOutboundFrom = 151;

constexpr StepRules kAroundTheScreen{};
// tballa5 has no side bounds and may climb far above the screen.
constexpr StepRules kTallColumn{
    .bounds = {-field::kOpen, field::kOpen, -1000.0f, field::kScreenBottom}};
constexpr StepRules kLeavesAtTheBottom{.bounds = belowOnly(field::kScreenBottom)};

// tballa's ring: ten shots 36 degrees apart, the first 18 degrees to the
// left of the line to the ship.
constexpr std::array<float, 10> kRing = [] {
    std::array<float, 10> out{};
    for (int k = 0; k < 10; ++k) out[k] = degrees(-18 + 36 * k);
    return out;
}();
// tballa2: the four diagonals round the line to the ship.
constexpr float kDiagonals[] = {0.785398f, 2.35619f, 3.92699f, 5.49779f};
// tballa4: 5 and 15 degrees either side of the line to the ship.
constexpr float kNarrow[] = {0.0872665f, 0.261799f, -0.0872665f, -0.261799f};

constexpr tballaVolley kRingAt100{100, false, 5.0f, Bullet::SmallRed, kRing};
constexpr tballaVolley kDiagonalsFrom51{51, true, 5.0f, Bullet::SmallPurple, kDiagonals};
constexpr tballaVolley kNarrowAt125{125, false, 5.0f, Bullet::SmallRed, kNarrow};

constexpr bool validVolley(const tballaVolley& v) {
    if (v.frame < 0 || v.speed <= 0.0f || v.offsets.empty()) return false;
    for (const float a : v.offsets)
        if (a < -6.2832f || a > 6.2832f) return false;  // radians, within one turn
    return true;
}
static_assert(validVolley(kRingAt100) && validVolley(kDiagonalsFrom51) &&
              validVolley(kNarrowAt125));

// The death shots: two 18 degrees either side of the ship, or one at it.
constexpr float kDeathPair[] = {0.31415927f, -0.31415927f};
constexpr float kDeathSpeed = 6.0f;
// tballa5's three: one at the ship and two 30 degrees either side.
constexpr float kFallingPair[] = {0.523599f, -0.523599f};
constexpr float kFallingSpeed = 6.1f;
constexpr float kArmedBelow = 100.0f;

}  // namespace

tballa::tballa(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballa(x, y, vx, vy, 50, kAroundTheScreen, &kRingAt100) {}

tballa::tballa(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
               const StepRules& rules, const tballaVolley* volley)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(vx), vy(vy), volley(volley) {}

tballa::~tballa() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    const SpawnPoint at = spawnAt(*this);
    if (deathPattern == 1)
        fanRadians(at, kDeathPair, aimedWithOffset(kDeathSpeed, Bullet::SmallYellow));
    else
        aimed(at, kDeathSpeed, Bullet::SmallYellow);
    scatterWithin(*this, deathPattern == 1 ? 1 : 3, 100);
}

void tballa::move() {
    if (t < kInboundFrames)
        moveBy(vx, vy);
    else if (t >= kOutboundFrom)
        moveBy(-vx, -vy);
}

void tballa::fire() {
    if (t == volley->frame || (volley->everyFrameAfter && t > volley->frame))
        fanRadians(spawnAt(*this), volley->offsets, aimedWithOffset(volley->speed, volley->image));
}

// ---- tballa2
tballa2::tballa2(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballa(x, y, vx, vy, 120, kAroundTheScreen, &kDiagonalsFrom51) {}

void tballa2::move() { moveBy(vx, vy); }

// ---- tballa4
tballa4::tballa4(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballa(x, y, vx, vy, 30, kAroundTheScreen, &kNarrowAt125) {}

// ---- tballa5, tballa6
tballa5::tballa5(std::int16_t x, std::int16_t y, float vy) : tballa5(x, y, vy, 3, kTallColumn) {
    deathPattern = 1;
}

tballa5::tballa5(std::int16_t x, std::int16_t y, float vy, std::int32_t life,
                 const StepRules& rules)
    : tballa(x, y, 0.0f, vy, life, rules, nullptr) {}

void tballa5::move() { y += vy; }

void tballa5::fire() {
    if (armed == 1 && y > kArmedBelow) {
        const SpawnPoint at = spawnAt(*this);
        aimed(at, kFallingSpeed, Bullet::SmallPink);
        fanRadians(at, kFallingPair, aimedWithOffset(kFallingSpeed, Bullet::SmallPink));
        armed = 0;
    }
}

tballa6::tballa6(std::int16_t x, std::int16_t y, float vy)
    : tballa5(x, y, vy, 10, kLeavesAtTheBottom) {}

// ---- tballa7
tballa7::tballa7(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : tballa(x, y, vx, vy, life, kAroundTheScreen, &kRingAt100) {}
