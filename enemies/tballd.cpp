// The type-D test balls.
#include "enemies/tballd.h"

#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shots/patterns.h"
#include "world/pools.h"

using namespace enemykit;
using namespace pattern;

struct tballdPinwheel {
    std::int16_t period;  // fires when t is a multiple of it
    float speed;
};

namespace {

constexpr int kImage = 55;
constexpr float kRadius = 50.0f;
constexpr StepRules kAroundTheScreen{};
constexpr StepRules kLeavesAtTheBottom{.bounds = belowOnly(field::kScreenBottom)};

constexpr float kSpinStep = 7.5f;  // degrees a frame

// The pinwheel: one shot from each point of the rim, turned 45 degrees past
// it (right, bottom, left, top).
struct RimShot {
    Offset from;
    float angle;  // radians
};
constexpr RimShot kPinwheel[4] = {{{30.0f, 0.0f}, 0.7853982f},
                                  {{0.0f, 30.0f}, 2.3561945f},
                                  {{-30.0f, 0.0f}, 3.9269907f},
                                  {{0.0f, -30.0f}, 5.497787f}};
// tballd and its child balls fire it in their first update and then every
// 672 frames; tballd2 every 48, slower.
constexpr tballdPinwheel kEvery672{672, 4.1f};
constexpr tballdPinwheel kEvery48{48, 3.6f};
static_assert(kEvery672.period > 0 && kEvery48.period > 0 && kEvery672.speed > 0 &&
              kEvery48.speed > 0);

constexpr int kItemSpread = 100;

// tballd4's six children fly off 60 degrees apart at speed 3.
constexpr int kChildren = 6;
constexpr float kChildSpeed = 3.0f;
constexpr int kMotherItems = 9;

// tballd5's shot leaves from the right of the rim.
constexpr Offset kRightRim{30.0f, 0.0f};

}  // namespace

tballd::tballd(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballd(x, y, vx, vy, 36, kAroundTheScreen, &kEvery672) {}

tballd::tballd(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
               const StepRules& rules, const tballdPinwheel* pinwheel)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(vx), vy(vy), pinwheel(pinwheel) {}

// Killed: its burst of light, its items, then a shot that carries on with the
// ball's own velocity (a ball at rest leaves a shot at rest).
tballd::~tballd() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterWithin(*this, extraItem == 1 ? 3 : 1, kItemSpread);
    const SpawnPoint at = spawnAt(*this);
    addShot(new emshot(at.x, at.y, vx, vy, Bullet::SmallPurple));
}

void tballd::move() { moveBy(vx, vy); }

void tballd::fire() {
    spin += kSpinStep;
    if (spin >= 360.0f) spin = 0.0f;
    shoot();
}

void tballd::shoot() {
    if (t % pinwheel->period != 0) return;
    for (const RimShot& s : kPinwheel)
        addShot(straight(pinwheel->speed, Bullet::SmallYellow)(spawnAt(*this, s.from), s.angle));
}

void tballd::draw() { drawImageRotated(image, pixel(x), pixel(y), degrees(spin)); }

// ---- tballd2
tballd2::tballd2(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballd(x, y, vx, vy, 4, kAroundTheScreen, &kEvery48) {
    extraItem = 0;
}

// ---- tballd3
tballd3::tballd3(std::int16_t x, std::int16_t y, float speed, float angle)
    : tballd(x, y, std::cos(angle) * speed, speed * std::sin(angle), 10, kAroundTheScreen,
             &kEvery672) {
    extraItem = 0;
}

// ---- tballd4
tballd4::tballd4(std::int16_t x, std::int16_t y, float vx, float vy, std::int16_t stopStart,
                 std::int16_t stopEnd)
    : tballd(x, y, vx, vy, 390, kAroundTheScreen, nullptr),
      stopStart(stopStart),
      stopEnd(stopEnd) {}

// Nine items however it ends (unless the pool never took it), then the
// tballd's own when killed.
tballd4::~tballd4() {
    if (!discarded) scatterWithin(*this, kMotherItems, kItemSpread);
}

void tballd4::move() {
    if (t < stopStart || t > stopEnd) moveBy(vx, vy);
}

// The children half-way through the stop; a random shot every 10 frames
// from just after the stop starts until a quarter of (start + end) after it
// ends.
void tballd4::shoot() {
    const int middle = (stopStart + stopEnd) / 2;
    if (t == middle) {
        const SpawnPoint at = spawnAt(*this);
        for (int k = 0; k < kChildren; ++k)
            addEnemy(new tballd3(at.x, at.y, kChildSpeed, degrees(60 * k)));
    }
    if (t > stopStart && t < stopEnd + (stopStart + stopEnd) / 4 && t % 10 == 0)
        spray(spawnAt(*this), 1, 0, 360, straight(4.6f, Bullet::SmallPink));
}

// ---- tballd5
tballd5::tballd5(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballd(x, y, vx, vy, 2, kAroundTheScreen, nullptr) {
    extraItem = 0;
}

// One of the four diagonal quarters at random, 1 to 4 pixels a frame on each
// axis; the quarter, then the y speed, then the x speed are drawn.
void tballd5::shoot() {
    if (t <= 20 || t % 15 != 0) return;
    const int quarter = RandomUpTo(3);
    const int a = RandomUpTo(3) + 1;
    const int b = RandomUpTo(3) + 1;
    const float svx = static_cast<float>(quarter < 2 ? b : -b);
    const float svy = static_cast<float>(quarter % 2 == 0 ? a : -a);
    const SpawnPoint at = spawnAt(*this, kRightRim);
    addShot(new emshot(at.x, at.y, svx, svy, Bullet::SmallYellow));
}

// ---- tballd6
tballd6::tballd6(std::int16_t x) : tballd(x, -50, 0.0f, 2.5f, 70, kLeavesAtTheBottom, nullptr) {}

tballd6::~tballd6() {
    if (!wasKilled(*this)) return;
    scatterWithin(*this, 1, kItemSpread);
    aimed(spawnAt(*this), 6.0f, Bullet::SmallBlue);
}
