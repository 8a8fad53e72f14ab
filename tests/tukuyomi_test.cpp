// Tukuyomi: its four nameless phases over a fight left to time out, each
// phase's cycle (what fires in which window, on which beat, from which
// emitter, in which picture), its moves within the cycles, the latched aim
// point, and its two kinds of wing: the drifting wing that sheds sideways
// shots and the turret that lives only while the boss signals phase 3.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/tukuyomi.h"
#include "bosses/tukuyomi_wings.h"
#include "player/effects.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

constexpr double kPi = 3.14159265358979323846;

using TukuyomiTest = BossFight<Tukuyomi>;

TEST_F(TukuyomiTest, LeftToTimeOutItSkipsIntoPhaseTwoAndStaysInPhaseThreeUntilShot) {
    shootAt(boss->x, boss->y, 1);  // the first hit wakes the time limits
    PhaseRecord r;
    // Phase 1 times out into phase 2's band (no pause), phase 2 into the
    // pause before phase 3, and phase 3's timeout life lies in its own band.
    r.run(*boss, 14000);
    EXPECT_EQ(r.phases, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.cues, (std::vector<int>{0, 3}));
    EXPECT_GE(boss->life, 2050);
    EXPECT_LE(boss->life, 2500);

    // Shot down into the pause before phase 4: it glides to (395, 250),
    // signals 4, and the final phase times out to 0.
    shootAt(boss->x, boss->y, boss->life - 2000);
    r.run(*boss, 300);
    EXPECT_EQ(r.cues.back(), 4);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f);
    EXPECT_NEAR(boss->y, 250.0f, 0.01f);
    r.run(*boss, 5000);
    EXPECT_EQ(r.phases, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(boss->life, 0) << "the final phase timed out";

    expectNamelessPhase(*boss);
}

TEST_F(TukuyomiTest, EachWindowOfEachCycleFiresOnItsBeat) {
    const CycleFrame frames[] = {
        {"1: a wing every 17 frames", 6000, 170, 0, {{"tukuyomiopt1", kBodyImage, 1}}},
        {"1: the last frame of the wings", 6000, 51, 299, {{"tukuyomiopt1", kBodyImage, 1}}},
        {"1: no wing after the first 300 of the cycle", 6000, 51, 300, {}},
        {"1: the wings again in the next cycle", 6000, 34, 917, {{"tukuyomiopt1", kBodyImage, 1}}},
        {"1: no wing off the beat", 6000, 171, 0, {}},
        {"1: two rings of nine", 6000, 46, 361, {{"emshot5", 18, 18}}},
        {"1: the rings' last beat of 23", 6000, 54, 400, {{"emshot5", 18, 18}}},
        {"1: no rings late in the beat", 6000, 56, 400, {}},
        {"1: no rings on odd frames", 6000, 47, 400, {}},
        {"1: no rings before 361", 6000, 46, 360, {}},
        {"1: no rings after 799", 6000, 46, 800, {}},
        {"2: aimed triads", 4000, 10, 10, {{"emshot10", 20, 3}}},
        {"2: no triad in the second half of each 80", 4000, 10, 50, {}},
        {"2: no triad on odd frames", 4000, 11, 10, {}},
        {"2: the turning spray", 4000, 3, 451, {{"emshot5free", 153, 6}}},
        {"2: no spray at 450", 4000, 3, 450, {}},
        {"2: no spray after 849", 4000, 3, 850, {}},
        {"2: the fast ring", 4000, 25, 975, {{"emshot5free", 151, 25}}},
        {"2: the aimed ring", 4000, 50, 975, {{"emshot8free", 144, 30}}},
        {"2: between rings", 4000, 26, 975, {}},
        {"2: no ring at 950", 4000, 25, 950, {}},
        {"3: the slow rows", 3000, 54, 0,
         {{"emshot5free", 147, 12}, {"emshot5free", 142, 12}}},
        {"3: the fast rows", 3000, 27, 100,
         {{"emshot5free", 147, 12}, {"emshot5free", 142, 12}}},
        {"3: no rows off the beat", 3000, 28, 100, {}},
        {"3: no rows after 349", 3000, 54, 350, {}},
        {"3: the two turrets", 3000, 7, 451, {{"tukuyomiopt2", kBodyImage, 2}}},
        {"3: the random-speed fan", 3000, 3, 1001, {{"emshot7free", 146, 5}}},
        {"3: the cannons", 3000, 25, 1001,
         {{"emshot8free", 136, 3}, {"emshot8free", 133, 3}}},
        {"3: fan and cannons", 3000, 75, 1200,
         {{"emshot7free", 146, 5},
          {"emshot8free", 136, 3},
          {"emshot8free", 133, 3}}},
        {"3: quiet after 1249", 3000, 75, 1250, {}},
        {"4: the 50-way ring", 1000, 29, 0, {{"emshot5free", 151, 50}}},
        {"4: no 50-way ring after 399", 1000, 29, 400, {}},
        {"4: thorns, big shots and small ones", 1000, 693, 510,
         {{"emshot5free", 61, 8},
          {"emshot5free", 73, 2},
          {"emshot5", 21, 5}}},
        {"4: thorns alone", 1000, 7, 600, {{"emshot5free", 61, 8}}},
        {"4: nothing before 510", 1000, 693, 509, {}},
        {"4: the two hands", 1000, 66, 1501,
         {{"emshot5free", 132, 3}, {"emshot5free", 152, 3}}},
        {"4: the left hand alone", 1000, 3, 1899, {{"emshot5free", 132, 3}}},
        {"4: nothing while gliding home", 1000, 66, 1450, {}},
    };
    expectFrames(frames);
}

TEST_F(TukuyomiTest, TheLastHundredFramesOfTheFinalCycleAreQuiet) {
    for (int t = 1900; t < 2000; ++t) {
        place(1000, 2 * 3 * 7 * 9 * 11 * 29 * (t - 1899), t);  // every beat of the phase
        EXPECT_TRUE(fire().empty()) << "t " << t;
    }
    place(1000, 29, 2000);
    EXPECT_EQ(fire().size(), 50u) << "the 50-way rings resume with the next cycle";
}

TEST_F(TukuyomiTest, ShotsLeaveFromTheirEmittersAtTheirAngles) {
    const int muzzleY = restY + 11;
    struct Case {
        const char* what;
        int life, f, t;
        std::size_t index;  // which object of the frame
        int x, y;
        double direction;  // degrees, -180..180
        float radius;
    };
    const Case cases[] = {
        {"1: the ring turning one way", 6000, 46, 361, 0, restX, muzzleY, 46, 7},
        {"1: the ring turning the other", 6000, 46, 361, 1, restX, muzzleY, -46, 7},
        {"1: the next pair", 6000, 46, 361, 2, restX, muzzleY, 86, 7},
        {"2: the spray", 4000, 3, 451, 0, restX, muzzleY, 33.6, 9},
        {"2: the spray's far side", 4000, 3, 451, 4, restX, muzzleY, -176.4, 9},
        {"3: the first emitter downwards", 3000, 54, 0, 0, restX + 9 - 90, restY + 39, 90, 9},
        {"3: the first emitter upwards", 3000, 54, 0, 1, restX + 9 - 90, restY + 39, -90, 9},
        {"3: the last emitter", 3000, 54, 0, 22, restX + 9 + 75, restY + 39, 90, 9},
        {"4: the thorns", 1000, 7, 600, 0, restX, muzzleY, 7.35, 2},
        {"4: the big shots", 1000, 11, 600, 1, restX, muzzleY, 7.81 - 180, 11},
        {"4: the left hand", 1000, 66, 1501, 0, restX - 90, restY + 31, -42.9, 9},
        {"4: the right hand", 1000, 66, 1501, 3, restX + 90, restY + 31, 71.7222, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f, c.t);
        const std::vector<Fired> fired = fire();
        ASSERT_GT(fired.size(), c.index);
        const Fired& s = fired[c.index];
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_NEAR(s.direction(), c.direction, 1e-3);
        EXPECT_EQ(s.radius, c.radius);
    }
}

TEST_F(TukuyomiTest, AimedFansCentreOnTheShip) {
    {
        SCOPED_TRACE("3: five random-speed shots 30 degrees apart about the ship");
        place(3000, 3, 1001);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 5u);
        for (int m = 0; m < 5; ++m) EXPECT_NEAR(offsetFrom(fired[m], kShipX, kShipY), 30 * m - 60, 1e-3);
    }
    {
        SCOPED_TRACE("3: the cannons in pairs, right then left");
        place(3000, 25, 1001);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 6u);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(fired[2 * n].x, static_cast<int>(restX + 30.5f));
            EXPECT_EQ(fired[2 * n + 1].x, static_cast<int>(restX - 30.5f));
            EXPECT_EQ(fired[2 * n].y, restY + 28);
            EXPECT_NEAR(offsetFrom(fired[2 * n], kShipX, kShipY), 35 * n - 35, 0.5);
        }
    }
    {
        SCOPED_TRACE("2: 30 shots 12 degrees apart, the first at the ship");
        place(4000, 50, 975);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 30u);
        EXPECT_NEAR(offsetFrom(fired[0], kShipX, kShipY), 0, 1e-3);
        EXPECT_NEAR(offsetFrom(fired[5], kShipX, kShipY), 60, 1e-3);
    }
}

TEST_F(TukuyomiTest, PhaseTwoAimsAtThePointLatchedEveryEightyFrames) {
    // Latched at t % 80 = 79 (no triad then), fired at from t % 80 = 0.
    place(4000, 1, 79);
    EXPECT_TRUE(fire().empty());
    player->x = 100.0f;  // the ship moves away after the latch
    player->y = 600.0f;
    for (const int t : {80, 100, 118}) {
        SCOPED_TRACE(t);
        place(4000, 0, t);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 3u);
        const double offsets[] = {30, 0, -30};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(offsetFrom(fired[i], kShipX, kShipY), offsets[i], 0.5) << "the old point";
        const double speed = std::hypot(fired[0].vx, fired[0].vy);
        EXPECT_NEAR(speed, 4.0 + 0.1 * (t % 80), 1e-4) << "faster through each half of 80";
    }
    // Outside the first window the point is not refreshed.
    place(4000, 1, 479);
    fire();
    EXPECT_EQ(boss->aimPoint.x, kShipX);
}

TEST_F(TukuyomiTest, PhaseThreeClimbsToItsPostBeforeTheTurretsLeaveThenDescends) {
    place(3000, 0, 0);
    runUntilTimer(451);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f);
    EXPECT_NEAR(boss->y, 50.0f, 0.01f);
    const std::vector<Fired> fired = fire();
    ASSERT_EQ(fired.size(), 2u);
    for (const Fired& turret : fired) {
        EXPECT_EQ(turret.type, "tukuyomiopt2");
        EXPECT_NEAR(turret.x, 395, 1) << "from the boss";
        EXPECT_NEAR(turret.y, 50, 1);
    }
    runUntilTimer(1001);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f);
    EXPECT_NEAR(boss->y, 250.0f, 0.01f);
}

TEST_F(TukuyomiTest, PhaseFourSwaysAndGlidesBackToTheMiddle) {
    place(1000, 0, 1000);
    runUntilTimer(1200);
    EXPECT_GT(boss->x, restX + 100.0f) << "the sweep leaves it off to the right";
    runUntilTimer(1501);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f);
    EXPECT_EQ(boss->y, restY);
}

TEST_F(TukuyomiTest, PhaseFourSweepRingsAreOneOfFourSizes) {
    std::vector<int> sizes;
    for (int i = 0; i < 60; ++i) {
        place(1000, 20, 1000);
        const std::vector<Fired> fired = fire();
        EXPECT_EQ(countOf(fired, "emshot5free", 144),
                  static_cast<int>(fired.size()));
        sizes.push_back(static_cast<int>(fired.size()));
        if (fired.size() == 27u) {
            // 360 / 27 degrees apart, each rounded down to whole degrees.
            EXPECT_NEAR(fired[1].direction(), 13, 1e-3);
            EXPECT_NEAR(fired[2].direction(), 26, 1e-3);
        }
    }
    for (const int n : sizes) EXPECT_TRUE(n == 20 || n == 24 || n == 27 || n == 30) << n;
    for (const int n : {20, 24, 27, 30})
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), n), sizes.end()) << n << " was drawn";
}

TEST_F(TukuyomiTest, PhaseOneWingsLeaveFromTheBodyAtSpeedFive) {
    place(6000, 0, 0);
    const std::vector<Fired> fired = fire();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].x, restX);
    EXPECT_EQ(fired[0].y, restY);
    place(6000, 0, 0);
    releaseEnemyPool();
    boss->update();
    const auto* wing = dynamic_cast<tukuyomiopt1*>(enemyPool[0]);
    ASSERT_NE(wing, nullptr);
    EXPECT_NEAR(std::hypot(wing->vx, wing->vy), 5.0, 1e-4);
    EXPECT_EQ(wing->kind, 1);
    releaseEnemyPool();
}

// ---- the wings themselves

// The bursts in the effect pool.
int bursts() {
    int n = 0;
    for (EffectBase* e : effectPool)
        if (e != nullptr && typeid(*e) == typeid(Death)) ++n;
    return n;
}

class TukuyomiWingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        installShip(395.0f, 700.0f);
        bossPhaseCue = 3;
    }
    void TearDown() override {
        WorldTest::TearDown();
        bossPhaseCue = 0;
    }
    // One update of a wing outside the pool; what it fired.
    template <class Wing>
    std::vector<Fired> step(Wing& wing) {
        releaseEnemyPool();
        wing.update();
        std::vector<Fired> out = poolContents();
        releaseEnemyPool();
        return out;
    }
};

TEST_F(TukuyomiWingTest, DriftingWingShedsSixShotsSidewaysEveryThirtyFrames) {
    tukuyomiopt1 wing(100, 100, 5.0f, 0.0f);  // flying right
    for (int i = 0; i < 29; ++i) EXPECT_TRUE(step(wing).empty()) << i;
    const std::vector<Fired> fired = step(wing);
    EXPECT_FLOAT_EQ(wing.x, 100.0f + 5 * 30);
    ASSERT_EQ(fired.size(), 6u);
    const double speeds[] = {4.1, 4.4, 4.7, 4.1, 4.4, 4.7};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fired[i].type, "emshot5free");
        EXPECT_EQ(fired[i].image, 142);
        EXPECT_EQ(fired[i].x, 250);
        EXPECT_EQ(fired[i].y, 100);
        EXPECT_NEAR(fired[i].direction(), i < 3 ? 90 : -90, 1e-3);
        EXPECT_NEAR(std::hypot(fired[i].vx, fired[i].vy), speeds[i], 1e-4);
    }
    for (int i = 0; i < 29; ++i) EXPECT_TRUE(step(wing).empty());
    EXPECT_EQ(step(wing).size(), 6u) << "and again 30 frames later";
}

TEST_F(TukuyomiWingTest, DriftingWingSilentLowOnTheField) {
    tukuyomiopt1 wing(100, 700, 1.0f, 0.0f);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(step(wing).empty()) << i;
}

TEST_F(TukuyomiWingTest, DriftingWingLeavesTwoHundredPixelsPastTheFieldWithoutABurst) {
    struct Case {
        const char* what;
        std::int16_t x, y;
        float direction;
        int framesInside;  // updates before the one that leaves
    };
    const Case cases[] = {
        {"right: 968 is inside", 958, 100, 0.0f, 2},
        {"left", -190, 100, static_cast<float>(kPi), 2},
        {"top", 100, -190, static_cast<float>(-kPi / 2), 2},
        {"bottom", 100, 808, static_cast<float>(kPi / 2), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* wing = new tukuyomiopt1(c.x, c.y, 5.0f, c.direction);
        for (int i = 0; i < c.framesInside; ++i) {
            step(*wing);
            EXPECT_EQ(wing->alive, 1);
        }
        step(*wing);
        EXPECT_EQ(wing->alive, 0);
        delete wing;
        EXPECT_EQ(bursts(), 0) << "leaving is no kill";
    }
}

TEST_F(TukuyomiWingTest, ShotDownWingBurstsWithTheDestructionSound) {
    auto* wing = new tukuyomiopt1(200, 200, 0.0f, 0.0f);
    shootAt(200.0f, 200.0f, 9);
    step(*wing);
    sweepPlayerShots();
    EXPECT_EQ(wing->alive, 1) << "ten life";
    shootAt(200.0f, 200.0f, 1);
    platform::clearRecordedCalls();
    step(*wing);
    EXPECT_EQ(wing->alive, 0);
    delete wing;
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(soundPlays(2), 2) << "the kill and the burst";
}

TEST_F(TukuyomiWingTest, TurretFliesToItsPostThenSpraysTurningTriads) {
    struct Case {
        std::uint8_t flag;
        double turn;  // degrees a frame
        int image;
    };
    for (const Case& c : {Case{1, 2.13, 145}, Case{0, -2.13, 144}}) {
        SCOPED_TRACE(c.flag);
        tukuyomiopt2 turret(395, 50, 3.0f, 0.733038f, c.flag);
        for (int i = 0; i <= 120; ++i) EXPECT_TRUE(step(turret).empty()) << i;
        const float postX = turret.x, postY = turret.y;
        EXPECT_NEAR(postX, 395 + 120 * 3 * std::cos(0.733038), 0.05);
        EXPECT_NEAR(postY, 50 + 120 * 3 * std::sin(0.733038), 0.05);
        EXPECT_FLOAT_EQ(turret.facing, static_cast<float>(kPi / 2)) << "faces down at its post";
        std::vector<Fired> fired;
        for (int i = 121; i < 128; ++i) EXPECT_TRUE(step(turret).empty()) << i;
        fired = step(turret);  // frame 128
        EXPECT_EQ(turret.x, postX);
        ASSERT_EQ(fired.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(fired[k].image, c.image);
            EXPECT_NEAR(std::hypot(fired[k].vx, fired[k].vy), 5.3, 1e-4);
            double expected = std::remainder(c.turn * 128 + 120 * k, 360.0);
            EXPECT_NEAR(fired[k].direction(), expected, 1e-2);
        }
    }
}

TEST_F(TukuyomiWingTest, TurretOutlivesRamsAndBombsButNotShots) {
    {
        SCOPED_TRACE("rammed");
        tukuyomiopt2 turret(395, 700, 0.0f, 0.0f, 1);
        step(turret);
        EXPECT_EQ(turret.alive, 1);
    }
    {
        SCOPED_TRACE("bombed");
        tukuyomiopt2 turret(200, 200, 0.0f, 0.0f, 1);
        bulletClear = 1;
        shootAt(200.0f, 200.0f, 40);
        step(turret);
        bulletClear = 0;
        sweepPlayerShots();
        EXPECT_EQ(turret.alive, 1);
        EXPECT_EQ(turret.life, 150) << "a bomb restores it";
    }
    {
        SCOPED_TRACE("shot down");
        auto* turret = new tukuyomiopt2(200, 200, 0.0f, 0.0f, 1);
        shootAt(200.0f, 200.0f, 149);
        step(*turret);
        sweepPlayerShots();
        EXPECT_EQ(turret->alive, 1);
        shootAt(200.0f, 200.0f, 1);
        platform::clearRecordedCalls();
        step(*turret);
        sweepPlayerShots();
        EXPECT_EQ(turret->alive, 0);
        delete turret;
        EXPECT_EQ(bursts(), 1);
        EXPECT_EQ(soundPlays(2), 1) << "the kill only: a turret bursts silently";
    }
}

TEST_F(TukuyomiWingTest, TurretEndsAtFrameFiveHundredOrWhenTheCueLeavesThree) {
    struct Case {
        const char* what;
        int cueFrom;      // the frame from which the cue is not 3 (-1: never)
        int cue;
        int lastAliveStep;  // the turret's count in its last update
    };
    const Case cases[] = {
        {"time runs out", -1, 3, 500},
        {"the last phase begins", 200, 4, 200},
        {"its boss is gone", 130, 0, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bossPhaseCue = 3;
        auto* turret = new tukuyomiopt2(300, 300, 0.0f, 0.0f, 0);
        platform::clearRecordedCalls();
        int steps = 0;
        while (turret->alive == 1 && steps < 1000) {
            if (turret->count == c.cueFrom) bossPhaseCue = c.cue;
            step(*turret);
            ++steps;
        }
        EXPECT_EQ(turret->count, c.lastAliveStep);
        EXPECT_EQ(turret->life, 0);
        delete turret;
        EXPECT_EQ(bursts(), 1);
        EXPECT_EQ(soundPlays(2), 0) << "an expired turret bursts silently";
        releaseAllPools();
    }
}

}  // namespace
