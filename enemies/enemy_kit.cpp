#include "enemies/enemy_kit.h"

#include <cassert>
#include <cmath>

#include "platform/platform.h"
#include "player/duzu.h"
#include "player/effects.h"
#include "player/items.h"
#include "world/pools.h"

namespace enemykit {

std::int16_t spawnCoord(float v) {
    assert(std::isfinite(v));
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32767.0f)) return 32767;
    return static_cast<std::int16_t>(static_cast<int>(v));
}

std::int8_t velocityByte(float v) {
    assert(std::isfinite(v));
    if (!(v > -128.0f)) return -128;
    if (!(v < 127.0f)) return 127;
    return static_cast<std::int8_t>(static_cast<int>(v));
}

Muzzle muzzle(const EnemyBase& e, float dx, float dy) {
    return Muzzle{spawnCoord(e.x + dx), spawnCoord(e.y + dy)};
}

int pixel(float v) { return spawnCoord(v); }

std::optional<Vector2D> shipPosition() {
    if (player == nullptr) return std::nullopt;
    Vector2D p;
    player->getPosition(p.x, p.y);
    return p;
}

std::optional<Direction> towardsShip(float fromX, float fromY) {
    const auto ship = shipPosition();
    if (!ship) return std::nullopt;
    return directionTo(fromX, fromY, ship->x, ship->y);
}

void leaveBurst(const EnemyBase& e) { addEffect(new Death(e.x, e.y)); }

void scatterCentred(const EnemyBase& e, int count) { scatterWithin(e, count, 24); }

void scatterOffset(const EnemyBase& e, int count) {
    for (int i = 0; i < count; ++i) {
        const int r1 = RandomUpTo(24);
        const int r2 = RandomUpTo(24);
        addEnemy(new Data(e.x - 12 - r2, e.y - 12 - r1));
    }
}

void scatterWithin(const EnemyBase& e, int count, int spread) {
    const int half = spread / 2;
    for (int i = 0; i < count; ++i) {
        const int r1 = RandomUpTo(spread);
        const int r2 = RandomUpTo(spread);
        addEnemy(new Data(e.x - half + r2, e.y - half + r1));
    }
}

}  // namespace enemykit
