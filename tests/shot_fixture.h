// Set-up shared by the enemy-shot tests: the world fixture with the ship at
// (400, 600), and one table that builds every shot class standing still at a
// given spot, with the box that class lives in.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shots/shots.h"
#include "tests/world_fixture.h"

namespace shottest {

using worldtest::Probe;
// The shot tests name their pictures without the Bullet:: prefix.
using enum Bullet;

inline constexpr float kShipX = 400.0f;
inline constexpr float kShipY = 600.0f;

class ShotTest : public worldtest::WorldTest {
protected:
    Duzu* ship = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ship = worldtest::installShip(kShipX, kShipY);
        ship->life = 4;
    }
    // Empties the enemy and effect pools and clears the flags between cases.
    void freshPools() {
        releaseEnemyPool();
        releaseEffectPool();
        enemyTop = 0;
        bulletClear = 0;
        playerHit = 0;
        hitTimer = 0;
        twoGroupCycle = 0;
        gameState.score = 0;
        gameState.grazeCount = 0;
        ship->life = 4;
        ship->x = kShipX;
        ship->y = kShipY;
        platform::clearRecordedCalls();
    }

    static void updates(int n) {
        for (int i = 0; i < n; ++i) updateEnemies();
    }
};

// One shot class, built standing still (no velocity, no jitter beyond the
// class's own, a target away from the spawn point) at (x, y).
struct StillShot {
    const char* name;
    std::function<EnemyBase*(std::int16_t x, std::int16_t y)> make;
    ShotBounds bounds;
    bool hurts = true;  // false for the shot that only grazes
};

inline const std::vector<StillShot>& stillShots() {
    constexpr ShotBounds straight{-200, 968, -200, 818};
    constexpr ShotBounds wide{-200, 990, -200, 818};
    constexpr ShotBounds orbit{-500, 1290, -500, 1268};
    static const std::vector<StillShot> table = {
        {"emshot", [](auto x, auto y) { return new emshot(x, y, 0, 0, SmallOrange); }, straight},
        {"emshot_nh", [](auto x, auto y) { return new emshot_nh(x, y, 0, 0, SmallOrange); },
         straight, false},
        {"emshot2", [](auto x, auto y) { return new emshot2(x, y, 0, SmallOrange); }, straight},
        {"emshot3",
         [](auto x, auto y) { return new emshot3(x, y, 0, 0, SmallOrange); },
         {-100, 890, -200, 818}},
        {"emshot4",
         [](auto x, auto y) { return new emshot4(x, y, 0, SmallOrange); },
         {-100, 890, -100, 818}},
        {"emshot5", [](auto x, auto y) { return new emshot5(x, y, 0, 1, SmallOrange); }, straight},
        {"emshot5free", [](auto x, auto y) { return new emshot5free(x, y, 0, 1, 7, SmallOrange); },
         straight},
        {"emshot6", [](auto x, auto y) { return new emshot6(x, y, 0, 1, SmallOrange); }, wide},
        {"emshot6to1", [](auto x, auto y) { return new emshot6to1(x, y, 0, 1, 4, SmallOrange); },
         wide},
        {"emshot7", [](auto x, auto y) { return new emshot7(x, y, 0.5f, 1, SmallOrange); }, wide},
        {"emshot7free",
         [](auto x, auto y) { return new emshot7free(x, y, 0.5f, 1, 7, SmallOrange); }, wide},
        {"emshot8", [](auto x, auto y) { return new emshot8(x, y, 0, 0.3f, SmallOrange); },
         straight},
        {"emshot8free",
         [](auto x, auto y) { return new emshot8free(x, y, 0, 0.3f, 7, SmallOrange); }, straight},
        {"emshot9", [](auto x, auto y) { return new emshot9(x, y, 0, 5000, 5000, SmallOrange); },
         straight},
        {"emshot10",
         [](auto x, auto y) { return new emshot10(x, y, 0, 5000, 5000, 0.3f, SmallOrange); },
         straight},
        {"emshot11", [](auto x, auto y) { return new emshot11(x, y, 0, 0, SmallOrange); }, wide},
        {"emshot12", [](auto x, auto y) { return new emshot12(x, y, x, y, SmallOrange); }, wide},
        {"emshot13",
         [](auto x, auto y) { return new emshot13(x, y, 0, 0, 0, 0, 0.1f, 7, 720, SmallOrange); },
         orbit},
        {"emshot13str",
         [](auto x, auto y) { return new emshot13str(x, y, 0, 0, 0, 0, 0.1f, 100, SmallOrange); },
         orbit},
        {"emshot14",
         [](auto x, auto y) { return new emshot14(x, y, 0, 0, 0, 0, SmallOrange); },
         {-400, 1190, -500, 1268}},
        {"emshot15", [](auto x, auto y) { return new emshot15(x, y, 0, 0, 10, 0, SmallOrange); },
         wide},
        {"emshotvirtual",
         [](auto x, auto y) { return new emshotvirtual(x, y, 0, 0, SmallOrange); },
         {-300, 1090, -200, 868}},
        {"emshot5virtual",
         [](auto x, auto y) { return new emshot5virtual(x, y, 0, 0, SmallOrange); },
         {-300, 1090, -200, 868}},
        // Group 1 is solid while twoGroupCycle is 0.
        {"emshot5to1",
         [](auto x, auto y) { return new emshot5to1(x, y, 0, 0, SmallOrange, 1); },
         {-300, 1090, -200, 818}},
    };
    return table;
}

// The DrawImageRotated calls recorded so far, as their numeric arguments.
struct RotatedDraw {
    int x, y;
    double scale, angle;
    int image;
};
inline std::vector<RotatedDraw> rotatedDraws() {
    std::vector<RotatedDraw> out;
    for (const std::string& line : worldtest::callsOf("DrawImageRotated")) {
        RotatedDraw d{};
        if (std::sscanf(line.c_str(), "DrawImageRotated(%d, %d, %lf, %lf, %d", &d.x, &d.y,
                        &d.scale, &d.angle, &d.image) == 5)
            out.push_back(d);
    }
    return out;
}

template <class T>
T* findInPool() {
    for (EnemyBase* obj : enemyPool)
        if (auto* t = dynamic_cast<T*>(obj)) return t;
    return nullptr;
}

}  // namespace shottest
