/*
 * Runs the one step every enemy shares and the helpers that enemy families call for aiming and for
 * what a kill leaves behind. Enemy::update calls the subclass's move, then the ship and shot tests
 * its StepRules select, then the bounds test. Only an enemy still inside reaches fire and the
 * advance of t. The helpers read the global player, add a Death effect through addEffect and add
 * items as Data objects through addEnemy, drawing their offsets from RandomUpTo.
 */
#include "enemies/enemy_kit.h"

#include <cassert>
#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "player/effects.h"
#include "player/items.h"
#include "world/pools.h"

// ---- the step

Enemy::Enemy(std::int16_t x, std::int16_t y, int image, float radius, std::int32_t life,
             const StepRules& rules)
    : image(image), rules(rules) {
    setPosition(x, y);
    this->radius = radius;
    this->life = life;
    kind = 1;
}

void Enemy::update() {
    move();
    const bool checks = t >= rules.checksFrom;
    if (checks) {
        if (rules.contact == Contact::Rams)
            collidePlayer(rules.ship);
        else
            grazePlayer(rules.ship);
    }
    const bool boundsFirst = rules.boundsTest == BoundsTest::BeforeShots;
    if (checks && !boundsFirst) takePlayerShots(rules.shots);
    if (!rules.bounds.contains(x, y)) {
        // Life is not lowered here, so this removal does not count as a kill for wasKilled.
        alive = 0;  // left the field: not a kill
        return;
    }
    if (checks && boundsFirst) takePlayerShots(rules.shots);
    fire();
    ++t;
    // E.g. a wrap of 60 lets fire see t from 0 to 59.
    if (rules.counterWrap != 0 && t == rules.counterWrap) t = 0;
}

void Enemy::draw() { drawImageCentred(image, enemykit::pixel(x), enemykit::pixel(y)); }

namespace enemykit {

std::int8_t velocityByte(float v) {
    assert(std::isfinite(v));
    if (!(v > -128.0f)) return -128;
    if (!(v < 127.0f)) return 127;
    // E.g. 3.9 gives 3 and -2.7 gives -2.
    return static_cast<std::int8_t>(static_cast<int>(v));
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
    // Integer halving: a spread of 24 gives offsets of -12 plus 0 to 24, and an odd 25 still gives
    // -12.
    const float half = static_cast<float>(spread / 2);
    scatterIn(e, count, {-half, spread, -half, spread});
}

void scatterIn(const EnemyBase& e, int count, const ItemSpread& spread) {
    for (int i = 0; i < count; ++i) {
        const int r1 = RandomUpTo(spread.ySpan);
        const int r2 = RandomUpTo(spread.xSpan);
        addEnemy(new Data(e.x + spread.left + r2, e.y + spread.top + r1));
    }
}

}  // namespace enemykit
