// YellowData: its six phase names over a fight left to time out, each
// phase's cadence (what fires on which frame, from which emitter, in which
// picture and direction), the lasers at a latched point and the narrowing
// pair, the test balls from the corners, the sweep that turns back at random
// and at the field's edges, the rising shots that only graze while the
// phase timer is below 121, and the two groups of blinking shots driven by
// the cycle counter.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/yellowdata.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// A direction in degrees folded into -180..180.
double folded(double d) {
    // std::fmod keeps the sign of d, so its result lies strictly between -360 and 360 and one
    // correction of 360 is enough to fold it. For example, 190 becomes -170, and -350 becomes 10.
    d = std::fmod(d, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// Every test goes through this fixture's place(), which hides BossFight::place. The boss therefore
// always starts with the same sweep state, whatever the base class leaves behind.
class YellowDataTest : public BossFight<YellowData> {
protected:
    // As at rest, with the sweep going right and no random reversal unless a
    // test asks for one.
    void place(int life, int f) {
        BossFight::place(life, f);
        // The random reversal fires when f % 101 equals turnAt (see the sweep test). With turnAt
        // at 100, it can only happen on frames where f % 101 is 100, and no fixed frame used here
        // is one of those.
        boss->turnAt = 100;
        boss->sweepVx = 2.8f;
    }
};

TEST_F(YellowDataTest, PhaseNamesInTheOrderOfAFightLeftToTimeOut) {
    const std::vector<std::string> expected = {
        "radiation_laser.exe", "diffused_reflection.exe", "create_TestBall_typeB.exe",
        "three_phase.exe",     "Upward.exe",              "Termination.inf",
    };
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 21000);
}

TEST_F(YellowDataTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f;
        // expectExactly compares the whole frame against this list. An empty list therefore
        // asserts that the frame fires nothing at all.
        std::vector<Volley> volleys;  // every object of the frame, by kind
    };
    // These are image numbers shared by several cases. The same emshot5 type appears as pink in
    // the spray and green in the pair.
    const int yellow = 18, pink = 25, green = 22;
    // The life value selects the phase: 6500, 5500, 4500, 3500 and 2500 for phases one to five,
    // and 1000 for the last. Frame 35 is a multiple of both 7 and 5, the frames used for group 0
    // alone and group 1 alone.
    const Case cases[] = {
        {"1: the narrowing pair", 6500, 0, {{"emshot5", green, 2}}},
        {"1: lasers and the pair", 6500, 120,
         {{"emshot9", yellow, 1}, {"emshot10", yellow, 2}, {"emshot5", green, 2}}},
        {"1: the lasers alone", 6500, 123, {{"emshot9", yellow, 1}, {"emshot10", yellow, 2}}},
        {"1: the spray and the pair", 6500, 52, {{"emshot5", pink, 3}, {"emshot5", green, 2}}},
        {"1: the spray pauses on odd frames", 6500, 53, {}},
        {"2: two reversing shots", 5500, 40, {{"emshot11", 19, 2}}},
        {"2: between", 5500, 41, {}},
        {"3: corners and the top", 4500, 150, {{"tballb4", kBodyImage, 4}, {"tballb", kBodyImage, 1}}},
        {"3: the corners alone", 4500, 300, {{"tballb4", kBodyImage, 4}}},
        {"3: the top alone", 4500, 350, {{"tballb", kBodyImage, 1}}},
        {"4: an aimed three-way", 3500, 400, {{"emshot8", 24, 3}}},
        {"4: no aimed three-way from 60", 3500, 60, {}},
        {"4: three from a random emitter", 3500, 108, {{"emshot5", green, 3}}},
        {"4: eight vertical streams", 3500, 231,
         {{"emshot", 19, 2}, {"emshot", 20, 2},
          {"emshot", 21, 2}, {"emshot", 22, 2}}},
        {"4: quiet between the windows", 3500, 216, {}},
        {"5: a rising shot", 2500, 8, {{"emshot_nh", kAnyImage, 1}}},
        {"5: a rising shot and the aimed one", 2500, 120,
         {{"emshot_nh", kAnyImage, 1}, {"emshot2", 23, 1}}},
        {"5: between", 2500, 9, {}},
        {"6: both groups", 1000, 35,
         {{"emshot5to1", 44, 6}, {"emshot5to1", 43, 4}}},
        {"6: group 0", 1000, 7, {{"emshot5to1", 44, 6}}},
        {"6: group 1", 1000, 5, {{"emshot5to1", 43, 4}}},
        {"6: between", 1000, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case places the boss afresh, so the order of the cases does not matter.
        place(c.life, c.f);
        expectExactly(fire(), c.volleys);
    }
}

TEST_F(YellowDataTest, ShotsLeaveFromTheirEmittersInTheirDirections) {
    struct Point {
        int dx, dy;
    };
    // These are offsets from the rest position. KNudged is K moved one pixel to the right; the
    // second and third group-0 shots leave from there.
    constexpr Point A{72, -52}, B{59, 122}, K{-60, -110}, D{-114, 52}, KNudged{-59, -110};
    struct Case {
        const char* what;
        int life, f;
        std::size_t index;  // which object of the frame
        Point emitter;
        // Group numbers are only set by the final phase's blinking shots, so every other case
        // expects -1.
        int group;          // of a two-group shot, else -1
        double direction;   // degrees, -180..180; NAN: aimed, not checked here
    };
    const Case cases[] = {
        {"1: the lasers", 6500, 123, 0, A, -1, NAN},
        {"1: the spray", 6500, 52, 0, B, -1, NAN},
        {"1: the pair", 6500, 52, 3, K, -1, NAN},
        {"2: the right reversing shot", 5500, 40, 0, A, -1, 25},
        {"2: the left reversing shot", 5500, 40, 1, K, -1, 155},
        {"4: the aimed three-way", 3500, 0, 0, A, -1, NAN},
        // Fired before the sweep moves the boss.
        {"4: streams from A", 3500, 231, 0, A, -1, 90},
        {"4: and back up", 3500, 231, 1, A, -1, -90},
        {"4: streams from B", 3500, 231, 2, B, -1, 90},
        {"4: streams from K", 3500, 231, 4, K, -1, 90},
        {"4: streams from D", 3500, 231, 6, D, -1, 90},
        {"5: the aimed shot", 2500, 120, 1, K, -1, NAN},
        // a = (f % 360) * 2 = 14: B at a + 90, 75, 105; K at a + 270, then
        // one pixel to the right at a + 255 and a + 285.
        {"6: group 0 from B", 1000, 7, 0, B, 0, 104},
        {"6: group 0 from B, second", 1000, 7, 1, B, 0, 89},
        {"6: group 0 from B, third", 1000, 7, 2, B, 0, 119},
        {"6: group 0 from K", 1000, 7, 3, K, 0, -76},
        {"6: group 0 beside K", 1000, 7, 4, KNudged, 0, -91},
        {"6: group 0 beside K, last", 1000, 7, 5, KNudged, 0, -61},
        // -(f % 360) times 2, 2.8, 3.4 and 4.8 degrees.
        {"6: group 1 from A", 1000, 5, 0, A, 1, -10},
        {"6: group 1, second", 1000, 5, 1, A, 1, -14},
        {"6: group 1, third", 1000, 5, 2, A, 1, -17},
        {"6: group 1, fourth", 1000, 5, 3, A, 1, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f);
        const std::vector<Fired> fired = fire();
        // This is a fatal assertion, so a short frame stops the whole loop instead of reading past
        // the end of fired.
        ASSERT_GT(fired.size(), c.index);
        const Fired& s = fired[c.index];
        EXPECT_EQ(s.x, restX + c.emitter.dx);
        EXPECT_EQ(s.y, restY + c.emitter.dy);
        EXPECT_EQ(s.group, c.group);
        // NAN never compares equal, so the skip must use isnan rather than a comparison.
        if (!std::isnan(c.direction)) {
            EXPECT_NEAR(s.direction(), c.direction, 1e-3);
        }
    }
}

TEST_F(YellowDataTest, LasersKeepToTheLatchedPointAndTheSprayToItsAngle) {
    player->x = 150.0f;
    player->y = 650.0f;
    place(6500, 180);
    // 180 % 180 is 0. The player's position at this frame is what the later laser volley must aim
    // at.
    fire();  // latches the point and the spray's angle
    const int spray = boss->sprayAngle;
    EXPECT_TRUE(spray >= 0 && spray <= 360);
    player->x = 650.0f;
    player->y = 600.0f;
    place(6500, 300);  // 300 % 180 = 120: lasers
    std::vector<Fired> fired = fire();
    // Frame 300 also fires the pair, so only the two laser types are counted. The indexing below
    // assumes the lasers come first in the frame.
    ASSERT_EQ(countOf(fired, "emshot9") + countOf(fired, "emshot10"), 3);
    EXPECT_NEAR(offsetFrom(fired[0], 150.0f, 650.0f), 0.0, 1e-3);
    EXPECT_NEAR(offsetFrom(fired[1], 150.0f, 650.0f), -15.0, 1e-3);
    EXPECT_NEAR(offsetFrom(fired[2], 150.0f, 650.0f), 15.0, 1e-3);

    place(6500, 212);  // 212 % 80 = 52: the spray
    fired = fire();
    ASSERT_GE(fired.size(), 3u);
    // direction() is folded into -180..180 but spray ± 30 may lie outside it. For spray 200, a
    // shot at 230 reports -130, and the difference -360 folds to 0.
    EXPECT_NEAR(folded(fired[0].direction() - (spray + 30)), 0.0, 1e-3);
    EXPECT_NEAR(folded(fired[1].direction() - (spray - 30)), 0.0, 1e-3);
    EXPECT_NEAR(folded(fired[2].direction() - spray), 0.0, 1e-3);
}

TEST_F(YellowDataTest, ThePairFromKNarrowsOverEachCycle) {
    struct Case {
        int f;  // f % 180 in a band of 30
        double first, second;
    };
    // The band is (f % 180) / 30. The first angle rises 30, 45, 60, 75, 90 over bands 0 to 4, then
    // falls back to 75 in band 5. The second angle is always 180 minus the first. Frame 536 % 180
    // = 176 shows that the cycle repeats.
    const Case cases[] = {
        {0, 30, 150}, {28, 30, 150}, {32, 45, 135}, {60, 60, 120},
        {92, 75, 105}, {120, 90, 90}, {152, 75, 105}, {360 + 176, 75, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        place(6500, c.f);
        std::vector<Fired> fired = fire();
        // Only green (22) shots belong to the pair. Lasers and spray fired on the same frame are
        // dropped before the count.
        fired.erase(std::remove_if(fired.begin(), fired.end(),
                                   [](const Fired& s) { return s.image != 22; }),
                    fired.end());
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_NEAR(fired[0].direction(), c.first, 1e-3);
        EXPECT_NEAR(fired[1].direction(), c.second, 1e-3);
        // restX - 60 is K's horizontal offset.
        EXPECT_EQ(fired[0].x, restX - 60);
    }
}

TEST_F(YellowDataTest, TestBallsComeInFromTheCornersAndTheTop) {
    struct Corner {
        float x, y;
        double heading;  // degrees, -180..180
    };
    const Corner corners[] = {{-50, -50, 45}, {840, -50, 135}, {840, 818, -135}, {-50, 818, -45}};
    place(4500, 150);
    // The pool is emptied first so that the five occupied slots can only come from this update.
    releaseEnemyPool();
    boss->update();
    ASSERT_EQ(occupiedEnemySlots(), 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* ball = dynamic_cast<tballb4*>(enemyPool[i]);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->x, corners[i].x);
        EXPECT_EQ(ball->y, corners[i].y);
        // Every corner ball moves at speed 5, heading diagonally inward at ±45 or ±135 degrees.
        EXPECT_NEAR(std::hypot(ball->vx, ball->vy), 5.0, 1e-4);
        EXPECT_NEAR(std::atan2(ball->vy, ball->vx) * 180.0 / 3.14159265358979323846, corners[i].heading, 1e-3);
    }
    auto* top = dynamic_cast<tballb*>(enemyPool[4]);
    ASSERT_NE(top, nullptr);
    // dynamic_cast would also accept a type derived from tballb. The typeid check requires exactly
    // tballb.
    EXPECT_EQ(typeid(*top), typeid(tballb));
    EXPECT_EQ(top->x, 395.0f);
    EXPECT_EQ(top->y, -50.0f);
    EXPECT_EQ(top->vy, 4.87f);
    // The pool is emptied again so the balls do not outlive this test.
    releaseEnemyPool();
}

TEST_F(YellowDataTest, TheSweepTurnsBackAtRandomAndAtTheFieldsEdges) {
    struct Case {
        const char* what;
        float x, vx;
        int f, turnAt;
        float afterX, afterVx;
    };
    // The boss moves first, then turns back when x passes 790 or goes below 0. That is why 788 + 2
    // = 790 keeps its speed, while 789 + 2.8 = 791.8 stays past the edge with the speed reversed.
    // For the random point, 111 % 101 = 10 = turnAt, so the speed flips before the move: 400 - 2.8
    // = 397.2.
    const Case cases[] = {
        {"on its way", 400.0f, 2.8f, 10, 100, 402.8f, 2.8f},
        {"past the right edge", 789.0f, 2.8f, 10, 100, 791.8f, -2.8f},
        {"exactly on the right edge", 788.0f, 2.0f, 10, 100, 790.0f, 2.0f},
        {"past the left edge", 1.0f, -2.8f, 10, 100, -1.8f, 2.8f},
        {"at the random point", 400.0f, 2.8f, 111, 10, 397.2f, -2.8f},
        // The random reversal comes first and the edge turns it back again.
        {"at the random point on the edge", 789.0f, -2.8f, 111, 10, 791.8f, -2.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(3500, c.f);
        boss->x = c.x;
        boss->sweepVx = c.vx;
        boss->turnAt = c.turnAt;
        fire();
        EXPECT_NEAR(boss->x, c.afterX, 1e-3);
        EXPECT_EQ(boss->sweepVx, c.afterVx);
        // When the frame hits turnAt, a new turnAt is drawn from 0..100, the same range f % 101
        // covers.
        if (c.f % 101 == c.turnAt) {
            EXPECT_TRUE(boss->turnAt >= 0 && boss->turnAt <= 100) << "drawn anew";
        } else {
            EXPECT_EQ(boss->turnAt, c.turnAt);
        }
    }
    {
        SCOPED_TRACE("a whole phase: it turns back again and again and stays near the field");
        place(3500, 0);
        boss->turnAt = 37;
        float lowest = boss->x, highest = boss->x;
        int reversals = 0;
        // 2400 frames span almost 24 cycles of 101, so even one random reversal per two cycles
        // gives the 11 that 2400 / 202 asks for.
        for (int i = 0; i < 2400; ++i) {
            const float before = boss->sweepVx;
            fire();
            if (boss->sweepVx != before) ++reversals;
            lowest = std::min(lowest, boss->x);
            highest = std::max(highest, boss->x);
        }
        // At least one random reversal in every two cycles of 101 frames.
        EXPECT_GE(reversals, 2400 / 202);
        // The bounds are loose on purpose. The edge check lets x overshoot by one step before
        // turning, but no further.
        EXPECT_GT(lowest, -100.0f);
        EXPECT_LT(highest, 890.0f);
    }
}

TEST_F(YellowDataTest, RisingShotsOnlyGrazeWhileThePhaseTimerIsBelow121) {
    // phaseTimer and f run together from 0.
    place(2500, 0);
    // The timer is set with f so that both start from 0 and the frame index below matches both.
    boss->phaseTimer = 0;
    std::vector<int> grazeOnly, plain;
    std::set<int> images;
    for (int f = 0; f < 400; ++f) {
        for (const Fired& s : fire()) {
            // The aimed shot is skipped; only the rising shots from the bottom row are checked.
            if (s.type == "emshot2") continue;
            EXPECT_EQ(s.y, 780);
            EXPECT_TRUE(s.x >= 0 && s.x <= 790);
            EXPECT_EQ(s.vx, 0.0f);
            EXPECT_EQ(s.vy, -0.867f);
            images.insert(s.image);
            (s.type == "emshot_nh" ? grazeOnly : plain).push_back(f);
        }
    }
    // Firing every 8 frames, the graze-only shots are 0, 8, ..., 120 (16 shots) and the plain ones
    // are 128 to 392 (34 shots), 50 in all over 400 frames.
    ASSERT_FALSE(grazeOnly.empty());
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(grazeOnly.front(), 0);
    EXPECT_EQ(grazeOnly.back(), 120);
    EXPECT_EQ(plain.front(), 128);
    EXPECT_EQ(grazeOnly.size() + plain.size(), 50u) << "one every 8 frames";
    EXPECT_EQ(images, (std::set<int>{19, 20, 21}));
}

TEST_F(YellowDataTest, FinalPhaseDrivesTheTwoGroupCycle) {
    {
        SCOPED_TRACE("the cycle counts every frame of the final phase, and only there");
        // The counter is global, so it is zeroed before counting.
        twoGroupCycle = 0;
        place(1000, 1);
        for (int i = 0; i < 10; ++i) fire();
        EXPECT_EQ(twoGroupCycle, 10);
        // Neither phase five (2500) nor the pause (2000) may advance the counter, so it must still
        // read 10 afterwards.
        place(2500, 1);
        for (int i = 0; i < 10; ++i) fire();
        place(2000, 1);  // the pause before the final phase
        for (int i = 0; i < 10; ++i) fire();
        EXPECT_EQ(twoGroupCycle, 10);
    }
    {
        SCOPED_TRACE("the two groups take turns");
        struct Case {
            int cycle;
            int group0Draws, group1Draws;
        };
        // 900 draws the same as 100, so the blinking pattern repeats every 800 counts. At 350,
        // both groups show; at 351, neither does.
        const Case cases[] = {
            {100, 0, 4},  // group 1 solid
            {500, 6, 0},  // group 0 solid
            {350, 6, 4},  // both blinking, shown on even counts
            {351, 0, 0},
            {800 + 100, 0, 4},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.cycle);
            place(1000, 35);
            releaseEnemyPool();
            boss->update();
            ASSERT_EQ(occupiedEnemySlots(), 10);
            // The counter is set after the shots exist, and each shot is updated once so it reads
            // the new value before drawing.
            twoGroupCycle = c.cycle;
            for (EnemyBase* e : enemyPool)
                if (e != nullptr) e->update();
            // Only draws made after this point are counted, not those from firing or updating.
            platform::clearRecordedCalls();
            for (EnemyBase* e : enemyPool)
                if (e != nullptr) e->draw();
            EXPECT_EQ(drawsOfImage(44), c.group0Draws);
            EXPECT_EQ(drawsOfImage(43), c.group1Draws);
            releaseEnemyPool();
        }
    }
}

}  // namespace
