// The homing and straight shots: targeting, movement, leaving the field and
// the hit ring.
#include <cmath>
#include <limits>

#include "player/effects.h"
#include "player/player_shots.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

// Each test starts from the base world with the ship placed at (400, 600).
class PlayerShotsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        installShip(400, 600);
    }
    // Counts the blhit effects in effectPool, skipping empty slots; the tests use it to tell
    // whether a finished shot left its hit ring.
    static int rings() {
        int n = 0;
        for (EffectBase* e : effectPool)
            if (e && dynamic_cast<blhit*>(e)) ++n;
        return n;
    }
};

TEST_F(PlayerShotsTest, HomingShotWithoutABodyFliesStraightUp) {
    addEnemy(new Probe(0, 0, 100, 100));  // a projectile is no target
    auto* shot = new PlayerBullet00(300, 500);
    addPlayerShot(shot);
    // The target search has already run when the shot is added, before any update.
    EXPECT_EQ(shot->noTarget, 1);
    EXPECT_EQ(shot->radius, 12.0f);
    EXPECT_EQ(shot->damage, 1);
    shot->update();
    EXPECT_EQ(shot->x, 300.0f);
    EXPECT_EQ(shot->y, 488.0f);
    // A search that finds no body leaves targetSlot on the pool's last slot.
    EXPECT_EQ(shot->targetSlot, kEnemyPoolSlots - 1);
}

TEST_F(PlayerShotsTest, HomingShotChasesTheOldestLivingBodyAndTurnsWhenItDies) {
    addEnemy(new Probe(0, 0, 0, 0));  // projectile
    auto* older = new Probe(1, 1, 300, 400);
    auto* younger = new Probe(2, 1, 500, 500);
    addEnemy(older);
    addEnemy(younger);
    auto* shot = new PlayerBullet00(300, 500);
    addPlayerShot(shot);
    EXPECT_EQ(shot->noTarget, 0);
    // Slot 0 holds the projectile, which is passed over, so the first body is the one in slot 1.
    EXPECT_EQ(shot->targetSlot, 1);

    shot->update();  // straight up towards the older body, 100 above
    EXPECT_EQ(shot->targetSlot, 1);
    EXPECT_FLOAT_EQ(shot->x, 300.0f);
    EXPECT_FLOAT_EQ(shot->y, 488.0f);
    // An angle of 0 is straight up.
    EXPECT_NEAR(shot->angle, 0.0f, 1e-6);

    // With slot 1 dead, the next update searches again and takes the body in slot 2.
    older->alive = 0;
    shot->update();  // now to the right and below: the speed stays 12
    EXPECT_EQ(shot->targetSlot, 2);
    EXPECT_NEAR(std::hypot(shot->vx, shot->vy), 12.0f, 1e-4);
    EXPECT_GT(shot->vx, 0.0f);
    // The shot now sits at (300, 488) and the target at (500, 500), so dx = 200 and dy = 12; the
    // heading is atan2(12, 200), and the angle adds a quarter turn so that straight up reads 0.
    EXPECT_NEAR(shot->angle, std::atan2(12.0, 200.0) + M_PI / 2, 1e-5);
}

// A shot standing on its target's centre is zero distance away and has no direction to take.
TEST_F(PlayerShotsTest, HomingShotOnItsTargetsCentreEndsWithoutARing) {
    addEnemy(new Probe(0, 1, 300, 500));
    auto* shot = new PlayerBullet00(300, 500);
    addPlayerShot(shot);
    shot->update();
    EXPECT_EQ(shot->alive, 0);
    // life 0 is what keeps the sweep from leaving a ring; compare the straight shot below, which
    // ends with life 1.
    EXPECT_EQ(shot->life, 0);
    EXPECT_EQ(shot->x, 300.0f);
    sweepPlayerShots();
    EXPECT_EQ(rings(), 0);
}

// A target at a broken position gives no direction either: the shot ends
// instead of flying on with a broken velocity for ever.
TEST_F(PlayerShotsTest, HomingShotTowardsANonFinitePositionEnds) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        // Empty the pool and reset enemyTop so each round's target lands in slot 0 with no earlier
        // target left behind.
        releaseEnemyPool();
        enemyTop = 0;
        auto* target = new Probe(0, 1, bad, 300);
        addEnemy(target);
        auto* shot = new PlayerBullet00(300, 500);
        addPlayerShot(shot);
        shot->update();
        EXPECT_EQ(shot->alive, 0);
        EXPECT_EQ(shot->life, 0);
        EXPECT_TRUE(std::isfinite(shot->x) && std::isfinite(shot->y));
        EXPECT_TRUE(std::isfinite(shot->vx) && std::isfinite(shot->vy));
        // Sweep every round so the dead shot is gone before the next round adds its own.
        sweepPlayerShots();
    }
    EXPECT_EQ(rings(), 0);
}

TEST_F(PlayerShotsTest, HomingShotLeavingTheFieldLeavesNoRing) {
    auto* shot = new PlayerBullet00(300, 0);
    addPlayerShot(shot);
    shot->update();  // y = -12
    EXPECT_EQ(shot->alive, 0);
    EXPECT_EQ(shot->life, 0);
    // The sweep returns how many shots it removed.
    EXPECT_EQ(sweepPlayerShots(), 1);
    EXPECT_EQ(rings(), 0);
}

// The shot is still alive at y -42 but gone at -54; it ends with life 1, so its ring is left at
// that last, off-screen position.
TEST_F(PlayerShotsTest, StraightShotLeavesTheTopAndLeavesItsRingOutOfSight) {
    auto* shot = new PlayerBullet01(300, -30);
    addPlayerShot(shot);
    EXPECT_EQ(shot->damage, 3);
    shot->update();  // -42
    EXPECT_EQ(shot->alive, 1);
    shot->update();  // -54
    EXPECT_EQ(shot->alive, 0);
    EXPECT_EQ(shot->life, 1);
    EXPECT_EQ(sweepPlayerShots(), 1);
    ASSERT_EQ(rings(), 1);
    EXPECT_EQ(effectPool[0]->x, 300.0f);
    EXPECT_EQ(effectPool[0]->y, -54.0f);
}

TEST_F(PlayerShotsTest, AShotThatHitLeavesItsRingAfterTheSweep) {
    auto* shot = new PlayerBullet00(300, 400);
    addPlayerShot(shot);
    // The shot keeps its life, so the sweep leaves a ring where it was.
    shot->alive = 0;  // as a target does on a hit
    sweepPlayerShots();
    ASSERT_EQ(rings(), 1);
    EXPECT_EQ(effectPool[0]->layer, 2);
}

TEST_F(PlayerShotsTest, EachShotPlaysTheShotSound) {
    addPlayerShot(new PlayerBullet00(300, 400));
    addPlayerShot(new PlayerBullet00(320, 400));
    // soundPlays(1) counts plays of sound 1: the two homing shots give 2, and the one straight
    // shot alone raises it to 4.
    EXPECT_EQ(soundPlays(1), 2);
    addPlayerShot(new PlayerBullet01(310, 400));
    EXPECT_EQ(soundPlays(1), 4);
}

TEST_F(PlayerShotsTest, ShotsDrawTheirPictures) {
    auto* homing = new PlayerBullet00(300.7f, 400.2f);
    auto* straight = new PlayerBullet01(310, 420);
    homing->draw();
    straight->draw();
    // The centred draw takes truncated positions: (300.7, 400.2) is drawn at (300, 400).
    EXPECT_EQ(countCalls(centredDraw(8, 300, 400)), 1);
    EXPECT_EQ(countCalls(centredDraw(7, 310, 420)), 1);
    // These shots were never added to the pool and are deleted directly; with life 0 the deletes
    // add no ring, as the last check confirms.
    homing->life = 0;
    straight->life = 0;
    delete homing;
    delete straight;
    EXPECT_EQ(rings(), 0);
}

}  // namespace
