#include "world/pools.h"

#include <cmath>
#include <initializer_list>

#include "assets/assets.h"

// The pools are plain arrays of pointers, zero-filled before any code runs,
// so that nothing depends on the order of static initialisation.
constinit ShipBase* playerSlot = nullptr;
constinit PlayerBase* playerShots[kPlayerShotSlots] = {};
constinit std::uint8_t bulletClear = 0;
constinit std::uint8_t playerHit = 0;
constinit std::uint8_t hitTimer = 0;

constinit EnemyBase* enemyPool[kEnemyPoolSlots] = {};
constinit std::int16_t enemyTop = 0;
constinit std::int16_t grazeSoundCount = 0;

constinit EffectBase* effectPool[kEffectPoolSlots] = {};

constinit ShipBase* player = nullptr;
constinit std::uint8_t enemyPause = 0;
constinit float markerAngle = 0.0f;

namespace {

// 4.3 degrees, the hit marker's turn per frame.
constexpr double kMarkerStep = 0.07504915783575616;
constexpr double kTwoPi = 6.283185307179586;

// The enemy objects whose update is running right now. A boss dialogue runs
// whole frames from inside the boss's update; the sweep of such a nested
// frame must not delete an object that is still inside its own update, so
// those are left for the sweep of the outer frame.
constexpr int kMaxUpdateDepth = 16;
EnemyBase* updating[kMaxUpdateDepth] = {};
int updateDepth = 0;

bool isUpdating(const EnemyBase* obj) {
    for (int i = 0; i < updateDepth; ++i)
        if (updating[i] == obj) return true;
    return false;
}

template <typename T>
void discard(T* obj) {
    obj->discarded = true;
    delete obj;
}

}  // namespace

// ---------------------------------------------------------------- player pool

void clearPlayerPool() {
    playerSlot = nullptr;
    for (auto& slot : playerShots) slot = nullptr;
}

void releasePlayerPool() {
    if (ShipBase* ship = playerSlot) {
        playerSlot = nullptr;
        if (player == ship) player = nullptr;
        delete ship;
    }
    for (auto& slot : playerShots) {
        if (PlayerBase* shot = slot) {
            delete shot;
            slot = nullptr;
        }
    }
}

ShipBase** setPlayer(ShipBase* ship) {
    if (ship == nullptr) return nullptr;
    if (playerSlot != nullptr && playerSlot != ship) {
        ShipBase* old = playerSlot;
        playerSlot = nullptr;
        if (player == old) player = nullptr;
        delete old;
    }
    playerSlot = ship;
    return &playerSlot;
}

PlayerBase** addPlayerShot(PlayerBase* shot) {
    if (shot == nullptr) return nullptr;
    for (auto& slot : playerShots) {
        if (slot == nullptr) {
            slot = shot;
            return &slot;
        }
    }
    discard(shot);
    return nullptr;
}

int updatePlayerPool() {
    int calls = 0;
    if (playerSlot != nullptr) {
        playerSlot->update();
        ++calls;
    }
    // Shots made by the ship just now are updated in this same pass.
    for (int i = 0; i < kPlayerShotSlots; ++i) {
        PlayerBase* shot = playerShots[i];
        if (shot != nullptr && shot->alive) {
            shot->update();
            ++calls;
        }
    }
    return calls;
}

int drawPlayerPool() {
    int calls = 0;
    if (playerSlot != nullptr) {
        playerSlot->draw();
        ++calls;
    }
    for (int i = 0; i < kPlayerShotSlots; ++i) {
        PlayerBase* shot = playerShots[i];
        if (shot != nullptr && shot->alive) {
            shot->draw();
            ++calls;
        }
    }
    return calls;
}

int sweepPlayerShots() {
    int released = 0;
    for (int i = 0; i < kPlayerShotSlots; ++i) {
        PlayerBase* shot = playerShots[i];
        if (shot != nullptr && !shot->alive) {
            playerShots[i] = nullptr;
            delete shot;
            ++released;
        }
    }
    return released;
}

void discardPlayerShots() {
    for (PlayerBase*& shot : playerShots) {
        if (shot == nullptr) continue;
        PlayerBase* gone = shot;
        shot = nullptr;
        gone->discarded = true;  // leaves no hit ring
        delete gone;
    }
}

// ----------------------------------------------------------------- enemy pool

void clearEnemyPool() {
    for (auto& slot : enemyPool) slot = nullptr;
}

void releaseEnemyPool() {
    // The slot still holds the object while its destructor runs, so anything
    // the destructor inserts lands above it and is released further on.
    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        if (EnemyBase* obj = enemyPool[i]) {
            delete obj;
            enemyPool[i] = nullptr;
        }
    }
}

EnemyBase** addEnemy(EnemyBase* obj) {
    if (obj == nullptr) return nullptr;
    if (enemyTop < 0 || enemyTop >= kEnemyPoolSlots) enemyTop = 0;
    if (enemyPool[enemyTop] != nullptr) {
        if (enemyTop >= kEnemyPoolSlots - 1) {
            discard(obj);
            return nullptr;
        }
        ++enemyTop;
        enemyPool[enemyTop] = obj;
        return &enemyPool[enemyTop];
    }
    // Walk down to the highest occupied slot and append above it.
    for (;;) {
        if (enemyPool[enemyTop] != nullptr) {
            ++enemyTop;
            enemyPool[enemyTop] = obj;
            return &enemyPool[enemyTop];
        }
        --enemyTop;
        if (enemyTop == -1) {
            enemyTop = 0;
            enemyPool[0] = obj;
            return &enemyPool[0];
        }
    }
}

int sweepEnemies() {
    int released = 0;
    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        EnemyBase* obj = enemyPool[i];
        if (obj != nullptr && !obj->alive && !isUpdating(obj)) {
            delete obj;
            enemyPool[i] = nullptr;
            ++released;
        }
    }
    return released;
}

int killEnemiesOfKind(int k) {
    if (k < 0 || k > 2) return 0;
    int selected = 0;
    for (EnemyBase* obj : enemyPool) {
        if (obj == nullptr) continue;
        bool take = (k == 2) || (k == 0 && obj->kind == 0) || (k == 1 && obj->kind != 0);
        if (take) {
            obj->life = 0;
            obj->alive = 0;
            ++selected;
        }
    }
    return selected;
}

void tickHitTimer() {
    if (playerHit == 1) {
        if (hitTimer > 180) {
            hitTimer = 0;
            playerHit = 0;
        } else {
            ++hitTimer;
        }
    }
}

int updateEnemies() {
    tickHitTimer();
    grazeSoundCount = 0;
    int calls = 0;
    // The slot and the stop test are read afresh at every step and no pointer
    // is kept across an update: an update may insert objects above us, and a
    // boss dialogue may run whole frames (sweep and compaction included) from
    // inside its update.
    for (int i = 0; i < kEnemyPoolSlots && enemyPool[i] != nullptr; ++i) {
        EnemyBase* obj = enemyPool[i];
        if (!obj->alive) continue;
        // Taken off the list however the update ends: a pause menu that
        // retries or quits the run leaves a boss dialogue by throwing.
        struct Tracking {
            bool tracked;
            explicit Tracking(EnemyBase* obj) : tracked(updateDepth < kMaxUpdateDepth) {
                if (tracked) updating[updateDepth++] = obj;
            }
            ~Tracking() {
                if (tracked) updating[--updateDepth] = nullptr;
            }
            Tracking(const Tracking&) = delete;
            Tracking& operator=(const Tracking&) = delete;
        } tracking(obj);
        obj->update();
        ++calls;
    }
    return calls;
}

int drawEnemiesOfKind(EnemyKind kind) {
    const auto wanted = static_cast<std::uint8_t>(kind);
    int drawn = 0;
    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        EnemyBase* obj = enemyPool[i];
        if (obj != nullptr && obj->alive && obj->kind == wanted) {
            obj->draw();
            ++drawn;
        }
    }
    return drawn;
}

int drawEnemiesToTop() {
    int drawn = 0;
    const int top = enemyTop < kEnemyPoolSlots ? enemyTop : kEnemyPoolSlots - 1;
    for (const EnemyKind kind : {EnemyKind::Body, EnemyKind::ProjectileOrItem}) {
        const auto wanted = static_cast<std::uint8_t>(kind);
        for (int i = 0; i <= top; ++i) {
            EnemyBase* obj = enemyPool[i];
            if (obj != nullptr && obj->alive && obj->kind == wanted) {
                obj->draw();
                ++drawn;
            }
        }
    }
    return drawn;
}

void compactEnemies() {
    // Moves every occupied slot down over the gaps below it, keeping order.
    int next = 0;
    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        if (enemyPool[i] == nullptr) continue;
        if (i != next) {
            enemyPool[next] = enemyPool[i];
            enemyPool[i] = nullptr;
        }
        ++next;
    }
}

// ---------------------------------------------------------------- effect pool

// Every slot below this index is occupied, so the search for the lowest empty
// slot starts here: a frame that adds thousands of sparks to a nearly full pool
// does not scan all 1024 slots for each of them.
static int effectFreeHint = 0;

static void noteEffectSlotFreed(int i) {
    if (i < effectFreeHint) effectFreeHint = i;
}

void clearEffectPool() {
    for (auto& slot : effectPool) slot = nullptr;
    effectFreeHint = 0;
}

void releaseEffectPool() {
    for (int i = 0; i < kEffectPoolSlots; ++i) {
        if (EffectBase* obj = effectPool[i]) {
            effectPool[i] = nullptr;
            noteEffectSlotFreed(i);
            delete obj;
        }
    }
}

EffectBase** addEffect(EffectBase* obj) {
    if (obj == nullptr) return nullptr;
    for (int i = effectFreeHint; i < kEffectPoolSlots; ++i) {
        if (effectPool[i] == nullptr) {
            effectPool[i] = obj;
            effectFreeHint = i + 1;
            return &effectPool[i];
        }
    }
    effectFreeHint = kEffectPoolSlots;
    discard(obj);
    return nullptr;
}

int updateEffects() {
    int calls = 0;
    for (int i = 0; i < kEffectPoolSlots; ++i) {
        EffectBase* obj = effectPool[i];
        if (obj != nullptr && obj->alive) {
            obj->update();
            ++calls;
        }
    }
    return calls;
}

int drawEffectLayer(int layer) {
    int drawn = 0;
    for (int i = 0; i < kEffectPoolSlots; ++i) {
        EffectBase* obj = effectPool[i];
        if (obj != nullptr && obj->alive && obj->layer == layer) {
            obj->draw();
            ++drawn;
        }
    }
    return drawn;
}

int sweepEffects() {
    int released = 0;
    for (int i = 0; i < kEffectPoolSlots; ++i) {
        EffectBase* obj = effectPool[i];
        if (obj != nullptr && !obj->alive) {
            effectPool[i] = nullptr;
            noteEffectSlotFreed(i);
            delete obj;
            ++released;
        }
    }
    return released;
}

// ------------------------------------------------------------------- at exit

void releaseAllPools() {
    releaseEffectPool();
    releaseEnemyPool();
    releaseEffectPool();  // the bursts that enemies leave behind
    releasePlayerPool();
    releaseEffectPool();  // the rings of the last shots
}

// ------------------------------------------------------------------ pipeline

void runFramePipeline() {
    // 1-3: updates.
    updateEffects();
    updatePlayerPool();
    if (enemyPause == 0) updateEnemies();

    // 4: where the ship is, for the hit marker.
    float shipX = 0.0f, shipY = 0.0f;
    if (player != nullptr) player->getPosition(shipX, shipY);

    // 5-11: draws, bottom to top.
    drawEffectLayer(0);
    drawPlayerPool();
    drawEffectLayer(1);
    drawEnemiesOfKind(EnemyKind::Body);
    drawEffectLayer(2);
    drawEnemiesOfKind(EnemyKind::ProjectileOrItem);
    drawEffectLayer(3);

    // 12: the hit marker is hidden for the first 61 frames of the hit state,
    // then shown on even frames.
    if (playerHit == 0 || (hitTimer > 60 && hitTimer % 2 == 0))
        drawImageRotated(11, static_cast<int>(shipX), static_cast<int>(shipY), markerAngle);

    // 13: turn the marker, wrapped to one turn so that the step never drowns
    // in the rounding of a large angle.
    double turned = static_cast<double>(markerAngle) + kMarkerStep;
    if (turned >= kTwoPi) turned = std::fmod(turned, kTwoPi);
    markerAngle = static_cast<float>(turned);

    // 14: sweeps, then close the gaps in the enemy pool.
    sweepPlayerShots();
    sweepEnemies();
    sweepEffects();
    compactEnemies();
}
