#include "player/duzu.h"

#include "assets/assets.h"
#include "player/effects.h"
#include "player/player_shots.h"
#include "platform/platform.h"
#include "world/pools.h"

constinit float moveSpeed = 0.0f;
constinit std::int8_t shotCadence = 0;
constinit std::uint8_t bombTimer = 0;

namespace {

// The playing field the ship is kept in.
constexpr float kLeftBound = 28.0f;
constexpr float kRightBound = 755.0f;
constexpr float kTopBound = 35.0f;
constexpr float kBottomBound = 740.0f;

// A bomb clears bullets for 200 frames.
constexpr int kBombFrames = 200;

}  // namespace

Duzu::Duzu() {
    bombTimer = 0;
    radius = kShipRadius;
}

void Duzu::leaveGrazeSpark(float sparkX, float sparkY) { addEffect(new Graze(sparkX, sparkY)); }

void Duzu::leaveHitFlash() { addEffect(new Death2(x, y)); }

float Duzu::applySpeedKey(float speed) {
    if (KeyDown(KEY_LSHIFT) == 1 || KeyDown(KEY_RSHIFT) == 1 || KeyDown(KEY_C) != 0)
        return speed + 4.0f;
    return speed;
}

void Duzu::update() {
    // Speed: 2 pixels a frame, 6 with a speed key.
    moveSpeed = applySpeedKey(2.0f);

    // Movement; frozen for the first 60 frames after a hit.
    if (playerHit == 0 || hitTimer > 60) {
        if (KeyDown(KEY_LEFT)) x -= moveSpeed;
        if (KeyDown(KEY_RIGHT)) x += moveSpeed;
        if (KeyDown(KEY_UP)) y -= moveSpeed;
        if (KeyDown(KEY_DOWN)) y += moveSpeed;
    }

    // Bomb release.
    if (KeyDown(KEY_X) && bombs > 0 && (playerHit == 0 || hitTimer > 90) && enemyPause == 0 &&
        bulletClear == 0) {
        playSound(5);
        bulletClear = 1;
        bombs -= 1;
    }

    // Bomb timing: bullets stay cleared for 200 frames; bombTimer rests one
    // more frame at 201 before it returns to 0. A dialogue ends a bomb at once.
    if (bulletClear != 0 || bombTimer == kBombFrames + 1) {
        ++bombTimer;
        if (bombTimer > kBombFrames || enemyPause != 0) bulletClear = 0;
        if (bombTimer > kBombFrames + 1 || enemyPause != 0) bombTimer = 0;
    }

    // Field bounds.
    if (x < kLeftBound) x = kLeftBound;
    if (x > kRightBound) x = kRightBound;
    if (y < kTopBound) y = kTopBound;
    if (y > kBottomBound) y = kBottomBound;

    // Fire: with Z held, a straight shot every fifth frame and a homing pair
    // on the frame after it.
    if (KeyDown(KEY_Z) && (hitTimer == 0 || hitTimer > 60) && enemyPause == 0) {
        if (shotCadence == 5) {
            addPlayerShot(new PlayerBullet00(x - 11.0f, y - 20.0f));
            addPlayerShot(new PlayerBullet00(x + 11.0f, y - 20.0f));
            shotCadence = 0;
        }
        if (shotCadence == 4) addPlayerShot(new PlayerBullet01(x, y - 18.0f));
        shotCadence = static_cast<std::int8_t>(shotCadence + 1);
    }
}

void Duzu::draw() {
    // Hidden for 61 frames after a hit, then blinking until the hit state ends.
    if (playerHit == 0 || (hitTimer > 60 && hitTimer % 2 == 0))
        drawImageCentred(1, static_cast<int>(x), static_cast<int>(y));

    // The bomb: eleven sprites scattered over the field each frame.
    if (bulletClear != 0) {
        for (int i = 0; i < 11; ++i) {
            int spriteY = RandomUpTo(768);
            int spriteX = RandomUpTo(790);
            drawImageCentred(32, spriteX, spriteY);
        }
    }
}
