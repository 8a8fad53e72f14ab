// Graze, hit and shot tests between the ship's side and the enemy side.
#include <ostream>
#include <string>
#include <vector>

#include "player/effects.h"
#include "player/player_shots.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

// Fixture for every test below: the shared world reset plus a ship at (400, 600) with 4 lives, so
// one hit shows as 3 lives and a hit of damage 3 leaves 1.
class WorldCollisionTest : public WorldTest {
protected:
    Duzu* ship = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ship = installShip(400, 600);
        ship->life = 4;
    }
    // An enemy shot as the shot family makes them: a projectile with a radius.
    static Probe* shotAt(float x, float y, float radius, int damage = 1) {
        auto* p = new Probe(0, 0, x, y);
        p->radius = radius;
        p->damage = damage;
        // The shot runs its contact test from its own update, so each updateEnemies pass grazes or
        // hits with it just as a live enemy shot would.
        p->onUpdate = [](Probe& self) { self.collidePlayer(); };
        return p;
    }
};

// One contact scenario: the ship's radius, the shot's centre and radius, and whether the single
// collidePlayer call should graze, hit, both or neither.
struct ContactCase {
    const char* name;
    float shipRadius;
    float shotX, shotY, shotRadius;
    bool grazed;
    bool hit;
};
// Lets gtest name a failing case by its label rather than dumping the struct's bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class WorldCollisionContactTest : public WorldCollisionTest,
                                  public ::testing::WithParamInterface<ContactCase> {};

TEST_P(WorldCollisionContactTest, GrazesAndHitsAtTheRightDistances) {
    const ContactCase& c = GetParam();
    ship->radius = c.shipRadius;
    Probe shot(0, 0, c.shotX, c.shotY);
    shot.radius = c.shotRadius;

    // collidePlayer returns 1 only when the shot hits; a graze alone returns 0.
    EXPECT_EQ(shot.collidePlayer(), c.hit ? 1 : 0);

    EXPECT_EQ(gameState.grazeCount, c.grazed ? 1 : 0);
    // Each graze adds 2 to the score; a hit adds nothing.
    EXPECT_EQ(gameState.score, c.grazed ? 2 : 0);
    // Sound 7 is the graze sound and sound 4 the hit sound.
    EXPECT_EQ(soundPlays(7), c.grazed ? 1 : 0);
    EXPECT_EQ(soundPlays(4), c.hit ? 1 : 0);
    EXPECT_EQ(ship->life, c.hit ? 3 : 4);
    EXPECT_EQ(shot.alive, c.hit ? 0 : 1);
    EXPECT_EQ(playerHit, c.hit ? 1 : 0);
    // A hit enters the hit state with playerHit but leaves hitTimer at 0; the timer only advances
    // through tickHitTimer on later passes.
    EXPECT_EQ(hitTimer, 0);

    // A graze leaves a spark (at the shot for small radii); a hit also the
    // ship's flash.
    int sparks = 0, flashes = 0;
    // Effects are told apart by dynamic type: Graze is the spark, Death2 the ship's flash.
    for (EffectBase* e : effectPool) {
        if (!e) continue;
        if (dynamic_cast<Graze*>(e)) {
            ++sparks;
            // Every case here uses a shot radius under 16, so the spark sits exactly on the shot
            // (see the spark cases below).
            EXPECT_EQ(e->x, c.shotX);
            EXPECT_EQ(e->y, c.shotY);
            EXPECT_EQ(e->layer, 1);
        } else if (dynamic_cast<Death2*>(e)) {
            ++flashes;
            // The flash is placed on the ship, not on the shot.
            EXPECT_EQ(e->x, 400.0f);
            EXPECT_EQ(e->y, 600.0f);
        }
    }
    EXPECT_EQ(sparks, c.grazed ? 1 : 0);
    EXPECT_EQ(flashes, c.hit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, WorldCollisionContactTest,
    ::testing::Values(
        // 40 < 41.4: a graze; 40 >= 6.4: no hit.
        ContactCase{"grazeOnly", 1.4f, 400, 560, 5, true, false},
        // 5 < 6.4: graze and hit in the same call.
        ContactCase{"grazeAndHit", 1.4f, 400, 605, 5, true, true},
        // Radii 1.5 and 3.5: graze reach 40 and hit reach 5, exact in floats.
        ContactCase{"exactlyAtGrazeReach", 1.5f, 400, 560, 3.5f, false, false},
        ContactCase{"exactlyAtHitReach", 1.5f, 403, 604, 3.5f, true, false},
        ContactCase{"justInsideHitReach", 1.5f, 403, 603.99f, 3.5f, true, true},
        ContactCase{"farAway", 1.4f, 100, 100, 5, false, false},
        // A negative radius on either side switches every test off.
        ContactCase{"objectWithoutRadius", 1.4f, 400, 600, -1, false, false},
        ContactCase{"shipWithoutRadius", -1.0f, 400, 600, 5, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the graze spark should land for an object of a given radius.
struct SparkCase {
    float radius;
    float expectX, expectY;
};
void PrintTo(const SparkCase& c, std::ostream* os) { *os << "radius " << c.radius; }

class WorldCollisionSparkTest : public WorldCollisionTest,
                                public ::testing::WithParamInterface<SparkCase> {};

// Ship (400, 600), object (360, 580): radius below 16 puts the spark on the object, 16 up to 40
// halfway to the ship at (380, 590), and 40 or more three quarters of the way at (390, 595).
TEST_P(WorldCollisionSparkTest, SparkSitsByTheObjectsSize) {
    // Object 40 pixels left of and 20 above the ship.
    Probe obj(0, 0, 360, 580);
    obj.radius = GetParam().radius;
    // grazePlayer runs the graze alone, so the spark is the first and only effect in the pool.
    obj.grazePlayer();
    ASSERT_NE(effectPool[0], nullptr);
    EXPECT_FLOAT_EQ(effectPool[0]->x, GetParam().expectX);
    EXPECT_FLOAT_EQ(effectPool[0]->y, GetParam().expectY);
}

INSTANTIATE_TEST_SUITE_P(Radii, WorldCollisionSparkTest,
                         ::testing::Values(SparkCase{15.9f, 360, 580},  // at the object
                                           SparkCase{16.0f, 380, 590},  // halfway
                                           SparkCase{39.9f, 380, 590},
                                           SparkCase{40.0f, 390, 595},  // three quarters
                                           SparkCase{120.0f, 390, 595}));

// Ten shots at x 380 to 416, y 570, all inside graze reach: each one grazes and leaves a spark and
// 2 points, but the graze sound plays at most 3 times in one enemy pass, and grazeSoundCount
// records that count.
TEST_F(WorldCollisionTest, TenGrazesInAFrameGiveThreeSoundsEachFrame) {
    for (int i = 0; i < 10; ++i) addEnemy(shotAt(380.0f + i * 4, 570, 5));
    updateEnemies();
    EXPECT_EQ(soundPlays(7), 3);
    EXPECT_EQ(gameState.grazeCount, 10);
    EXPECT_EQ(gameState.score, 20);
    EXPECT_EQ(occupiedEffectSlots(), 10);
    EXPECT_EQ(grazeSoundCount, 3);

    // The count starts again with the next pass.
    updateEnemies();
    // The second pass plays 3 more sounds, 6 in all, so the cap is counted per pass.
    EXPECT_EQ(soundPlays(7), 6);
    EXPECT_EQ(gameState.grazeCount, 20);
}

// A graze alone costs no life, keeps the object alive and does not start the hit state.
TEST_F(WorldCollisionTest, GrazePlayerNeverHurts) {
    Probe obj(0, 0, 400, 600);
    obj.radius = 5;
    EXPECT_EQ(obj.grazePlayer(), 0);
    EXPECT_EQ(gameState.grazeCount, 1);
    EXPECT_EQ(ship->life, 4);
    EXPECT_EQ(obj.alive, 1);
    EXPECT_EQ(playerHit, 0);
}

// Each of the three guards (hit state, bomb, no ship) stops both the graze and the hit: no count,
// no score, no spark.
TEST_F(WorldCollisionTest, NoGrazeOrHitDuringTheHitStateTheBombOrWithoutAShip) {
    Probe obj(0, 0, 400, 600);
    obj.radius = 5;

    playerHit = 1;
    EXPECT_EQ(obj.collidePlayer(), 0);
    playerHit = 0;

    bulletClear = 1;
    EXPECT_EQ(obj.collidePlayer(), 0);
    bulletClear = 0;

    // Removes the ship, so collidePlayer finds no player to test against.
    releasePlayerPool();
    EXPECT_EQ(obj.collidePlayer(), 0);

    EXPECT_EQ(gameState.grazeCount, 0);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(obj.alive, 1);
    EXPECT_EQ(occupiedEffectSlots(), 0);
}

TEST_F(WorldCollisionTest, DeadObjectsDoNotCollide) {
    Probe obj(0, 0, 400, 600);
    obj.radius = 5;
    obj.alive = 0;
    EXPECT_EQ(obj.collidePlayer(), 0);
    EXPECT_EQ(gameState.grazeCount, 0);
}

// The life count may go below zero; with no life left the Death2 flash is not made, only the graze
// spark.
TEST_F(WorldCollisionTest, HitOnTheLastLifeLeavesNoFlash) {
    ship->life = 0;
    Probe obj(0, 0, 400, 600);
    obj.radius = 5;
    EXPECT_EQ(obj.collidePlayer(), 1);
    EXPECT_EQ(ship->life, -1);
    EXPECT_EQ(occupiedEffectSlots(), 1);  // the spark only
    EXPECT_NE(dynamic_cast<Graze*>(effectPool[0]), nullptr);
}

// A hit subtracts the object's damage: 4 - 3 = 1.
TEST_F(WorldCollisionTest, HitTakesTheObjectsDamage) {
    Probe obj(0, 0, 400, 600);
    obj.radius = 5;
    obj.damage = 3;
    obj.collidePlayer();
    EXPECT_EQ(ship->life, 1);
}

// ---- player shots against an object ----

TEST_F(WorldCollisionTest, HomingShotsWearDownAnEnemyOfLifeThree) {
    // Each PlayerBullet00 takes 1 life, so the third shot kills the enemy; the kill scores 100 and
    // plays sound 2 once.
    Probe enemy(0, 1, 200, 200);
    enemy.radius = 20;
    enemy.life = 3;
    for (int i = 0; i < 3; ++i) {
        auto* shot = new PlayerBullet00(200, 210);
        addPlayerShot(shot);
        enemy.takePlayerShots();
        EXPECT_EQ(shot->alive, 0);
        // The spent shot keeps life 1, so sweepPlayerShots deletes it and it leaves a hit ring:
        // three rings after three shots.
        EXPECT_EQ(shot->life, 1);  // it leaves a ring when swept
        sweepPlayerShots();
    }
    EXPECT_EQ(enemy.life, 0);
    EXPECT_EQ(enemy.alive, 0);
    EXPECT_EQ(gameState.score, 100);
    EXPECT_EQ(soundPlays(2), 1);
    EXPECT_EQ(occupiedEffectSlots(), 3);  // three rings
}

// A single PlayerBullet01 takes all 3 lives.
TEST_F(WorldCollisionTest, StraightShotKillsAtOnce) {
    Probe enemy(0, 1, 200, 200);
    enemy.radius = 20;
    enemy.life = 3;
    addPlayerShot(new PlayerBullet01(200, 215));
    enemy.takePlayerShots();
    EXPECT_EQ(enemy.life, 0);
    EXPECT_EQ(enemy.alive, 0);
    EXPECT_EQ(gameState.score, 100);
}

// Reach is the enemy's radius plus the ship's radius, 20 + 1.4 = 21.4: 21.3 hits and 21.5 misses,
// although the shot's own radius would give a reach of 32.
TEST_F(WorldCollisionTest, ShotReachUsesTheShipsRadiusNotTheShots) {
    Probe enemy(0, 1, 200, 200);
    enemy.radius = 20;
    enemy.life = 10;
    auto* near = new PlayerBullet00(200, 221.3f);  // 21.3 < 21.4
    auto* far = new PlayerBullet00(200, 178.5f);   // 21.5: no hit, though within 20 + 12
    addPlayerShot(near);
    addPlayerShot(far);
    enemy.takePlayerShots();
    EXPECT_EQ(near->alive, 0);
    EXPECT_EQ(far->alive, 1);
    EXPECT_EQ(enemy.life, 9);
}

// The older enemy sits in the lower slot and is updated first; once it dies it stops testing, so
// the second shot reaches the younger enemy and both kills score 100.
TEST_F(WorldCollisionTest, OldestObjectTakesTheShotAndADeadObjectStopsTesting) {
    auto* older = new Probe(0, 1, 200, 200);
    auto* younger = new Probe(1, 1, 200, 205);
    for (Probe* p : {older, younger}) {
        p->radius = 20;
        p->life = 1;
        p->onUpdate = [](Probe& self) { self.takePlayerShots(); };
        addEnemy(p);
    }
    auto* first = new PlayerBullet01(200, 202);
    auto* second = new PlayerBullet01(200, 203);
    addPlayerShot(first);
    addPlayerShot(second);

    updateEnemies();

    // The older enemy dies on the first shot and tests no more; the second
    // shot goes to the younger one.
    EXPECT_EQ(older->alive, 0);
    EXPECT_EQ(younger->alive, 0);
    EXPECT_EQ(first->alive, 0);
    EXPECT_EQ(second->alive, 0);
    EXPECT_EQ(gameState.score, 200);
}

// Under the bomb, testing shots kills the enemy outright whatever its life, with no score and no
// kill sound.
TEST_F(WorldCollisionTest, BombDestroysWhatTestsTheShotsWithoutScoring) {
    Probe enemy(0, 1, 200, 200);
    enemy.radius = 20;
    enemy.life = 500;
    bulletClear = 1;
    enemy.takePlayerShots();
    EXPECT_EQ(enemy.life, 0);
    EXPECT_EQ(enemy.alive, 0);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(soundPlays(2), 0);
}

// The default radius is negative, so the enemy neither takes the overlapping shot nor dies to the
// bomb.
TEST_F(WorldCollisionTest, ObjectWithoutRadiusIsNeverShot) {
    Probe enemy(0, 1, 200, 200);
    enemy.life = 1;
    auto* shot = new PlayerBullet01(200, 200);
    addPlayerShot(shot);
    bulletClear = 1;
    enemy.takePlayerShots();
    EXPECT_EQ(enemy.alive, 1);
    EXPECT_EQ(shot->alive, 1);
}

}  // namespace
