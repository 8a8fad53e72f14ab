#include "player/player_shots.h"

#include <cmath>

#include "assets/assets.h"
#include "player/effects.h"
#include "world/pools.h"
#include "world/spawn.h"

namespace {
constexpr float kShotSpeed = 12.0f;
}  // namespace

PlayerBullet00::PlayerBullet00(float startX, float startY) {
    x = startX;
    y = startY;
    radius = 12.0f;
    damage = 1;
    life = 1;
    playSound(1);
    findTarget();
}

PlayerBullet00::~PlayerBullet00() {
    if (life != 0 && !discarded) addEffect(new blhit(x, y));
}

void PlayerBullet00::findTarget() {
    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        EnemyBase* obj = enemyPool[i];
        if (obj != nullptr && obj->alive == 1 && obj->kind == 1) {
            targetSlot = i;
            noTarget = 0;
            return;
        }
    }
    noTarget = 1;
}

void PlayerBullet00::update() {
    // Steer towards the oldest living body, every homing shot the same one.
    findTarget();
    if (noTarget == 0) {
        const EnemyBase* target = enemyPool[targetSlot];
        float dx = target->x - x;
        float dy = target->y - y;
        float distance = std::sqrt(dx * dx + dy * dy);
        // On the target's centre there is no direction to fly in (and a
        // target at a broken position gives none either): the shot ends here,
        // like one that left the field.
        if (!(distance > 0.0f) || !std::isfinite(distance)) {
            life = 0;
            alive = 0;
            return;
        }
        vx = dx / distance * kShotSpeed;
        vy = dy / distance * kShotSpeed;
        angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) +
                                   kQuarterTurn);
    } else {
        targetSlot = kEnemyPoolSlots - 1;
    }

    x += vx;
    y += vy;

    // Leaving the field: no ring.
    if (y < -10.0f || y > 778.0f || x < -10.0f || x > 800.0f) {
        life = 0;
        alive = 0;
    }
}

void PlayerBullet00::draw() {
    drawImageRotated(8, static_cast<int>(x), static_cast<int>(y), angle);
}

PlayerBullet01::PlayerBullet01(float startX, float startY) : PlayerBullet00(startX, startY) {
    damage = 3;
    playSound(1);
}

void PlayerBullet01::update() {
    y -= kShotSpeed;
    // Its life stays, so it leaves a ring above the visible field.
    if (y < -50.0f) alive = 0;
}

void PlayerBullet01::draw() {
    drawImageCentred(7, static_cast<int>(x), static_cast<int>(y));
}
