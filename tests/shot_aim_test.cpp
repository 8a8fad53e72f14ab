// Aimed shots: they fly at the ship or at a point, and a shot that has no
// direction (spawned on its target) is never created.
#include <limits>

#include "tests/shot_fixture.h"

using namespace shottest;
using worldtest::occupiedEnemySlots;

namespace {

class ShotAim : public ShotTest {};

struct AimedMaker {
    const char* name;
    // Builds through the class's factory, spawning at (x, y) and aiming at the
    // ship or at the point (tx, ty).
    std::function<EnemyBase*(std::int16_t x, std::int16_t y, float tx, float ty)> create;
    // The same through the plain constructor.
    std::function<EnemyBase*(std::int16_t x, std::int16_t y, float tx, float ty)> construct;
};

const std::vector<AimedMaker>& aimedMakers() {
    static const std::vector<AimedMaker> table = {
        {"emshot2",
         [](auto x, auto y, float, float) { return emshot2::create(x, y, 3, SmallOrange); },
         [](auto x, auto y, float, float) { return new emshot2(x, y, 3, SmallOrange); }},
        {"emshot4",
         [](auto x, auto y, float, float) { return emshot4::create(x, y, 3, SmallOrange); },
         [](auto x, auto y, float, float) { return new emshot4(x, y, 3, SmallOrange); }},
        {"emshot8",
         [](auto x, auto y, float, float) { return emshot8::create(x, y, 3, 0.5f, SmallOrange); },
         [](auto x, auto y, float, float) { return new emshot8(x, y, 3, 0.5f, SmallOrange); }},
        {"emshot8free",
         [](auto x, auto y, float, float) {
             return emshot8free::create(x, y, 3, 0.5f, 9, SmallOrange);
         },
         [](auto x, auto y, float, float) {
             return new emshot8free(x, y, 3, 0.5f, 9, SmallOrange);
         }},
        {"emshot9",
         [](auto x, auto y, float tx, float ty) {
             return emshot9::create(x, y, 3, tx, ty, SmallOrange);
         },
         [](auto x, auto y, float tx, float ty) {
             return new emshot9(x, y, 3, tx, ty, SmallOrange);
         }},
        {"emshot10",
         [](auto x, auto y, float tx, float ty) {
             return emshot10::create(x, y, 3, tx, ty, 0.5f, SmallOrange);
         },
         [](auto x, auto y, float tx, float ty) {
             return new emshot10(x, y, 3, tx, ty, 0.5f, SmallOrange);
         }},
    };
    return table;
}

TEST_F(ShotAim, AShotSpawnedOnItsTargetIsNotCreated) {
    // The ship sits at (400, 600); the point-aimed shots aim at (400, 600) too.
    for (const AimedMaker& m : aimedMakers()) {
        freshPools();
        EXPECT_EQ(m.create(400, 600, kShipX, kShipY), nullptr) << m.name;

        // Built with the constructor anyway, it is refused by addShot and
        // never reaches the pool, the screen or the ship.
        EXPECT_EQ(addShot(m.construct(400, 600, kShipX, kShipY)), nullptr) << m.name;
        EXPECT_EQ(occupiedEnemySlots(), 0) << m.name;
        runFramePipeline();
        EXPECT_EQ(worldtest::drawsOfImage(30), 0) << m.name;
        EXPECT_EQ(gameState.grazeCount, 0) << m.name;
        EXPECT_EQ(ship->life, 4) << m.name;

        // One pixel away there is a direction.
        EnemyBase* shot = m.create(400, 599, kShipX, kShipY);
        ASSERT_NE(shot, nullptr) << m.name;
        EXPECT_EQ(shot->alive, 1) << m.name;
        EXPECT_NE(addShot(shot), nullptr) << m.name;
        EXPECT_EQ(occupiedEnemySlots(), 1) << m.name;
    }
}

TEST_F(ShotAim, ATargetThatIsNotANumberGivesNoShot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(emshot9::create(100, 100, 3, nan, 0, SmallOrange), nullptr);
    EXPECT_EQ(emshot9::create(100, 100, 3, inf, 0, SmallOrange), nullptr);
    EXPECT_EQ(emshot10::create(100, 100, 3, 0, nan, 1, SmallOrange), nullptr);
    EXPECT_EQ(emshot10::create(100, 100, 3, -inf, 0, 1, SmallOrange), nullptr);
}

TEST_F(ShotAim, NoShipMeansNoAimedShot) {
    ShipBase* saved = player;
    player = nullptr;
    EXPECT_EQ(emshot2::create(100, 100, 3, SmallOrange), nullptr);
    EXPECT_EQ(emshot4::create(100, 100, 3, SmallOrange), nullptr);
    EXPECT_EQ(emshot8::create(100, 100, 3, 0, SmallOrange), nullptr);
    EXPECT_EQ(emshot8free::create(100, 100, 3, 0, 9, SmallOrange), nullptr);
    player = saved;
}

TEST_F(ShotAim, AimedShotsFlyAtTheShipAsItIsWhenTheyAreMade) {
    ship->x = 700;
    ship->y = 100;
    auto* a = emshot2::create(100, 500, 10, SmallOrange);  // (600, -400) away
    ASSERT_NE(a, nullptr);
    const float length = std::sqrt(600.0f * 600.0f + 400.0f * 400.0f);
    EXPECT_NEAR(a->vx, 600 / length * 10, 1e-4);
    EXPECT_NEAR(a->vy, -400 / length * 10, 1e-4);
    addShot(a);
    ship->x = 100;  // the ship moves on; the shot keeps its course
    updates(2);
    EXPECT_NEAR(a->x, 100 + 2 * 600 / length * 10, 1e-3);

    ship->x = 700;
    auto* b = emshot8::create(100, 500, 10, -0.25f, SmallOrange);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->angle, std::atan2(-400.0f, 600.0f) - 0.25f, 1e-5);
    EXPECT_NEAR(b->vx, 10 * std::cos(b->angle), 1e-4);
    EXPECT_NEAR(b->vy, 10 * std::sin(b->angle), 1e-4);
    delete b;
}

}  // namespace
