// How every enemy-shot class flies: its velocity, its sideways jitter or
// random speed, the box it lives in and the bomb that ends it.
#include <cmath>
#include <limits>
#include <numbers>

#include "tests/shot_fixture.h"

using namespace shottest;
using worldtest::occupiedEnemySlots;

namespace {

// Each enemy-shot class is checked by adding it with addEnemy, stepping it with updateEnemies and,
// where a test needs dead shots gone, removing them with sweepEnemies. The checks cover flight by
// each class's velocity rule, the radius each takes, the steps drawn at random, the box from the
// fixture's stillShots table, values that are not numbers, and the bomb flag bulletClear. Every
// case calls freshPools first, so pools, flags, score and the ship's place and life do not carry
// over from the case before.
constexpr float kPi = std::numbers::pi_v<float>;

class ShotMotion : public ShotTest {};

// Each class, driven three frames through the pool's update pass with the ship
// at (400, 600), far from every path.
TEST_F(ShotMotion, EachClassFliesByItsVelocityRule) {
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        float x, y;  // after three updates
    };
    // The emshot13 case expects its orbit angle at 0.2 after three updates of step 0.1, with the
    // centre moved 3 right from 300 and a radius of 50.
    const float c02 = std::cos(0.2f), s02 = std::sin(0.2f);
    // Worked values after three updates: emshot moves (2, 3) a frame, so (100, 200) ends at (106,
    // 209). emshot2 aims at the ship (300, 400) away, length 500, so speed 5 gives (3, 4) a frame
    // and (109, 212). emshot8 turns that (3, 4) a quarter to (-4, 3), giving (88, 209). emshot9
    // aims (-300, 400) away, so (-3, 4) a frame; emshot10 turns it to (-4, -3). emshot12 steps a
    // tenth of (100, 200) each frame. emshot14 moves y by 0, 0.5 and then 1.
    const Case cases[] = {
        {"emshot: the given velocity", [] { return new emshot(100, 200, 2, 3, SmallOrange); }, 106,
         209},
        {"emshot_nh: the given velocity", [] { return new emshot_nh(100, 200, 2, 3, SmallOrange); },
         106, 209},
        {"emshot2: at the ship, (300, 400) away",
         [] { return new emshot2(100, 200, 5, SmallOrange); }, 109, 212},
        {"emshot5: speed 4 straight down",
         [] { return new emshot5(100, 200, 4, kPi / 2, SmallOrange); }, 100, 212},
        {"emshot5free: as emshot5",
         [] { return new emshot5free(100, 200, 4, kPi / 2, 12, SmallOrange); }, 100, 212},
        {"emshot7: a maximum below 1 never moves",
         [] { return new emshot7(100, 200, 0.9f, 0, SmallOrange); }, 100, 200},
        {"emshot7: a maximum that is not a number never moves",
         [] {
             return new emshot7(100, 200, std::numeric_limits<float>::quiet_NaN(), 0, SmallOrange);
         },
         100, 200},
        {"emshot8: at the ship turned a quarter clockwise",
         [] { return new emshot8(100, 200, 5, kPi / 2, SmallOrange); }, 88, 209},
        {"emshot8free: as emshot8",
         [] { return new emshot8free(100, 200, 5, kPi / 2, 9, SmallOrange); }, 88, 209},
        {"emshot9: at the point (-200, 600)",
         [] { return new emshot9(100, 200, 5, -200, 600, SmallOrange); }, 91, 212},
        {"emshot10: at the point (-200, 600) turned a quarter",
         [] { return new emshot10(100, 200, 5, -200, 600, kPi / 2, SmallOrange); }, 88, 191},
        {"emshot11: straight until its first turn",
         [] { return new emshot11(100, 200, 3, 0, SmallOrange); }, 109, 200},
        {"emshot12: a tenth of the way to (200, 400) a frame",
         [] { return new emshot12(100, 200, 200, 400, SmallOrange); }, 130, 260},
        {"emshot13: circles a centre drifting right",
         [] { return new emshot13(300, 300, 1, 0, 50, 0, 0.1f, 5, 720, SmallOrange); },
         303 + 50 * c02, 300 + 50 * s02},
        {"emshot13str: flight plus drift",
         [] { return new emshot13str(100.5f, 200, 2, 0, 0, 1, 0.1f, 10, SmallOrange); }, 106, 203},
        {"emshot14: the velocity grows after each move",
         [] { return new emshot14(100, 200, 1, 0, 0.5f, kPi / 2, SmallOrange); }, 103, 201.5f},
        {"emshot15: swings 4, 2, -2 across its flight",
         [] { return new emshot15(100, 200, 2, 0, 60, 4, SmallOrange); }, 106, 204},
        {"emshotvirtual: the given velocity",
         [] { return new emshotvirtual(100, 200, 2, 3, SmallOrange); }, 106, 209},
        {"emshot5virtual: speed and angle",
         [] { return new emshot5virtual(100, 200, 3, 0, SmallOrange); }, 109, 200},
        {"emshot5to1: speed and angle, hidden or not",
         [] { return new emshot5to1(100, 200, 3, 0, SmallOrange, 0); }, 109, 200},
    };
    // No case's path comes near the ship, so every shot must still be alive and must not have
    // grazed.
    for (const Case& c : cases) {
        freshPools();
        EnemyBase* shot = c.make();
        ASSERT_NE(addEnemy(shot), nullptr) << c.name;
        updates(3);
        EXPECT_EQ(shot->alive, 1) << c.name;
        EXPECT_NEAR(shot->x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(shot->y, c.y, 1e-3) << c.name;
        // Every class here carries kind 0 and damage 1 after three frames.
        EXPECT_EQ(shot->kind, 0) << c.name;
        EXPECT_EQ(shot->damage, 1) << c.name;
        EXPECT_EQ(gameState.grazeCount, 0) << c.name;
    }
}

// Classes that take no radius argument get 7; the free variants and emshot13 keep the radius they
// are given.
TEST_F(ShotMotion, RadiusIsSevenUnlessTheClassTakesOne) {
    const emshot plain(0, 0, 0, 0, SmallOrange);
    EXPECT_FLOAT_EQ(plain.radius, 7.0f);
    EXPECT_EQ(plain.life, 1);
    EXPECT_FLOAT_EQ(emshot5free(0, 0, 1, 0, 25, SmallOrange).radius, 25.0f);
    EXPECT_FLOAT_EQ(emshot7free(0, 0, 1, 0, 3, SmallOrange).radius, 3.0f);
    EXPECT_FLOAT_EQ(emshot8free(0, 0, 1, 0, 18, SmallOrange).radius, 18.0f);
    EXPECT_FLOAT_EQ(emshot13(0, 0, 0, 0, 0, 0, 0, 11.5f, 1, SmallOrange).radius, 11.5f);
    EXPECT_FLOAT_EQ(emshot13str(0, 0, 0, 0, 0, 0, 0, 1, SmallOrange).radius, 7.0f);
    // The short emshot13str form has radius 7 and an orbit lifetime of 720.
    EXPECT_EQ(emshot13str(0, 0, 0, 0, 0, 0, 0, 1, SmallOrange).orbitLifetime, 720);
    const emshot13str longForm(0, 0, 0, 0, 0, 0, 0, 1, 14.0f, 99.7f, SmallOrange);
    EXPECT_FLOAT_EQ(longForm.radius, 14.0f);
    // The long form's lifetime 99.7 is stored as 99, so the fraction is dropped.
    EXPECT_EQ(longForm.orbitLifetime, 99);
    const emshot5to1 twoGroup(0, 0, 0, 0, SmallOrange, 0);
    EXPECT_FLOAT_EQ(twoGroup.radius, 7.0f);
    EXPECT_EQ(twoGroup.kind, 0);
}

// The shots whose every step is drawn at random: each frame's step must be
// one of the allowed ones, and over 200 frames every allowed step shows up.
TEST_F(ShotMotion, RandomStepsStayWithinTheirSet) {
    struct Step {
        float dx, dy;
    };
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        std::vector<Step> allowed;
    };
    const Case cases[] = {
        {"emshot3 jitters -2, 0, +2",
         [] { return new emshot3(400, 100, 0, 1, SmallOrange); },
         {{-2, 1}, {0, 1}, {2, 1}}},
        // Straight down at the ship from (400, 100) at speed 1.
        {"emshot4 jitters -1, 0, +1 on its aimed flight",
         [] { return new emshot4(400, 100, 1, SmallOrange); },
         {{-1, 1}, {0, 1}, {1, 1}}},
        {"emshot6 jitters -3, 0, +3",
         [] { return new emshot6(400, 100, 1, kPi / 2, SmallOrange); },
         {{-3, 1}, {0, 1}, {3, 1}}},
        {"emshot6to1 jitters by its amplitude",
         [] { return new emshot6to1(400, 100, 1, kPi / 2, 2, SmallOrange); },
         {{-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}}},
        {"emshot7 draws a whole speed 0..3 along its angle",
         [] { return new emshot7(100, 100, 3.7f, 0, SmallOrange); },
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"emshot7free likewise",
         [] { return new emshot7free(100, 100, 3.7f, kPi / 2, 9, SmallOrange); },
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        freshPools();
        EnemyBase* shot = c.make();
        addEnemy(shot);
        std::vector<int> seen(c.allowed.size(), 0);
        // The loop ends early only if the shot dies; a death then fails the alive check below.
        // Each shot starts far enough inside its box for 200 steps of at most 3 pixels.
        for (int frame = 0; frame < 200 && shot->alive; ++frame) {
            const float x0 = shot->x, y0 = shot->y;
            updateEnemies();
            bool matched = false;
            // Each frame's real displacement is compared with every allowed step within 1e-3. A
            // frame that matches none stops the case at once and prints the step it took.
            for (std::size_t i = 0; i < c.allowed.size(); ++i) {
                if (std::fabs(shot->x - x0 - c.allowed[i].dx) < 1e-3f &&
                    std::fabs(shot->y - y0 - c.allowed[i].dy) < 1e-3f) {
                    ++seen[i];
                    matched = true;
                }
            }
            ASSERT_TRUE(matched) << c.name << ": frame " << frame << " stepped by ("
                                 << shot->x - x0 << ", " << shot->y - y0 << ")";
        }
        EXPECT_EQ(shot->alive, 1) << c.name;
        // Each allowed step must be drawn at least once in the frames run, so a draw that never
        // reaches an end value such as -3 or +3 fails.
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_GT(seen[i], 0) << c.name << ": step " << c.allowed[i].dx << ", "
                                  << c.allowed[i].dy << " never drawn";
    }
}

// A shot exactly on a limit of its box lives; one pixel beyond, it dies in
// that update and leaves nothing behind after the sweep.
TEST_F(ShotMotion, EachClassLivesInsideItsBoxLimitsIncluded) {
    // Each class from the fixture table is probed at eight spots: on each limit of its box and one
    // pixel beyond, with the other coordinate at 300, which lies inside every box in the table.
    for (const StillShot& c : stillShots()) {
        struct Spot {
            float x, y;
            bool lives;
        };
        const ShotBounds& b = c.bounds;
        const Spot probes[] = {
            {b.left, 300, true},        {b.left - 1, 300, false}, {b.right, 300, true},
            {b.right + 1, 300, false},  {300, b.top, true},       {300, b.top - 1, false},
            {300, b.bottom, true},      {300, b.bottom + 1, false},
        };
        for (const Spot& p : probes) {
            freshPools();
            // The table builds shots from 16-bit positions, and every bound in it fits that range.
            EnemyBase* shot = c.make(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
            addEnemy(shot);
            updateEnemies();
            EXPECT_EQ(shot->alive, p.lives ? 1 : 0) << c.name << " at " << p.x << ", " << p.y;
            // sweepEnemies frees the slots of dead shots, so the slot count is 1 only if the shot
            // lived.
            sweepEnemies();
            EXPECT_EQ(occupiedEnemySlots(), p.lives ? 1 : 0) << c.name << " at " << p.x << ", "
                                                            << p.y;
        }
    }
}

// These cases are a speed that is not a number, an infinite x velocity, and an emshot14 whose
// growth is not a number. emshot14 grows its velocity after it moves, so the first update still
// moves it by its finite velocity; two updates are run so that every shot has moved with the bad
// value.
TEST_F(ShotMotion, ShotsThatAreNotANumberLeaveAtOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EnemyBase* a = new emshot5(300, 300, nan, 0, SmallOrange);
    EnemyBase* b = new emshot(300, 300, std::numeric_limits<float>::infinity(), 0, SmallOrange);
    EnemyBase* c = new emshot14(300, 300, 1, 0, nan, 0, SmallOrange);
    addEnemy(a);
    addEnemy(b);
    addEnemy(c);
    updates(2);
    EXPECT_EQ(a->alive, 0);
    EXPECT_EQ(b->alive, 0);
    EXPECT_EQ(c->alive, 0);
}

class ShotBomb : public ShotTest {};

// While a bomb runs every shot dies in its next update, wherever it is, and
// the straight phase of an orbit leaves no successor.
TEST_F(ShotBomb, EndsEveryClassInItsNextUpdate) {
    // The first update at (300, 300) must leave the shot alive, so that its death in the second
    // update comes only from bulletClear.
    for (const StillShot& c : stillShots()) {
        freshPools();
        EnemyBase* shot = c.make(300, 300);
        addEnemy(shot);
        updateEnemies();
        ASSERT_EQ(shot->alive, 1) << c.name;
        bulletClear = 1;
        updateEnemies();
        EXPECT_EQ(shot->alive, 0) << c.name;
        // life stays at 1, so the bomb ends the shot without counting a hit against it.
        EXPECT_EQ(shot->life, 1) << c.name << " dies by the bomb, not killed";
        // No slot may stay occupied after the sweep. For the orbiting classes this means no
        // follow-on shot was added.
        sweepEnemies();
        EXPECT_EQ(occupiedEnemySlots(), 0) << c.name;
    }
}

// Both shots are added in the same frame that the bomb is running. One full frame of
// runFramePipeline must end them in the update pass, before the draw pass records any picture for
// them, and must leave no slot behind.
TEST_F(ShotBomb, ShotsBornDuringTheBombDieBeforeTheyAreDrawn) {
    ship->life = 4;
    bulletClear = 1;
    bombTimer = 1;
    addEnemy(new emshot(300, 300, 0, 0, SmallOrange));
    addEnemy(new emshot5free(300, 300, 0, 0, 10, SmallCopper));
    runFramePipeline();
    EXPECT_EQ(worldtest::drawsOfImage(30), 0);
    EXPECT_EQ(worldtest::drawsOfImage(29), 0);
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

}  // namespace
