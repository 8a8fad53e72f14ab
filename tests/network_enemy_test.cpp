// The enemies of stages 6 to 8 (UBS, LSA, CCone and CCtwo families): what
// they fire, where from and where to, what they remember of the ship, and
// the random parts of their patterns. Their cadence, motion, bounds, lives
// and items are in the family tables of enemy_cadence_test.cpp and
// enemy_life_test.cpp.
#include <algorithm>
#include <cmath>

#include "tests/pattern_sample.h"

using namespace enemytest;

namespace {

// The direction from the cutters' standing point (150, 100) to the ship.
const double kCutterAim = std::atan2(600.0, 250.0) / kDeg;

std::vector<ShotWant> cConeVolley() {
    std::vector<ShotWant> out;
    const struct {
        int x, y;
        double turn;
        int image;
    } shots[9] = {{150, 148, 0, 22}, {150, 148, 30, 22}, {150, 148, -30, 22},
                  {107, 114, 0, 20}, {107, 114, 45, 21}, {107, 114, -45, 21},
                  {193, 114, 0, 20}, {193, 114, 45, 21}, {193, 114, -45, 21}};
    for (const auto& s : shots)
        out.push_back({"emshot5", s.x, s.y, s.image, 7, 5.3, kCutterAim + s.turn});
    return out;
}

// Eight rounds of four shots a quarter turn apart, 7.5 degrees a round.
std::vector<ShotWant> cTwoFans() {
    std::vector<ShotWant> out;
    for (int i = 0; i < 8; ++i)
        for (int start : {-25, 65, 155, 245})
            out.push_back({"emshot14", 150, 148, 22, 7, 5, 7.5 * i + start});
    return out;
}

std::vector<ShotWant> cTwo2Hexagon() {
    std::vector<ShotWant> out{{"emshot5free", 198, 114, 62, 2, 4.7, 0},
                              {"emshot5free", 102, 114, 62, 2, 4.7, 180}};
    for (int i = 0; i < 6; ++i) out.push_back({"emshot13str", 150, 148, 73, 11, 3, 60.0 * i});
    return out;
}

const PatternSample kSamples[] = {
    // The wall: five parallel shots 8 pixels apart, each aimed as far beside
    // the ship as its muzzle is beside the middle one.
    {"UBS_wall_of_five_parallel_shots",
     [] { return new UBS(150, 100, 0, 0); },
     76,
     {{"emshot9", 134, 133, 17, 7, 5, std::atan2(567.0, 250.0) / kDeg},
      {"emshot9", 142, 133, 17, 7, 5, std::atan2(567.0, 250.0) / kDeg},
      {"emshot9", 150, 133, 17, 7, 5, std::atan2(567.0, 250.0) / kDeg},
      {"emshot9", 158, 133, 17, 7, 5, std::atan2(567.0, 250.0) / kDeg},
      {"emshot9", 166, 133, 17, 7, 5, std::atan2(567.0, 250.0) / kDeg}}},
    {"LSA2_sheaf_at_the_ship_and_30_degrees_aside",
     [] { return new LSA2(150, 100, 1); },
     10,
     {{"emshot2", 150, 136, 21, 7, 5.1, 0, Aim::Ship},
      {"emshot8", 150, 136, 21, 7, 5.1, 30, Aim::Ship},
      {"emshot8", 150, 136, 21, 7, 5.1, -30, Aim::Ship}}},
    {"LSA3_closing_pair_starts_at_30_and_150",
     [] { return new LSA3(150, 100, 1); },
     0,
     {{"emshot5", 150, 126, 22, 7, 4, 30}, {"emshot5", 150, 126, 22, 7, 4, 150}}},
    // Standing at y 150 since frame 49: the sheaf at the remembered point
    // from the left, then two identical shots straight down.
    {"LSA3_sheaf_at_the_remembered_point_and_the_closed_pair",
     [] { return new LSA3(150, 100, 1); },
     120,
     {{"emshot9", 125, 150, 18, 7, 5, 0, Aim::Ship},
      {"emshot10", 125, 150, 18, 7, 5, -20, Aim::Ship},
      {"emshot10", 125, 150, 18, 7, 5, 20, Aim::Ship},
      {"emshot5", 150, 175, 22, 7, 4, 90},
      {"emshot5", 150, 175, 22, 7, 4, 90}}},
    {"CCone_nine_shot_volley_from_blade_and_arms", [] { return new CCone(150, 100, 0, 0); }, 6,
     cConeVolley()},
    // s = 3 * 54 / 2 = 81.
    {"CCone2_two_crosses_turning_opposite_ways",
     [] { return new CCone2(150, 100, 0, 0); },
     54,
     {{"emshot14", 150, 148, 20, 7, 2, 81},
      {"emshot14", 150, 148, 20, 7, 2, 171},
      {"emshot14", 150, 148, 20, 7, 2, 261},
      {"emshot14", 150, 148, 20, 7, 2, 351},
      {"emshot14", 150, 148, 22, 7, 2, -126},
      {"emshot14", 150, 148, 22, 7, 2, -36},
      {"emshot14", 150, 148, 22, 7, 2, 54},
      {"emshot14", 150, 148, 22, 7, 2, 144}}},
    {"CCtwo_four_fans_of_eight", [] { return new CCtwo(150, 100, 0, 0); }, 0, cTwoFans()},
    {"CCtwo_thorns_down_and_up_from_both_arms",
     [] { return new CCtwo(150, 100, 0, 0); },
     42,
     {{"emshot5free", 198, 114, 62, 2, 4.7, 90},
      {"emshot5free", 198, 114, 62, 2, 4.7, -90},
      {"emshot5free", 102, 114, 62, 2, 4.7, 90},
      {"emshot5free", 102, 114, 62, 2, 4.7, -90}}},
    {"CCtwo2_thorns_to_the_sides_and_a_hexagon", [] { return new CCtwo2(150, 100, 0, 0); }, 0,
     cTwo2Hexagon()},
    {"CCtwo3_swinging_stream",
     [] { return new CCtwo3(150, 100, 0, 0); },
     61,
     {{"emshot5", 150, 148, 20, 7, 4, 90 + 70 * std::sin(13 * 61 * kDeg)}}},
    {"CCtwo3_sheaves_from_both_arms",
     [] { return new CCtwo3(150, 100, 0, 0); },
     170,
     {{"emshot8", 198, 114, 21, 7, 4, 40, Aim::Ship},
      {"emshot8", 198, 114, 21, 7, 4, 0, Aim::Ship},
      {"emshot8", 198, 114, 21, 7, 4, -40, Aim::Ship},
      {"emshot8", 102, 114, 21, 7, 4, 40, Aim::Ship},
      {"emshot8", 102, 114, 21, 7, 4, 0, Aim::Ship},
      {"emshot8", 102, 114, 21, 7, 4, -40, Aim::Ship}}},
};

class NetworkEnemyPatternTest : public EnemyTest,
                                public ::testing::WithParamInterface<PatternSample> {};

TEST_P(NetworkEnemyPatternTest, FiresItsShotsFromItsMuzzles) { expectSample(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Families, NetworkEnemyPatternTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

using NetworkEnemyTest = EnemyTest;

std::vector<Fired> atFrame(const std::vector<Fired>& all, int frame) {
    std::vector<Fired> out;
    for (const Fired& f : all)
        if (f.frame == frame) out.push_back(f);
    return out;
}

double degreesOf(const Fired& f) { return std::atan2(f.vy, f.vx) / kDeg; }

// ---- UBS ----

TEST_F(NetworkEnemyTest, UBSAimsEveryWallOfACycleAtWhereTheShipWasAt75) {
    auto* ubs = spawn(new UBS(150, 100, 0, 0));
    runEnemy(ubs, 76);  // the target is taken in update 75
    ship->x = 20;
    ship->y = 300;
    const auto walls = runEnemy(ubs, 29);  // updates 76..104
    ASSERT_EQ(walls.size(), 15u * 5u);
    for (const Fired& f : walls)
        EXPECT_NEAR(turnBetween(degreesOf(f), std::atan2(567.0, 250.0) / kDeg), 0, 1e-3);
    // The next cycle takes the new position: update 196 is its 76.
    const auto next = atFrame(runEnemy(ubs, 92), 91);
    ASSERT_EQ(next.size(), 5u);
    for (const Fired& f : next)
        EXPECT_NEAR(turnBetween(degreesOf(f), std::atan2(300.0 - 133, 20.0 - 150) / kDeg), 0, 1e-3);
}

TEST_F(NetworkEnemyTest, UBSHoldsItsWallsWhenItsTargetIsItsOwnMuzzleLine) {
    // The ship (in its hit state) sits where the middle shot leaves: every
    // shot of the wall would aim at its own muzzle, so none is made.
    auto* ubs = spawn(new UBS(150, 100, 0, 0));
    ship->x = 150;
    ship->y = 133;
    playerHit = 1;
    const auto fired = runEnemy(ubs, 120);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(ubs->alive, 1);
    EXPECT_EQ(ubs->targetX, 150);
    EXPECT_EQ(ubs->targetY, 133);
}

TEST_F(NetworkEnemyTest, UBS2SpraysCurvingShotsWithThePullDrawnFirst) {
    auto* ubs = spawn(new UBS2());
    runEnemy(ubs, 51);
    EXPECT_EQ(ubs->y, 175);  // 50 drops of 5.5 from -100
    platform::clearRecordedCalls();
    runEnemy(ubs, 1, [](const Fired& f) {
        ASSERT_EQ(f.type, "emshot14");
        const auto* shot = static_cast<const emshot14*>(f.object);
        const auto draws = randomDraws();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].n, 360);
        EXPECT_EQ(draws[1].n, 360);
        const double pull = draws[0].result * kDeg, flight = draws[1].result * kDeg;
        EXPECT_EQ(f.x, 365);
        EXPECT_EQ(f.y, 169);
        EXPECT_EQ(f.image, 21);
        EXPECT_NEAR(f.vx, 5 * std::cos(flight), 1e-4);
        EXPECT_NEAR(f.vy, 5 * std::sin(flight), 1e-4);
        EXPECT_NEAR(shot->accelerationX, 0.07 * std::cos(pull), 1e-6);
        EXPECT_NEAR(shot->accelerationY, 0.07 * std::sin(pull), 1e-6);
    });
}

// ---- LSA family ----

TEST_F(NetworkEnemyTest, LSAFiresTwoRandomSpeedRingsThenAnAimedShotAt45) {
    auto* lsa = spawn(new LSA(150, 100, 1));
    const auto fired = runEnemy(lsa, 46, [](const Fired& f) {
        if (f.type == "emshot7") {
            EXPECT_EQ(static_cast<const emshot7*>(f.object)->speed.maximumSpeed, 10);
        }
    });
    ASSERT_EQ(fired.size(), 21u);
    // At y 146: ten from the left muzzle, ten from the right, each ring
    // turned by its own whole number of degrees up to 36.
    for (int r = 0; r < 2; ++r) {
        const Fired& first = fired[r * 10];
        const double start = std::remainder(std::atan2(first.vy, first.vx) / kDeg, 360.0);
        const double a = start < -1e-3 ? start + 360 : start;
        EXPECT_LE(a, 36 + 1e-3);
        EXPECT_NEAR(a, std::round(a), 1e-3);
        // A random-speed shot starts at its maximum speed along its angle.
        for (int i = 0; i < 10; ++i)
            expectShot(fired[r * 10 + i],
                       {"emshot7", r == 0 ? 125 : 175, 146, 22, 7, 10, std::round(a) + 36 * i});
    }
    expectShot(fired[20], {"emshot2", 150, 171, 21, 7, 5.1, 0, Aim::Ship});
}

TEST_F(NetworkEnemyTest, LSA2OctagonsLeaveBothSidesAndDriftTowardsEachOther) {
    auto* lsa = spawn(new LSA2(150, 100, 0.5f));
    std::vector<const emshot13str*> seen;
    runEnemy(lsa, 21, [&](const Fired& f) {
        if (f.frame != 20 || f.type != "emshot13str") return;
        const auto* s = static_cast<const emshot13str*>(f.object);
        const int k = static_cast<int>(seen.size());
        seen.push_back(s);
        // At y 110.5: the start is kept as floats.
        EXPECT_EQ(s->startX, k < 8 ? 125 : 175);
        EXPECT_EQ(s->startY, 110.5f);
        EXPECT_EQ(s->speed, 3);
        EXPECT_NEAR(s->angle, 45 * (k % 8) * kDeg, 1e-6);
        EXPECT_EQ(s->driftVx, k < 8 ? 3 : -3);
        EXPECT_EQ(s->driftVy, 0);
        EXPECT_EQ(s->angleStep, 0.0698132f);
        EXPECT_EQ(s->straightFrames, 30);
        EXPECT_EQ(s->orbitLifetime, 720);
        EXPECT_EQ(s->radius, 7);
        EXPECT_EQ(s->image, 25);
    });
    EXPECT_EQ(seen.size(), 16u);
}

TEST_F(NetworkEnemyTest, LSA3ClosingPairFollowsItsCycle) {
    // Per 30 frames of the 180-frame cycle: the angles of the two streams.
    const int pairs[6][2] = {{30, 150}, {45, 135}, {60, 120}, {75, 105}, {90, 90}, {75, 105}};
    auto* lsa = spawn(new LSA3(150, 100, 1));
    const auto fired = runEnemy(lsa, 360);
    int checked = 0;
    for (int t = 0; t < 360; t += 4) {
        std::vector<Fired> pair;
        for (const Fired& f : atFrame(fired, t))
            if (f.image == 22) pair.push_back(f);
        ASSERT_EQ(pair.size(), 2u) << "t " << t;
        const int* want = pairs[(t % 180) / 30];
        EXPECT_NEAR(degreesOf(pair[0]), want[0], 1e-3) << "t " << t;
        EXPECT_NEAR(degreesOf(pair[1]), want[1], 1e-3) << "t " << t;
        ++checked;
    }
    EXPECT_EQ(checked, 90);
}

TEST_F(NetworkEnemyTest, LSA3SpraysAroundItsRandomAngleAndAimsAtTheRememberedPoint) {
    auto* lsa = spawn(new LSA3(150, 100, 1));
    runEnemy(lsa, 1);
    const auto draws = randomDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].n, 360);
    EXPECT_EQ(lsa->randomAngle, draws[0].result);
    const int r = draws[0].result;
    // Update 52, standing at y 150 since 49: three shots from the right muzzle.
    std::vector<Fired> spray;
    for (const Fired& f : atFrame(runEnemy(lsa, 52), 51))
        if (f.image == 25) spray.push_back(f);
    ASSERT_EQ(spray.size(), 3u);
    const int angles[3] = {r + 35, r - 35, r};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spray[i].type, "emshot5");
        EXPECT_EQ(spray[i].x, 175);
        EXPECT_EQ(spray[i].y, 150);
        EXPECT_NEAR(std::hypot(spray[i].vx, spray[i].vy), 5, 1e-4);
        EXPECT_NEAR(turnBetween(degreesOf(spray[i]), angles[i]), 0, 1e-3);
    }
    // The ship moves after the target was taken at t = 0: the sheaf from
    // 120 on still aims at the old place.
    ship->x = 600;
    ship->y = 400;
    const auto sheaf = atFrame(runEnemy(lsa, 68), 67);  // update 120
    ASSERT_GE(sheaf.size(), 3u);
    EXPECT_EQ(sheaf[0].type, "emshot9");
    EXPECT_NEAR(turnBetween(degreesOf(sheaf[0]), std::atan2(700.0 - 150, 400.0 - 125) / kDeg), 0,
                1e-3);
}

TEST_F(NetworkEnemyTest, LSA3TakesTheShipsPositionWhenItIsMade) {
    ship->x = 321;
    ship->y = 456;
    auto* lsa = spawn(new LSA3(150, 100, 1));
    EXPECT_EQ(lsa->targetX, 321);
    EXPECT_EQ(lsa->targetY, 456);
}

// ---- CCone family ----

TEST_F(NetworkEnemyTest, CConeAimsItsVolleysAtWhereTheShipWasAt6) {
    auto* cc = spawn(new CCone(150, 100, 0, 0));
    runEnemy(cc, 7);
    ship->x = 700;
    ship->y = 120;
    const auto later = runEnemy(cc, 23);  // updates 7..29: volleys at 9, 12, ..., 27
    const auto volleys = countByFrame(later);
    ASSERT_EQ(volleys.size(), 7u);
    for (const auto& [frame, count] : volleys) {
        EXPECT_EQ(count, 9);
        // The blade's middle shot flies straight at the remembered place.
        EXPECT_NEAR(turnBetween(degreesOf(atFrame(later, frame)[0]), kCutterAim), 0, 1e-3);
    }
    EXPECT_NEAR(cc->aimAngle, kCutterAim * kDeg, 1e-5);
}

TEST_F(NetworkEnemyTest, CConeThrowsBigShotsUpwardsWhileMoving) {
    auto* cc = spawn(new CCone(150, 100, 0, 0));
    runEnemy(cc, 35);
    platform::clearRecordedCalls();
    const auto fired = runEnemy(cc, 1);
    ASSERT_EQ(fired.size(), 1u);
    const auto draws = randomDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].n, 90);
    expectShot(fired[0], {"emshot5free", 150, 45, 70, 11, 4.3, draws[0].result + 225.0});
}

TEST_F(NetworkEnemyTest, CCone2CurvesItsCrossesAQuarterTurnAside) {
    auto* cc = spawn(new CCone2(150, 100, 0, 0));
    std::vector<double> turns;
    runEnemy(cc, 55, [&](const Fired& f) {
        const auto* s = static_cast<const emshot14*>(f.object);
        const double pull = std::atan2(s->accelerationY, s->accelerationX) / kDeg;
        turns.push_back(turnBetween(pull, degreesOf(f)));
        EXPECT_NEAR(std::hypot(s->accelerationX, s->accelerationY), 0.07, 1e-6);
    });
    ASSERT_EQ(turns.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(turns[i], i < 4 ? -90 : 90, 1e-3) << i;
}

// ---- CCtwo family ----

TEST_F(NetworkEnemyTest, CCtwoFansBrakeStraightBackTowardsTheirMuzzle) {
    auto* cc = spawn(new CCtwo(150, 100, 0, 3));
    std::vector<emshot14*> fan;
    runEnemy(cc, 1, [&](const Fired& f) {
        const auto* s = static_cast<const emshot14*>(f.object);
        // The pull points exactly against the flight: 0.045 of 5 a frame.
        EXPECT_NEAR(s->accelerationX, -f.vx * 0.009, 1e-6);
        EXPECT_NEAR(s->accelerationY, -f.vy * 0.009, 1e-6);
        fan.push_back(new emshot14(*s));
    });
    ASSERT_EQ(fan.size(), 32u);
    // The cutter moves on; the shots stop after about 111 frames and are
    // back at the muzzle they left, (150, 103 + 48), after 223.
    runEnemy(cc, 39);
    EXPECT_EQ(cc->y, 220);
    for (emshot14* shot : fan) {
        for (int i = 0; i < 223; ++i) shot->update();
        EXPECT_EQ(shot->alive, 1);
        EXPECT_NEAR(shot->x, 150, 2);
        EXPECT_NEAR(shot->y, 151, 2);
        delete shot;
    }
}

TEST_F(NetworkEnemyTest, CCtwo2HexagonDriftsAlongARandomWholeNumberTakenAsRadians) {
    auto* cc = spawn(new CCtwo2(150, 100, 0, 0));
    platform::clearRecordedCalls();
    std::vector<const emshot13str*> ring;
    int drawn = -1;
    runEnemy(cc, 1, [&](const Fired& f) {
        if (f.type != "emshot13str") return;
        if (drawn < 0) {
            const auto draws = randomDraws();
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].n, 360);
            drawn = draws[0].result;
        }
        const auto* s = static_cast<const emshot13str*>(f.object);
        EXPECT_EQ(s->startX, 150);
        EXPECT_EQ(s->startY, 148);
        EXPECT_NEAR(s->driftVx, 4.44 * std::cos(static_cast<double>(drawn)), 1e-5);
        EXPECT_NEAR(s->driftVy, 4.44 * std::sin(static_cast<double>(drawn)), 1e-5);
        EXPECT_EQ(s->angleStep, 0.0349066f);
        EXPECT_EQ(s->straightFrames, 20);
        EXPECT_EQ(s->radius, 11);
        EXPECT_EQ(s->orbitLifetime, 1000);
        ring.push_back(s);
    });
    EXPECT_EQ(ring.size(), 6u);
}

TEST_F(NetworkEnemyTest, CCtwo3StreamSwingsSeventyDegreesEitherSideOfDown) {
    auto* cc = spawn(new CCtwo3(150, 100, 0, 0));
    const auto fired = runEnemy(cc, 135);
    double low = 180, high = 0;
    for (const Fired& f : fired) {
        const double a = degreesOf(f);
        EXPECT_NEAR(a, 90 + 70 * std::sin(13 * f.frame * kDeg), 1e-3) << f.frame;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_EQ(fired.size(), 84u);  // updates 51 to 134
    EXPECT_LT(low, 21);
    EXPECT_GT(high, 159);
}

}  // namespace
