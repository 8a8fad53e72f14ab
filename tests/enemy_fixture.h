// Shared set-up for the enemy tests: an empty world with the ship far from
// the enemies, a runner that drives an enemy update by update and collects
// what it fires, and readers for the items and bursts it leaves.
#pragma once

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "enemies/enemies.h"
#include "player/effects.h"
#include "player/items.h"
#include "player/player_shots.h"
#include "shots/shots.h"
#include "tests/world_fixture.h"

namespace enemytest {

using namespace worldtest;

constexpr double kDeg = 0.017453292519943295;

// Headings in radians, as the spawners write them.
constexpr float kHeadingRight = 0.0f;
constexpr float kHeadingDown = 1.5707964f;
constexpr float kHeadingLeft = 3.1415927f;
constexpr float kHeadingUp = -1.5707964f;

// Seeds the runtime generator so that its next crtRandom(1) gives `coin`.
inline void seedCrtForCoin(int coin) {
    for (std::uint32_t seed = 1;; ++seed) {
        seedCrt(seed);
        if (crtRandom(1) == coin) {
            seedCrt(seed);
            return;
        }
    }
}

// The class of an object as written in the code ("emshot2", ...).
inline std::string className(const EnemyBase* obj) {
    const std::type_info& type = typeid(*obj);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// What an enemy created in one update, seen right after that update.
struct Fired {
    int frame;  // the enemy's update count before the update, from 0
    std::string type;
    float x, y;
    float vx, vy;  // of emshot and its descendants
    int image;
    float radius;
    const EnemyBase* object;  // valid only inside the runner's callback
};

// Runs `frames` updates of an enemy that is alone in the enemy pool (slot 0).
// After each update everything it created is recorded (and shown to
// `inspect`, while it still exists) and removed again, so that only the enemy
// is left. Stops early when the enemy's alive flag drops; the enemy is then
// left in the pool for the caller.
inline std::vector<Fired> runEnemy(EnemyBase* enemy, int frames,
                                   const std::function<void(const Fired&)>& inspect = {}) {
    std::vector<Fired> out;
    for (int frame = 0; frame < frames; ++frame) {
        enemy->update();
        for (int slot = 1; slot < kEnemyPoolSlots && enemyPool[slot] != nullptr; ++slot) {
            EnemyBase* obj = enemyPool[slot];
            Fired f{frame, className(obj), obj->x, obj->y, 0, 0, -1, obj->radius, obj};
            if (auto* shot = dynamic_cast<emshot*>(obj)) {
                f.vx = shot->vx;
                f.vy = shot->vy;
                f.image = shot->image;
            }
            if (inspect) inspect(f);
            f.object = nullptr;
            out.push_back(f);
            obj->alive = 0;  // life stays: no successors
        }
        if (enemy->alive == 0) break;
        sweepEnemies();
        compactEnemies();
    }
    return out;
}

// Frame -> number of objects created in that frame.
inline std::map<int, int> countByFrame(const std::vector<Fired>& fired) {
    std::map<int, int> out;
    for (const Fired& f : fired) ++out[f.frame];
    return out;
}

// A firing rule: `count` objects at frames start, start + step, ... up to
// end; when period > 0 that window repeats every period frames.
struct Rule {
    int start, step, end, count, period = 0;
};

inline std::map<int, int> expectedCadence(const std::vector<Rule>& rules, int frames) {
    std::map<int, int> out;
    for (const Rule& r : rules) {
        for (int base = 0; base < frames; base += r.period > 0 ? r.period : frames)
            for (int f = base + r.start; f <= base + r.end && f < frames; f += r.step)
                out[f] += r.count;
    }
    return out;
}

// The results of the RandomUpTo calls recorded so far, with their ranges.
struct Draw {
    int n;
    int result;
};
inline std::vector<Draw> randomDraws() {
    std::vector<Draw> out;
    for (const std::string& line : callsOf("RandomUpTo")) {
        Draw d{};
        if (std::sscanf(line.c_str(), "RandomUpTo(%d) = %d", &d.n, &d.result) == 2)
            out.push_back(d);
    }
    return out;
}

template <class T>
std::vector<T*> poolObjectsOf() {
    std::vector<T*> out;
    for (EnemyBase* obj : enemyPool)
        if (auto* t = dynamic_cast<T*>(obj)) out.push_back(t);
    return out;
}

// Data items only (their small SData kin excluded).
inline std::vector<Data*> bigItems() {
    std::vector<Data*> out;
    for (Data* d : poolObjectsOf<Data>())
        if (typeid(*d) == typeid(Data)) out.push_back(d);
    return out;
}

inline std::vector<Death*> bursts() {
    std::vector<Death*> out;
    for (EffectBase* e : effectPool)
        if (e != nullptr && typeid(*e) == typeid(Death)) out.push_back(static_cast<Death*>(e));
    return out;
}

// Draws the enemy and checks its one DrawImageRotated call: the picture,
// the truncated position and the turn in radians.
inline void expectDrawnRotated(EnemyBase* enemy, int image, int x, int y, double angle) {
    platform::clearRecordedCalls();
    enemy->draw();
    const auto draws = callsOf("DrawImageRotated");
    ASSERT_EQ(draws.size(), 1u);
    int gotX = 0, gotY = 0, handle = 0;
    double scale = 0, gotAngle = 0;
    ASSERT_EQ(std::sscanf(draws[0].c_str(), "DrawImageRotated(%d, %d, %lf, %lf, %d", &gotX, &gotY,
                          &scale, &gotAngle, &handle),
              5);
    EXPECT_EQ(gotX, x);
    EXPECT_EQ(gotY, y);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(handle, imageHandle(image));
    EXPECT_NEAR(gotAngle, angle, 1e-5);
}

// Puts the ship on the enemy and runs one update: the enemy rams it. The
// ship loses a life; the enemy ends without a kill, so it leaves no burst and
// only the items it leaves however it ends.
inline void expectRamEndsIt(EnemyBase* enemy, Duzu* ship, size_t itemsLeft) {
    ship->x = enemy->x;
    ship->y = enemy->y + 2;
    const std::int32_t life = enemy->life;
    enemy->update();
    EXPECT_EQ(ship->life, 3);
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(enemy->life, life);
    EXPECT_EQ(playerHit, 1);
    sweepEnemies();
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(bigItems().size(), itemsLeft);
}

// An enemy the pool refused (marked discarded, then deleted) leaves nothing,
// even with a life that would count as a kill.
inline void expectRefusedLeavesNothing(EnemyBase* enemy) {
    enemy->life = 0;
    enemy->discarded = true;
    delete enemy;
    EXPECT_EQ(occupiedEnemySlots(), 0);
    EXPECT_EQ(occupiedEffectSlots(), 0);
}

class EnemyTest : public WorldTest {
protected:
    Duzu* ship = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ship = installShip(400, 700);
        ship->life = 4;
    }
    // Puts a freshly made enemy into the pool and returns it.
    template <class T>
    T* spawn(T* enemy) {
        EXPECT_NE(addEnemy(enemy), nullptr);
        return enemy;
    }
};

}  // namespace enemytest
