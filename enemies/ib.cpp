// The insect boxes.
#include "enemies/ib.h"

#include "platform/platform.h"
#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {
constexpr int kImage = 3;
constexpr float kRadius = 29.0f;
// IB's counter starts over every 200 frames; IB3's and IB4's run on.
constexpr StepRules kCycling{.counterWrap = 200};
// No wrap, so IB3's 60- and 180-frame tests run on a counter that never starts over.
constexpr StepRules kRunningOn{};
// IB4 leaves the field only at the bottom.
constexpr StepRules kFalling{.bounds = kFallsOffBottom};
// The legs the box fires from.
constexpr Offset kLeftLeg{-25.0f, 27.0f};
constexpr Offset kRightLeg{24.0f, 27.0f};
// The hexagon's shots turn by 2 degrees a frame around their drifting centre.
constexpr float kHexagonAngleStep = 0.0349066f;
// The base count of straight frames for each hexagon shot. A positive spread adds a random amount
// on top.
constexpr int kHexagonStraightFrames = 20;
}  // namespace

// Twenty hit points, with the counter restarting every 200 frames.
IB::IB(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 20, kCycling) {}

IB::IB(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
       const StepRules& rules)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(velocityByte(vx)), vy(velocityByte(vy)) {}

// Only a kill leaves the burst and two centred items. IB has no item flag, so every kill leaves
// them.
IB::~IB() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, 2);
}

template <class Make>
void IB::fireFromLegs(Make make) {
    addShot(make(spawnAt(*this, kLeftLeg)));
    addShot(make(spawnAt(*this, kRightLeg)));
}

// Flies in for 30 frames, fires six aimed pairs at frames 30 to 45 and
// hovers until frame 199; then the cycle starts again.
void IB::move() {
    if (t < 30) step();
}

void IB::fire() {
    // t % 3 picks frames 30, 33, 36, 39, 42 and 45 of each cycle.
    if (t >= 30 && t <= 45 && t % 3 == 0)
        fireFromLegs(
            [](SpawnPoint at) { return emshot2::create(at.x, at.y, 7.0f, Bullet::SmallGreen); });
}

void IB::fireHexagonVolley(float speed, int straightFramesSpread, Bullet image, float& driftX,
                           float& driftY) {
    // The drift is worked out once per volley, five pixels a frame toward the ship, and all six
    // shots share it.
    if (const auto d = towardsShip(x, y)) {
        driftX = d->dx * 5.0f;
        driftY = d->dy * 5.0f;
    }
    for (int i = 0; i < 6; ++i) {
        // The count is drawn per shot, so each of IB4's six shots gets its own 20 plus a fresh
        // RandomUpTo(30).
        const int straightFrames = straightFramesSpread > 0
                                       ? kHexagonStraightFrames + RandomUpTo(straightFramesSpread)
                                       : kHexagonStraightFrames;
        // Shots spawn 14 pixels above the centre, directly rather than through spawnAt. Angles 0,
        // 60, ..., 300 degrees close the ring.
        addShot(new emshot13str(x, y - 14.0f, speed, degrees(60 * i), driftX, driftY,
                                kHexagonAngleStep, straightFrames, image));
    }
}

// ---- IB2
IB2::IB2(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 10000, kCycling) {}

// ---- IB3
IB3::IB3(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 35, kRunningOn) {}

void IB3::move() {
    // The box steps on frames 0 to 39 of each 60 and stands for 40 to 59.
    if (t % 60 < 40) step();
}

void IB3::fire() {
    // 180 is a multiple of 60, so every volley, the first at t = 0 included, comes on a moving
    // frame.
    if (t % 180 == 0) fireHexagonVolley(3.0f, 0, Bullet::SmallBlue, driftX, driftY);
    // The even frames 40 to 58 of each 60 give ten pairs per stand.
    if (t % 60 >= 40 && t % 2 == 0)
        fireFromLegs([](SpawnPoint at) {
            return new emshot5free(at.x, at.y, 7.0f, kStraightDown, 2, Bullet::ThornGreen);
        });
}

// ---- IB4
IB4::IB4(std::int16_t x, std::int16_t y, float vy) : IB(x, y, 0.0f, vy, 15, kFalling) {}

void IB4::move() {
    // vx is 0 here, so each 20-frame step goes straight down.
    if (t % 40 < 20) step();
}

void IB4::fire() {
    // 160 is a multiple of 40, so each volley also falls on a moving frame.
    if (t % 160 == 0) fireHexagonVolley(2.0f, 30, Bullet::SmallSick, driftX, driftY);
    // Pairs come at frames 20, 24, 28, 32 and 36 of each 40: five per stand.
    if (t % 40 >= 20 && t % 4 == 0)
        fireFromLegs([](SpawnPoint at) {
            return new emshot7(at.x, at.y, 12.0f, kStraightDown, Bullet::SmallPink);
        });
}
