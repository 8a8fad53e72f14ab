// Tukuyomi's wing options.
#include "bosses/tukuyomi_wings.h"

#include <cmath>

#include "assets/assets.h"
#include "bosses/boss_base.h"
#include "player/effects.h"
#include "shots/patterns.h"
#include "shots/shot_support.h"
#include "world/pools.h"

using namespace pattern;

namespace {

constexpr int kWingPicture = 103;
constexpr float kWingRadius = 16.0f;
constexpr float kQuarter = static_cast<float>(kQuarterTurn);

// tukuyomiopt1: every 30 frames, while above y 668, three shots to each side
// at three speeds; it leaves 200 pixels past the field on any side.
constexpr std::int32_t kWingLife = 10;
constexpr int kShedEvery = 30;
constexpr float kShedAbove = 668.0f;
constexpr float kShedSpeeds[] = {4.1f, 4.4f, 4.7f};
constexpr float kWingLeft = -200.0f, kWingRight = 968.0f, kWingTop = -200.0f, kWingBottom = 818.0f;

// tukuyomiopt2: 120 frames of flight, then a triad every 8 frames; it never
// lives past frame 500.
constexpr std::int32_t kTurretLife = 150;
constexpr int kFlightFrames = 120;
constexpr int kTriadEvery = 8;
constexpr float kTriadSpeed = 5.3f;
constexpr double kTriadTurn = 2.13;  // degrees a frame
constexpr int kTurretLastFrame = 500;
constexpr int kTurretCue = 3;

constexpr int kShotRadius = 9;

// Destroyed: shot down or expired, not one that left the field with life
// to spare or was refused by the pool.
bool destroyed(const EnemyBase& e) { return !e.discarded && e.life <= 0; }

}  // namespace

// ---- tukuyomiopt1

tukuyomiopt1::tukuyomiopt1(std::int16_t x, std::int16_t y, float speed, float direction)
    : direction(direction), vx(speed * std::cos(direction)), vy(speed * std::sin(direction)) {
    setPosition(x, y);
    radius = kWingRadius;
    life = kWingLife;
    kind = 1;
}

// A destroyed wing bursts with the destruction sound.
tukuyomiopt1::~tukuyomiopt1() {
    if (destroyed(*this)) addEffect(new Death(x, y, 1));
}

void tukuyomiopt1::update() {
    x += vx;
    y += vy;
    collidePlayer();
    takePlayerShots();
    if (count % kShedEvery == kShedEvery - 1 && y < kShedAbove) {
        const SpawnPoint at = spawnAt(*this);
        for (const float side : {direction + kQuarter, direction - kQuarter})
            for (const float speed : kShedSpeeds)
                addShot(new emshot5free(at.x, at.y, speed, side, kShotRadius, Bullet::MediumAqua));
    }
    if (!(x >= kWingLeft && x <= kWingRight && y >= kWingTop && y <= kWingBottom)) {
        alive = 0;
        return;
    }
    ++count;
}

void tukuyomiopt1::draw() {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy)) drawImageRotated(kWingPicture, ix, iy, direction - kQuarter);
}

// ---- tukuyomiopt2

tukuyomiopt2::tukuyomiopt2(std::int16_t x, std::int16_t y, float speed, float direction,
                           std::uint8_t turnFlag)
    : turnFlag(turnFlag),
      facing(direction),
      vx(speed * std::cos(direction)),
      vy(speed * std::sin(direction)) {
    setPosition(x, y);
    radius = kWingRadius;
    life = kTurretLife;
    kind = 1;
}

// A turret bursts silently, whether shot down, expired at frame 500 or ended by
// the next phase: the shot that downs it has sounded already.
tukuyomiopt2::~tukuyomiopt2() {
    if (destroyed(*this)) addEffect(new Death(x, y));
}

void tukuyomiopt2::update() {
    if (count < kFlightFrames) {
        x += vx;
        y += vy;
    }
    if (count == kFlightFrames) facing = kQuarter;

    if (collidePlayer() != 0) alive = 1;  // ramming the ship does not end it
    takePlayerShots();
    if (bulletClear != 0) {  // nor does a bomb
        life = kTurretLife;
        alive = 1;
    }

    if (count > kFlightFrames && count % kTriadEvery == 0) {
        const double turn = (turnFlag == 1 ? kTriadTurn : -kTriadTurn) * count;
        const Bullet image = turnFlag == 1 ? Bullet::MediumRed : Bullet::MediumBlue;
        fan(spawnAt(*this), {turn, turn + 120.0, turn + 240.0},
            turned(kTriadSpeed, kShotRadius, image));
    }

    if (count != kTurretLastFrame && bossPhaseCue == kTurretCue) {
        ++count;
    } else {
        life = 0;
        alive = 0;
    }
}

void tukuyomiopt2::draw() {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy)) drawImageRotated(kWingPicture, ix, iy, facing - kQuarter);
}
