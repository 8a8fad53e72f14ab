// The shot boxes.
#include "enemies/stbox.h"

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "shots/shots.h"

using namespace enemykit;

namespace {

constexpr int kImage = 4;
constexpr float kRadius = 30.0f;

struct Offset {
    float dx, dy;
};
// The muzzles: lower right, bottom, lower left, and the top one.
constexpr Offset kLowerRight{25.0f, 20.0f};
constexpr Offset kBottom{0.0f, 30.0f};
constexpr Offset kLowerLeft{-25.0f, 20.0f};
constexpr Offset kTop{-2.0f, -11.0f};

// One shot of a fan: its muzzle and its velocity.
struct FanShot {
    Offset from;
    float vx, vy;
};
constexpr FanShot kFan[3] = {{kLowerRight, 2.0f, 4.0f}, {kBottom, 0.0f, 6.0f},
                             {kLowerLeft, -2.0f, 4.0f}};

// One muzzle of the angled patterns and its angles in degrees.
struct SpreadShot {
    Offset from;
    int degrees;
};
constexpr SpreadShot kSpreadFan[3] = {{kLowerRight, 30}, {kBottom, 90}, {kLowerLeft, 150}};

struct StarMuzzle {
    Offset from;
    int degrees[6];
};
// stbox7's eighteen-shot star.
constexpr StarMuzzle kStar[3] = {{kLowerRight, {20, 30, 40, 200, 210, 220}},
                                 {kBottom, {80, 90, 100, 260, 270, 280}},
                                 {kLowerLeft, {140, 150, 160, 320, 330, 340}}};

// The twin spiral turns by 2.1 degrees a frame.
float spiralAngle(int t, int plusDegrees) {
    return static_cast<float>((t * 2.1 + plusDegrees) * kDegree);
}

float radians(int degrees) { return static_cast<float>(degrees * kDegree); }

}  // namespace

stbox::stbox(std::int16_t x, std::int16_t y, float vx, float vy) : stbox(x, y, vx, vy, 140) {}

stbox::stbox(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : vx(velocityByte(vx)), vy(velocityByte(vy)) {
    setPosition(x, y);
    radius = kRadius;
    this->life = life;
    kind = 1;
}

stbox::~stbox() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, extraItem == 1 ? 3 : 2);
}

void stbox::move() {
    x += vx;
    y += vy;
}

bool stbox::leftField() {
    if (y > 868.0f || y < -100.0f || x > 1124.0f || x < -100.0f) {
        alive = 0;
        return true;
    }
    return false;
}

void stbox::fireFan(bool jitter) {
    for (const FanShot& s : kFan) {
        const Muzzle at = muzzle(*this, s.from.dx, s.from.dy);
        if (jitter)
            addShot(new emshot3(at.x, at.y, s.vx, s.vy, 20));
        else
            addShot(new emshot(at.x, at.y, s.vx, s.vy, 20));
    }
}

void stbox::fireSpreadFan(float speed) {
    for (const SpreadShot& s : kSpreadFan) {
        const Muzzle at = muzzle(*this, s.from.dx, s.from.dy);
        addShot(new emshot5free(at.x, at.y, speed, radians(s.degrees), 2, 60));
    }
}

// Flies in for 30 frames and stands; an aimed shot every 100 frames and the
// fan every 30, over a 200-frame cycle.
void stbox::update() {
    if (t < 30) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 100 == 0) {
        const Muzzle at = muzzle(*this, kTop.dx, kTop.dy);
        addShot(emshot4::create(at.x, at.y, 5.0f, 22));
    }
    if (t % 30 == 0) fireFan(false);
    ++t;
    if (t == 200) t = 0;
}

void stbox::draw() { drawImageCentred(kImage, pixel(x), pixel(y)); }

// ---- stbox2: keeps moving and fires only the fan; two items.
stbox2::stbox2(std::int16_t x, std::int16_t y, float vx, float vy) : stbox2(x, y, vx, vy, 26) {}

stbox2::stbox2(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : stbox(x, y, vx, vy, life) {
    extraItem = 0;
}

void stbox2::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 30 == 0) fireFan(false);
    ++t;
    if (t == 200) t = 0;
}

// ---- stbox3: moves 50 of every 120 frames firing the spread fan, then
// stands and fires a twin spiral.
stbox3::stbox3(std::int16_t x, std::int16_t y, float vx, float vy) : stbox(x, y, vx, vy, 23) {}

void stbox3::update() {
    const int phase = t % 120;
    if (phase < 50) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (phase < 50 && t % 3 == 0) fireSpreadFan(static_cast<float>(vy + 4));
    if (phase > 50 && t % 7 == 0) {
        const Muzzle at = muzzle(*this, kTop.dx, kTop.dy);
        addShot(new emshot5(at.x, at.y, 4.3f, spiralAngle(t, 0), 23));
        addShot(new emshot5(at.x, at.y, 4.3f, spiralAngle(t, 180), 23));
    }
    ++t;
    if (t == 255) t = 0;
}

// ---- stbox4: moves 60 of every 120 frames; while it stands, streams
// straight down and, early in its cycle, two reversing shots.
stbox4::stbox4(std::int16_t x, std::int16_t y, float vx, float vy) : stbox(x, y, vx, vy, 40) {}

void stbox4::update() {
    const int phase = t % 120;
    if (phase < 60) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (phase >= 60) {
        if (t % 3 == 0) {
            const Muzzle right = muzzle(*this, kLowerRight.dx, kLowerRight.dy);
            const Muzzle left = muzzle(*this, kLowerLeft.dx, kLowerLeft.dy);
            addShot(new emshot5free(right.x, right.y, 5.0f, kStraightDown, 2, 61));
            addShot(new emshot5free(left.x, left.y, 5.0f, kStraightDown, 2, 61));
        }
        if (t % 15 == 0 && t < 90) {
            const Muzzle at = muzzle(*this, kTop.dx, kTop.dy);
            addShot(new emshot11(at.x, at.y, 5.0f, 0.436332f, 19));
            addShot(new emshot11(at.x, at.y, 5.0f, 2.70526f, 19));
        }
    }
    ++t;
    if (t == 255) t = 0;
}

// ---- stbox5: as stbox3 with its own speeds and a slower spiral of big shots.
stbox5::stbox5(std::int16_t x, std::int16_t y, float vx, float vy) : stbox5(x, y, vx, vy, 32) {}

stbox5::stbox5(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : stbox(x, y, vx, vy, life) {}

void stbox5::update() {
    const int phase = t % 120;
    if (phase < 50) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (phase < 50 && t % 3 == 0)
        fireSpreadFan(static_cast<float>(vy >= 0 ? vy + 4 : vy - 2));
    if (phase > 50 && t % 9 == 0) {
        const Muzzle at = muzzle(*this, kTop.dx, kTop.dy);
        addShot(new emshot5free(at.x, at.y, 4.3f, spiralAngle(t, 0), 11, 70));
        addShot(new emshot5free(at.x, at.y, 4.3f, spiralAngle(t, 180), 11, 70));
    }
    ++t;
    if (t == 255) t = 0;
}

// ---- stbox6: takes the ship's position at t = 100 and fires six pairs of
// shots around it every frame from 121 to 169; two more items.
stbox6::stbox6(std::int16_t x, std::int16_t y, float vx, float vy) : stbox(x, y, vx, vy, 250) {}

stbox6::~stbox6() {
    if (wasKilled(*this)) scatterCentred(*this, 2);
}

void stbox6::update() {
    if (t < 80) move();
    collidePlayer();
    takePlayerShots();
    if (x < -100.0f || x > 1124.0f || y < -200.0f || y > 868.0f) {
        alive = 0;
        return;
    }
    const int phase = t % 200;
    if (phase == 100) {
        if (const auto ship = shipPosition()) {
            targetX = ship->x;
            targetY = ship->y;
        }
    }
    if (phase > 120 && phase < 170) {
        const Muzzle at = muzzle(*this, 0.0f, -11.0f);
        for (int o = 0; o <= 360; o += 72) {
            const int q = (o + t % 50) / 3;
            addShot(emshot10::create(at.x, at.y, 4.5f, targetX, targetY, radians(q), 23));
            addShot(emshot10::create(at.x, at.y, 4.5f, targetX, targetY, radians(-q), 23));
        }
    }
    ++t;
    if (t == 255) t = 0;
}

// ---- stbox7: flies in for 80 frames and stays; jittering fans, a star of
// eighteen shots and four spirals.
stbox7::stbox7(std::int16_t x, std::int16_t y, float vx, float vy) : stbox(x, y, vx, vy, 150) {}

void stbox7::update() {
    if (t < 80) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 30 == 0) fireFan(true);
    if (t % 120 < 60 && t % 4 == 0) {
        const float speed = static_cast<float>(vy + 4);
        for (const StarMuzzle& m : kStar) {
            const Muzzle at = muzzle(*this, m.from.dx, m.from.dy);
            for (int degrees : m.degrees)
                addShot(new emshot5free(at.x, at.y, speed, radians(degrees), 2, 61));
        }
    }
    if (t % 8 == 0) {
        const Muzzle at = muzzle(*this, kTop.dx, kTop.dy);
        addShot(new emshot6to1(at.x, at.y, 4.3f, spiralAngle(t, 0), 2, 72));
        addShot(new emshot6to1(at.x, at.y, 4.3f, spiralAngle(t, 180), 2, 72));
        addShot(new emshot6to1(at.x, at.y, 4.3f, spiralAngle(-t, 0), 2, 73));
        addShot(new emshot6to1(at.x, at.y, 4.3f, spiralAngle(-t, 180), 2, 73));
    }
    ++t;
}
