// The insect boxes.
#include "enemies/ib.h"

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "platform/platform.h"
#include "shots/shots.h"

using namespace enemykit;

namespace {
constexpr int kImage = 3;
constexpr float kRadius = 29.0f;
// The legs the box fires from.
constexpr float kLeftLegX = -25.0f;
constexpr float kRightLegX = 24.0f;
constexpr float kLegY = 27.0f;
// The hexagon's shots turn by 2 degrees a frame around their drifting centre.
constexpr float kHexagonAngleStep = 0.0349066f;
constexpr int kHexagonStraightFrames = 20;
}  // namespace

IB::IB(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 20) {}

IB::IB(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : vx(velocityByte(vx)), vy(velocityByte(vy)) {
    setPosition(x, y);
    radius = kRadius;
    this->life = life;
    kind = 1;
}

IB::~IB() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, 2);
}

void IB::move() {
    x += vx;
    y += vy;
}

bool IB::leftField() {
    if (y > 868.0f || y < -100.0f || x > 1124.0f || x < -100.0f) {
        alive = 0;
        return true;
    }
    return false;
}

// Flies in for 30 frames, fires six aimed pairs at frames 30 to 45 and
// hovers until frame 199; then the cycle starts again.
void IB::update() {
    if (t < 30) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t >= 30 && t <= 45 && t % 3 == 0) {
        const Muzzle left = muzzle(*this, kLeftLegX, kLegY);
        const Muzzle right = muzzle(*this, kRightLegX, kLegY);
        addShot(emshot2::create(left.x, left.y, 7.0f, 22));
        addShot(emshot2::create(right.x, right.y, 7.0f, 22));
    }
    ++t;
    if (t == 200) t = 0;
}

void IB::draw() { drawImageCentred(kImage, pixel(x), pixel(y)); }

void IB::fireHexagonVolley(float speed, int straightFramesSpread, int image, float& driftX,
                           float& driftY) {
    if (const auto d = towardsShip(x, y)) {
        driftX = d->dx * 5.0f;
        driftY = d->dy * 5.0f;
    }
    for (int i = 0; i < 6; ++i) {
        const int straightFrames = straightFramesSpread > 0
                                       ? kHexagonStraightFrames + RandomUpTo(straightFramesSpread)
                                       : kHexagonStraightFrames;
        addShot(new emshot13str(x, y - 14.0f, speed, static_cast<float>(60 * i * kDegree), driftX,
                                driftY, kHexagonAngleStep, straightFrames,
                                static_cast<std::int16_t>(image)));
    }
}

// ---- IB2: the same box with 10000 hit points.
IB2::IB2(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 10000) {}

// ---- IB3: moves 40 of every 60 frames; a hexagon every 180 frames and
// twin streams straight down while it stands.
IB3::IB3(std::int16_t x, std::int16_t y, float vx, float vy) : IB(x, y, vx, vy, 35) {}

void IB3::update() {
    if (t % 60 < 40) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 180 == 0) fireHexagonVolley(3.0f, 0, 20, driftX, driftY);
    if (t % 60 >= 40 && t % 2 == 0) {
        const Muzzle left = muzzle(*this, kLeftLegX, kLegY);
        const Muzzle right = muzzle(*this, kRightLegX, kLegY);
        addShot(new emshot5free(left.x, left.y, 7.0f, kStraightDown, 2, 63));
        addShot(new emshot5free(right.x, right.y, 7.0f, kStraightDown, 2, 63));
    }
    ++t;
}

// ---- IB4: moves 20 of every 40 frames, straight down; a hexagon of
// uneven shots every 160 frames and random-speed pairs while it stands.
IB4::IB4(std::int16_t x, std::int16_t y, float vy) : IB(x, y, 0.0f, vy, 15) {}

void IB4::update() {
    if (t % 40 < 20) move();
    collidePlayer();
    takePlayerShots();
    if (y > 818.0f) {
        alive = 0;
        return;
    }
    if (t % 160 == 0) fireHexagonVolley(2.0f, 30, 81, driftX, driftY);
    if (t % 40 >= 20 && t % 4 == 0) {
        const Muzzle left = muzzle(*this, kLeftLegX, kLegY);
        const Muzzle right = muzzle(*this, kRightLegX, kLegY);
        addShot(new emshot7(left.x, left.y, 12.0f, kStraightDown, 25));
        addShot(new emshot7(right.x, right.y, 12.0f, kStraightDown, 25));
    }
    ++t;
}
