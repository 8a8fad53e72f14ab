// Contact between the player's side and the enemy side. Distances are
// measured in single precision and compared strictly: an object exactly at
// the reach neither grazes nor hits.
#include "assets/assets.h"
#include "frame/developer_options.h"
#include "world/objects.h"
#include "world/pools.h"

namespace {
// Grazing reaches 35 pixels beyond the two hit radii.
constexpr float kGrazeMargin = 35.0f;
// At most this many graze sounds per frame.
constexpr int kGrazeSoundsPerFrame = 3;
}  // namespace

bool EnemyBase::grazeShip(const ContactRules& rules, float& distanceSquared) {
    ShipBase* ship = playerSlot;
    if (playerHit == 1 || alive == 0 || radius < 0.0f || ship == nullptr || ship->radius < 0.0f)
        return false;

    const float dx = ship->x - x;
    const float dy = ship->y - y;
    distanceSquared = dx * dx + dy * dy;
    const float reach = ship->radius + radius + kGrazeMargin;
    if (!(distanceSquared < reach * reach) || bulletClear) return false;

    if (!rules.grazeSoundCapped) {
        playSound(7);
    } else if (grazeSoundCount < kGrazeSoundsPerFrame) {
        playSound(7);
        ++grazeSoundCount;
    }

    // The spark sits on small objects, halfway for middling ones and three
    // quarters of the way to the ship for large ones.
    if (radius < 16.0f)
        ship->leaveGrazeSpark(x, y);
    else if (radius < 40.0f)
        ship->leaveGrazeSpark((ship->x + x) * 0.5f, (ship->y + y) * 0.5f);
    else
        ship->leaveGrazeSpark((ship->x * 3 + x) * 0.25f, (ship->y * 3 + y) * 0.25f);

    gameState.grazeCount += 1;
    gameState.score += rules.grazeScore;
    return true;
}

int EnemyBase::collidePlayer(const ContactRules& rules) {
    float distanceSquared = 0.0f;
    if (!grazeShip(rules, distanceSquared)) return 0;

    ShipBase* ship = playerSlot;
    const float reach = ship->radius + radius;
    if (!(distanceSquared < reach * reach)) return 0;

    // A hit: the ship loses this object's damage in lives; the flash is left
    // out when that was the last life (the stage then ends the game).
    playSound(4);
    ship->life -= livesLostTo(damage);
    if (ship->life >= 0) ship->leaveHitFlash();
    playerHit = 1;  // the hit state of 182 frames begins
    if (rules.hitEndsObject) alive = 0;
    return 1;
}

int EnemyBase::grazePlayer(const ContactRules& rules) {
    float distanceSquared = 0.0f;
    grazeShip(rules, distanceSquared);
    return 0;
}

int EnemyBase::takePlayerShots(const ShotRules& rules) {
    if (alive == 0 || radius < 0.0f) return 0;

    // The ship's radius stands in for the shot's.
    const float shipRadius = playerSlot != nullptr ? playerSlot->radius : kShipRadius;
    const float reach = shipRadius + radius;
    for (int i = 0; i < kPlayerShotSlots; ++i) {
        if (alive == 0) return 0;
        PlayerBase* shot = playerShots[i];
        if (shot == nullptr || shot->alive == 0) continue;
        const float dx = shot->x - x;
        const float dy = shot->y - y;
        if (dx * dx + dy * dy < reach * reach) {
            shot->alive = 0;  // its life stays: it leaves a hit ring
            life -= shot->damage;
            if (life <= 0) {
                playSound(2);
                alive = 0;
                gameState.score += rules.killScore;
            }
        }
    }

    // A running bomb destroys whatever tests the shots (no sound, no score),
    // unless the rules let the object outlast it.
    if (bulletClear == 1 && rules.bombDestroys) {
        life = 0;
        alive = 0;
    }
    return 0;
}
