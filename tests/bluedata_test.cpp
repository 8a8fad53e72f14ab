// BlueData: its six phase names over a fight left to time out, each phase's
// cadence (what fires on which frame, from which emitter, in which picture),
// the walls that wait for the phase's first 100 frames and close in on a
// latched height, the pairs aimed about latched points, the three rings of
// "Trinity.exe", and the final spray's whole-radian directions.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bosses/bluedata.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

using BlueDataTest = BossFight<BlueData>;

TEST_F(BlueDataTest, PhaseNamesInTheOrderOfAFightLeftToTimeOut) {
    const std::vector<std::string> expected = {
        "circling1.exe",  "virus_wall.exe", "create_TestBall_typeA.exe",
        "front_direction.exe", "Trinity.exe", "Last.inf",
    };
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 22000);
}

TEST_F(BlueDataTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f;
        std::vector<Volley> volleys;  // every object of the frame, by kind
        int wallClock = 0;
    };
    const Case cases[] = {
        {"1: two crosses", 6500, 18, {{"emshot5", 20, 4}, {"emshot5", 21, 4}}},
        {"1: the aimed shot", 6500, 60, {{"emshot2", 18, 1}}},
        {"1: both", 6500, 180,
         {{"emshot5", 20, 4}, {"emshot5", 21, 4}, {"emshot2", 18, 1}}},
        {"1: between volleys", 6500, 19, {}},
        {"2: the upward spray, every frame", 5500, 7, {{"emshot5", 19, 1}}},
        {"2: walls every 5 frames late in each 200", 5500, 305,
         {{"emshot5", 19, 1}, {"emshot", 19, 64}}, 200},
        {"2: no walls off the 5-frame beat", 5500, 306, {{"emshot5", 19, 1}}, 200},
        {"2: no walls early in the 200", 5500, 100, {{"emshot5", 19, 1}}, 200},
        {"2: no walls in the phase's first 100 frames", 5500, 305, {{"emshot5", 19, 1}}, 100},
        {"3: a test ball", 4500, 50, {{"tballa", kBodyImage, 1}}},
        {"3: between balls", 4500, 51, {}},
        {"4: five pairs", 3500, 51, {{"emshot10", 23, 10}}},
        {"4: not off the 3-frame beat", 3500, 52, {}},
        {"4: not in the first half of each 100", 3500, 48, {}},
        {"6: the spray", 1000, 150, {{"emshot5", 44, 35}}},
        {"6: the closing pair and the streams", 1000, 40,
         {{"emshot10", 43, 2}, {"emshot8", 45, 2}}},
        {"6: the streams alone", 1000, 140, {{"emshot8", 45, 2}}},
        {"6: between", 1000, 141, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f);
        boss->wallClock = c.wallClock;
        expectExactly(fire(), c.volleys);
    }
}

TEST_F(BlueDataTest, ShotsLeaveFromTheirEmitters) {
    constexpr int L[] = {-65, 88}, M[] = {-35, -43}, R[] = {82, -50};
    struct Case {
        const char* what;
        int life, f;
        std::size_t index;  // which object of the frame
        const int* emitter;
        double direction;  // degrees, -180..180; NAN: aimed, not checked here
    };
    const Case cases[] = {
        {"1: the left cross", 6500, 36, 0, L, 36},
        {"1: the left cross, last arm", 6500, 36, 3, L, -54},
        {"1: the right cross", 6500, 36, 4, R, 36},
        {"1: the aimed shot", 6500, 60, 0, M, NAN},
        {"2: the spray", 5500, 7, 0, M, NAN},
        {"4: the pairs", 3500, 51, 0, M, NAN},
        {"6: the spray", 1000, 150, 0, L, NAN},
        {"6: the closing pair", 1000, 40, 0, M, NAN},
        {"6: the streams", 1000, 40, 2, R, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f);
        const std::vector<Fired> fired = fire();
        ASSERT_GT(fired.size(), c.index);
        const Fired& s = fired[c.index];
        EXPECT_EQ(s.x, restX + c.emitter[0]);
        EXPECT_EQ(s.y, restY + c.emitter[1]);
        if (!std::isnan(c.direction)) {
            EXPECT_NEAR(s.direction(), c.direction, 1e-3);
        }
    }
    {
        SCOPED_TRACE("2: the spray flies upwards");
        for (int f = 0; f < 100; ++f) {
            place(5500, f);
            const std::vector<Fired> fired = fire();
            ASSERT_EQ(fired.size(), 1u);
            EXPECT_LE(fired[0].direction(), 1e-4) << "180 + 0..180 degrees";
        }
    }
}

TEST_F(BlueDataTest, WallsWaitForThePhasesFirstHundredFramesThenCloseInOnTheLatchedHeight) {
    // The phase starts at f = 101, where the height is latched; the rest of
    // that 200-frame cycle is inside the first 100 frames of the phase.
    const int start = 101;
    place(5500, start);
    boss->wallClock = 0;
    int firstWall = -1;
    std::vector<Fired> wall;
    for (int f = start; f < start + 300 && firstWall < 0; ++f) {
        // The ship stands at y = 600 while the height is latched at 301,
        // then moves away before the wall fires.
        player->y = f <= 301 ? 600.0f : 700.0f;
        const std::vector<Fired> fired = fire();
        if (countOf(fired, "emshot") > 0) {
            firstWall = f;
            wall = fired;
        }
    }
    EXPECT_EQ(firstWall, 305) << "not at 105: the phase had run only 4 frames then";
    ASSERT_EQ(countOf(wall, "emshot", 19), 64);
    std::multiset<std::tuple<int, int, float>> got, want;
    for (const Fired& s : wall)
        if (s.type == "emshot") {
            EXPECT_EQ(s.vy, 0.0f);
            got.insert({s.x, s.y, s.vx});
        }
    for (int o = 0; o <= 750; o += 50) {
        // From the left moving right, from the right moving left; 50 pixels
        // apart above and below the latched height.
        for (int y : {600 + o, 600 - o}) {
            want.insert({-50, y, 4.0f});
            want.insert({840, y, -4.0f});
        }
    }
    EXPECT_EQ(got, want);
}

TEST_F(BlueDataTest, PairsOpenAboutTheirLatchedPoints) {
    struct Case {
        const char* what;
        int life, latchAt, fireAt;
        int image;
        std::vector<double> offsets;  // degrees about the latched point, in order
    };
    const Case cases[] = {
        // (o + f % 50) / 3 for o = 0, 90, .. 360, in whole degrees.
        {"4: f = 51", 3500, 25, 51, 23, {0, 0, 30, -30, 60, -60, 90, -90, 120, -120}},
        {"4: f = 99", 3500, 25, 99, 23, {16, -16, 46, -46, 76, -76, 106, -106, 136, -136}},
        // f % 150 - 80 and its mirror.
        {"6: f = 40", 1000, 25, 40, 43, {-40, 40}},
        {"6: f = 120", 1000, 25, 120, 43, {40, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->x = 200.0f;
        player->y = 650.0f;
        place(c.life, c.latchAt);
        fire();
        // The ship moves on; the pairs keep to the point it was at.
        player->x = 600.0f;
        player->y = 500.0f;
        place(c.life, c.fireAt);
        std::vector<Fired> fired = fire();
        fired.erase(std::remove_if(fired.begin(), fired.end(),
                                   [&](const Fired& s) { return s.image != c.image; }),
                    fired.end());
        ASSERT_EQ(fired.size(), c.offsets.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i].type, "emshot10");
            EXPECT_NEAR(offsetFrom(fired[i], 200.0f, 650.0f), c.offsets[i], 1e-3) << i;
        }
    }
}

TEST_F(BlueDataTest, LastPhaseStreamsSwingAboutTheShip) {
    struct Case {
        int f;
        double offset;  // the first of the pair; the second is its mirror
    };
    // m = f % 100: 0.4 m + 20 below 50, 60 - 0.4 m from 50.
    for (const Case c : {Case{0, 20}, Case{4, 21.6}, Case{48, 39.2}, Case{52, 39.2}, Case{96, 21.6}}) {
        SCOPED_TRACE(c.f);
        place(1000, c.f);
        std::vector<Fired> fired = fire();
        fired.erase(std::remove_if(fired.begin(), fired.end(),
                                   [](const Fired& s) { return s.type != "emshot8"; }),
                    fired.end());
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_NEAR(offsetFrom(fired[0], kShipX, kShipY), c.offset, 1e-3);
        EXPECT_NEAR(offsetFrom(fired[1], kShipX, kShipY), -c.offset, 1e-3);
    }
}

TEST_F(BlueDataTest, TrinityFiresOneOfThreeAimedRings) {
    struct Ring {
        int dx, dy;
        int image;
        int shots;  // offsets 0..360 in its step, both ends firing
    };
    const Ring rings[] = {
        {-65, 88, 20, 37},
        {-35, -43, 21, 25},
        {82, -50, 22, 31},
    };
    int seen[3] = {};
    for (int volley = 1; volley <= 40; ++volley) {
        place(2500, 40 * volley);
        const std::vector<Fired> fired = fire();
        ASSERT_FALSE(fired.empty());
        const auto ring = std::find_if(std::begin(rings), std::end(rings),
                                       [&](const Ring& r) { return r.image == fired[0].image; });
        ASSERT_NE(ring, std::end(rings));
        ++seen[ring - std::begin(rings)];
        EXPECT_EQ(countOf(fired, "emshot8", ring->image), ring->shots);
        EXPECT_EQ(static_cast<int>(fired.size()), ring->shots);
        EXPECT_EQ(fired[0].x, restX + ring->dx);
        EXPECT_EQ(fired[0].y, restY + ring->dy);
        EXPECT_NEAR(offsetFrom(fired[0], kShipX, kShipY), 0.0, 1e-3) << "the ring starts at the ship";
        EXPECT_NEAR(offsetFrom(fired.back(), kShipX, kShipY), 0.0, 1e-3) << "and ends there";
    }
    for (int n : seen) EXPECT_GT(n, 0);
    place(2500, 41);
    EXPECT_TRUE(fire().empty());
}

TEST_F(BlueDataTest, FinalSprayFliesAtWholeRadiansOverTheWholeCircle) {
    place(1000, 150);
    std::vector<Fired> fired = fire();
    ASSERT_EQ(countOf(fired, "emshot5", 44), 35);
    bool quadrant[4] = {};
    std::set<int> speeds;
    for (const Fired& s : fired) {
        const double speed = std::hypot(s.vx, s.vy);
        EXPECT_NEAR(speed, std::round(speed), 1e-4);
        speeds.insert(static_cast<int>(std::lround(speed)));
        // Some whole number of radians, 0..360, points this way.
        const double a = std::atan2(s.vy, s.vx);
        bool whole = false;
        for (int turns = -60; turns <= 60 && !whole; ++turns) {
            const double r = a + 2.0 * 3.14159265358979323846 * turns;
            whole = r >= -1e-3 && r <= 360.001 && std::fabs(r - std::round(r)) < 1e-3;
        }
        EXPECT_TRUE(whole) << s.direction();
        const double d = s.direction() < 0 ? s.direction() + 360.0 : s.direction();
        quadrant[static_cast<int>(d / 90.0) % 4] = true;
    }
    EXPECT_TRUE(std::all_of(std::begin(quadrant), std::end(quadrant), [](bool q) { return q; }));
    for (int speed : speeds) EXPECT_TRUE(speed >= 2 && speed <= 5) << speed;
}

TEST_F(BlueDataTest, TestBallsFallFromRandomPointsAlongTheTop) {
    std::set<int> columns;
    for (int volley = 1; volley <= 10; ++volley) {
        place(4500, 50 * volley);
        releaseEnemyPool();
        boss->update();
        ASSERT_EQ(occupiedEnemySlots(), 1);
        auto* ball = dynamic_cast<tballa*>(enemyPool[0]);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->y, -50.0f);
        EXPECT_TRUE(ball->x >= 0.0f && ball->x <= 790.0f);
        EXPECT_EQ(ball->vx, 0.0f);
        EXPECT_EQ(ball->vy, 4.0f);
        EXPECT_EQ(ball->life, 50);
        columns.insert(static_cast<int>(ball->x));
        releaseEnemyPool();
    }
    EXPECT_GT(columns.size(), 5u);
}

}  // namespace
