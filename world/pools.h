// The three object pools (the ship and its shots, the enemy pool, the effect
// pool), the program-wide flags of the object world and the frame pipeline.
//
// The pools own their objects: whoever creates an object inserts it at once,
// the pool updates and draws it every frame while it is alive and deletes it
// in the first sweep after its alive flag dropped. A pool that is full
// refuses an insertion: it marks the object discarded, deletes it and returns
// null (callers do not look at the result).
#pragma once

#include <cstdint>

#include "world/objects.h"

constexpr int kPlayerShotSlots = 128;
constexpr int kEnemyPoolSlots = 4048;
constexpr int kEffectPoolSlots = 1024;

// ---- player pool ----
extern ShipBase* playerSlot;                       // owns the ship
extern PlayerBase* playerShots[kPlayerShotSlots];  // owns the shots

extern std::uint8_t bulletClear;  // 1 while a bomb is running
extern std::uint8_t playerHit;    // 1 during the ship's hit state
extern std::uint8_t hitTimer;     // frames since the hit; 0 outside the hit state

// ---- enemy pool ----
// Occupied slots form one run from slot 0 at the start of every frame, in
// order of insertion (oldest lowest).
extern EnemyBase* enemyPool[kEnemyPoolSlots];
extern std::int16_t enemyTop;         // slot of the latest insertion
extern std::int16_t grazeSoundCount;  // graze sounds played this frame

// ---- effect pool ----
extern EffectBase* effectPool[kEffectPoolSlots];

// ---- other globals of the pipeline ----
extern ShipBase* player;          // the ship (not owning; same object as playerSlot)
extern std::uint8_t enemyPause;   // 1 while a dialogue runs: the enemy pool is frozen
extern float markerAngle;         // rotation of the hit marker, kept in [0, 2*pi)

// ---- player pool operations ----
void clearPlayerPool();
void releasePlayerPool();
ShipBase** setPlayer(ShipBase* ship);
PlayerBase** addPlayerShot(PlayerBase* shot);
int updatePlayerPool();
int drawPlayerPool();
int sweepPlayerShots();
// Deletes every shot in flight as if it had never been: no hit rings.
void discardPlayerShots();

// ---- enemy pool operations ----
void clearEnemyPool();
void releaseEnemyPool();
EnemyBase** addEnemy(EnemyBase* obj);
int sweepEnemies();
int killEnemiesOfKind(int k);
int updateEnemies();
int drawEnemiesOfKind(EnemyKind kind);
int drawEnemiesToTop();
void compactEnemies();
void tickHitTimer();

// ---- effect pool operations ----
void clearEffectPool();
void releaseEffectPool();
EffectBase** addEffect(EffectBase* obj);
int updateEffects();
int drawEffectLayer(int layer);
int sweepEffects();

// Releases everything still pooled, in an order in which no destructor meets
// a released pool or a deleted ship: effects, enemies, effects again (for the
// bursts left by enemies), then the ship and its shots. The entry calls it
// before shutting the platform down.
void releaseAllPools();

// One frame of the object world: updates, draws in layer order, then sweeps
// and compacts.
void runFramePipeline();
