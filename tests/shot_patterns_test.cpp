// The pattern kit and the spawn conversion shared by enemies and bosses:
// rings, fans, sprays and aimed bursts (angles, order, random draws, shots
// with no direction left unmade), positions beyond the 16-bit range held at
// its ends, and the one enemy step's contact rule.
#include <cmath>

#include "enemies/enemy_kit.h"
#include "shots/patterns.h"
#include "tests/enemy_fixture.h"

using namespace enemytest;
using namespace pattern;

namespace {

using PatternTest = EnemyTest;  // the ship stands at (400, 700)

// The direction of each pooled shot's velocity in degrees (0..360), in pool order.
std::vector<double> directions() {
    std::vector<double> out;
    for (emshot* s : poolObjectsOf<emshot>()) {
        double d = std::atan2(s->vy, s->vx) / kDeg;
        // atan2 gives -180..180; negative angles get 360 added, so results lie in 0..360. The
        // -1e-3 margin keeps a tiny negative rounding of 0 at about 0 instead of turning it into
        // 360.
        if (d < -1e-3) d += 360.0;
        out.push_back(d);
    }
    return out;
}

void expectDirections(const std::vector<double>& want) {
    const std::vector<double> got = directions();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3) << "shot " << i;
}

// Each direction is the start plus 360 * i / count, rounded down to a whole degree. For 7 shots,
// the shot with i = 3 gets 1080 / 7 = 154.3, so 154 and not 3 * 51 = 153. With 10 shots from 7 the
// step is 36, so the directions run 7, 43, ... 331.
TEST_F(PatternTest, RingSpreadsWholeDegreesFromItsStartRoundingTheStepDown) {
    struct Case {
        int count, start;
        std::vector<double> degrees;
    };
    const Case cases[] = {
        {10, 7, {7, 43, 79, 115, 151, 187, 223, 259, 295, 331}},
        {7, 0, {0, 51, 102, 154, 205, 257, 308}},  // 360 / 7 is not whole
        {4, 0, {0, 90, 180, 270}},
        {1, 359, {359}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.start);
        ring({120, 240}, c.count, c.start, straight(5.0f, Bullet::SmallRed));
        expectDirections(c.degrees);
        for (emshot* s : poolObjectsOf<emshot>()) {
            EXPECT_EQ(s->x, 120.0f);
            EXPECT_EQ(s->y, 240.0f);
            EXPECT_NEAR(std::hypot(s->vx, s->vy), 5.0f, 1e-4);
            EXPECT_EQ(s->image, 21);
        }
        // The pool is emptied after each case so that directions() reads only this ring's shots.
        releaseEnemyPool();
    }
}

TEST_F(PatternTest, SprayDrawsEachShotsDirectionInTurn) {
    platform::clearRecordedCalls();
    spray({300, 300}, 3, -110, 40, turned(7.0f, 2, Bullet::ThornRed));
    // Each of the three shots makes one platform draw over 40, in order. Its direction is -110
    // plus the result, so a result of 20 gives -90, stored as 270.
    const std::vector<Draw> draws = randomDraws();
    ASSERT_EQ(draws.size(), 3u);
    std::vector<double> want;
    for (const Draw& d : draws) {
        EXPECT_EQ(d.n, 40);
        want.push_back(-110 + d.result + 360);  // within 20 degrees of straight up
    }
    expectDirections(want);
    // turned makes emshot5free shots with the given radius of 2.
    for (emshot5free* s : poolObjectsOf<emshot5free>()) EXPECT_EQ(s->radius, 2.0f);
}

TEST_F(PatternTest, SprayFromAnotherSourceLeavesThePlatformDrawsAlone) {
    platform::clearRecordedCalls();
    // Passing crtRandom as the source means the platform records no draws. The directions still
    // stay within the 30 + 120 degree span.
    spray({300, 300}, 2, 30, 120, straight(4.0f, Bullet::MediumCherry), crtRandom);
    EXPECT_TRUE(randomDraws().empty());
    for (double d : directions()) {
        EXPECT_GE(d, 30.0 - 1e-3);
        EXPECT_LE(d, 150.0 + 1e-3);
    }
    EXPECT_EQ(poolObjectsOf<emshot>().size(), 2u);
}

TEST_F(PatternTest, FanTurnsEachShotFromTheShipsDirectionInOrder) {
    // The ship is straight below the spawn point: 90 degrees.
    fan({400, 300}, {30, 0, -30}, aimedWithOffset(4.0f, Bullet::SmallGreenReversed));
    // The offsets are added to the ship's direction of 90 degrees in the given order: 90 + 30, 90
    // + 0 and 90 - 30.
    expectDirections({120, 90, 60});
}

// The ship stands on the spawn point, and the point given to atPointWithOffset is that same spot.
// Every aimed helper then has no direction and must add nothing to the pool.
TEST_F(PatternTest, AimedShotsWithTheShipOnTheSpawnPointAreNotMade) {
    aimed({400, 700}, 5.0f, Bullet::SmallRed);
    aimedBurst({400, 700}, {3.0f, 4.0f}, Bullet::SmallRed);
    fan({400, 700}, {10, -10}, aimedWithOffset(4.0f, Bullet::SmallRed));
    fan({400, 700}, {10, -10}, atPointWithOffset(4.0f, 400.0f, 700.0f, Bullet::SmallRed));
    EXPECT_TRUE(poolObjectsOf<EnemyBase>().empty());
}

TEST_F(PatternTest, AimedBurstFiresOneShotPerSpeedAtTheShip) {
    // The ship at (400, 700) is straight below (400, 300), so each shot's whole speed goes into vy
    // and vx stays 0.
    aimedBurst({400, 300}, {3.45f, 5.45f}, Bullet::SmallWhite);
    const auto shots = poolObjectsOf<emshot2>();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0]->vy, 3.45f, 1e-5);
    EXPECT_NEAR(shots[1]->vy, 5.45f, 1e-5);
    EXPECT_NEAR(shots[0]->vx, 0.0f, 1e-5);
}

// ---- spawn positions

TEST(SpawnPosition, TruncatesTowardZeroAndHoldsFarValuesAtTheRangesEnds) {
    struct Case {
        float value;
        int spawn;
    };
    // Values are truncated toward zero, then clamped to -32768..32767. For example, -0.9 gives 0,
    // and both 1e9 and 65636 give 32767.
    const Case cases[] = {
        {100.9f, 100},   {-0.9f, 0},          {-100.5f, -100}, {32767.0f, 32767},
        {1e9f, 32767},   {-65436.0f, -32768}, {-1e9f, -32768},
        {65636.0f, 32767},  // wrapped, it would land on the screen at 100
    };
    for (const Case& c : cases) EXPECT_EQ(spawnCoord(c.value), c.spawn) << c.value;
    Vector2D from;
    from.x = 10.5f;
    from.y = 20.5f;
    // The result is (10.5 - 25, 20.5 + 0.75) = (-14.5, 21.25), truncated to (-14, 21).
    const SpawnPoint at = spawnAt(from, {-25.0f, 0.75f});
    EXPECT_EQ(at.x, -14);
    EXPECT_EQ(at.y, 21);
}

// addShot clamps x to 32767, which is far outside emshot13str's box, so the first update ends the
// shot instead of bringing it back near the screen.
TEST_F(PatternTest, AnOrbitingShotStartedFarOffStaysFarOff) {
    // Started 65536 pixels right of x = 100: it does not appear at x = 100.
    auto* far = new emshot13str(65636.0f, 300.0f, 0, 0, 0, 0, 0.1f, 50, Bullet::SmallGreen);
    ASSERT_NE(addShot(far), nullptr);
    EXPECT_EQ(far->x, 32767.0f);
    far->update();
    EXPECT_EQ(far->alive, 0) << "it leaves its box in its first update";
}

// ---- the enemy step's contact rule

struct StillEnemy : Enemy {
    // fired counts fire calls, so the test can see that the step still fires in the frame of
    // contact.
    int fired = 0;
    StillEnemy(std::int16_t x, std::int16_t y, Contact contact)
        : Enemy(x, y, 9, 20.0f, 5, StepRules{.contact = contact}) {}
    void move() override {}
    void fire() override { ++fired; }
};

TEST_F(PatternTest, AnEnemyThatOnlyGrazesPassesThroughTheShip) {
    struct Case {
        Contact contact;
        int shipLife, grazes;
        bool enemyAlive;
    };
    const Case cases[] = {
        {Contact::Rams, 3, 1, false},
        {Contact::GrazesOnly, 4, 1, true},
    };
    // The enemy stands on the ship at (400, 700). Rams costs the ship one life, counts one graze
    // and ends the enemy. GrazesOnly counts the graze but leaves both the ship and the enemy
    // whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.contact));
        ship->life = 4;
        playerHit = 0;
        gameState.grazeCount = 0;
        StillEnemy enemy(400, 700, c.contact);
        enemy.update();
        EXPECT_EQ(ship->life, c.shipLife);
        EXPECT_EQ(gameState.grazeCount, c.grazes);
        EXPECT_EQ(enemy.alive == 1, c.enemyAlive);
        EXPECT_EQ(enemy.fired, 1) << "on the field it still fires in that frame";
        // One update advances the enemy's t from 0 to 1 in both cases.
        EXPECT_EQ(enemy.t, 1);
        releaseEffectPool();
    }
}

}  // namespace
