// Enemy shots graze and hit the ship from inside their own update, through
// the real frame pipeline with Duzu in the player slot.
#include "player/effects.h"
#include "tests/shot_fixture.h"

using namespace shottest;
using worldtest::occupiedEffectSlots;
using worldtest::occupiedEnemySlots;

namespace {

class ShotCollision : public ShotTest {};

// Every class, standing three pixels below the ship, hits it in its first
// frame: one graze is counted first, then the ship loses a life and the shot
// is gone after the sweep. The shot that only grazes stays and grazes again.
TEST_F(ShotCollision, EveryClassGrazesAndHitsFromItsUpdate) {
    for (const StillShot& c : stillShots()) {
        freshPools();
        EnemyBase* shot = c.make(400, 603);
        addEnemy(shot);
        runFramePipeline();
        EXPECT_EQ(gameState.grazeCount, 1) << c.name;
        EXPECT_EQ(gameState.score, 2) << c.name;
        EXPECT_EQ(worldtest::soundPlays(7), 1) << c.name;
        if (c.hurts) {
            EXPECT_EQ(ship->life, 3) << c.name;
            EXPECT_EQ(playerHit, 1) << c.name;
            EXPECT_EQ(worldtest::soundPlays(4), 1) << c.name;
            EXPECT_EQ(occupiedEnemySlots(), 0) << c.name << " is swept after its hit";
            EXPECT_EQ(worldtest::drawsOfImage(30), 0) << c.name << " is not drawn after its hit";
        } else {
            EXPECT_EQ(ship->life, 4) << c.name;
            EXPECT_EQ(playerHit, 0) << c.name;
            EXPECT_EQ(occupiedEnemySlots(), 1) << c.name;
            runFramePipeline();
            EXPECT_EQ(gameState.grazeCount, 2) << c.name;
            EXPECT_EQ(ship->life, 4) << c.name;
        }
    }
}

TEST_F(ShotCollision, AGrazeLeavesASparkAndTheShotFlyingOn) {
    auto* shot =
        new emshot(400, 560, 0, 0, SmallOrange);  // 40 from the ship: within 43.4, beyond 8.4
    addEnemy(shot);
    runFramePipeline();
    EXPECT_EQ(shot->alive, 1);
    EXPECT_EQ(gameState.grazeCount, 1);
    EXPECT_EQ(ship->life, 4);
    int sparks = 0;
    for (EffectBase* e : effectPool)
        if (e && dynamic_cast<Graze*>(e)) ++sparks;
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(worldtest::drawsOfImage(30), 1);
}

TEST_F(ShotCollision, AShotFlyingIntoTheShipHitsWhereItArrives) {
    auto* shot = new emshot5(400, 585, 5, 1.5707964f, SmallOrange);
    addEnemy(shot);
    runFramePipeline();  // at 590: a graze only
    EXPECT_EQ(gameState.grazeCount, 1);
    EXPECT_EQ(ship->life, 4);
    runFramePipeline();  // at 595: inside 8.4, a graze and a hit
    EXPECT_EQ(gameState.grazeCount, 2);
    EXPECT_EQ(ship->life, 3);
    EXPECT_EQ(playerHit, 1);
    EXPECT_EQ(occupiedEnemySlots(), 0);
    int flashes = 0;
    for (EffectBase* e : effectPool)
        if (e && dynamic_cast<Death2*>(e)) ++flashes;
    EXPECT_EQ(flashes, 1);

    // During the hit state a second shot on the ship neither grazes nor hits.
    addEnemy(new emshot(400, 600, 0, 0, SmallOrange));
    runFramePipeline();
    EXPECT_EQ(gameState.grazeCount, 2);
    EXPECT_EQ(ship->life, 3);
    EXPECT_EQ(occupiedEnemySlots(), 1);
}

TEST_F(ShotCollision, OnlyASolidTwoGroupShotTouchesTheShip) {
    struct Case {
        std::int32_t cycle;
        std::uint8_t group;
        bool touches;
    };
    const Case cases[] = {
        {0, 0, false},   {0, 1, true},    {329, 1, true}, {330, 0, false}, {330, 1, false},
        {400, 0, true},  {400, 1, false}, {729, 0, true}, {799, 0, false}, {1200, 0, true},
    };
    for (const Case& c : cases) {
        freshPools();
        twoGroupCycle = c.cycle;
        EnemyBase* shot = new emshot5to1(400, 600, 0, 0, SmallOrange, c.group);
        addEnemy(shot);
        runFramePipeline();
        EXPECT_EQ(ship->life, c.touches ? 3 : 4) << c.cycle << "/" << int(c.group);
        EXPECT_EQ(gameState.grazeCount, c.touches ? 1 : 0) << c.cycle << "/" << int(c.group);
    }
}

TEST_F(ShotCollision, PausedShotsNeitherMoveNorTouch) {
    auto* shot = new emshot(400, 590, 0, 5, SmallOrange);
    addEnemy(shot);
    enemyPause = 1;
    runFramePipeline();
    runFramePipeline();
    EXPECT_FLOAT_EQ(shot->y, 590);
    EXPECT_EQ(gameState.grazeCount, 0);
    EXPECT_EQ(worldtest::drawsOfImage(30), 2);
    enemyPause = 0;
}

}  // namespace
