// The machine enemies of stages 9 to 11: what they fire and from which
// muzzle on their heading, how the turning machines turn, how FRunner homes
// and breaks up, and how the machines are drawn. Their cadence, motion,
// bounds, lives and items are in the family tables of enemy_cadence_test.cpp
// and enemy_life_test.cpp.
#include <cmath>

#include "tests/pattern_sample.h"

using namespace enemytest;

namespace {

std::vector<ShotWant> tDetecterFans() {
    // Flying right at 2 a frame, it is at x 212 in update 30; the muzzle is
    // 16 ahead. Three fans of five, 0.2 apart in speed from 3.4.
    std::vector<ShotWant> out;
    for (double turn : {0.0, 25.0, -25.0})
        for (int i = 0; i < 5; ++i)
            out.push_back({"emshot5free", 228, 100, 133, 9, 3.4 + 0.2 * i, turn});
    return out;
}

const PatternSample kSamples[] = {
    {"GreenC_sheaf_of_three_from_4_ahead",
     [] { return new GreenC(150, 100, 0, kHeadingDown); },
     0,
     {{"emshot8free", 150, 104, 145, 9, 4.5, 32, Aim::Ship},
      {"emshot8free", 150, 104, 145, 9, 4.5, 0, Aim::Ship},
      {"emshot8free", 150, 104, 145, 9, 4.5, -32, Aim::Ship}}},
    {"GreenC_sheaf_of_four_along_a_heading_to_the_right",
     [] { return new GreenC(150, 100, 0, kHeadingRight); },
     65,
     {{"emshot8free", 154, 100, 144, 9, 4.5, 48, Aim::Ship},
      {"emshot8free", 154, 100, 144, 9, 4.5, 16, Aim::Ship},
      {"emshot8free", 154, 100, 144, 9, 4.5, -16, Aim::Ship},
      {"emshot8free", 154, 100, 144, 9, 4.5, -48, Aim::Ship}}},
    {"RedA_aimed_shot_from_17_ahead",
     [] { return new RedA(150, 100, 0, kHeadingDown); },
     37,
     {{"emshot8free", 150, 117, 151, 9, 4.7, 0, Aim::Ship}}},
    {"DDefender_pair_from_behind",
     [] { return new DDefender(150, 100, 0, kHeadingDown); },
     0,
     {{"emshot8free", 150, 91, 143, 9, 4.444, 20, Aim::Ship},
      {"emshot8free", 150, 91, 143, 9, 4.444, -20, Aim::Ship}}},
    {"DDefender_pair_from_behind_a_heading_to_the_right",
     [] { return new DDefender(150, 100, 0, kHeadingRight); },
     60,
     {{"emshot8free", 141, 100, 143, 9, 4.444, 20, Aim::Ship},
      {"emshot8free", 141, 100, 143, 9, 4.444, -20, Aim::Ship}}},
    {"DDefender_single_shot_at_120",
     [] { return new DDefender(150, 100, 0, kHeadingDown); },
     120,
     {{"emshot8free", 150, 91, 140, 9, 4.1, 0, Aim::Ship}}},
    {"CommandoP_streams_sweeping_apart",
     [] { return new CommandoP(150, 100, 0, kHeadingDown); },
     110,
     {{"emshot5", 161, 91, 23, 7, 4.12, 45}, {"emshot5", 139, 91, 25, 7, 4.12, 135}}},
    {"TDetecter_three_fans_of_five_faster_than_itself",
     [] { return new TDetecter(150, 100, 2, kHeadingRight); }, 30, tDetecterFans()},
    // Three at the ship, then three thrown the other way.
    {"AllB_aimed_sheaf_and_its_reverse",
     [] { return new AllB(150, 100, 0, 0); },
     500,
     {{"emshot8free", 139, 130, 136, 9, 5.2, -30, Aim::Ship},
      {"emshot8free", 150, 113, 136, 9, 5.2, 0, Aim::Ship},
      {"emshot8free", 160, 130, 136, 9, 5.2, 30, Aim::Ship},
      {"emshot8free", 139, 130, 136, 9, 5.2, 150, Aim::Ship},
      {"emshot8free", 150, 113, 136, 9, 5.2, 180, Aim::Ship},
      {"emshot8free", 160, 130, 136, 9, 5.2, 210, Aim::Ship}}},
    {"AllB_two_spirals_turning_opposite_ways",
     [] { return new AllB(150, 100, 0, 0); },
     256,
     {{"emshot5free", 139, 130, 144, 9, 4.3, 256},
      {"emshot5free", 139, 130, 144, 9, 4.3, 376},
      {"emshot5free", 139, 130, 144, 9, 4.3, 496},
      {"emshot5free", 160, 130, 145, 9, 4.3, -76},
      {"emshot5free", 160, 130, 145, 9, 4.3, -196},
      {"emshot5free", 160, 130, 145, 9, 4.3, 44}}},
};

class MachineEnemyPatternTest : public EnemyTest,
                                public ::testing::WithParamInterface<PatternSample> {};

TEST_P(MachineEnemyPatternTest, FiresItsShotsFromItsMuzzles) { expectSample(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Machines, MachineEnemyPatternTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

using MachineEnemyTest = EnemyTest;

double degreesOf(const Fired& f) { return std::atan2(f.vy, f.vx) / kDeg; }

// ---- rings and random parts ----

TEST_F(MachineEnemyTest, BlueDAndRedARingsStartAtARandomWholeDegree) {
    struct Ring {
        const char* type;
        int count, spacing, image, startOffset;
        double speed;
        float radius;
    };
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        int drawRange;
        int x, y;  // the muzzle
        std::vector<Ring> rings;
        size_t before;  // shots fired before the rings in the same update
    };
    const Case cases[] = {
        {"BlueD_interleaved_eighteen",
         [] { return new BlueD(150, 100, 0, kHeadingDown); },
         20,
         150,
         109,
         {{"emshot5free", 9, 40, 144, 0, 4.9, 9}, {"emshot5free", 9, 40, 132, 20, 4.9, 9}},
         0},
        {"RedA_thorns_and_plain_shots_along_them",
         [] { return new RedA(150, 100, 0, kHeadingDown); },
         30,
         150,
         104,
         {{"emshot5free", 12, 30, 145, 0, 5.2, 9}, {"emshot5", 12, 30, 21, 0, 4.9, 7}},
         1},
    };
    // Each case starts from an empty enemy pool and a cleared call record, so the random draws and
    // shots counted below belong to this case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseEnemyPool();
        platform::clearRecordedCalls();
        // One update is enough: both machines throw their rings in their first update.
        const auto fired = runEnemy(spawn(c.make()), 1);
        const auto draws = randomDraws();
        // Both rings of a machine share a single random draw, so each ring's start angle is that
        // draw's result plus the ring's startOffset.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].n, c.drawRange);
        // k walks the fired list from the first ring shot. Worked example: a BlueD draw result of
        // 7 expects 7, 47, ..., 327 for the first ring and 27, 67, ..., 347 for the second,
        // eighteen directions 20 degrees apart.
        size_t k = c.before;
        for (const Ring& r : c.rings) {
            for (int i = 0; i < r.count; ++i, ++k) {
                ASSERT_LT(k, fired.size());
                expectShot(fired[k], {r.type, c.x, c.y, r.image, r.radius, r.speed,
                                      double(draws[0].result + r.startOffset + r.spacing * i)});
            }
        }
        // Nothing may be fired after the last ring.
        EXPECT_EQ(k, fired.size());
    }
}

// Each burst of 20 updates yields exactly one shot, and its single draw over 40 sets the offset
// from the ship's direction: a result of 5 expects −15 degrees.
TEST_F(MachineEnemyTest, CommandoPAimsWithinTwentyDegreesOfTheShip) {
    auto* cp = spawn(new CommandoP(150, 100, 0, kHeadingDown));
    for (int burst = 0; burst < 5; ++burst) {
        platform::clearRecordedCalls();
        const auto fired = runEnemy(cp, 20);
        ASSERT_EQ(fired.size(), 1u);
        const auto draws = randomDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].n, 40);
        expectShot(fired[0], {"emshot8free", 150, 91, 152, 9, 4.444, double(draws[0].result - 20),
                              Aim::Ship});
    }
}

// Every second update yields one shot. Its one recorded draw, over 8, chooses the image 140 +
// result.
TEST_F(MachineEnemyTest, AllBSpraysDownwardsInAColourDrawnBeforeTheAngle) {
    auto* bomber = spawn(new AllB(150, 100, 0, 0));
    std::map<int, int> images;
    for (int shot = 0; shot < 60; ++shot) {
        platform::clearRecordedCalls();
        const auto fired = runEnemy(bomber, 2);
        ASSERT_EQ(fired.size(), 1u);
        const auto draws = randomDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].n, 8);
        const Fired& f = fired[0];
        ++images[f.image];
        // A whole number of degrees from 30 to 150.
        const double a = degreesOf(f);
        EXPECT_GE(a, 30 - 1e-3);
        EXPECT_LE(a, 150 + 1e-3);
        // The expected angle is the measured one rounded, so this checks that the velocity's
        // direction lies on a whole degree within the float tolerance.
        expectShot(f, {"emshot5free", 150, 113, 140 + draws[0].result, 9, 4.3, std::round(a)});
    }
    // Over 60 shots more than four images must appear, so the colour really varies rather than
    // staying fixed.
    EXPECT_GT(images.size(), 4u);
}

// ---- the turning machines ----

TEST_F(MachineEnemyTest, TurningMachinesTurnOnlySidewaysAndOnlyFromTheSecondCycle) {
    // Both machines share the TurningMachine turn, so one body of checks covers each.
    for (const bool commando : {false, true}) {
        SCOPED_TRACE(commando ? "CommandoP" : "DDefender");
        releaseEnemyPool();
        TurningMachine* m =
            commando ? static_cast<TurningMachine*>(new CommandoP(150, 100, 2, kHeadingDown))
                     : new DDefender(150, 100, 2, kHeadingDown);
        spawn(m);
        // Exact equality: before the second cycle vx must not be touched at all, not merely stay
        // close.
        const float vx0 = m->vx;
        runEnemy(m, 180);  // no turn at t = 0
        EXPECT_EQ(m->vx, vx0);
        EXPECT_FLOAT_EQ(m->y, 300);  // flew 100 frames of 180
        // The ship sits at (400, 700), so from (150, 300) the direction is (250, 400), whose
        // length is about 471.7. Only its sideways part is taken, scaled by the speed 2, giving vx
        // of about 1.06, while vy keeps its 2. The heading follows the new velocity and the move
        // uses it in the same update.
        runEnemy(m, 1);              // t = 180: turn towards (400, 700), then fly
        const double len = std::hypot(250.0, 400.0);
        EXPECT_NEAR(m->vx, 250 / len * 2, 1e-5);
        EXPECT_FLOAT_EQ(m->vy, 2);  // still descending at the same rate
        EXPECT_NEAR(m->heading, std::atan2(2.0, 250 / len * 2), 1e-5);
        EXPECT_NEAR(m->x, 150 + 250 / len * 2, 1e-4);
        EXPECT_FLOAT_EQ(m->y, 302);
    }
}

// With the ship on the machine the direction to it has zero length; the turn must leave velocity
// and heading as they were and keep the position finite rather than dividing by that zero.
TEST_F(MachineEnemyTest, ATurningMachineWithTheShipOnItKeepsItsCourse) {
    auto* m = spawn(new DDefender(150, 100, 2, kHeadingRight));
    runEnemy(m, 180);
    // x 350 after 100 frames; the ship, in its hit state, sits on it.
    ship->x = m->x;
    ship->y = m->y;
    playerHit = 1;
    const float vx = m->vx, vy = m->vy, heading = m->heading;
    runEnemy(m, 1);
    EXPECT_EQ(m->vx, vx);
    EXPECT_EQ(m->vy, vy);
    EXPECT_EQ(m->heading, heading);
    EXPECT_TRUE(std::isfinite(m->x) && std::isfinite(m->y));
    EXPECT_EQ(m->alive, 1);
}

// ---- FRunner ----

TEST_F(MachineEnemyTest, FRunnerHomesOnTheShipEveryFrame) {
    // From (100, 300) the ship at (400, 700) is 500 away along (300, 400), so a speed of 5 steps
    // by (3, 4).
    auto* fr = spawn(new FRunner(100, 300, 5));
    runEnemy(fr, 1);
    const double len = std::hypot(300.0, 400.0);
    EXPECT_NEAR(fr->x, 100 + 300 / len * 5, 1e-4);
    EXPECT_NEAR(fr->y, 300 + 400 / len * 5, 1e-4);
    EXPECT_NEAR(fr->heading, std::atan2(400.0, 300.0), 1e-5);
    ship->x = 100;
    ship->y = 100;
    runEnemy(fr, 1);
    // Adding the velocity back to the position recovers where FRunner stood before this update's
    // move, so the heading must point from there to the ship: it aims first, then moves.
    EXPECT_NEAR(fr->heading, std::atan2(100 - fr->y + fr->vy, 100 - fr->x + fr->vx), 1e-4);
    EXPECT_LT(fr->vy, 0);  // it turned round at once
    EXPECT_EQ(fr->alive, 1);
}

TEST_F(MachineEnemyTest, FRunnerWithTheShipOnItKeepsItsLastVelocity) {
    auto* fr = spawn(new FRunner(100, 300, 5));
    runEnemy(fr, 1);
    const float vx = fr->vx, vy = fr->vy;
    // Sits exactly on it (on the ship's hit state it would break up; leave
    // the ship's radius off so that neither grazes nor hits are tested).
    ship->x = fr->x;
    ship->y = fr->y;
    ship->radius = -1;
    runEnemy(fr, 1);
    EXPECT_EQ(fr->vx, vx);
    EXPECT_EQ(fr->vy, vy);
    EXPECT_TRUE(std::isfinite(fr->x) && std::isfinite(fr->y));
    EXPECT_EQ(fr->alive, 1);
}

// Unlike a shot-down FRunner, one that breaks up in the hit state plays sound 2 once, adds no
// score, and still leaves one burst and two big items after the sweep.
TEST_F(MachineEnemyTest, FRunnerBreaksUpAsAKillWhileTheShipIsInItsHitState) {
    playerHit = 1;
    auto* fr = spawn(new FRunner(100, 300, 5));
    runEnemy(fr, 1);
    EXPECT_NEAR(fr->x, 103, 1e-4);  // one step towards the ship first
    EXPECT_NEAR(fr->y, 304, 1e-4);
    EXPECT_EQ(fr->alive, 0);
    EXPECT_EQ(fr->life, 0);
    EXPECT_EQ(soundPlays(2), 1);
    EXPECT_EQ(gameState.score, 0);
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bigItems().size(), 2u);
}

// Spawned 10 above the ship with a speed of 5, it touches the ship in its first update; the ram
// sets playerHit, and the FRunner then breaks up in that same update.
TEST_F(MachineEnemyTest, FRunnerThatRamsTheShipBreaksUpInTheHitStateItStarted) {
    auto* fr = spawn(new FRunner(400, 690, 5));
    runEnemy(fr, 1);
    EXPECT_EQ(ship->life, 3);
    EXPECT_EQ(playerHit, 1);
    EXPECT_EQ(fr->alive, 0);
    EXPECT_EQ(fr->life, 0);
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bigItems().size(), 2u);
}

// A speed of 0 keeps it on the two player bullets placed at its position, so both can strike it in
// the same update.
TEST_F(MachineEnemyTest, FRunnerShotDownScoresAndLeavesTwoItems) {
    auto* fr = spawn(new FRunner(200, 200, 0));
    addPlayerShot(new PlayerBullet01(200, 200));
    addPlayerShot(new PlayerBullet01(200, 201));
    runEnemy(fr, 1);
    EXPECT_EQ(fr->alive, 0);
    EXPECT_EQ(gameState.score, 100);
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bigItems().size(), 2u);
}

// ---- drawing ----

TEST_F(MachineEnemyTest, MachinesAreDrawnTurnedToTheirHeading) {
    // Each case pairs a machine with its image and the rotation expected for its heading.
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        int image;
        double turn;  // radians
    };
    // The turn is the heading minus π/2, so facing down draws upright: a heading of 0.7853982
    // gives 0.7853982 − π/2, right gives −π/2 and up gives −π.
    const Case cases[] = {
        {"GreenC_down_is_upright", [] { return new GreenC(100, 200, 0, kHeadingDown); }, 88, 0},
        {"BlueD_right", [] { return new BlueD(100, 200, 0, kHeadingRight); }, 89, -M_PI / 2},
        {"RedA_left", [] { return new RedA(100, 200, 0, kHeadingLeft); }, 90, M_PI / 2},
        {"DDefender_up", [] { return new DDefender(100, 200, 0, kHeadingUp); }, 91, -M_PI},
        {"TDetecter_down", [] { return new TDetecter(100, 200, 0, kHeadingDown); }, 92, 0},
        // Before its first update it faces straight down.
        {"FRunner_before_its_first_update", [] { return new FRunner(100, 200, 3); }, 93, 0},
        {"CommandoP_down_right", [] { return new CommandoP(100, 200, 0, 0.7853982f); }, 94,
         0.7853982 - M_PI / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine is built but not spawned, so this loop owns it and deletes it after the
        // draw.
        EnemyBase* m = c.make();
        // A fractional position is set so that the expected draw at (100, 200) shows that 100.7
        // and 200.2 are cut down to whole pixels rather than rounded.
        m->x = 100.7f;
        m->y = 200.2f;
        expectDrawnRotated(m, c.image, 100, 200, c.turn);
        delete m;
    }
}

}  // namespace
