// RedData: its nine phase names over a fight, each phase's cadence and
// emitters, shape.exe's figures (and its draw that fires nothing), the maze
// released row by row only while its phase runs, the frozen frames (nothing
// moves, input is ignored, the background scrolls, a closed window ends them
// at once), the pauses into the last two phases, and the minions that vanish
// the frame after the boss is deleted.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bosses/reddata.h"
#include "enemies/wmelon.h"
#include "scenery/background.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"
#include "tests/enemy_fixture.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// Direction of a velocity in degrees, 0..360.
double headingDegrees(float vx, float vy) {
    // atan2 gives radians in (-180, 180] degrees once divided by kDegree; negatives are shifted
    // up, so (0, -1) gives -90 and then 270.
    const double d = std::atan2(vy, vx) / kDegree;
    return d < 0 ? d + 360.0 : d;
}

using RedDataTest = BossFight<RedData>;

TEST_F(RedDataTest, PhaseNamesInTheOrderOfAFight) {
    const std::vector<std::string> expected = {
        "shape.exe",
        "virus_walls.exe",
        "random_laser",
        "create_TestBall_typeC.exe",
        "create_TestBall_typeD.exe",
        "circlar_circle.exe",
        "frozen.exe",
        "dual_whirl.exe",
        "Demise.inf",
    };
    // The fight runs until its time is up, with a limit of 30000, and the phase names must appear
    // in this order.
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 30000);
}

// life picks the phase (8500 is phase 2, 1000 is phase 9), f is the boss's frame counter and
// phaseTimer the frame within the phase; each case lists every volley made in that one frame by
// type, image and count, and an empty list means nothing at all.
TEST_F(RedDataTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f, phaseTimer;
        std::vector<Volley> volleys;  // everything made in the frame
    };
    const int pink = 25, red = 21;
    const Case cases[] = {
        {"2: offsets drawn, nothing fired", 8500, 100, 10, {}},
        {"2: the lattice", 8500, 155, 10, {{"emshot", pink, 18}}},
        {"2: not on 150 of 300", 8500, 150, 10, {}},
        {"2: between volleys", 8500, 156, 10, {}},
        {"3: stream, pair and triad",
         7500,
         0,
         10,
         {{"emshot5", 23, 1},
          {"emshot5", 27, 2},
          {"emshot5", 29, 3}}},
        {"3: the pair and the aimed fan",
         7500,
         76,
         10,
         {{"emshot5", 27, 2}, {"emshot10", 28, 3}}},
        {"3: odd frames", 7500, 1, 10, {}},
        {"4: grazing balls, ring and aimed shot",
         6500,
         0,
         10,
         {{"tballc_nohit", kBodyImage, 2},
          {"emshot5", 19, 10},
          {"emshot8", red, 1}}},
        {"4: ramming balls from phase frame 61", 6500, 2, 61, {{"tballc", kBodyImage, 2}}},
        {"6: a red circle", 4500, 80, 10, {{"emshot9", red, 12}}},
        {"6: a black circle", 4500, 120, 10, {{"emshot9", 24, 12}}},
        {"6: between circles", 4500, 81, 10, {}},
        {"7: ring and cross",
         3500,
         261,
         10,
         {{"emshot5", red, 12}, {"emshot5", 20, 8}}},
        {"7: crosses rest from 150 of 200", 3500, 153, 10, {}},
        {"8: two whirls",
         2500,
         3,
         10,
         {{"emshot5to1", 23, 4}, {"emshot5to1", pink, 4}}},
        {"9: the minions at phase frame 10",
         1000,
         5,
         10,
         {{"wmelon", kBodyImage, 2}, {"wmelonblt", kBodyImage, 2}}},
        {"9: only then", 1000, 5, 11, {}},
    };
    // place() resets the boss for each case, so no case carries state into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f, c.phaseTimer);
        expectExactly(fire(), c.volleys);
    }
}

// The letters name the emitters; P serves both phase 3's triad and phase 8's whirl.
TEST_F(RedDataTest, ShotsLeaveFromTheirEmitters) {
    struct Case {
        int life, f;
        const char* type;
        int image;
        int dx, dy;  // from the boss at (395, 240)
    };
    const Case cases[] = {
        {7500, 0, "emshot5", 23, 17, -138},      // U
        {7500, 0, "emshot5", 27, -37, -82},      // Q
        {7500, 76, "emshot10", 28, 126, -69},  // S
        {7500, 0, "emshot5", 29, 27, 5},       // P
        {3500, 9, "emshot5", 20, -120, 54},      // T
        {2500, 3, "emshot5to1", 25, 27, 5},      // P
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " at " << c.f << " " << c.type);
        place(c.life, c.f);
        const std::vector<Fired> made = fire();
        // Matches the first shot of the wanted type and image; the other shots in the frame are
        // ignored.
        const auto it = std::find_if(made.begin(), made.end(), [&](const Fired& m) {
            return m.type == c.type && m.image == c.image;
        });
        ASSERT_NE(it, made.end());
        EXPECT_EQ(it->x, 395 + c.dx);
        EXPECT_EQ(it->y, 240 + c.dy);
    }
}

TEST_F(RedDataTest, ShapeFiguresHoldTheirPoints) {
    struct Case {
        int draw;
        std::size_t points;
        std::vector<Offset> samples;
    };
    // s = 5√3; the triangle's and the star's y offsets come in multiples of it.
    const float s = 5.0f * std::sqrt(3.0f);
    const Case cases[] = {
        {0, 0, {}},
        {1, 20, {{-60, -40}, {60, 40}, {0, -40}, {60, 20}, {-60, 0}}},
        {2, 21, {{-70, -70}, {70, -70}, {60, -5 * s}, {-10, 5 * s}, {0, 7 * s}}},
        {3, 32, {{-36, -16}, {36, 56}, {0, 56}, {36, -7}, {-36, 47}}},
        {4, 42, {{-70, -70}, {-70, 70}, {0, 7 * s}, {0, -7 * s}, {-30, -s}}},
        {5, 0, {}},
    };
    // Draws 0 and 5 give no figure; a sample only has to appear somewhere in its figure, within
    // 1e-3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const auto figure = RedData::shapeFigure(c.draw);
        EXPECT_EQ(figure.size(), c.points);
        for (const Offset& want : c.samples) {
            const bool found = std::any_of(figure.begin(), figure.end(), [&](const Offset& p) {
                return std::abs(p.dx - want.dx) < 1e-3f && std::abs(p.dy - want.dy) < 1e-3f;
            });
            EXPECT_TRUE(found) << "(" << want.dx << ", " << want.dy << ")";
        }
    }
    // The star is the triangle and its mirror image.
    const auto triangle = RedData::shapeFigure(2);
    // The star's 42 points are the triangle's 21, then 21 more with dy negated; the loop checks
    // the dx of the first half and the dy of the second.
    const auto star = RedData::shapeFigure(4);
    for (std::size_t i = 0; i < triangle.size(); ++i) {
        EXPECT_EQ(star[i].dx, triangle[i].dx);
        EXPECT_EQ(star[triangle.size() + i].dy, -triangle[i].dy);
    }
}

// Three hundred volleys 45 frames apart at life 9500; each volley makes exactly one random draw,
// and its result r decides what is fired.
TEST_F(RedDataTest, ShapeFiresARingAFigureOrNothing) {
    // Draw r picks: 0 the ring, 1..4 a figure from its emitter, 5 nothing.
    struct Figure {
        int dx, dy;
        int image;
    };
    const std::map<int, Figure> figures = {
        {1, {-37, -82, 21}},
        {2, {126, -69, 20}},
        {3, {27, 5, 17}},
        {4, {-120, 54, 19}},
    };
    std::map<int, int> seen;
    for (int volley = 0; volley < 300; ++volley) {
        place(9500, 45 * volley);
        // Clearing the record leaves only this frame's draw for randomDraws to read.
        platform::clearRecordedCalls();
        const std::vector<Fired> made = fire();
        const auto draws = enemytest::randomDraws();
        ASSERT_EQ(draws.size(), 1u);
        const int r = draws[0].result;
        ++seen[r];
        SCOPED_TRACE(testing::Message() << "volley " << volley << ", draw " << r);
        if (r == 5) {
            EXPECT_TRUE(made.empty());
        } else if (r == 0) {
            // The ring is 20 emshot5 shots from emitter U at (17, -138), headed 0, 18, 36 … 342
            // degrees.
            ASSERT_EQ(made.size(), 20u);
            for (int k = 0; k < 20; ++k) {
                EXPECT_EQ(made[k].type, "emshot5");
                EXPECT_EQ(made[k].image, 18);
                EXPECT_EQ(made[k].x, 395 + 17);
                EXPECT_EQ(made[k].y, 240 - 138);
                EXPECT_NEAR(headingDegrees(made[k].vx, made[k].vy), 18 * k, 1e-3);
            }
        } else {
            const Figure& f = figures.at(r);
            const auto points = RedData::shapeFigure(r);
            ASSERT_EQ(made.size(), points.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_EQ(made[i].type, "emshot12");
                EXPECT_EQ(made[i].image, f.image);
                EXPECT_EQ(made[i].x, 395 + f.dx);
                EXPECT_EQ(made[i].y, 240 + f.dy);
                // Ten frames to its point of the figure.
                EXPECT_NEAR(made[i].vx * 10, points[i].dx, 1e-3);
                EXPECT_NEAR(made[i].vy * 10, points[i].dy, 1e-3);
            }
        }
    }
    // Over 300 volleys every outcome from 0 to 5 comes up at least once.
    for (int r = 0; r <= 5; ++r) EXPECT_GT(seen[r], 0) << "draw " << r;
    place(9500, 46);
    // Frame 46 is not a multiple of 45.
    EXPECT_TRUE(fire().empty()) << "only every 45 frames";
}

TEST_F(RedDataTest, LatticeAndCirclesTakeTheirPlaces) {
    {
        SCOPED_TRACE("the lattice: rows from the left, columns from the top, 100 apart");
        // Frame 100 picks offsetA and offsetB, each 0..50, and frame 155 fires using them.
        place(8500, 100);
        fire();
        const int a = boss->offsetA, b = boss->offsetB;
        EXPECT_TRUE(a >= 0 && a <= 50 && b >= 0 && b <= 50);
        place(8500, 155);
        const std::vector<Fired> made = fire();
        ASSERT_EQ(made.size(), 18u);
        // Shots alternate: even indices come in from x -50 at y = 100i + a moving right at 4, and
        // odd ones from y -50 at x = 100i + b moving down at 4.
        for (int i = 0; i < 9; ++i) {
            const Fired& left = made[2 * i];
            const Fired& top = made[2 * i + 1];
            EXPECT_EQ(left.x, -50);
            EXPECT_EQ(left.y, 100 * i + a);
            EXPECT_EQ(left.vx, 4.0f);
            EXPECT_EQ(left.vy, 0.0f);
            EXPECT_EQ(top.x, 100 * i + b);
            EXPECT_EQ(top.y, -50);
            EXPECT_EQ(top.vx, 0.0f);
            EXPECT_EQ(top.vy, 4.0f);
        }
    }
    {
        SCOPED_TRACE("a circle of 200 round the body, closing on one point");
        place(4500, 80);
        const std::vector<Fired> made = fire();
        ASSERT_EQ(made.size(), 12u);
        double gx = 0, gy = 0;
        for (int i = 0; i < 12; ++i) {
            EXPECT_NEAR(made[i].x, 395 + 200 * std::cos(30 * i * kDegree), 1.0);
            EXPECT_NEAR(made[i].y, 240 + 200 * std::sin(30 * i * kDegree), 1.0);
            // Twelve shots 30 degrees apart on a circle of radius 200 round the body, each at
            // speed 4.5.
            EXPECT_NEAR(std::hypot(made[i].vx, made[i].vy), 4.5, 1e-4);
        }
        // Where the lines of flight of shots 0 and 3 meet.
        const Fired& p = made[0];
        const Fired& q = made[3];
        // Shots 0 and 3 are a quarter turn apart, so their lines cross; den is the cross product
        // of their velocities, and t is how far along p's line the crossing lies.
        const double den = p.vx * q.vy - p.vy * q.vx;
        const double t = ((q.x - p.x) * q.vy - (q.y - p.y) * q.vx) / den;
        gx = p.x + t * p.vx;
        gy = p.y + t * p.vy;
        EXPECT_TRUE(gx >= 199 && gx <= 591 && gy >= 299 && gy <= 501) << gx << ", " << gy;
        for (const Fired& m : made) {
            // Every shot heads for that point.
            const double cross = (gx - m.x) * m.vy - (gy - m.y) * m.vx;
            // Since every speed is 4.5, cross / 4.5 is the distance from a shot's line of flight
            // to the crossing point, which must stay within a pixel.
            EXPECT_NEAR(cross / 4.5, 0.0, 1.0);
        }
    }
}

TEST_F(RedDataTest, StreamsAndWhirlsTurnOnTheirClocks) {
    {
        SCOPED_TRACE("random_laser: the stream steps 30 degrees every 15 frames");
        struct Case {
            int f;
            double degrees;
            float speed;
        };
        // From the cases: the heading goes 30 at frame 0, 60 at 15, 330 at 150, and 360 (the same
        // as 0) at 165; speed is 3.2 over 150..162 and 4.2 otherwise, and frame 180 matches frame
        // 0.
        for (const Case c :
             {Case{0, 30, 4.2f}, Case{12, 30, 4.2f}, Case{15, 60, 4.2f}, Case{150, 330, 3.2f},
              Case{162, 330, 3.2f}, Case{165, 360, 4.2f}, Case{180, 30, 4.2f}}) {
            place(7500, c.f);
            const std::vector<Fired> made = fire();
            ASSERT_GE(made.size(), 1u);
            // fmod folds both sides into 0..360 so that 360 and 0 compare as equal.
            EXPECT_NEAR(std::fmod(headingDegrees(made[0].vx, made[0].vy) + 360.0, 360.0),
                        std::fmod(c.degrees, 360.0), 1e-3)
                << c.f;
            EXPECT_NEAR(std::hypot(made[0].vx, made[0].vy), c.speed, 1e-4) << c.f;
        }
    }
    {
        SCOPED_TRACE("random_laser: the triad points up, then down, in turns of 140");
        struct Case {
            int f;
            std::vector<double> degrees;
        };
        for (const Case& c : {Case{0, {210, 330, 90}}, Case{69, {210, 330, 90}},
                              Case{72, {30, 150, 270}}, Case{141, {210, 330, 90}}}) {
            place(7500, c.f);
            const std::vector<Fired> made = fire();
            std::vector<double> got;
            // Only the triad's image-29 shots are collected; the stream and the pair are left out.
            for (const Fired& m : made)
                if (m.image == 29) got.push_back(headingDegrees(m.vx, m.vy));
            ASSERT_EQ(got.size(), 3u) << c.f;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.degrees[k], 1e-3) << c.f;
        }
    }
    {
        SCOPED_TRACE("dual_whirl: two groups turning opposite ways, the cycle counted");
        // twoGroupCycle is shared state; it is set to 5 here to show that it rises by one in each
        // frame fired.
        twoGroupCycle = 5;
        place(2500, 300);  // a = 219 degrees
        const std::vector<Fired> made = fire();
        ASSERT_EQ(made.size(), 8u);
        // Both groups step 90 degrees, and the second starts at 141 = 360 - 219, the mirror of the
        // first group's 219.
        const double want[] = {219, 309, 39, 129, 141, 231, 321, 51};
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(headingDegrees(made[k].vx, made[k].vy), want[k], 1e-3) << k;
            EXPECT_EQ(made[k].image, k < 4 ? 23 : 25);
        }
        EXPECT_EQ(twoGroupCycle, 6);
        place(2500, 301);
        fire();
        EXPECT_EQ(twoGroupCycle, 7) << "every frame of the phase";
    }
}

// The x of every tballd6 made in each frame, by the maze clock before it.
std::map<int, std::vector<int>> runMaze(RedData& boss, int frames, bool holdPhase) {
    // mazeClock is read before the update so each row is filed under the clock that released it;
    // the pool is emptied before and after each update so only that frame's balls are found and
    // none pile up.
    std::map<int, std::vector<int>> rows;
    for (int i = 0; i < frames; ++i) {
        // holdPhase pins the phase frame at 10 so the boss stays in its phase for the whole run.
        if (holdPhase) boss.phaseTimer = 10;
        const int clock = boss.mazeClock;
        releaseEnemyPool();
        boss.update();
        for (EnemyBase* e : enemyPool)
            if (auto* ball = dynamic_cast<tballd6*>(e)) {
                rows[clock].push_back(static_cast<int>(ball->x));
                EXPECT_EQ(ball->y, -50.0f);
            }
        releaseEnemyPool();
    }
    return rows;
}

TEST_F(RedDataTest, MazeReleasesEachRowOnceEvery40Frames) {
    place(5500, 0);
    const auto rows = runMaze(*boss, 2200, true);
    // Rows come at clocks 0, 40 … 2000, which is 51 of them; after 2000 no more are released,
    // though the clock keeps counting to 2200.
    ASSERT_EQ(rows.size(), 51u);
    int expectedClock = 0;
    for (const auto& [clock, xs] : rows) {
        EXPECT_EQ(clock, expectedClock);
        expectedClock += 40;
        for (int x : xs) EXPECT_EQ((x + 5) % 100, 0) << "in a column, x = -5 + 100 k";
    }
    EXPECT_EQ(rows.at(0), (std::vector<int>{-5, 95, 195, 295, 495, 595, 695, 795}));  // OOOO.OOOO
    EXPECT_EQ(rows.at(80), (std::vector<int>{-5, 95, 295, 495}));                     // OO.O.O...
    EXPECT_EQ(rows.at(1760), (std::vector<int>{-5, 95, 195, 795}));                   // OOO.....O
    EXPECT_EQ(rows.at(2000), rows.at(0));                                             // OOOO.OOOO
    EXPECT_EQ(boss->mazeClock, 2200) << "it counts on, never starting over";
}

TEST_F(RedDataTest, MazeCutShortLeavesTheLaterRowsUnreleased) {
    place(5500, 0);
    // 130 frames reach only the rows at 0, 40, 80 and 120.
    auto rows = runMaze(*boss, 130, true);
    EXPECT_EQ(rows.size(), 4u) << "rows at 0, 40, 80 and 120";
    // Shot out of its band: the pause, then circlar_circle.
    boss->life = 5000;
    // With the phase no longer held, 800 frames release nothing, and mazeClock stays at 130
    // because it only counts while its phase runs.
    rows = runMaze(*boss, 800, false);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(boss->mazeClock, 130);
    EXPECT_EQ(boss->phaseForLife(boss->life), 6);
}

TEST_F(RedDataTest, PausesIntoTheLastTwoPhasesMoveTheBodyAndResetTheCycle) {
    struct Case {
        int pinnedLife, exitLife;
        float startY, endY;
    };
    // Into dual_whirl: down a pixel on every even frame, the two-group cycle
    // back to 0; into Demise.inf: up again.
    for (const Case c : {Case{3000, 2949, 240.0f, 340.0f}, Case{2000, 1949, 340.0f, 240.0f}}) {
        SCOPED_TRACE(c.pinnedLife);
        place(c.pinnedLife, 10);
        boss->y = c.startY;
        // 77 is set so that the reset to 0 on entering dual_whirl can be seen.
        twoGroupCycle = 77;
        int pinned = 0;
        // Life stays at pinnedLife through the pause and then reaches exitLife; the 500-frame cap
        // stops the loop if it never does.
        while (boss->life != c.exitLife && pinned < 500) {
            fire();
            if (boss->life == c.pinnedLife) ++pinned;
        }
        EXPECT_EQ(pinned, 200);
        // The body moves 100 pixels over the 200 pinned frames.
        EXPECT_EQ(boss->y, c.endY);
        if (c.pinnedLife == 3000) {
            EXPECT_EQ(twoGroupCycle, 0);
        }
    }
}

// Counts the objects poolObjectsOf<wmelon> finds in the pool; the next test expects 4 from two
// wmelon and two wmelonblt.
int minionsInPool() { return static_cast<int>(enemytest::poolObjectsOf<wmelon>().size()); }

TEST_F(RedDataTest, MinionsVanishTheFrameAfterTheBossIsDeleted) {
    QuietBoss<RedData>* fighting = boss;
    // Without this the fixture would delete the boss a second time.
    boss = nullptr;  // the pool owns it from here
    ASSERT_NE(addEnemy(fighting), nullptr);
    fighting->life = 1000;
    // Life 1000 at phase frame 10 is the frame in which phase 9 makes its minions.
    fighting->phaseTimer = 10;
    runFramePipeline();
    ASSERT_EQ(minionsInPool(), 4) << "two wmelon, two wmelonblt";

    // The destroying hit: the boss is deleted in this frame's sweep; the
    // minions, updated after it, are still about.
    fighting->life = 1;
    shootAt(fighting->x, fighting->y, 3);
    runFramePipeline();
    EXPECT_EQ(bossAlive, 0);
    EXPECT_EQ(minionsInPool(), 4);

    // The next frame they are gone, and were not drawn.
    platform::clearRecordedCalls();
    runFramePipeline();
    EXPECT_EQ(minionsInPool(), 0);
    // Image 102 was not drawn in the frame after the minions were removed.
    EXPECT_EQ(drawsOfImage(102), 0);
}

// frozen.exe's frames, run inside the pipeline with scripted keys.
class RedDataFreezeTest : public RedDataTest {
protected:
    // The probe sits after the boss in the pool and records how often it is updated and drawn.
    Probe* probe = nullptr;
    QuietBoss<RedData>* fighting = nullptr;

    // A fresh world whose keys come from `input`, with the boss in the pool
    // at phase 7 on a freezing frame, and a probe above it.
    void startFreeze(const std::string& input) {
        // The fixture's boss is thrown away so the new one is started in a world that reads
        // `input`.
        delete boss;
        boss = nullptr;
        releaseAllPools();
        platform::RunOptions o;
        o.input = platform::InputScript::parse(input, "test");
        resetWorld(std::move(o));
        resetBackgroundLayers();
        installShip(395.0f, 700.0f);
        bossAlive = 1;
        startBoss();
        // Life 3500 at frame 116 is phase 7 on a frame that freezes.
        place(3500, 116);
        fighting = boss;
        boss = nullptr;
        ASSERT_NE(addEnemy(fighting), nullptr);
        probe = new Probe(1, 0, 100.0f, 100.0f);
        ASSERT_NE(addEnemy(probe), nullptr);
        // Cleared so the counts and the call order cover only frames the test runs.
        platform::clearRecordedCalls();
    }
};

TEST_F(RedDataFreezeTest, ThirtyFramesInWhichNothingMoves) {
    startFreeze("0 Left\n");
    const long flips = platform::framesPresented();
    const float layerY = backgroundLayers[0].y;
    runFramePipeline();
    // A single pipeline frame presents 30 frozen frames.
    EXPECT_EQ(platform::framesPresented() - flips, 30);
    EXPECT_EQ(countCalls("ClearScreen("), 30);
    EXPECT_EQ(countCalls("SetBlendMode(2, 50)"), 30) << "the additive ghost";
    EXPECT_EQ(drawsOfImage(6), 30) << "the side panel every frozen frame";
    EXPECT_EQ(backgroundLayers[0].y - layerY, 30.0f) << "the background scrolls";
    // Left was held throughout, but only the pipeline's own frame moved the
    // ship; the probe above the boss was updated once, yet drawn in every
    // frozen frame and by the pipeline.
    EXPECT_EQ(player->x, 393.0f);
    EXPECT_EQ(probe->updates, 1);
    // The probe is drawn in each of the 30 frozen frames and once by the pipeline, for 31.
    EXPECT_EQ(probe->draws, 31);
    // The placement at 116 plus the pipeline's one step; the frozen frames add nothing.
    EXPECT_EQ(fighting->frameCount, 117) << "the boss's clock stood still";

    // One frozen frame, in order: clear, quit check, background, ghost, panel.
    const auto& calls = platform::recordedCalls();
    // Finds the first recorded call containing the operation, so the comparisons below hold within
    // the first frozen frame.
    auto at = [&](const std::string& op) {
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& line) {
            return line.find(" " + op) != std::string::npos;
        });
    };
    EXPECT_LT(at("ClearScreen("), at("PumpMessages("));
    EXPECT_LT(at("PumpMessages("), at("SetBlendMode(2, 50)"));
    EXPECT_LT(at("SetBlendMode(2, 50)"), at("SetBlendMode(0, 0)"));
    EXPECT_LT(at("SetBlendMode(0, 0)"), at("FlipScreen("));
}

TEST_F(RedDataFreezeTest, AClosedWindowEndsTheFreezeAtOnce) {
    // The close comes in frame 3, during the freeze.
    startFreeze("0 Left\n3 close\n");
    const long flips = platform::framesPresented();
    try {
        runFramePipeline();
        ADD_FAILURE() << "the freeze ran on after the window was closed";
    } catch (const platform::ProcessExit& e) {
        // The close ends the process with status -1, thrown here as ProcessExit.
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(platform::framesPresented() - flips, 3);
    // The freeze ends before the pipeline reaches the probe, so the probe is never updated.
    EXPECT_EQ(probe->updates, 0);
}

}  // namespace
