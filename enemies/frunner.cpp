// The front-line gunship.
#include "enemies/frunner.h"

#include <cmath>

#include "assets/assets.h"
#include "world/pools.h"

using namespace enemykit;

FRunner::FRunner(std::int16_t x, std::int16_t y, float speed)
    : Machine(x, y, 93, 5, 0.0f, kStraightDown, MachineItems::TwoCentred), speed(speed) {}

void FRunner::move() {
    if (const auto d = towardsShip(x, y)) {
        vx = d->dx * speed;
        vy = d->dy * speed;
        heading = std::atan2(vy, vx);
    }
    fly();
}

void FRunner::fire() {
    // Even when it has just rammed the ship: the ram starts the hit state,
    // so it breaks up as a kill in the same frame.
    if (playerHit == 1) {
        life = 0;
        alive = 0;
        playSound(2);
    }
}
