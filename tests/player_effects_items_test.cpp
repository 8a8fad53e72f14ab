// The effects (Death, Death2, Graze, blhit) and the items (Data, SData).
#include <cmath>
#include <ostream>
#include <string>

#include "player/effects.h"
#include "player/items.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

class PlayerEffectsTest : public WorldTest {};

struct BurstCase {
    int age;
    int particles;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << "age " << c.age; }

class PlayerEffectsBurstTest : public WorldTest, public ::testing::WithParamInterface<BurstCase> {};

// Sets the age directly, draws once and counts draws of image 31. The table rises by 20 particles
// per age (19 gives 380), holds 400 from age 20 to 30, then drops by 13 per age, so 31 gives 387
// and 60 gives 400 − 13·30 = 10. At 0 and 61 nothing is drawn.
TEST_P(PlayerEffectsBurstTest, DeathDrawsItsParticleCountForItsAge) {
    Death burst(300, 300);
    burst.age = static_cast<std::int16_t>(GetParam().age);
    burst.draw();
    EXPECT_EQ(drawsOfImage(31), GetParam().particles);
}

// The ages sit on each edge of the rise, the plateau and the fall.
INSTANTIATE_TEST_SUITE_P(Ages, PlayerEffectsBurstTest,
                         ::testing::Values(BurstCase{0, 0}, BurstCase{1, 20}, BurstCase{19, 380},
                                           BurstCase{20, 400}, BurstCase{29, 400},
                                           BurstCase{30, 400}, BurstCase{31, 387},
                                           BurstCase{60, 10}, BurstCase{61, 0}));

// Only the ring's width is checked. At age 25 every particle must lie between 25 + 10 = 35 and 25
// + 10 + 20 = 55 pixels from the centre, with 1.5 pixels of slack.
TEST_F(PlayerEffectsTest, DeathParticlesLieOnTheRingForItsAge) {
    Death burst(300, 300);
    burst.age = 25;
    burst.draw();
    // Distance from the centre: age + 10 + up to 20 (plus truncation).
    for (const std::string& line : callsOf("DrawImageRotated")) {
        int px = 0, py = 0;
        // Reads the first two integers of each recorded call. ASSERT_EQ stops the test if the
        // recorded format ever changes.
        ASSERT_EQ(std::sscanf(line.c_str(), "DrawImageRotated(%d, %d", &px, &py), 2);
        double d = std::hypot(px - 300.0, py - 300.0);
        EXPECT_GE(d, 35.0 - 1.5);
        EXPECT_LE(d, 55.0 + 1.5);
    }
}

// With a third argument of 1, the constructor plays sound 2 once. With 0, as the throwaway
// Death(0, 0, 0) shows, it plays nothing. Both constructions give layer 3.
TEST_F(PlayerEffectsTest, DeathLivesUntilItsUpdateAtAge61) {
    auto* burst = new Death(100, 100, 1);
    EXPECT_EQ(soundPlays(2), 1);
    EXPECT_EQ(Death(0, 0, 0).layer, 3);
    EXPECT_EQ(soundPlays(2), 1);
    addEffect(burst);
    int updates = 0;
    // The ASSERT_LT bound ends the loop if alive never clears, instead of hanging the run.
    // Counting the update that clears alive gives 62 in all, one for each age from 0 to 61.
    while (burst->alive) {
        burst->update();
        ++updates;
        ASSERT_LT(updates, 100);
    }
    EXPECT_EQ(updates, 62);  // drawn last at age 61
}

// The stretched rectangle is centred on the ship and grows by one pixel on each side per age, with
// one more pixel on the far edges. At age 0 it spans 400 − 20 = 380 to 400 + 20 + 1 = 421. At age
// 61 it spans 400 − 81 = 319 to 400 + 81 + 1 = 482, and likewise for y around 600.
TEST_F(PlayerEffectsTest, Death2IsASquareGrowingAroundTheShip) {
    Death2 flash(400, 600);
    flash.draw();
    flash.age = 61;
    flash.draw();
    // Recorded calls hold the runtime handle as text, so the handle of image 51 is turned into a
    // string to match them.
    const std::string handle = std::to_string(imageHandle(51));
    EXPECT_EQ(countCalls("DrawImageStretched(380, 580, 421, 621, " + handle + ", 1)"), 1);
    EXPECT_EQ(countCalls("DrawImageStretched(319, 519, 482, 682, " + handle + ", 1)"), 1);
}

TEST_F(PlayerEffectsTest, GrazeSparkRisesElevenStepsAndVanishes) {
    // The spark's direction varies from one construction to the next, so twenty sparks are checked
    // rather than one.
    for (int trial = 0; trial < 20; ++trial) {
        Graze spark(400, 600);
        EXPECT_EQ(spark.layer, 1);
        // Upwards, at most 45 degrees off vertical, speed 5.
        EXPECT_LT(spark.vy, 0.0f);
        // |vx| ≤ −vy keeps the spark within 45 degrees of straight up. The 1e-4 slack absorbs
        // float rounding at the diagonal.
        EXPECT_LE(std::fabs(spark.vx), -spark.vy + 1e-4f);
        EXPECT_NEAR(std::hypot(spark.vx, spark.vy), 5.0, 1e-4);
        EXPECT_FLOAT_EQ(spark.decayX, spark.vx * 0.04f);
        int steps = 0;
        float lastY = spark.y;
        // Each update while alive must move the spark higher. The update that clears alive is not
        // counted, which leaves 11 live steps.
        while (true) {
            spark.update();
            if (!spark.alive) break;
            EXPECT_LT(spark.y, lastY);
            lastY = spark.y;
            ++steps;
        }
        EXPECT_EQ(steps, 11);
    }
}

TEST_F(PlayerEffectsTest, HitRingGrowsFromOneToEleven) {
    // The fractional position is truncated in the draws, so every circle is recorded at (300,
    // 200).
    blhit ring(300.5f, 200.9f);
    std::string expected;
    // After the r-th update the ring draws with radius r. The twelfth update, made after the loop,
    // clears alive.
    for (int r = 1; r <= 11; ++r) {
        ring.update();
        ASSERT_EQ(ring.alive, 1);
        ring.draw();
    }
    ring.update();
    EXPECT_EQ(ring.alive, 0);
    auto circles = callsOf("DrawCircleShape");
    ASSERT_EQ(circles.size(), 11u);
    EXPECT_EQ(circles.front(), "DrawCircleShape(300, 200, 1, " + std::to_string(blue) + ", 0)");
    EXPECT_EQ(circles.back(), "DrawCircleShape(300, 200, 11, " + std::to_string(blue) + ", 0)");
}

// ---- items ----

class PlayerItemsTest : public WorldTest {
protected:
    // Set in SetUp to a ship at (400, 600). Pickup reach is measured from this ship, and tests
    // move it out of reach when they need to.
    Duzu* ship = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ship = installShip(400, 600);
    }
    static int itemsOf(bool small) {
        int n = 0;
        for (EnemyBase* e : enemyPool) {
            if (!e) continue;
            bool isSmall = dynamic_cast<SData*>(e) != nullptr;
            if (dynamic_cast<Data*>(e) && isSmall == small) ++n;
        }
        return n;
    }
};

// One case holds which item to make, the hit timer to set, and whether the item should be
// collected on its first update.
struct PickupCase {
    bool small;
    int hitTimer;
    bool collected;
};

void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << (c.small ? "SData" : "Data") << " at hitTimer " << c.hitTimer;
}

class PlayerItemsPickupTest : public PlayerItemsTest,
                              public ::testing::WithParamInterface<PickupCase> {};

// The item starts 10 pixels above the ship, well within reach. Pickup is refused for hitTimer 1 to
// 60 while playerHit is set, and allowed at 0 and 61. Data gives 100 graze and 50 points, SData 10
// and 5, and sound 6 plays once on pickup.
TEST_P(PlayerItemsPickupTest, NoPickupJustAfterAHit) {
    const PickupCase& c = GetParam();
    Data* item = c.small ? new SData(400, 590) : new Data(400, 590);
    addEnemy(item);
    playerHit = c.hitTimer > 0 ? 1 : 0;
    hitTimer = static_cast<std::uint8_t>(c.hitTimer);
    item->update();
    EXPECT_EQ(item->alive, c.collected ? 0 : 1);
    const int count = c.small ? 10 : 100;
    const int points = c.small ? 5 : 50;
    EXPECT_EQ(gameState.grazeCount, c.collected ? count : 0);
    EXPECT_EQ(gameState.score, c.collected ? points : 0);
    EXPECT_EQ(soundPlays(6), c.collected ? 1 : 0);
    EXPECT_EQ(item->y, 591.5f);  // it keeps falling either way
}

INSTANTIATE_TEST_SUITE_P(HitStates, PlayerItemsPickupTest,
                         ::testing::Values(PickupCase{false, 0, true}, PickupCase{false, 1, false},
                                           PickupCase{false, 60, false},
                                           PickupCase{false, 61, true},
                                           PickupCase{true, 0, true}, PickupCase{true, 30, false},
                                           PickupCase{true, 61, true}));

// The ship is at (400, 600) and each item sits only to its right. That makes the item's x offset
// the whole distance tested against the reach.
TEST_F(PlayerItemsTest, PickupReachIsTheRootOfTheSumOfSquares) {
    // With 1.4 and 42 the reach is about 42.02 pixels, not 43.4.
    struct Reach {
        float distance;
        bool collected;
    };
    for (Reach r : {Reach{42.0f, true}, Reach{42.05f, false}, Reach{43.0f, false}}) {
        // A stack item, never added to the pool, so checkPickup is tested on its own without an
        // update.
        Data item(400 + r.distance, 600);
        EXPECT_EQ(item.checkPickup(), r.collected ? 1 : 0) << r.distance;
        item.alive = 0;
    }
}

// The item is 1.5 pixels above the ship while a bomb runs. Its update collects it for 50 points
// and sets life to 0. The sweep removes it and adds one SData in its place.
TEST_F(PlayerItemsTest, DataTouchedDuringABombIsCollectedAndStillLeavesASmallItem) {
    auto* item = new Data(400, 598.5f);
    addEnemy(item);
    bulletClear = 1;
    item->update();
    EXPECT_EQ(gameState.score, 50);
    EXPECT_EQ(item->life, 0);
    EXPECT_EQ(sweepEnemies(), 1);
    EXPECT_EQ(itemsOf(true), 1);
}

TEST_F(PlayerItemsTest, BombOrKillTurnsDataIntoSmallDataButNotTheOtherWayRound) {
    // Both items are far from the ship at (400, 600), so only the bomb can change them. The Data
    // is replaced by an SData, and the old SData stays alive, leaving two small items.
    addEnemy(new Data(100, 100));
    auto* small = new SData(200, 100);
    addEnemy(small);
    bulletClear = 1;
    runFramePipeline();
    EXPECT_EQ(itemsOf(false), 0);
    EXPECT_EQ(itemsOf(true), 2);  // the old small one ignored the bomb
    EXPECT_EQ(small->alive, 1);
    bulletClear = 0;

    // A kill zeroes life too: each item leaves a small one in its place.
    EXPECT_EQ(killEnemiesOfKind(0), 2);
    runFramePipeline();
    EXPECT_EQ(itemsOf(true), 2);
    EXPECT_EQ(occupiedEnemySlots(), 2);
}

TEST_F(PlayerItemsTest, CollectedOrFallenItemsLeaveNothing) {
    auto* item = new Data(400, 800);
    addEnemy(item);
    // Moving the ship away stops the pickup, so the item can only leave by falling off the bottom.
    ship->x = 100;
    int frames = 0;
    while (item->alive) {
        item->update();
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 13);  // 800 + 13 * 1.5 = 819.5 > 818
    EXPECT_EQ(sweepEnemies(), 1);
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

TEST_F(PlayerItemsTest, ARefusedItemLeavesNoSmallItem) {
    // Fills every pool slot first, so addEnemy must refuse the next item and return nullptr.
    for (int i = 0; i < kEnemyPoolSlots; ++i) addEnemy(new Probe(i, 0));
    auto* item = new Data(100, 100);
    item->life = 0;  // would leave an SData if it were destroyed in play
    EXPECT_EQ(addEnemy(item), nullptr);
    EXPECT_EQ(itemsOf(true), 0);
}

// The alpha the glow's blend mode should use at the given age.
struct GlowCase {
    int age;
    int alpha;  // -1: no glow
};
void PrintTo(const GlowCase& c, std::ostream* os) { *os << "age " << c.age; }

class PlayerItemsGlowTest : public PlayerItemsTest,
                            public ::testing::WithParamInterface<GlowCase> {};

// The body, image 33, is always drawn. The glow, image 65, is drawn under blend mode 1, and the
// mode is then set back to (0, 0). Its alpha follows a triangle over 128 frames: 4·age − 1 rising
// to 255 at age 64, then 4·(128 − age), so 65 gives 252 and 127 gives 4. Ages 0 and 128 draw no
// glow, and 129 repeats 1.
TEST_P(PlayerItemsGlowTest, GlowPulsesEvery128Frames) {
    Data item(300, 300);
    item.age = static_cast<std::int16_t>(GetParam().age);
    item.draw();
    EXPECT_EQ(countCalls(centredDraw(33, 300, 300)), 1);
    auto blends = callsOf("SetBlendMode");
    if (GetParam().alpha < 0) {
        EXPECT_TRUE(blends.empty());
        EXPECT_EQ(drawsOfImage(65), 0);
    } else {
        ASSERT_EQ(blends.size(), 2u);
        EXPECT_EQ(blends[0], "SetBlendMode(1, " + std::to_string(GetParam().alpha) + ")");
        EXPECT_EQ(blends[1], "SetBlendMode(0, 0)");
        EXPECT_EQ(countCalls(centredDraw(65, 300, 300)), 1);
    }
    item.alive = 0;
}

INSTANTIATE_TEST_SUITE_P(Ages, PlayerItemsGlowTest,
                         ::testing::Values(GlowCase{0, -1}, GlowCase{1, 3}, GlowCase{64, 255},
                                           GlowCase{65, 252}, GlowCase{127, 4},
                                           GlowCase{128, -1}, GlowCase{129, 3}));

// The small item draws image 34 and never changes the blend mode, so it has no glow at any age.
TEST_F(PlayerItemsTest, SmallItemHasNoGlow) {
    SData item(300, 300);
    item.draw();
    EXPECT_EQ(countCalls(centredDraw(34, 300, 300)), 1);
    EXPECT_TRUE(callsOf("SetBlendMode").empty());
}

}  // namespace
