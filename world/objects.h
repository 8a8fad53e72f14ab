// The roots of everything that moves on the playing field: a position, the
// per-frame protocol (update, then draw) and the fields through which the
// pools and the collision rules deal with any object.
#pragma once

#include <cstdint>

// A position on the screen in pixels; x to the right, y downwards.
class Vector2D {
public:
    float x = 0.0f;
    float y = 0.0f;

    // Copies x and y into the two outputs.
    void getPosition(float& outX, float& outY) const {
        outX = x;
        outY = y;
    }
    void getPosition(float* outX, float* outY) const {
        *outX = x;
        *outY = y;
    }
    // Places the object at whole pixels (spawners pass 16-bit positions).
    void setPosition(std::int16_t newX, std::int16_t newY) {
        x = static_cast<float>(newX);
        y = static_cast<float>(newY);
    }
};

// Anything that lives in a pool. The destructor is the first virtual slot,
// then update, then draw; every class below keeps that order.
class MoverBase : public Vector2D {
public:
    // 1 from construction; 0 ends the object (it is neither updated nor drawn
    // any more and the pool deletes it in the frame's sweep).
    std::uint8_t alive = 1;
    // Set by a pool that refused the object, just before deleting it: a
    // destructor with side effects (rings, items, successors) must skip them
    // for an object that never took part in the game.
    bool discarded = false;

    virtual ~MoverBase();
    virtual void update() = 0;
    virtual void draw() = 0;
};

class HitBase : public MoverBase {
public:
    float radius = -1.0f;      // negative: takes part in no collision test
    std::int32_t damage = 1;   // taken off the other party's life on contact
    std::int32_t life = 1;     // hit points; lives for the ship; a marker for shots

    ~HitBase() override = default;
};

// The ship and the player shots.
class PlayerBase : public HitBase {
public:
    ~PlayerBase() override = default;
};

// The ship's hit radius, 1.4 pixels around its centre.
constexpr float kShipRadius = 1.4f;

// The ship as the object world sees it: its position, radius and lives, and
// the two marks that contact leaves, which the ship's side draws.
class ShipBase : public PlayerBase {
public:
    ~ShipBase() override = default;
    // A graze spark at (x, y).
    virtual void leaveGrazeSpark(float x, float y) = 0;
    // The flash of a hit that left the ship a life.
    virtual void leaveHitFlash() = 0;
};

// How an object meets the ship. The ordinary rules are the defaults; a few
// minions graze for more points, with a sound every time, and survive
// ramming the ship.
struct ContactRules {
    int grazeScore = 2;
    bool grazeSoundCapped = true;  // at most three graze sounds a frame
    bool hitEndsObject = true;     // a hit clears the object's alive
};

// How the player's shots and the bomb deal with an object. The ordinary
// rules are the defaults; a minion may score more for a kill and outlast the
// bomb.
struct ShotRules {
    int killScore = 100;
    bool bombDestroys = true;  // a running bomb clears it (no sound, no score)
};

inline constexpr ContactRules kOrdinaryContact{};
inline constexpr ShotRules kOrdinaryShots{};

// What an enemy-pool object's kind byte says it is. The pipeline draws the
// bodies under the projectiles and items.
enum class EnemyKind : std::uint8_t { ProjectileOrItem = 0, Body = 1 };

// Everything in the enemy pool: enemies, bosses, enemy shots, items.
class EnemyBase : public HitBase {
public:
    // 1 = body (enemy or boss), 0 = projectile or item. Every concrete class
    // sets it in its constructor.
    std::uint8_t kind = 0;

    ~EnemyBase() override = default;

    // Graze test, then hit test, against the ship. 1 when the ship was hit
    // (this object is then finished unless the rules keep it), else 0.
    int collidePlayer(const ContactRules& rules = kOrdinaryContact);
    // The graze test alone; never hurts the ship; always 0.
    int grazePlayer(const ContactRules& rules = kOrdinaryContact);
    // Tests every player shot against this object and applies the bomb; 0.
    int takePlayerShots(const ShotRules& rules = kOrdinaryShots);

private:
    // The graze part shared by collidePlayer and grazePlayer: true when the
    // ship was grazed (sound, spark, count and score done); distanceSquared
    // then holds the squared distance to the ship.
    bool grazeShip(const ContactRules& rules, float& distanceSquared);
};

// Everything in the effect pool.
class EffectBase : public HitBase {
public:
    std::uint8_t layer = 0;  // draw layer 0..3; every concrete effect sets it

    ~EffectBase() override = default;
};

// Collectable items (they live in the enemy pool as projectiles).
class ItemBase : public EnemyBase {
public:
    ~ItemBase() override = default;
};
