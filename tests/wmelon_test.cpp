// RedData's minions: the orbit and the life that comes back every frame, the
// contact rules that differ from an ordinary enemy's (no tests before frame
// 121, 15 points and a sound for every graze, a ram that leaves the minion,
// 5000 for a kill, no harm from the bomb), the releases of wmelon and
// wmelonblt, the fade-in, the vanishing once the boss is gone, and the
// released wmelon2 with its burst of orbiting shots.
#include <cmath>

#include "enemies/wmelon.h"
#include "tests/boss_test_support.h"
#include "tests/enemy_fixture.h"

using namespace enemytest;

namespace {

// Tests RedData's minions by placing them in the enemy pool through orbiting(), each centred on
// (395, 240) and holding the address of bossFlag, which the minion reads to learn whether its boss
// still lives. step() runs one update and then sweeps the player's shots, so shots that landed
// leave their slots before the next check. Tests set t directly to reach a frame threshold without
// playing the frames before it. Tests that check several cases release the enemy pool after each
// one, so the next case counts only its own objects.
class WmelonTest : public EnemyTest {
protected:
    // Every minion in a test shares this flag; setting it to 0 makes each of them vanish on its
    // next update.
    std::uint8_t bossFlag = 1;

    // A minion in the pool, centred on (395, 240), already at frame t.
    template <class T = wmelon>
    T* orbiting(float startDegrees, int t = 0) {
        T* m = spawn(new T(395.0f, 240.0f, static_cast<float>(startDegrees * kDeg), &bossFlag));
        // Setting t skips ahead: t = 120 makes the next update the minion's frame 121.
        m->t = static_cast<std::int16_t>(t);
        return m;
    }
    // One update of the minion; then its sweep.
    static void step(EnemyBase* m) {
        m->update();
        // Without this sweep, spent shots would keep their slots and occupiedShotSlots() would
        // count them.
        sweepPlayerShots();
    }
};

TEST_F(WmelonTest, OrbitsItsCentreADegreeAFrameWithItsLifeBack) {
    wmelon* m = orbiting(0);
    m->life = 3;
    step(m);
    // The orbit's radius is 230, so at angle 0 the first update lands on 395 + 230 = 625 with y
    // unchanged, and life goes from 3 back to 100.
    EXPECT_FLOAT_EQ(m->x, 395.0f + 230.0f);
    EXPECT_FLOAT_EQ(m->y, 240.0f);
    EXPECT_EQ(m->life, 100);
    EXPECT_EQ(m->t, 1);
    for (int i = 0; i < 89; ++i) step(m);
    // 89 degrees on: the 90th update puts it straight below the centre.
    step(m);
    // After 90 updates at one degree each the angle is 90 degrees, so cos is about 0 and sin is 1,
    // giving (395, 470); the tolerance absorbs the float rounding.
    EXPECT_NEAR(m->x, 395.0f, 0.05f);
    EXPECT_NEAR(m->y, 240.0f + 230.0f, 0.05f);
    EXPECT_EQ(m->kind, 0) << "drawn and cleared with the projectiles";
}

TEST_F(WmelonTest, ContactRulesDifferFromAnOrdinaryEnemy) {
    wmelon* m = orbiting(0, 120);
    // Each step puts the minion back at (625, 240), on the right of its orbit.
    auto stepAtRight = [&] {
        m->angle = 0.0f;
        step(m);
    };
    {
        SCOPED_TRACE("before frame 121 it takes part in nothing");
        ship->x = 625.0f;
        ship->y = 240.0f;
        // A 3-damage shot sits on the minion's spot; it survives this step untouched.
        bosstest::StillShot* shot = bosstest::shootAt(625.0f, 240.0f, 3);
        stepAtRight();
        EXPECT_EQ(gameState.grazeCount, 0);
        EXPECT_EQ(playerHit, 0);
        EXPECT_EQ(ship->life, 4);
        EXPECT_EQ(shot->alive, 1);
        // The shot is cleared by hand so it cannot land in the next block.
        shot->alive = 0;
        sweepPlayerShots();
    }
    {
        SCOPED_TRACE("a graze: 15 points and a sound every time, past the cap of three");
        ASSERT_EQ(m->t, 121);
        ship->y = 240.0f + 50.0f;  // within 30 + 1.4 + 35, beyond 31.4
        // Three grazes' worth of sound is already counted, yet the minion still plays sound 7
        // once.
        grazeSoundCount = 3;
        platform::clearRecordedCalls();
        const auto score = gameState.score;
        stepAtRight();
        EXPECT_EQ(gameState.score - score, 15);
        EXPECT_EQ(gameState.grazeCount, 1);
        EXPECT_EQ(soundPlays(7), 1);
        EXPECT_EQ(playerHit, 0);
        EXPECT_EQ(m->alive, 1);
    }
    {
        SCOPED_TRACE("a ram costs the ship a life and leaves the minion");
        ship->y = 240.0f;
        stepAtRight();
        EXPECT_EQ(ship->life, 3);
        EXPECT_EQ(playerHit, 1);
        EXPECT_EQ(m->alive, 1);
        playerHit = 0;
        // Moving the ship away keeps later blocks from ramming it again.
        ship->x = 100.0f;
    }
    {
        SCOPED_TRACE("shots wear it down only within one frame");
        const auto score = gameState.score;
        bosstest::shootAt(625.0f, 240.0f, 3);
        stepAtRight();
        // One 3-damage shot takes 100 down to 97 within the frame.
        EXPECT_EQ(m->life, 97);
        EXPECT_EQ(m->alive, 1);
        stepAtRight();
        EXPECT_EQ(m->life, 100) << "back to 100 the next frame";
        EXPECT_EQ(gameState.score, score) << "hits score nothing";
    }
    {
        SCOPED_TRACE("the bomb leaves it, and takes no graze");
        // With bulletClear set, the minion keeps full life and the ship 50 below it scores no
        // graze.
        bulletClear = 1;
        ship->x = 625.0f;
        ship->y = 240.0f + 50.0f;
        const auto grazes = gameState.grazeCount;
        stepAtRight();
        EXPECT_EQ(m->alive, 1);
        EXPECT_EQ(m->life, 100);
        EXPECT_EQ(gameState.grazeCount, grazes);
        bulletClear = 0;
        ship->x = 100.0f;
    }
    {
        SCOPED_TRACE("100 damage in one frame: a kill for 5000 and the enemy's sound");
        // 34 shots of 3 make 102, the first count that reaches 100 (33 would make 99).
        for (int i = 0; i < 34; ++i) bosstest::shootAt(625.0f, 240.0f, 3);
        const auto score = gameState.score;
        platform::clearRecordedCalls();
        stepAtRight();
        EXPECT_EQ(m->alive, 0);
        EXPECT_EQ(gameState.score - score, 5000);
        EXPECT_EQ(soundPlays(2), 1);
        EXPECT_EQ(occupiedShotSlots(), 0) << "the 34th shot landed";
    }
}

TEST_F(WmelonTest, WmelonReleasesThreeBallsEvery180Frames) {
    struct Case {
        int t;
        int balls;
    };
    // Only nonzero multiples of 180 release balls: 180 and 360 give three, while 0, 179 and 181
    // give none.
    for (const Case c : {Case{0, 0}, Case{179, 0}, Case{180, 3}, Case{181, 0}, Case{360, 3}}) {
        SCOPED_TRACE(c.t);
        wmelon* m = orbiting(90, c.t);
        step(m);
        const auto balls = poolObjectsOf<wmelon2>();
        ASSERT_EQ(static_cast<int>(balls.size()), c.balls);
        if (c.balls == 3) {
            // From where the minion is, a third of a turn apart, at 3 a frame.
            const double first = std::atan2(balls[0]->vy, balls[0]->vx);
            for (int k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(balls[k]->x, m->x);
                EXPECT_FLOAT_EQ(balls[k]->y, m->y);
                EXPECT_NEAR(std::hypot(balls[k]->vx, balls[k]->vy), 3.0, 1e-5);
                // The three directions are first, first + 120 and first + 240 degrees; comparing
                // the cosine of the difference with 1 tolerates the wrap at plus or minus pi.
                const double want = first + k * 120 * kDeg;
                EXPECT_NEAR(std::cos(std::atan2(balls[k]->vy, balls[k]->vx) - want), 1.0, 1e-6);
            }
        }
        releaseEnemyPool();
    }
}

TEST_F(WmelonTest, WmelonbltFiresTurningTriadsFromFrame121) {
    struct Case {
        int t;
        int shots;
    };
    // 117 is a multiple of 13 before the minion wakes; 121 is not one.
    for (const Case c : {Case{117, 0}, Case{121, 0}, Case{130, 3}, Case{131, 0}, Case{143, 3}}) {
        SCOPED_TRACE(c.t);
        wmelonblt* m = orbiting<wmelonblt>(0, c.t);
        step(m);
        const auto shots = poolObjectsOf<emshot5>();
        ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
        EXPECT_TRUE(poolObjectsOf<wmelon2>().empty());
        for (int k = 0; k < c.shots; ++k) {
            EXPECT_EQ(shots[k]->image, 44);
            // The shots leave from the minion's x with its fraction dropped.
            EXPECT_EQ(shots[k]->x, std::trunc(m->x));
            EXPECT_NEAR(std::hypot(shots[k]->vx, shots[k]->vy), 4.0, 1e-5);
            // The triad turns 1.3 degrees per frame of t; at t = 130 it aims at 169, 289 and 409
            // degrees.
            const double want = (1.3 * c.t + 120 * k) * kDeg;
            EXPECT_NEAR(std::cos(std::atan2(shots[k]->vy, shots[k]->vx) - want), 1.0, 1e-9);
        }
        // Releasing the pool keeps one case's shots out of the next case's count.
        releaseEnemyPool();
    }
}

TEST_F(WmelonTest, FadesInOverItsFirst128Frames) {
    wmelon* m = orbiting(0);
    step(m);
    platform::clearRecordedCalls();
    m->draw();
    EXPECT_EQ(countCalls("SetBlendMode(1, 2)"), 1) << "alpha 2t";
    // At t = 1 the alpha is 2 and the picture is drawn centred on (625, 240).
    EXPECT_EQ(countCalls(centredDraw(102, 625, 240)), 1);
    m->t = 127;
    platform::clearRecordedCalls();
    m->draw();
    // At t = 127 the alpha is 2 * 127 = 254, the last faded frame.
    EXPECT_EQ(countCalls("SetBlendMode(1, 254)"), 1);
    m->t = 128;
    platform::clearRecordedCalls();
    m->draw();
    // From t = 128 no blend mode is set, so the minion is drawn opaque.
    EXPECT_TRUE(callsOf("SetBlendMode").empty());
    EXPECT_EQ(countCalls(centredDraw(102, 625, 240)), 1);
}

TEST_F(WmelonTest, VanishesOnceItsBossIsGone) {
    wmelon* m = orbiting(0, 180);
    wmelonblt* b = orbiting<wmelonblt>(90, 130);
    bossFlag = 0;
    const float angle = m->angle;
    step(m);
    step(b);
    EXPECT_EQ(m->alive, 0);
    EXPECT_EQ(b->alive, 0);
    EXPECT_EQ(m->angle, angle) << "no further along its orbit";
    // Its last frame still releases what falls due in it.
    EXPECT_EQ(poolObjectsOf<wmelon2>().size(), 3u);
    EXPECT_EQ(poolObjectsOf<emshot5>().size(), 3u);
    // The sweep removes the dead minion from the pool.
    sweepEnemies();
    EXPECT_TRUE(poolObjectsOf<wmelon>().empty());
}

TEST_F(WmelonTest, ReleasedBallBurstsIntoOrbitingShotsAtFrame20) {
    // At 90 degrees the ball moves straight down at 3 a frame, so after 25 updates y is 200 + 75.
    auto* ball = spawn(new wmelon2(300.0f, 200.0f, static_cast<float>(90 * kDeg)));
    EXPECT_EQ(ball->kind, 0);
    EXPECT_EQ(ball->life, 30);
    std::vector<const emshot13str*> burst;
    const auto fired = runEnemy(ball, 25, [&](const Fired& f) {
        if (auto* s = dynamic_cast<const emshot13str*>(f.object)) {
            EXPECT_EQ(f.frame, 20);
            EXPECT_EQ(s->image, 47);
            EXPECT_EQ(s->straightFrames, 20);
            EXPECT_FLOAT_EQ(s->speed, 3.0f);
            EXPECT_FLOAT_EQ(s->angleStep, 0.0349f);
            EXPECT_FLOAT_EQ(s->driftVx, ball->vx);
            EXPECT_FLOAT_EQ(s->driftVy, ball->vy);
            // When the burst leaves on frame 20, the ball has already moved 21 times.
            EXPECT_FLOAT_EQ(s->startY, 200.0f + 21 * 3.0f) << "from where the ball is";
            // Six shots, one every 60 degrees from 0 to 300, in the order they are fired.
            EXPECT_NEAR(s->angle, static_cast<float>(burst.size() * 60 * kDeg), 1e-6);
            burst.push_back(s);
        }
    });
    EXPECT_EQ(fired.size(), 6u);
    EXPECT_EQ(burst.size(), 6u);
    EXPECT_NEAR(ball->y, 200.0f + 25 * 3.0f, 1e-3);
}

TEST_F(WmelonTest, ReleasedBallLeavesABurstOnlyWhenShotDown) {
    {
        SCOPED_TRACE("shot down");
        auto* ball = spawn(new wmelon2(300.0f, 200.0f, 0.0f));
        // Ten shots of 3 make 30, the ball's whole life.
        for (int i = 0; i < 10; ++i) bosstest::shootAt(303.0f, 200.0f, 3);
        const auto score = gameState.score;
        ball->update();
        EXPECT_EQ(ball->alive, 0);
        EXPECT_EQ(gameState.score - score, 100) << "an ordinary kill";
        sweepEnemies();
        ASSERT_EQ(bursts().size(), 1u);
        // At angle 0 the ball has moved right by 3 before dying, so the burst appears at 303.
        EXPECT_FLOAT_EQ(bursts()[0]->x, 303.0f);
        releaseEffectPool();
        sweepPlayerShots();
    }
    {
        SCOPED_TRACE("past the screen's edge");
        // A single update carries the ball past the screen's edge; it dies there and leaves no
        // burst.
        auto* ball = spawn(new wmelon2(1123.0f, 200.0f, 0.0f));
        ball->update();
        EXPECT_EQ(ball->alive, 0);
        sweepEnemies();
        EXPECT_TRUE(bursts().empty());
    }
    {
        SCOPED_TRACE("ramming the ship");
        expectRamEndsIt(spawn(new wmelon2(300.0f, 200.0f, 0.0f)), ship, 0);
    }
}

}  // namespace
