/*
 * Runs the two options MDIOPS sends out. Each moves by a fixed velocity while its age is below
 * kTravelFrames, then holds still and fires by age. Age advances through nextCount only while
 * bossPhaseCue names the option's phase; under any other cue, life and alive go to 0, and the
 * destructor leaves a Death effect. Both call collidePlayer and takePlayerShots, then undo some of
 * what these took.
 */
#include "bosses/mdiops_options.h"

#include <cmath>

#include "assets/assets.h"
#include "bosses/boss_base.h"
#include "player/effects.h"
#include "shots/shots.h"
#include "world/pools.h"
#include "world/random.h"
#include "world/spawn.h"

namespace {

// The cues of the phases that keep the options alive.
constexpr std::int32_t kTurretPhase = 5;
constexpr std::int32_t kCyclonePhase = 6;
constexpr std::int32_t kShutdownPhase = 7;

// A large count steps back by 31680 frames (mdiops_options.h): 264 turret
// volleys, 704 swings of the streams, 3168 orbiting shots.
constexpr int kCountCeiling = 32000;
constexpr int kCountStepBack = 31680;

// tornadeopt
constexpr std::int32_t kTurretLife = 200;
constexpr int kVolleyEvery = 120;                   // the volley comes when count % 120 is 119
constexpr float kTurretTurn = 0.4014257279586958f;  // 23 degrees a frame

// termiopt
constexpr std::int32_t kTerminalLife = 30;
constexpr float kStreamSpeed = 13.0f;
constexpr float kStreamMuzzle = 50.0f;  // to the side of the terminal
constexpr int kOrbitEvery = 10;

// An orbiting shot of a terminal: the centre on the field's edge it circles,
// where it starts and which way it turns.
struct EdgeOrbit {
    std::int16_t centreX, centreY;
    float startAngle, angleStep;
};
constexpr EdgeOrbit kRightEdgeOrbit{790, 354, -1.3089969158172607f, -0.010821041651070118f};
constexpr EdgeOrbit kLeftEdgeOrbit{0, 354, 4.450589656829834f, 0.010821041651070118f};

void leaveDeath(const EnemyBase& e) {
    if (!e.discarded) addEffect(new Death(e.x, e.y));
}

}  // namespace

// The sum is taken in int, so it never wraps. For example 32000 gives 32001, which steps back to
// 321. Both leave remainder 81 against 120, and 321 stays past kTravelFrames, so the option
// neither travels nor flashes again.
std::int16_t mdiopsopt::nextCount(std::int16_t count) {
    int next = count + 1;
    if (next > kCountCeiling) next -= kCountStepBack;
    return static_cast<std::int16_t>(next);
}

// ---- tornadeopt ----

tornadeopt::tornadeopt(std::int16_t x, std::int16_t y, float speed, float direction)
    : vx(speed * std::cos(direction)), vy(speed * std::sin(direction)) {
    setPosition(x, y);
    radius = 25.0f;
    life = kTurretLife;
    kind = 1;
}

tornadeopt::~tornadeopt() { leaveDeath(*this); }

void tornadeopt::update() {
    if (age < mdiopsopt::kTravelFrames) {
        x += vx;
        y += vy;
    }
    collidePlayer();
    takePlayerShots();
    // The bomb cannot remove it; the player's shots can.
    if (bulletClear) {
        life = kTurretLife;
        alive = 1;
    }
    // The first volley comes at age 119, the last travelling frame. After that one comes every 120
    // frames: three shots at speeds 6, 7 and 8, each in its own random direction.
    if (age % kVolleyEvery == kVolleyEvery - 1) {
        const SpawnPoint at = spawnAt(*this);
        addShot(new emshot7(at.x, at.y, 6.0f, degrees(RandomUpTo(360)), Bullet::SmallPink));
        addShot(new emshot7(at.x, at.y, 7.0f, degrees(RandomUpTo(360)), Bullet::SmallAqua));
        addShot(new emshot7(at.x, at.y, 8.0f, degrees(RandomUpTo(360)), Bullet::SmallOrange));
    }
    if (bossPhaseCue == kTurretPhase) {
        spin += kTurretTurn;
        age = mdiopsopt::nextCount(age);
    } else {
        // Outside phase 5 it neither turns nor counts; clearing life and alive ends it.
        life = 0;
        alive = 0;
    }
}

void tornadeopt::draw() {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy)) drawImageRotated(kTurretSlot, ix, iy, spin);
}

// ---- termiopt ----

termiopt::termiopt(std::int16_t x, std::int16_t y, float speed, float direction, float facing,
                   std::uint8_t stream, std::uint8_t side, std::int32_t spread)
    : stream(stream),
      side(side),
      facing(facing),
      vx(speed * std::cos(direction)),
      vy(speed * std::sin(direction)),
      spread(spread) {
    setPosition(x, y);
    radius = 50.0f;
    life = kTerminalLife;
    kind = 1;
}

termiopt::~termiopt() { leaveDeath(*this); }

void termiopt::update() {
    constexpr std::int16_t kTravel = mdiopsopt::kTravelFrames;
    if (age < kTravel) {
        x += vx;
        y += vy;
    }
    // age equals kTravelFrames in the first update after the last move, so the flash marks where
    // it stopped.
    if (age == kTravel) addEffect(new Death(x, y));  // it flashes as it starts work

    // It rams and takes shots like any enemy but cannot be destroyed.
    collidePlayer();
    takePlayerShots();
    life = kTerminalLife;
    alive = 1;

    if (age > kTravel) {
        if (stream) {
            const SpawnPoint muzzle =
                spawnAt(*this, {side == 1 ? -kStreamMuzzle : kStreamMuzzle, 0.0f});
            const Bullet image =
                bossPhaseCue == kCyclonePhase ? Bullet::SmallOrange : Bullet::SmallOrangeReversed;
            // The swing turns 8 degrees a frame, one full cycle every 45 frames.
            const double swing = 8.0 * age * kDegree;
            // sin(-swing) is -sin(swing), so the two offsets are exact opposites. With spread 35
            // at age 130, sin(1040°) ≈ -0.64, which gives about ±30.5 degrees.
            const float offsets[] = {degrees(7.0 * std::sin(swing) + spread),
                                     degrees(7.0 * std::sin(-swing) - spread)};
            for (const float offset : offsets)
                addShot(emshot8::create(muzzle.x, muzzle.y, kStreamSpeed, offset, image));
        } else if (age % kOrbitEvery == 0) {
            const EdgeOrbit& o = side == 1 ? kRightEdgeOrbit : kLeftEdgeOrbit;
            // Each orbiting shot gets its own random radius, at least 30, and a random picture
            // counted on from BigPurple.
            const float orbitRadius = static_cast<float>(crtRandom(790) + 30);
            const Bullet image = bulletAfter(Bullet::BigPurple, crtRandom(6));
            addShot(new emshot13(o.centreX, o.centreY, 0.0f, 0.0f, orbitRadius, o.startAngle,
                                 o.angleStep, 11.0f, 350, image));
        }
    }

    if (bossPhaseCue == kCyclonePhase || bossPhaseCue == kShutdownPhase) {
        age = mdiopsopt::nextCount(age);
    } else {
        life = 0;
        alive = 0;
    }
}

void termiopt::draw() {
    int ix = 0, iy = 0;
    if (!toScreenPoint(x, y, ix, iy)) return;
    // While the terminal travels, only the ball is drawn. Once it has arrived, the ball is drawn
    // blended beneath the terminal picture, which is turned by facing.
    if (age < mdiopsopt::kTravelFrames) {
        drawImageCentred(kTerminalBallSlot, ix, iy);
        return;
    }
    drawImageCentredBlend(kTerminalBallSlot, ix, iy, 1, 80);
    drawImageRotated(kTerminalSlot, ix, iy, facing);
}
