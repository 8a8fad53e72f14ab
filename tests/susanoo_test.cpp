// Susanoo: its four nameless phases over a fight left to time out (and the
// fire that goes on after the final timeout), each phase's cycle (what
// fires in which window, on which beat, from which gun, in which picture),
// the direction latched in phase 1, the sway of phase 3 and its glide home,
// the random gun of phase 4, and the 1560-shot volleys against a crowded
// pool.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bosses/susanoo.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// The right-hand points of the thirteen guns, top to bottom.
constexpr int kGunDx[] = {87, 91, 93, 97, 99, 103, 105, 109, 112, 115, 117, 121, 123};
// Gun g sits at (restX + kGunDx[g], restY + kGunDy[g]) on the right and at restX - kGunDx[g] on
// the left. The two arrays pair by index and hold thirteen entries each, so index 5 gives the
// (103, -45) and (-103, -45) points that the ring cases expect.
constexpr int kGunDy[] = {-109, -97, -83, -71, -57, -45, -31, -19, -5, 7, 23, 35, 51};

using SusanooTest = BossFight<Susanoo>;

// The rest point (395, 200) is the origin that every dx and dy below is measured from; kind is
// only checked against 1 here.
TEST_F(SusanooTest, FightStartsAtFrame256StandingStill) {
    EXPECT_EQ(restX, 395);
    EXPECT_EQ(restY, 200);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->kind, 1);
}

// Without the opening hit the time limits do not run. The record keeps each phase entered and each
// cue seen over the 19500 frames, in order.
TEST_F(SusanooTest, LeftToTimeOutItRunsFourPhasesAndFiresOnAfterTheFinalTimeout) {
    shootAt(boss->x, boss->y, 1);  // the first hit wakes the time limits
    PhaseRecord r;
    r.run(*boss, 19500);
    EXPECT_EQ(r.phases, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(r.cues, (std::vector<int>{0, 4}));
    EXPECT_EQ(boss->life, 0) << "the final phase timed out";
    EXPECT_EQ(boss->alive, 1) << "a life of 0 lies in the final band";
    // Shots are summed over 100 more frames, so a quiet frame between beats cannot fail the check.
    int fired = 0;
    for (int i = 0; i < 100; ++i) fired += static_cast<int>(fire().size());
    EXPECT_GT(fired, 0) << "the patterns go on with t counting again from 0";

    expectNamelessPhase(*boss);
}

TEST_F(SusanooTest, EachWindowOfEachCycleFiresOnItsBeat) {
    // Each row gives a label, a value that goes with the phase in the label (8000 for phase 1 down
    // to 2000 for phase 4), a beat counter and the time t in the cycle. It then lists the shots
    // expected that frame as (class, number, count); an empty list means nothing may fire. Counts
    // follow the guns: 52 is 13 guns times two sides times two directions, and 1560 is 26 gun
    // points times 20 speeds times a fan of three. A beat of 4 fires where 5 stays silent.
    const CycleFrame frames[] = {
        {"1: four streams", 8000, 4, 0, {{"emshot5free", 143, 4}}},
        {"1: no streams off the beat", 8000, 5, 0, {}},
        {"1: gun volleys both ways", 8000, 3, 760, {{"emshot5free", 144, 52}}},
        {"1: no volley in the first half of each 100", 8000, 3, 750, {}},
        {"1: aimed triads", 8000, 3, 720, {{"emshot8free", 145, 3}}},
        {"1: the first cycle's aimed window waits for 700", 8000, 3, 660, {}},
        {"1: later cycles' aimed window starts at 650", 8000, 3, 2960,
         {{"emshot5free", 144, 52}}},
        {"1: the first ring down the left flank", 8000, 1, 1500, {{"emshot5free", 148, 30}}},
        {"1: the last ring down the left flank", 8000, 1, 1740, {{"emshot5free", 148, 30}}},
        {"1: between rings", 8000, 1, 1510, {}},
        {"1: the first ring down the right flank", 8000, 1, 1900, {{"emshot5free", 148, 30}}},
        {"1: the random stream", 8000, 3, 1780, {{"emshot8free", 143, 1}}},
        {"1: the random stream past the ring window", 8000, 3, 2200, {{"emshot8free", 143, 1}}},
        {"1: a ring down the right flank", 8000, 3, 2080,
         {{"emshot5free", 148, 30}}},
        {"2: three at the ship from every gun", 6000, 1, 0, {{"emshot8free", 149, 78}}},
        {"2: four from every gun but the first", 6000, 1, 30, {{"emshot8free", 137, 102}}},
        {"2: between gun volleys", 6000, 1, 45, {}},
        {"2: no gun volleys from 600", 6000, 1, 600, {}},
        {"2: the first sweep of rings", 6000, 1, 700, {{"emshot5free", 148, 60}}},
        {"2: the second sweep", 6000, 1, 920, {{"emshot5free", 148, 60}}},
        {"2: the third sweep's last gun", 6000, 1, 1260, {{"emshot5free", 148, 60}}},
        {"2: between sweeps", 6000, 1, 830, {}},
        {"2: curling rings", 6000, 1, 1350, {{"emshot14", 86, 20}}},
        {"2: the last curling rings", 6000, 1, 1930, {{"emshot14", 86, 20}}},
        {"2: quiet at the end of the cycle", 6000, 1, 1950, {}},
        {"3: swaying, no volley", 4000, 1, 10, {}},
        {"3: the turning-point volley", 4000, 1, 50, {{"emshot8free", 138, 1560}}},
        {"3: the other turning point", 4000, 1, 150, {{"emshot8free", 138, 1560}}},
        {"3: rings and fans", 4000, 60, 800,
         {{"emshot5free", 146, 90}, {"emshot8free", 138, 36}}},
        {"3: no rings and fans off the beat", 4000, 61, 800, {}},
        {"3: twin fans", 4000, 30, 1700,
         {{"emshot8free", 135, 30}, {"emshot8free", 139, 30}}},
        {"3: no twin fans late in each 300", 4000, 30, 1720, {}},
        {"3: chest rings", 4000, 3, 1760, {{"emshot5free", 136, 30}}},
        {"3: quiet from 2400", 4000, 30, 2400, {}},
        {"4: two turning triads of five speeds", 2000, 8, 0, {{"emshot5free", 131, 30}}},
        {"4: and the mouth's ring", 2000, 248, 0,
         {{"emshot5free", 131, 30}, {"emshot5", 48, 10}}},
        {"4: a stream from a random gun", 2000, 8, 701, {{"emshot8free", 152, 15}}},
        {"4: no stream at 700", 2000, 8, 700, {}},
        {"4: drifting rings", 2000, 1, 1510, {{"emshot13str", 41, 32}}},
        {"4: the next walk down the guns", 2000, 1, 1640, {{"emshot13str", 41, 32}}},
        {"4: the last drifting rings", 2000, 1, 2140, {{"emshot13str", 41, 32}}},
        {"4: between drifting rings", 2000, 1, 1515, {}},
        {"4: hips and chest", 2000, 45, 2201,
         {{"emshot5", 44, 12}, {"emshot5", 43, 4}}},
        {"4: quiet at 2900", 2000, 45, 2900, {}},
    };
    expectFrames(frames);
}

// Each case places the boss as in the cycle table and checks one shot by its index in that frame.
// The phase 1 rings step one gun every 20 frames, so t = 1600 lands on gun 5 ((1600 - 1500) / 20)
// and t = 1740 on gun 12.
TEST_F(SusanooTest, ShotsLeaveFromTheirGunsAtTheirAngles) {
    // index: which object of the frame; dx, dy: from the boss; direction in
    // degrees, -180..180 (NAN: not checked here).
    const EmitterCase cases[] = {
        {"1: stream from the lower left", 8000, 4, 0, 0, -124, 52, 15.56},
        {"1: stream from the lower right", 8000, 4, 0, 1, 124, 52, 164.44},
        {"1: stream from the upper left", 8000, 4, 0, 2, -104, -90, 16.52},
        {"1: stream from the upper right", 8000, 4, 0, 3, 104, -90, 163.48},
        {"1: the rings start at the top left", 8000, 1, 1500, 0, -87, -109, 0},
        {"1: the sixth ring down the left", 8000, 1, 1600, 0, -103, -45, 0},
        {"1: the last ring down the left", 8000, 1, 1740, 29, -123, 51, -12},
        {"1: the rings start again at the top right", 8000, 1, 1900, 1, 87, -109, 12},
        {"2: the sixth pair moves in for the gun volleys", 6000, 1, 0, 30, 87, -45, NAN},
        {"2: its mirror", 6000, 1, 0, 33, -87, -45, NAN},
        {"2: the seventh pair", 6000, 1, 0, 36, 105, -31, NAN},
        {"2: a sweep's first ring, right", 6000, 1, 700, 0, 87, -109, 0},
        {"2: a sweep's first ring, left", 6000, 1, 700, 30, -87, -109, 0},
        {"2: the sixth gun in the sweeps", 6000, 1, 750, 0, 103, -45, 0},
        {"2: curling to the right", 6000, 100, 1350, 0, 87, -109, 100},
        {"2: curling to the left", 6000, 100, 1350, 1, -87, -109, -100},
        {"3: rings from the top right", 4000, 60, 800, 0, 87, -109, NAN},
        {"3: rings from beside the sixth gun", 4000, 60, 800, 30, 105, -45, NAN},
        {"3: fans from beside the seventh gun", 4000, 60, 800, 90 + 12, 91, -31, NAN},
        {"3: twin fans from gun 3", 4000, 30, 1700, 0, 93, -83, NAN},
        {"3: twin fans from gun 10", 4000, 30, 1700, 30, 115, 7, NAN},
        {"3: chest rings", 4000, 3, 1760, 1, 0, 45, 12},
        {"4: the right shoulder", 2000, 8, 0, 0, 97, -71, 21.862912},
        {"4: the left shoulder", 2000, 8, 0, 15, -97, -71, -21.862912},
        {"4: the mouth", 2000, 248, 0, 30, 0, 128, NAN},
        {"4: the right hip", 2000, 9, 2201, 0, 97, 71, 108},
        {"4: the right hip, 75 past its turn", 2000, 9, 2201, 1, 97, 71, 93},
        {"4: the left hip", 2000, 9, 2201, 6, -97, 71, 108},
        {"4: the chest", 2000, 5, 2201, 0, 0, 45, -10},
        {"4: the chest's fastest turn", 2000, 5, 2201, 3, 0, 45, -24},
    };
    // Ring shots are 12 degrees apart, so shot 1 leaves at 12 and shot 29 at -12. The phase 2
    // sweeps step one gun every 10 frames instead, which puts t = 750 on gun 5.
    expectEmitters(cases);
}

TEST_F(SusanooTest, PhaseOneVolleysFlyAlongTheLatchedDirectionAndStraightAwayFromIt) {
    // Latched at w % 100 = 0 from where the ship is in that very frame.
    player->x = 595.0f;
    player->y = 400.0f;
    // t = 700 is a latching frame (700 % 100 == 0) but lies in the first half of its 100, so
    // nothing fires yet.
    place(8000, 1, 700);
    EXPECT_TRUE(fire().empty());
    const double towards = std::atan2(400.0 - 200.0, 595.0 - 395.0) * 180.0 / 3.14159265358979;
    player->x = 100.0f;  // the ship moves on; the direction stays
    player->y = 700.0f;
    place(8000, 3, 760);
    const std::vector<Fired> fired = fire();
    // Shots come four per gun, right side before left, and each side as an along shot then an away
    // shot; the indexing 4 * g + 2 * side (+1) relies on that order.
    ASSERT_EQ(fired.size(), 52u);
    for (int g = 0; g < 13; ++g) {
        SCOPED_TRACE(g);
        for (int side = 0; side < 2; ++side) {
            const Fired& along = fired[4 * g + 2 * side];
            const Fired& away = fired[4 * g + 2 * side + 1];
            EXPECT_EQ(along.x, restX + (side == 0 ? kGunDx[g] : -kGunDx[g]));
            EXPECT_EQ(along.y, restY + kGunDy[g]);
            EXPECT_NEAR(along.direction(), towards, 1e-3);
            EXPECT_NEAR(away.direction(), towards - 180, 1e-3);
        }
    }
}

TEST_F(SusanooTest, PhaseOneAimedTriadsSpeedUpThroughEachThirtyFrames) {
    // The beat is 3, and t covers the start, middle and end of one 30-frame window. Speed is 3.5 +
    // (t % 90) / 9, so 720 gives 3.5, 735 about 5.17 and 749 about 6.72.
    for (const int t : {720, 735, 749}) {
        SCOPED_TRACE(t);
        place(8000, 3, t);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 3u);
        const double offsets[] = {30, 0, -30};
        for (int i = 0; i < 3; ++i) {
            // Triads leave from the chest point 45 below the rest point, ordered +30, 0, -30
            // degrees from the line to the ship.
            EXPECT_EQ(fired[i].x, restX);
            EXPECT_EQ(fired[i].y, restY + 45);
            EXPECT_NEAR(offsetFrom(fired[i], kShipX, kShipY), offsets[i], 1e-3);
        }
        EXPECT_NEAR(std::hypot(fired[0].vx, fired[0].vy), 3.5 + (t % 90) / 9.0, 1e-4);
    }
}

TEST_F(SusanooTest, TurningPointVolleyFiresTwentySpeedsThreeWaysFromEveryGun) {
    place(4000, 1, 50);
    const std::vector<Fired> fired = fire();
    // The 1560 shots come from 13 guns on both sides, 26 points, each firing 20 speeds in a fan of
    // three, so the first point's shots are indices 0 to 59.
    ASSERT_EQ(fired.size(), 1560u);
    // The first gun point: 20 speeds, each a fan of three at the ship.
    // The boss stepped 5 to the left in this frame.
    const int x0 = static_cast<int>(restX - 5.0f + 87), y0 = restY - 109;
    std::set<int> speeds;  // in thousandths
    for (int i = 0; i < 60; ++i) {
        const Fired& s = fired[i];
        EXPECT_EQ(s.x, x0);
        EXPECT_EQ(s.y, y0);
        const double offsets[] = {-30, 0, 30};
        EXPECT_NEAR(offsetFrom(s, kShipX, kShipY), offsets[i % 3], 1e-3);
        // Speeds are rounded to thousandths so that float noise cannot split one speed into two
        // set entries.
        speeds.insert(static_cast<int>(std::lround(std::hypot(s.vx, s.vy) * 1000)));
    }
    // Only the number of distinct speeds and the two ends, 3.2 and 8.9, are checked.
    ASSERT_EQ(speeds.size(), 20u);
    EXPECT_EQ(*speeds.begin(), 3200);
    EXPECT_EQ(*speeds.rbegin(), 8900);
    // The sixth pair fires from (87, -45).
    EXPECT_EQ(fired[10 * 60].x, x0);
    EXPECT_EQ(fired[10 * 60].y, restY - 45);
}

TEST_F(SusanooTest, PhaseThreeSwayReturnsEveryTwoHundredFramesThenGlidesHome) {
    // The boss is moved off its rest x after placing, so the checks measure the sway from 432
    // rather than from 395.
    place(4000, 1, 0);
    boss->x = 432.0f;  // off the middle, as after a pause
    runUntilTimer(25);
    // 5 per frame for 25 frames: 432 + 125 = 557.
    EXPECT_FLOAT_EQ(boss->x, 432.0f + 5 * 25);
    runUntilTimer(100);
    // It goes out 250 by t = 50, where it turns, and is back by t = 100.
    EXPECT_FLOAT_EQ(boss->x, 432.0f + 250 - 250);
    runUntilTimer(200);
    EXPECT_FLOAT_EQ(boss->x, 432.0f) << "back where it began";
    // It is still at 432 at t = 600. By 800 it has glided back to the rest x within 0.01 and is
    // there again at 1600, while y stays at the rest y.
    runUntilTimer(600);
    EXPECT_FLOAT_EQ(boss->x, 432.0f);
    runUntilTimer(800);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f) << "the glide home";
    runUntilTimer(1600);
    EXPECT_NEAR(boss->x, 395.0f, 0.01f);
    EXPECT_EQ(boss->y, restY);
}

TEST_F(SusanooTest, PhaseFourStreamPicksOneOfFivePointsOneOffTheGuns) {
    // A hundred fires at the same frame each pick a gun at random. The set must end with exactly
    // these five points, so both a missing point and an extra one fail.
    std::set<std::pair<int, int>> points;
    for (int i = 0; i < 100; ++i) {
        place(2000, 8, 701);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 15u);
        // All 15 shots share one x, and the first and last sit 7 degrees either side of the ship,
        // a fan spanning 14 degrees.
        for (const Fired& s : fired) EXPECT_EQ(s.x, fired[0].x);
        EXPECT_NEAR(offsetFrom(fired[0], kShipX, kShipY), 7, 1e-3);
        EXPECT_NEAR(offsetFrom(fired[14], kShipX, kShipY), -7, 1e-3);
        points.insert({fired[0].x - restX, fired[0].y - restY});
    }
    const std::set<std::pair<int, int>> expected = {
        {87, -109}, {-91, -97}, {112, 5}, {117, 23}, {-93, -83}};
    EXPECT_EQ(points, expected);
}

TEST_F(SusanooTest, PhaseFourDriftingRingsWalkDownTheGuns) {
    struct Case {
        int t;
        int gun;  // 0-based
    };
    // The gun index is (t - 1510) / 10 modulo 13: 1530 gives 2, 1630 gives 12, 1640 wraps to 0,
    // and 2140 gives 63 % 13 = 11.
    for (const Case c : {Case{1510, 0}, Case{1530, 2}, Case{1630, 12}, Case{1640, 0}, Case{2140, 11}}) {
        SCOPED_TRACE(c.t);
        place(2000, 1, c.t);
        const std::vector<Fired> fired = fire();
        // The 32 shots are eight angles times four, so indices 0 and 1 share the right gun's x and
        // index 2 takes the left gun's.
        ASSERT_EQ(fired.size(), 32u);
        // For each of eight angles: right towards A and B, left towards A and B.
        EXPECT_EQ(fired[0].x, restX + kGunDx[c.gun]);
        EXPECT_EQ(fired[1].x, restX + kGunDx[c.gun]);
        EXPECT_EQ(fired[2].x, restX - kGunDx[c.gun]);
        EXPECT_EQ(fired[0].y, restY + kGunDy[c.gun]);
    }
    // In their straight frames the shots fly out at 1.5 and drift at 4.2.
    place(2000, 0, 1510);
    // Emptying the pool first puts the first shot of this update in slot 0, where the cast reads
    // it; the release at the end leaves no shots behind for later tests.
    releaseEnemyPool();
    boss->update();
    // The cast yields null if slot 0 holds another class, and the ASSERT stops the test before any
    // field is read.
    const auto* first = dynamic_cast<emshot13str*>(enemyPool[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->speed, 1.5f);
    EXPECT_NEAR(std::hypot(first->driftVx, first->driftVy), 4.2, 1e-4);
    EXPECT_EQ(first->straightFrames, 25);
    releaseEnemyPool();
}

TEST_F(SusanooTest, TurningPointVolleyIntoACrowdedPoolFillsItAndDropsTheRest) {
    // The pool holds 4048; with 3000 taken only 1048 of the 1560 fit, and
    // the refused shots are deleted rather than kept.
    releaseEnemyPool();
    // 3000 stationary shots take the pool up front, so 1048 slots remain for the 1560-shot volley;
    // 3000 + 1048 = 4048 is the full pool.
    for (int i = 0; i < 3000; ++i) addShot(new emshot5(10, 10, 0.0f, 0.0f, Bullet::SmallRed));
    place(4000, 1, 50);
    boss->update();
    EXPECT_EQ(occupiedEnemySlots(), 4048);
    releaseEnemyPool();
}

}  // namespace
