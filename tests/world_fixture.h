// Shared set-up for the object-world and player tests: a fresh test double,
// empty pools, cleared flags, the start-up image and sound tables, and a few
// helpers to read the recorded platform calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "stages/game_state.h"
#include "world/objects.h"
#include "world/pools.h"
#include "world/random.h"

namespace worldtest {

// Installs the test double (with the given options), puts the whole game
// state back to its start-up values and loads the start-up tables so that
// draws and sounds carry live handles.
inline void resetWorld(platform::RunOptions options = {}) {
    options.pretendFilesExist = true;
    platform::installTestDouble(std::move(options));
    resetGameState();
    // The handles of the double before mean nothing to this one: a slot a
    // test before left loaded (a stage's or a boss's picture) starts empty,
    // as in a fresh program.
    std::fill(std::begin(imageTable), std::end(imageTable), 0);
    std::fill(std::begin(soundTable), std::end(soundTable), 0);
    loadImages();
    loadSounds();
    makeColours();
    makeFonts();
    platform::clearRecordedCalls();
}

inline Duzu* installShip(float x, float y) {
    auto* ship = new Duzu();
    player = ship;
    setPlayer(ship);
    ship->x = x;
    ship->y = y;
    return ship;
}

// The recorded calls of one operation ("DrawImageRotated", ...), without the
// frame number.
inline std::vector<std::string> callsOf(const std::string& op) {
    std::vector<std::string> out;
    for (const std::string& line : platform::recordedCalls()) {
        auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, op.size() + 1, op + "(") == 0)
            out.push_back(line.substr(space + 1));
    }
    return out;
}

// The first of `calls` at or after `from` that holds `text`, or -1 (also
// when `from` is -1, so that a search can start where another one failed).
inline long firstCallWith(const std::vector<std::string>& calls, const std::string& text,
                          long from = 0) {
    if (from < 0) return -1;
    for (long i = from; i < static_cast<long>(calls.size()); ++i)
        if (calls[i].find(text) != std::string::npos) return i;
    return -1;
}

// The same among the calls recorded so far.
inline long firstCallWith(const std::string& text, long from = 0) {
    return firstCallWith(platform::recordedCalls(), text, from);
}

inline int countCalls(const std::string& call) {
    int n = 0;
    for (const std::string& line : callsOf(call.substr(0, call.find('('))))
        if (line.rfind(call, 0) == 0) ++n;
    return n;
}

// Plays of sound number n.
inline int soundPlays(int n) {
    return countCalls("PlaySoundHandle(" + std::to_string(soundTable[n]) + ", 1, 1)");
}

// Draws of picture n at (x, y), unscaled and unrotated.
inline std::string centredDraw(int n, int x, int y) {
    return "DrawImageRotated(" + std::to_string(x) + ", " + std::to_string(y) + ", 1, 0, " +
           std::to_string(imageHandle(n)) + ", 1, 0)";
}

// Draws of picture n, anywhere.
inline int drawsOfImage(int n) {
    int count = 0;
    const std::string handle = ", " + std::to_string(imageHandle(n)) + ", 1";
    for (const char* op : {"DrawImageRotated", "DrawImage", "DrawImageStretched"})
        for (const std::string& line : callsOf(op))
            if (line.find(handle) != std::string::npos) ++count;
    return count;
}

inline int occupiedEnemySlots() {
    int n = 0;
    for (EnemyBase* obj : enemyPool)
        if (obj) ++n;
    return n;
}

inline int occupiedEffectSlots() {
    int n = 0;
    for (EffectBase* obj : effectPool)
        if (obj) ++n;
    return n;
}

inline int occupiedShotSlots() {
    int n = 0;
    for (PlayerBase* obj : playerShots)
        if (obj) ++n;
    return n;
}

// A scriptable enemy-pool object: counts its updates, draws and deletions and
// runs a test's behaviour in its update.
struct Probe : EnemyBase {
    static inline int deleted = 0;
    static inline int destructorSideEffects = 0;  // deletions that were not discards
    static inline std::vector<int>* updateLog = nullptr;

    int id = 0;
    int updates = 0;
    int draws = 0;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDestroy;

    explicit Probe(int identity = 0, std::uint8_t k = 1, float px = 0.0f, float py = 0.0f) {
        id = identity;
        kind = k;
        x = px;
        y = py;
    }
    ~Probe() override {
        ++deleted;
        if (!discarded) {
            ++destructorSideEffects;
            if (onDestroy) onDestroy(*this);
        }
    }
    void update() override {
        ++updates;
        if (updateLog) updateLog->push_back(id);
        if (onUpdate) onUpdate(*this);
    }
    void draw() override { ++draws; }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        Probe::deleted = 0;
        Probe::destructorSideEffects = 0;
        Probe::updateLog = nullptr;
    }
    void TearDown() override {
        releaseAllPools();
        Probe::updateLog = nullptr;
    }
};

}  // namespace worldtest
