// The shot boxes.
#include "enemies/stbox.h"

#include "shots/patterns.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 4;
constexpr float kRadius = 30.0f;

// The counters start over after 200 frames (stbox, stbox2), after 255
// (stbox3 to stbox6), or run on (stbox7).
constexpr StepRules kCycle200{.counterWrap = 200};
constexpr StepRules kCycle255{.counterWrap = 255};
// These empty rules never restart t, so stbox7's t < 80 test stops its stepping for good.
constexpr StepRules kRunningOn{};
// stbox6 may rise 200 pixels above the screen.
constexpr StepRules kHighCycle255{.bounds = {field::kLeft, field::kScreenRight, -200.0f,
                                             field::kScreenBottom},
                                  .counterWrap = 255};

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
// The lower muzzles fire at 2 across and 4 down. The bottom muzzle fires at 6 straight down.
constexpr FanShot kFan[3] = {{kLowerRight, 2.0f, 4.0f}, {kBottom, 0.0f, 6.0f},
                             {kLowerLeft, -2.0f, 4.0f}};

// One muzzle of the angled patterns and its angles in degrees.
struct SpreadShot {
    Offset from;
    int degrees;
};
// Each side muzzle fires toward its own side, and the bottom muzzle's 90 is straight down.
constexpr SpreadShot kSpreadFan[3] = {{kLowerRight, 30}, {kBottom, 90}, {kLowerLeft, 150}};

// Each muzzle gets three angles 10 degrees apart around its own direction, plus the same three
// half a turn round: six per muzzle, eighteen in all.
struct StarMuzzle {
    Offset from;
    int degrees[6];
};
// stbox7's eighteen-shot star.
constexpr StarMuzzle kStar[3] = {{kLowerRight, {20, 30, 40, 200, 210, 220}},
                                 {kBottom, {80, 90, 100, 260, 270, 280}},
                                 {kLowerLeft, {140, 150, 160, 320, 330, 340}}};

// The twin spiral turns by 2.1 degrees a frame: two shots half a turn apart.
template <class Make>
void twinSpiral(SpawnPoint at, int t, Make make) {
    // At t = 10 the angles are 21 and 201 degrees. stbox7 also passes -t, which gives a pair
    // turning the other way.
    fan(at, {t * 2.1, t * 2.1 + 180}, make);
}

}  // namespace

stbox::stbox(std::int16_t x, std::int16_t y, float vx, float vy)
    : stbox(x, y, vx, vy, 140, kCycle200) {}

stbox::stbox(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life,
             const StepRules& rules)
    : Enemy(x, y, kImage, kRadius, life, rules), vx(velocityByte(vx)), vy(velocityByte(vy)) {}

// A kill leaves three centred items unless extraItem was cleared, as stbox2 does. stbox6's
// destructor runs first and adds two more, five in all.
stbox::~stbox() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    scatterCentred(*this, extraItem == 1 ? 3 : 2);
}

void stbox::fireFan(bool jitter) {
    for (const FanShot& s : kFan) {
        const SpawnPoint at = spawnAt(*this, s.from);
        if (jitter)
            addShot(new emshot3(at.x, at.y, s.vx, s.vy, Bullet::SmallBlue));
        else
            addShot(new emshot(at.x, at.y, s.vx, s.vy, Bullet::SmallBlue));
    }
}

void stbox::fireSpreadFan(float speed) {
    // One shot maker serves all three muzzles and is built once per volley.
    const auto thorn = turned(speed, 2, Bullet::ThornBlue);
    for (const SpreadShot& s : kSpreadFan)
        addShot(thorn(spawnAt(*this, s.from), degrees(s.degrees)));
}

// Flies in for 30 frames and stands; an aimed shot every 100 frames and the
// fan every 30, over a 200-frame cycle.
void stbox::move() {
    if (t < 30) step();
}

void stbox::fire() {
    // Over one 200-frame cycle this gives aimed shots at t = 0 and 100, and seven fans at t = 0,
    // 30, ..., 180.
    if (t % 100 == 0) {
        const SpawnPoint at = spawnAt(*this, kTop);
        addShot(emshot4::create(at.x, at.y, 5.0f, Bullet::SmallGreen));
    }
    if (t % 30 == 0) fireFan(false);
}

// ---- stbox2
stbox2::stbox2(std::int16_t x, std::int16_t y, float vx, float vy) : stbox2(x, y, vx, vy, 26) {}

stbox2::stbox2(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : stbox(x, y, vx, vy, life, kCycle200) {
    extraItem = 0;
}

// Steps every frame. The counter still restarts at 200, but move never reads it.
void stbox2::move() { step(); }

void stbox2::fire() {
    if (t % 30 == 0) fireFan(false);
}

// ---- stbox3
stbox3::stbox3(std::int16_t x, std::int16_t y, float vx, float vy)
    : stbox(x, y, vx, vy, 23, kCycle255) {}

void stbox3::move() {
    if (t % 120 < 50) step();
}

void stbox3::fire() {
    // 120 does not divide the 255-frame run, so after 0-119 and 120-239, the last frames before t
    // starts over give a shortened moving stretch.
    const int phase = t % 120;
    // With vy = 2 the thorns fly at 6. At phase 50 neither pattern fires.
    if (phase < 50 && t % 3 == 0) fireSpreadFan(static_cast<float>(vy + 4));
    if (phase > 50 && t % 7 == 0)
        twinSpiral(spawnAt(*this, kTop), t, straight(4.3f, Bullet::SmallAqua));
}

// ---- stbox4
stbox4::stbox4(std::int16_t x, std::int16_t y, float vx, float vy)
    : stbox(x, y, vx, vy, 40, kCycle255) {}

void stbox4::move() {
    if (t % 120 < 60) step();
}

void stbox4::fire() {
    // Silent while moving, which is phase 0 to 59.
    if (t % 120 < 60) return;
    if (t % 3 == 0) {
        const auto stream = turned(5.0f, 2, Bullet::ThornRed);
        addShot(stream(spawnAt(*this, kLowerRight), kStraightDown));
        addShot(stream(spawnAt(*this, kLowerLeft), kStraightDown));
    }
    // On a standing frame, t < 90 leaves only t = 60 and 75: two pairs per run of the counter.
    if (t % 15 == 0 && t < 90) {
        // 25 and 155 degrees, as radians written out.
        const SpawnPoint at = spawnAt(*this, kTop);
        addShot(new emshot11(at.x, at.y, 5.0f, 0.436332f, Bullet::SmallPurple));
        addShot(new emshot11(at.x, at.y, 5.0f, 2.70526f, Bullet::SmallPurple));
    }
}

// ---- stbox5
stbox5::stbox5(std::int16_t x, std::int16_t y, float vx, float vy) : stbox5(x, y, vx, vy, 32) {}

stbox5::stbox5(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life)
    : stbox(x, y, vx, vy, life, kCycle255) {}

void stbox5::move() {
    if (t % 120 < 50) step();
}

void stbox5::fire() {
    const int phase = t % 120;
    // vy = 2 gives speed 6, and vy = -3 gives -5.
    if (phase < 50 && t % 3 == 0)
        fireSpreadFan(static_cast<float>(vy >= 0 ? vy + 4 : vy - 2));
    // The spiral fires every ninth frame instead of every seventh, and with big shots.
    if (phase > 50 && t % 9 == 0)
        twinSpiral(spawnAt(*this, kTop), t, turned(4.3f, 11, Bullet::BigSky));
}

// ---- stbox6
stbox6::stbox6(std::int16_t x, std::int16_t y, float vx, float vy)
    : stbox(x, y, vx, vy, 250, kHighCycle255) {}

stbox6::~stbox6() {
    if (wasKilled(*this)) scatterCentred(*this, 2);
}

void stbox6::move() {
    if (t < 80) step();
}

void stbox6::fire() {
    // With the counter starting over at 255, phase 100 and the window 121-169 come once per run.
    // The frames 200 onward give phases 0-54, which fire nothing.
    const int phase = t % 200;
    if (phase == 100) {
        // Without a ship position the previous target is kept.
        if (const auto ship = shipPosition()) {
            targetX = ship->x;
            targetY = ship->y;
        }
    }
    if (phase > 120 && phase < 170) {
        const SpawnPoint at = spawnAt(*this, {0.0f, -11.0f});
        // o takes 0, 72, ..., 360: six values, so six pairs per frame.
        for (int o = 0; o <= 360; o += 72) {
            // Integer division: at t = 130, t % 50 = 30 gives q = 10, 34, 58, 82, 106 and 130.
            // Each q is fired on both sides of the line to the target.
            const int q = (o + t % 50) / 3;
            fan(at, {q, -q}, atPointWithOffset(4.5f, targetX, targetY, Bullet::SmallAqua));
        }
    }
}

// ---- stbox7
stbox7::stbox7(std::int16_t x, std::int16_t y, float vx, float vy)
    : stbox(x, y, vx, vy, 150, kRunningOn) {}

void stbox7::move() {
    // The counter runs on, so the box stops at t = 80 for good.
    if (t < 80) step();
}

void stbox7::fire() {
    if (t % 30 == 0) fireFan(true);
    // A star comes on every fourth frame of the first 60 of each 120: fifteen stars of eighteen
    // shots, at speed vy + 4.
    if (t % 120 < 60 && t % 4 == 0)
        for (const StarMuzzle& m : kStar)
            fan(spawnAt(*this, m.from), m.degrees,
                turned(static_cast<float>(vy + 4), 2, Bullet::ThornRed));
    if (t % 8 == 0) {
        const SpawnPoint at = spawnAt(*this, kTop);
        // Both spirals start from the top muzzle. Passing -t turns the red pair the opposite way
        // to the blue.
        twinSpiral(at, t, jittering(4.3f, 2, Bullet::BigBlue));
        twinSpiral(at, -t, jittering(4.3f, 2, Bullet::BigRed));
    }
}
