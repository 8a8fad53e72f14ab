// The type-C test balls.
#include "enemies/tballc.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 54;
constexpr float kRadius = 30.0f;
// The muzzle, and how far the picture sits above the position.
constexpr Offset kMuzzle{0.0f, 22.0f};
constexpr float kPictureAbove = 22.0f;

constexpr StepRules kRams{};
constexpr StepRules kGrazesOnly{.contact = Contact::GrazesOnly};

// The ring at frame 50: six 60 degrees apart (tballc), or four a quarter
// turn apart starting straight down (tballc3).
constexpr int kOpeningFrame = 50;
constexpr float kOpeningSpeed = 5.0f;
constexpr float kSixWays[] = {0.0f, 1.0471976f, 2.0943952f, 3.1415927f, 4.1887903f, 5.2359877f};
constexpr float kFourWays[] = {1.5707964f, 3.1415927f, 4.712389f, 6.2831855f};

constexpr bool validOpening(std::span<const float> angles) {
    if (angles.empty()) return false;
    for (const float a : angles)
        if (a < 0.0f || a > 6.2832f) return false;  // within one turn
    return true;
}
static_assert(validOpening(kSixWays) && validOpening(kFourWays));

// The death shots: a fan of five straight up (290 down to 250 degrees), or
// one 15 degrees to either side of the ship, the side drawn at random.
constexpr float kDeathSpeed = 6.0f;
constexpr float kUpwardFan[] = {5.061455f, 4.886922f, 4.712389f, 4.537856f, 4.363323f};
constexpr float kBeside = 0.261799f;

}  // namespace

tballcBase::tballcBase(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
                       const StepRules& rules, std::span<const float> opening)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(vx), vy(vy), opening(opening) {}

// Killed: its burst of light, the death shots from the muzzle, then its items.
tballcBase::~tballcBase() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    const SpawnPoint at = spawnAt(*this, kMuzzle);
    if (deathPattern == 1) {
        fanRadians(at, kUpwardFan, straight(kDeathSpeed, Bullet::SmallRed));
    } else {
        const float offset = RandomUpTo(1) == 0 ? kBeside : -kBeside;
        addShot(aimedWithOffset(kDeathSpeed, Bullet::SmallRed)(at, offset));
    }
    scatterWithin(*this, deathPattern == 1 ? 1 : 3, 100);
}

float tballcBase::shake() { return static_cast<float>(RandomUpTo(4) - 2); }

void tballcBase::move() {
    moveBy(vx, vy);
    x += shake();
}

void tballcBase::fire() {
    if (t == kOpeningFrame)
        fanRadians(spawnAt(*this, kMuzzle), opening, straight(kOpeningSpeed, Bullet::SmallPurple));
}

void tballcBase::draw() { drawImageCentred(image, pixel(x), pixel(y - kPictureAbove)); }

// ---- tballc
tballc::tballc(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballc(x, y, vx, vy, 10, kSixWays) {}

tballc::tballc(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
               std::span<const float> opening)
    : tballcBase(x, y, vx, vy, life, kRams, opening) {}

// ---- tballc_nohit
tballc_nohit::tballc_nohit(std::int16_t x, std::int16_t y, float vx, float vy)
    : tballcBase(x, y, vx, vy, 10, kGrazesOnly, kSixWays) {}

// ---- tballc2
tballc2::tballc2(std::int16_t x, std::int16_t y, float vx, float vy, float drawAngle)
    : tballc(x, y, vx, vy), drawAngle(drawAngle) {}

void tballc2::move() {
    moveBy(vx, vy);
    y += shake();
}

void tballc2::draw() { drawImageRotated(image, pixel(x), pixel(y - kPictureAbove), drawAngle); }

// ---- tballc3
tballc3::tballc3(std::int16_t x, std::int16_t y, float vy) : tballc(x, y, 0.0f, vy, 2, kFourWays) {
    deathPattern = 1;
}
