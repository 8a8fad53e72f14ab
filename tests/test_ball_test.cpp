// The test balls: when and what each one fires, the shape of its volleys,
// the type-C balls' shake, what each leaves behind when it is shot down, and
// the balls unlike the rest (the one that only grazes, the one that ends
// itself, the mother ball and its children). How they move and leave the
// field is in the enemy movement and bounds tables.
#include <cmath>
#include <utility>

#include "tests/enemy_fixture.h"

using namespace enemytest;

namespace {

using Make = std::function<EnemyBase*()>;
// A heading of π/2 radians (cos 0, sin 1) points along +y, which is down the screen here: balls
// enter at y -50 and fall with a positive vy.
constexpr float kDown = 1.5707964f;

// ---- when each ball fires, and what ----

// `count` objects of one class and picture at the frames of a rule.
struct Volley {
    // The cases write it as first frame, interval, last frame and count per firing; for example
    // {0, 672, 699, 4} means four at frame 0 and four at 672, and nothing else within 700 frames.
    Rule when;
    // Compared with the class name each fired object reports, so a subclass shot counts under its
    // own name.
    const char* type;
    int image;  // -1 for what is not a shot (a child ball)
};

// One ball, how many updates to run it for, and every volley expected in that span.
struct FiringCase {
    const char* name;
    Make make;
    // Used both as the number of updates runEnemy gives the ball and as the bound passed to
    // expectedCadence, so a rule running past it is cut off at the run's end.
    int frames;
    // Left empty for a ball that must fire nothing at all in the run.
    std::vector<Volley> volleys;
};
// gtest prints a parameter with this function, so failure messages show the case name and not the
// raw bytes of the struct and its std::function.
void PrintTo(const FiringCase& c, std::ostream* os) { *os << c.name; }

using Kind = std::pair<std::string, int>;
using Tally = std::map<int, std::map<Kind, int>>;

// Expands each volley's rule into frame-to-count pairs and adds them under (class, picture), so
// two rules of the same kind in one frame add up. tballa5 yields {100: {(emshot2,25): 1,
// (emshot8,25): 2}}.
Tally expectedTally(const std::vector<Volley>& volleys, int frames) {
    Tally out;
    for (const Volley& v : volleys)
        for (const auto& [frame, n] : expectedCadence({v.when}, frames))
            out[frame][{v.type, v.image}] += n;
    return out;
}

// Counts what was actually fired per frame and kind. Comparing the two maps checks frames,
// classes, pictures and counts, but not the order within a frame; a stray shot in any other frame
// adds a key and fails the comparison.
Tally tally(const std::vector<Fired>& fired) {
    Tally out;
    for (const Fired& f : fired) ++out[f.frame][{f.type, f.image}];
    return out;
}

// Spawned at x 150, far from the ship at (400, 700), slow enough to stay in
// the field for the whole run.
const FiringCase kFiring[] = {
    {"tballa_ring_of_ten_at_100", [] { return new tballa(150, -50, 0, 1); }, 250,
     {{{100, 1, 100, 10}, "emshot8", 21}}},
    {"tballa2_four_every_frame_from_51", [] { return new tballa2(150, -50, 0, 1); }, 200,
     {{{51, 1, 199, 4}, "emshot8", 19}}},
    {"tballa4_four_at_125", [] { return new tballa4(150, -50, 0, 1); }, 250,
     {{{125, 1, 125, 4}, "emshot8", 21}}},
    {"tballa5_three_once_below_100", [] { return new tballa5(150, 0, 1); }, 300,
     {{{100, 1, 100, 1}, "emshot2", 25}, {{100, 1, 100, 2}, "emshot8", 25}}},
    {"tballa6_never", [] { return new tballa6(150, 0, 1); }, 300, {}},
    {"tballa7_as_tballa", [] { return new tballa7(150, -50, 0, 1, 20); }, 250,
     {{{100, 1, 100, 10}, "emshot8", 21}}},
    {"tballb_fan_of_three_at_70", [] { return new tballb(150, -50, 1); }, 250,
     {{{70, 1, 70, 2}, "emshot8", 22}, {{70, 1, 70, 1}, "emshot2", 22}}},
    {"tballb3_one_random_shot_at_100", [] { return new tballb3(150, -50, 1); }, 250,
     {{{100, 1, 100, 1}, "emshot5", 20}}},
    {"tballb4_three_along_its_heading_at_30", [] { return new tballb4(150, -50, 1, kDown); }, 200,
     {{{30, 1, 30, 3}, "emshot5", 22}}},
    {"tballb5_as_tballb3", [] { return new tballb5(150, -50, 1); }, 250,
     {{{100, 1, 100, 1}, "emshot5", 20}}},
    {"tballc_six_at_50", [] { return new tballc(150, -50, 0, 1); }, 200,
     {{{50, 1, 50, 6}, "emshot5", 19}}},
    {"tballc_nohit_as_tballc", [] { return new tballc_nohit(150, -50, 0, 1); }, 200,
     {{{50, 1, 50, 6}, "emshot5", 19}}},
    {"tballc2_as_tballc", [] { return new tballc2(150, -50, 0, 1, 0.5f); }, 200,
     {{{50, 1, 50, 6}, "emshot5", 19}}},
    {"tballc3_four_at_50", [] { return new tballc3(150, -50, 1); }, 200,
     {{{50, 1, 50, 4}, "emshot5", 19}}},
    {"tballd_pinwheel_first_and_every_672", [] { return new tballd(150, -50, 0, 1); }, 700,
     {{{0, 672, 699, 4}, "emshot5", 18}}},
    {"tballd2_pinwheel_every_48", [] { return new tballd2(150, -50, 0, 1); }, 200,
     {{{0, 48, 199, 4}, "emshot5", 18}}},
    {"tballd3_pinwheel_in_first_update", [] { return new tballd3(150, 100, 1, kDown); }, 200,
     {{{0, 1, 0, 4}, "emshot5", 18}}},
    {"tballd4_six_children_at_200_random_shots_110_to_390",
     [] { return new tballd4(150, -50, 0, 1, 100, 300); }, 450,
     {{{200, 1, 200, 6}, "tballd3", -1}, {{110, 10, 390, 1}, "emshot5", 25}}},
    {"tballd5_diagonal_shot_every_15_after_20", [] { return new tballd5(150, -50, 0, 1); }, 200,
     {{{30, 15, 199, 1}, "emshot", 18}}},
    {"tballd6_never", [] { return new tballd6(150); }, 300, {}},
};

// Adds the case parameter to the enemy fixture, which supplies spawn, runEnemy and the ship.
class TestBallFiringTest : public EnemyTest, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(TestBallFiringTest, FiresItsVolleysAtTheirFrames) {
    const FiringCase& c = GetParam();
    // The ball joins the enemy pool, so the fixture's helpers and teardown see it.
    EnemyBase* ball = spawn(c.make());
    // Returns every object the ball made during the updates, each tagged with the update index it
    // was made in, counted from 0.
    const std::vector<Fired> fired = runEnemy(ball, c.frames);
    // Asserted first because a ball that left the field stops firing, and the tally mismatch alone
    // would hide that cause.
    ASSERT_EQ(ball->alive, 1) << "left the field or died during the run";
    EXPECT_EQ(tally(fired), expectedTally(c.volleys, c.frames));
    // Every fired object, child balls included, must have finite velocity components, neither NaN
    // nor infinite.
    for (const Fired& f : fired)
        EXPECT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vy)) << f.type << " at " << f.frame;
}

// The generator names each instance after its case. gtest requires these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TestBalls, TestBallFiringTest, ::testing::ValuesIn(kFiring),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the shape of a volley ----

// One shot of a volley: where it leaves from (relative to the ball) and its
// direction in degrees, measured from the line to the ship when aimed.
struct ShotShape {
    // Class name expected for the shot at this position in the volley.
    const char* type;
    // Added to the ball's position to give the expected muzzle, before the 22-pixel drop that
    // type-C balls get.
    float dx, dy;
    // Converted to radians with kDeg; when the case is aimed, the angle from the shot's own muzzle
    // to the ship is added.
    double degrees;
};

// One volley, checked shot by shot in the order the ball makes them.
struct ShapeCase {
    const char* name;
    Make make;
    // The update index, counted from 0, in which the volley leaves.
    int frame;
    // When false, degrees are absolute, measured from +x toward +y.
    bool aimed;
    // Every shot of the volley is expected to have this speed.
    float speed;
    int image;
    std::vector<ShotShape> shots;
};
// Prints only the name, as for the firing cases.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Builds `count` shots from the ball's centre at first, first + step, and so on; ringOf("emshot8",
// 10, -18, 36) gives -18, 18, 54, up to 306 degrees.
std::vector<ShotShape> ringOf(const char* type, int count, double first, double step) {
    std::vector<ShotShape> out;
    for (int k = 0; k < count; ++k) out.push_back({type, 0, 0, first + step * k});
    return out;
}

// The balls sit still at (200, 300) (or fall slowly) so their position at
// the firing frame is easy to follow.
const ShapeCase kShapes[] = {
    {"tballa_ten_36_degrees_apart_from_minus_18", [] { return new tballa(200, 300, 0, 0); }, 100,
     true, 5, 21, ringOf("emshot8", 10, -18, 36)},
    {"tballa2_the_four_diagonals", [] { return new tballa2(200, 300, 0, 0); }, 51, true, 5, 19,
     ringOf("emshot8", 4, 45, 90)},
    {"tballa4_five_and_fifteen_degrees_aside", [] { return new tballa4(200, 300, 0, 0); }, 125,
     true, 5, 21,
     {{"emshot8", 0, 0, 5}, {"emshot8", 0, 0, 15}, {"emshot8", 0, 0, -5}, {"emshot8", 0, 0, -15}}},
    {"tballa5_one_at_the_ship_two_thirty_aside", [] { return new tballa5(200, 101, 0); }, 0, true,
     6.1f, 25, {{"emshot2", 0, 0, 0}, {"emshot8", 0, 0, 30}, {"emshot8", 0, 0, -30}}},
    {"tballb_ten_degrees_aside_and_at_the_ship", [] { return new tballb(200, 300, 0); }, 70, true,
     5, 22, {{"emshot8", 0, 0, 10}, {"emshot2", 0, 0, 0}, {"emshot8", 0, 0, -10}}},
    {"tballb4_along_its_heading_and_thirty_aside", [] { return new tballb4(200, 300, 0, 1.0f); },
     30, false, 5, 22,
     {{"emshot5", 0, 0, 1.0 / kDeg}, {"emshot5", 0, 0, 1.0 / kDeg + 30},
      {"emshot5", 0, 0, 1.0 / kDeg - 30}}},
    {"tballc_six_from_the_muzzle_below", [] { return new tballc2(200, 300, 0, 0, 0); }, 50, false,
     5, 19, ringOf("emshot5", 6, 0, 60)},
    {"tballc3_down_left_up_right", [] { return new tballc3(200, 300, 0); }, 50, false, 5, 19,
     ringOf("emshot5", 4, 90, 90)},
    {"tballd_pinwheel_from_the_rim", [] { return new tballd(200, 300, 0, 0); }, 0, false, 4.1f,
     18,
     {{"emshot5", 30, 0, 45},
      {"emshot5", 0, 30, 135},
      {"emshot5", -30, 0, 225},
      {"emshot5", 0, -30, 315}}},
    {"tballd2_slower_pinwheel", [] { return new tballd2(200, 300, 0, 0); }, 48, false, 3.6f, 18,
     {{"emshot5", 30, 0, 45},
      {"emshot5", 0, 30, 135},
      {"emshot5", -30, 0, 225},
      {"emshot5", 0, -30, 315}}},
};

class TestBallShapeTest : public EnemyTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TestBallShapeTest, EachShotLeavesItsMuzzleAtItsAngle) {
    const ShapeCase& c = GetParam();
    EnemyBase* ball = spawn(c.make());
    std::vector<Fired> volley;
    // Runs frame + 1 updates so that update index `frame` is included, then keeps only the shots
    // made in it.
    for (const Fired& f : runEnemy(ball, c.frame + 1))
        if (f.frame == c.frame) volley.push_back(f);
    // Asserted so the indexed comparisons below cannot run past either list.
    ASSERT_EQ(volley.size(), c.shots.size());
    // The type-C balls fire from 22 pixels below their centre.
    const bool typeC = dynamic_cast<tballcBase*>(ball) != nullptr;
    // Shots are paired with the table by index, so the order in which the ball makes them is part
    // of what is checked.
    for (size_t i = 0; i < volley.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        const Fired& f = volley[i];
        const ShotShape& want = c.shots[i];
        EXPECT_EQ(f.type, want.type);
        EXPECT_EQ(f.image, c.image);
        // Uses the ball's position after the firing update and truncates it toward zero, so
        // muzzles are compared as whole pixels.
        EXPECT_EQ(f.x, std::trunc(ball->x + want.dx));
        EXPECT_EQ(f.y, std::trunc(ball->y + want.dy + (typeC ? 22 : 0)));
        // tballb4's heading of 1.0 radian is written as 1.0 / kDeg degrees (about 57.3) and comes
        // back to exactly 1.0 here.
        double angle = want.degrees * kDeg;
        // Aimed from the shot's muzzle, not the ball's centre, which matters for type-C balls
        // firing from below it.
        if (c.aimed) angle += std::atan2(ship->y - f.y, ship->x - f.x);
        // A speed-5 shot at 90 degrees is expected at (0, 5), within 1e-4 on each axis.
        EXPECT_NEAR(f.vx, c.speed * std::cos(angle), 1e-4);
        EXPECT_NEAR(f.vy, c.speed * std::sin(angle), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(TestBalls, TestBallShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The random shots fly at the whole degree the platform draws for each.
TEST_F(EnemyTest, RandomTestBallShotsFlyAtTheDrawnDegree) {
    // A random-shot ball, the update index of its shot, the shot's speed, and the shot's y offset
    // from the ball.
    struct Case {
        const char* name;
        Make make;
        int frame;
        // dy is -7 for the type-B balls, which fire from above their centre, and 0 for tballd4.
        float speed, dy;
        int image;
    };
    // tballd4's stop runs from 0 to 100, so its first random shot comes at update 10.
    const Case cases[] = {
        {"tballb3", [] { return new tballb3(200, 300, 0); }, 100, 7, -7, 20},
        {"tballb5", [] { return new tballb5(200, 300, 0); }, 100, 3, -7, 20},
        {"tballd4", [] { return new tballd4(200, 300, 0, 0, 0, 100); }, 10, 4.6f, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty pool, so nothing from the previous case fires.
        releaseEnemyPool();
        EnemyBase* ball = spawn(c.make());
        // Brings the ball up to the firing update without inspecting it.
        runEnemy(ball, c.frame);
        // Clears the trace so that randomDraws below holds only the draws of the firing update.
        platform::clearRecordedCalls();
        const auto fired = runEnemy(ball, 1);
        ASSERT_EQ(fired.size(), 1u);
        const auto draws = randomDraws();
        // Exactly one draw, with n 360, chooses the direction; its result is used directly as
        // degrees.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].n, 360);
        EXPECT_EQ(fired[0].type, "emshot5");
        EXPECT_EQ(fired[0].image, c.image);
        // A ball at rest at (200, 300) fires from x 200 exactly.
        EXPECT_EQ(fired[0].x, 200);
        EXPECT_EQ(fired[0].y, 300 + c.dy);
        EXPECT_NEAR(fired[0].vx, c.speed * std::cos(draws[0].result * kDeg), 1e-4);
        EXPECT_NEAR(fired[0].vy, c.speed * std::sin(draws[0].result * kDeg), 1e-4);
    }
}

// Fires from x + 30, and its direction comes from three draws rather than from the ship.
TEST_F(EnemyTest, Tballd5FiresDiagonallyInTheDrawnQuarterFromItsRightSide) {
    auto* ball = spawn(new tballd5(200, 300, 0, 0));
    // The next update is t = 30, the first firing frame in the firing table.
    runEnemy(ball, 30);
    std::map<std::pair<int, int>, int> quarters;  // signs of (vx, vy)
    // Forty volleys, each run as its own 15-update chunk that starts on a firing frame.
    for (int volley = 0; volley < 40; ++volley) {
        platform::clearRecordedCalls();
        // Clearing the trace first makes the draws below belong to this chunk alone.
        const auto fired = runEnemy(ball, 15);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0].frame, 0);  // t = 30, 45, ...: the first of each 15
        const auto d = randomDraws();
        // Exactly three draws in the whole chunk, so nothing else in the other 14 updates draws.
        ASSERT_EQ(d.size(), 3u);
        // The quarter, then the y speed, then the x speed.
        const int q = d[0].result, a = d[1].result + 1, b = d[2].result + 1;
        EXPECT_EQ(fired[0].x, 230);
        EXPECT_EQ(fired[0].y, 300);
        // Quarters 0 and 1 fly right, 2 and 3 fly left.
        EXPECT_EQ(fired[0].vx, q < 2 ? b : -b);
        // Even quarters fly down, odd quarters fly up.
        EXPECT_EQ(fired[0].vy, q % 2 == 0 ? a : -a);
        // Since a and b are at least 1, neither speed is ever 0 and the sign pair is always well
        // defined.
        ++quarters[{fired[0].vx > 0, fired[0].vy > 0}];
    }
    // All four sign combinations must have appeared over the forty volleys.
    EXPECT_EQ(quarters.size(), 4u);
}

// The type-C balls shake by -2 to +2 pixels a frame on top of their flight:
// sideways, or up and down for tballc2.
TEST_F(EnemyTest, TypeCBallsShakeByTheDrawnAmount) {
    struct Case {
        const char* name;
        Make make;
        // True for the ball that shakes on y instead of x.
        bool shakesY;
    };
    const Case cases[] = {
        {"tballc", [] { return new tballc(300, 100, 1, 2); }, false},
        {"tballc_nohit", [] { return new tballc_nohit(300, 100, 1, 2); }, false},
        {"tballc2", [] { return new tballc2(300, 100, 1, 2, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseEnemyPool();
        EnemyBase* ball = spawn(c.make());
        // Cleared after spawning, so the draws counted are exactly those of the 40 updates.
        platform::clearRecordedCalls();
        runEnemy(ball, 40);
        const auto draws = randomDraws();
        // One draw per update, and no other draws.
        ASSERT_EQ(draws.size(), 40u);
        int shake = 0;
        for (const Draw& d : draws) {
            EXPECT_EQ(d.n, 4);
            // Each result less 2 is that frame's shake; the sum is the net drift on the shaken
            // axis.
            shake += d.result - 2;
        }
        // Example: results summing to 85 give a shake of 85 - 80 = 5, so tballc ends at x 345 and
        // tballc2 at y 185.
        EXPECT_FLOAT_EQ(ball->x, 340 + (c.shakesY ? 0 : shake));
        EXPECT_FLOAT_EQ(ball->y, 180 + (c.shakesY ? shake : 0));
    }
}

// ---- destruction ----

// What a ball leaves in the enemy pool, in the order it was made: a shot as
// "class:picture", an item as "Data".
std::vector<std::string> leftInPool() {
    // Null slots in the pool are skipped, so the list holds only live objects.
    std::vector<std::string> out;
    for (EnemyBase* obj : enemyPool) {
        if (obj == nullptr) continue;
        // The cast succeeds for emshot and its subclasses, so every shot gets its picture appended
        // to its own class name, e.g. "emshot5:20".
        if (auto* shot = dynamic_cast<emshot*>(obj))
            out.push_back(className(obj) + ":" + std::to_string(shot->image));
        else
            out.push_back(className(obj));
    }
    return out;
}

// n copies of one entry, for writing expected pool contents compactly.
std::vector<std::string> times(int n, const std::string& s) { return std::vector<std::string>(n, s); }
// Concatenation in order. The left list is taken by value, so it can be extended and returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One ball and what it must leave behind when it dies.
struct KillCase {
    const char* name;
    Make make;
    std::vector<std::string> left;  // in the pool after the sweep, in order
};
// Prints only the name, as for the other tables.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// The pool contents shared by several balls: a death shot or onward shot first or last, then the
// items.
const auto kAimedAndThree = times(1, "emshot2:18") + times(3, "Data");
const auto kFourRandomAndTwo = times(4, "emshot5:20") + times(2, "Data");
const auto kBesideTheShipAndThree = times(1, "emshot8:21") + times(3, "Data");
// The d-type balls' pattern of an item followed by a plain emshot with picture 19, which is the
// shot that carries on.
const auto kItemAndOnward = times(1, "Data") + times(1, "emshot:19");

// Each ball starts at (200, 300), so the item placement checked by expectWideItems is measured
// from there.
const KillCase kKills[] = {
    {"tballa_one_at_the_ship_three_items", [] { return new tballa(200, 300, 0, 1); },
     kAimedAndThree},
    {"tballa2", [] { return new tballa2(200, 300, 0, 1); }, kAimedAndThree},
    {"tballa4", [] { return new tballa4(200, 300, 0, 1); }, kAimedAndThree},
    {"tballa5_two_beside_the_ship_one_item", [] { return new tballa5(200, 300, 1); },
     times(2, "emshot8:18") + times(1, "Data")},
    {"tballa6", [] { return new tballa6(200, 300, 1); }, kAimedAndThree},
    {"tballa7", [] { return new tballa7(200, 300, 0, 1, 5); }, kAimedAndThree},
    {"tballb_four_random_shots_two_items", [] { return new tballb(200, 300, 1); },
     kFourRandomAndTwo},
    {"tballb2_twelve_random_shots", [] { return new tballb2(200, 300, 1); },
     times(12, "emshot5:20") + times(2, "Data")},
    {"tballb3_no_shots", [] { return new tballb3(200, 300, 1); }, times(2, "Data")},
    {"tballb4", [] { return new tballb4(200, 300, 1, kDown); }, kFourRandomAndTwo},
    {"tballb5_no_shots", [] { return new tballb5(200, 300, 1); }, times(2, "Data")},
    {"tballc_one_beside_the_ship_three_items", [] { return new tballc(200, 300, 0, 1); },
     kBesideTheShipAndThree},
    {"tballc_nohit", [] { return new tballc_nohit(200, 300, 0, 1); }, kBesideTheShipAndThree},
    {"tballc2", [] { return new tballc2(200, 300, 0, 1, 1); }, kBesideTheShipAndThree},
    {"tballc3_fan_of_five_up_one_item", [] { return new tballc3(200, 300, 1); },
     times(5, "emshot5:21") + times(1, "Data")},
    {"tballd_three_items_and_the_onward_shot", [] { return new tballd(200, 300, 0, 1); },
     times(2, "Data") + kItemAndOnward},
    {"tballd2_one_item", [] { return new tballd2(200, 300, 0, 1); }, kItemAndOnward},
    {"tballd3_one_item", [] { return new tballd3(200, 300, 1, kDown); }, kItemAndOnward},
    {"tballd4_nine_items_then_the_tballds",
     [] { return new tballd4(200, 300, 0, 1, 100, 200); },
     times(9, "Data") + times(2, "Data") + kItemAndOnward},
    {"tballd5_one_item", [] { return new tballd5(200, 300, 0, 1); }, kItemAndOnward},
    {"tballd6_item_and_aimed_shot_then_the_tballds", [] { return new tballd6(200); },
     times(1, "Data") + times(1, "emshot2:20") + times(2, "Data") + kItemAndOnward},
};

// Every item lies within 50 pixels of the ball on each axis, placed by a
// pair of draws from 0..100 (y first, then x).
void expectWideItems(float x, float y) {
    // Only draws with n 100 belong to item placement; direction draws (n 360) and side draws (n 1)
    // are skipped.
    std::vector<Draw> pairs;
    for (const Draw& d : randomDraws())
        if (d.n == 100) pairs.push_back(d);
    const auto items = bigItems();
    // Two draws per item. A draw of n 100 made for any other reason would break this count.
    ASSERT_EQ(pairs.size(), 2 * items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Example: a ball at (200, 300) with a pair of 70 then 20 puts the item at (170, 320).
        EXPECT_FLOAT_EQ(items[i]->y, y - 50 + pairs[2 * i].result) << "item " << i;
        EXPECT_FLOAT_EQ(items[i]->x, x - 50 + pairs[2 * i + 1].result) << "item " << i;
    }
}

// Fixture for the death tests, one instance per kill case.
class TestBallDestructionTest : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TestBallDestructionTest, ShotDownItScoresAndLeavesItsShotsAndItems) {
    const KillCase& c = GetParam();
    EnemyBase* ball = spawn(c.make());
    // The pool kill below removes enemies by this kind, so each ball must be of kind 1.
    EXPECT_EQ(ball->kind, 1);
    runEnemy(ball, 1);  // past the volleys some balls fire in their first update
    // Setting life to 3 makes one damage-3 bullet finish any ball, whatever its starting life.
    ball->life = 3;
    // One pixel below the centre, so the bullet overlaps the ball.
    auto* shot = new PlayerBullet01(ball->x, ball->y + 1);  // damage 3
    addPlayerShot(shot);
    // A single update, in which the ball meets the bullet and dies.
    ball->update();
    EXPECT_EQ(ball->alive, 0);
    EXPECT_EQ(shot->alive, 0);
    // Being shot down scores 100 and plays sound 2 once; the bomb and the pool kill below do
    // neither.
    EXPECT_EQ(gameState.score, 100);
    EXPECT_EQ(soundPlays(2), 1);
    // Read before the sweep, which processes the dead ball.
    const float x = ball->x, y = ball->y;
    // Cleared so that randomDraws in expectWideItems holds only the draws of the sweep.
    platform::clearRecordedCalls();
    // The sweep is what turns the dead ball into its burst, shots and items.
    sweepEnemies();
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->x, x);
    EXPECT_EQ(bursts()[0]->y, y);
    EXPECT_EQ(leftInPool(), c.left);
    expectWideItems(x, y);
}

TEST_P(TestBallDestructionTest, TheBombAndThePoolKillItTooButSilently) {
    const KillCase& c = GetParam();
    // The same ball is killed once through the bomb flag and once through the pool kill.
    for (const bool byBomb : {true, false}) {
        SCOPED_TRACE(byBomb ? "bomb" : "pool");
        // Both pools are emptied each pass, so the burst count starts from zero.
        releaseEnemyPool();
        releaseEffectPool();
        EnemyBase* ball = spawn(c.make());
        runEnemy(ball, 1);
        // With bulletClear set, the ball's own update kills it.
        bulletClear = byBomb ? 1 : 0;
        if (byBomb)
            ball->update();
        else
            EXPECT_EQ(killEnemiesOfKind(1), 1);
        // Reset right away so that nothing after this sees the flag still set.
        bulletClear = 0;
        EXPECT_EQ(ball->alive, 0);
        EXPECT_EQ(ball->life, 0);
        EXPECT_EQ(gameState.score, 0);
        EXPECT_EQ(soundPlays(2), 0);
        sweepEnemies();
        EXPECT_EQ(bursts().size(), 1u);
        // A silent death leaves exactly what a shot-down ball leaves.
        EXPECT_EQ(leftInPool(), c.left);
    }
}

// (Shots it fires in that frame may be left in the pool; death shots are not.)
TEST_P(TestBallDestructionTest, RammingTheShipCostsALifeAndLeavesNothing) {
    // The ball is spawned fresh each time, with no updates run.
    EnemyBase* ball = spawn(GetParam().make());
    if (dynamic_cast<tballc_nohit*>(ball) != nullptr) return;  // passes through: below
    // tballd4 is expected to leave nine objects even when it dies by ramming; every other ball is
    // expected to leave 0.
    const bool alwaysLeavesNine = dynamic_cast<tballd4*>(ball) != nullptr;
    expectRamEndsIt(ball, ship, alwaysLeavesNine ? 9 : 0);
}

TEST_P(TestBallDestructionTest, ABallRefusedByAFullPoolLeavesNothing) {
    // The helper offers the ball to a full pool and checks that it leaves nothing behind.
    expectRefusedLeavesNothing(GetParam().make());
}

INSTANTIATE_TEST_SUITE_P(TestBalls, TestBallDestructionTest, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, DeathShotsAreAimedFromTheBallOrItsMuzzle) {
    // tballa and tballd6 at the ship from their centre; tballc from its
    // muzzle, 15 degrees to the side drawn (0: clockwise).
    struct Case {
        const char* name;
        Make make;
        // The y the aimed shot leaves from: the centre (300), tballc's muzzle 22 below (322), or
        // tballd6's spawn y of -50.
        float fromY;
        // Only tballc draws which side to turn to.
        bool drawsASide;
    };
    const Case cases[] = {
        {"tballa", [] { return new tballa(200, 300, 0, 0); }, 300, false},
        {"tballc", [] { return new tballc(200, 300, 0, 0); }, 322, true},
        {"tballd6", [] { return new tballd6(200); }, -50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseEnemyPool();
        // Killed without any update, so the ball is still at its spawn position.
        spawn(c.make());
        killEnemiesOfKind(1);
        // Cleared so the side draw is the first draw of the sweep.
        platform::clearRecordedCalls();
        sweepEnemies();
        std::vector<emshot*> aimed;
        // Plain emshot objects are skipped; only subclass shots count as aimed death shots here.
        for (emshot* s : poolObjectsOf<emshot>())
            if (className(s) != "emshot") aimed.push_back(s);  // not tballd's onward shot
        ASSERT_EQ(aimed.size(), 1u);
        EXPECT_EQ(aimed[0]->x, 200);
        EXPECT_EQ(aimed[0]->y, c.fromY);
        double angle = std::atan2(ship->y - c.fromY, ship->x - 200);
        if (c.drawsASide) {
            const auto draws = randomDraws();
            ASSERT_FALSE(draws.empty());
            // With n 1 there are two outcomes: 0 turns +15 degrees, anything else turns -15.
            EXPECT_EQ(draws[0].n, 1);
            angle += (draws[0].result == 0 ? 15 : -15) * kDeg;
        }
        // Death shots fly at speed 6.
        EXPECT_NEAR(aimed[0]->vx, 6 * std::cos(angle), 1e-4);
        EXPECT_NEAR(aimed[0]->vy, 6 * std::sin(angle), 1e-4);
    }
}

// The ship sitting exactly where an aimed death shot would leave from: that
// shot has no direction and is not made; the rest of the death is unchanged.
TEST_F(EnemyTest, AnAimedDeathShotWithTheShipOnItsMuzzleIsNotMade) {
    struct Case {
        const char* name;
        Make make;
        // Puts the ship exactly on the muzzle: 0 for a centre shot, 22 for tballc's muzzle below
        // its centre.
        float shipDy;
        // The kill-case contents with the aimed shot left out; e.g. tballa's shot plus three items
        // becomes three items alone.
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"tballa", [] { return new tballa(200, 300, 0, 0); }, 0, times(3, "Data")},
        {"tballa5", [] { return new tballa5(200, 300, 0); }, 0, times(1, "Data")},
        {"tballc", [] { return new tballc(200, 300, 0, 0); }, 22, times(3, "Data")},
        {"tballd6", [] { return new tballd6(200); }, 0,
         times(1, "Data") + times(3, "Data") + times(1, "emshot:19")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseEnemyPool();
        releaseEffectPool();
        EnemyBase* ball = spawn(c.make());
        // The ship is moved after spawning and before the kill, so the death sees it on the
        // muzzle.
        ship->x = ball->x;
        ship->y = ball->y + c.shipDy;
        killEnemiesOfKind(1);
        sweepEnemies();
        // The burst is still made even though the shot is not.
        EXPECT_EQ(bursts().size(), 1u);
        EXPECT_EQ(leftInPool(), c.left);
    }
}

TEST_F(EnemyTest, AKilledTballdLeavesAShotThatKeepsItsVelocity) {
    // Also covers a ball at rest: its onward shot then stands still.
    for (const auto& [vx, vy] : {std::pair{2.5f, -1.5f}, std::pair{0.0f, 0.0f}}) {
        releaseEnemyPool();
        spawn(new tballd(200, 300, vx, vy));
        // Killed without an update, so the shot's start is exactly (200, 300).
        killEnemiesOfKind(1);
        sweepEnemies();
        const auto shots = poolObjectsOf<emshot>();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->x, 200);
        EXPECT_EQ(shots[0]->y, 300);
        // Compared exactly, not within a tolerance: the velocity must be carried over unchanged.
        EXPECT_EQ(shots[0]->vx, vx);
        EXPECT_EQ(shots[0]->vy, vy);
    }
}

// ---- the balls unlike the rest ----

TEST_F(EnemyTest, Tballb2EndsItselfAtFrame100AsAKillWithoutScore) {
    // At (200, 100) falling at 1 per frame, the ball stays in the field for the whole run.
    auto* ball = spawn(new tballb2(200, 100, 1));
    // Updates 0 to 99 leave it alive.
    runEnemy(ball, 100);
    ASSERT_EQ(ball->alive, 1);
    ball->update();  // t = 100
    EXPECT_EQ(ball->alive, 0);
    EXPECT_EQ(ball->life, 0);
    // The kill sound plays, but no score is added, unlike a ball that is shot down.
    EXPECT_EQ(soundPlays(2), 1);
    EXPECT_EQ(gameState.score, 0);
    platform::clearRecordedCalls();
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(leftInPool(), times(12, "emshot5:20") + times(2, "Data"));
    // Twelve random directions, drawn before the items.
    const auto draws = randomDraws();
    // Twelve direction draws (n 360) followed by two pairs for the two items.
    ASSERT_EQ(draws.size(), 16u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(draws[i].n, 360);
    for (emshot* s : poolObjectsOf<emshot>()) {
        EXPECT_EQ(s->x, 200);
        // After 101 updates at vy 1 the ball is at y 201; the shots leave 7 above it.
        EXPECT_EQ(s->y, 201 - 7);
        // Each shot has speed 7, whatever direction it was drawn.
        EXPECT_NEAR(std::hypot(s->vx, s->vy), 7, 1e-4);
    }
}

// Both balls fall straight through the ship; only the plain tballc hits it.
TEST_F(EnemyTest, TballcNohitOnlyGrazesWhereTballcRams) {
    for (const bool nohit : {false, true}) {
        SCOPED_TRACE(nohit ? "tballc_nohit" : "tballc");
        releaseEnemyPool();
        releaseEffectPool();
        // The ship and the hit state are shared between passes, so they are reset each time.
        ship->life = 4;
        playerHit = 0;
        hitTimer = 0;
        gameState.grazeCount = 0;
        // The template argument gives both branches the same pointer type for the conditional.
        EnemyBase* ball = nohit ? spawn<EnemyBase>(new tballc_nohit(400, 660, 0, 1))
                                : spawn<EnemyBase>(new tballc(400, 660, 0, 1));
        // Falling at 1 per frame from y 660 for 80 updates carries the ball past the ship's y of
        // 700.
        runEnemy(ball, 80);  // falling through the ship
        if (nohit) {
            EXPECT_EQ(ball->alive, 1);
            EXPECT_EQ(ship->life, 4);
            EXPECT_EQ(playerHit, 0);
            // Passing through still counts as at least one graze.
            EXPECT_GT(gameState.grazeCount, 0);
        } else {
            // The plain ball dies on impact, and the ship goes from 4 lives to 3 with the hit flag
            // set.
            EXPECT_EQ(ball->alive, 0);
            EXPECT_EQ(ship->life, 3);
            EXPECT_EQ(playerHit, 1);
        }
    }
}

TEST_F(EnemyTest, Tballd4ReleasesSixChildBallsOnceAtTheMiddleOfItsStop) {
    // A stop from 60 to 340 has its middle at 200, the same frame as the firing table's stop from
    // 100 to 300.
    auto* mother = spawn(new tballd4(200, 300, 0, 0, 60, 340));
    std::vector<std::pair<float, float>> children;
    // The callback sees each child as it is made, before it moves anywhere.
    const auto fired = runEnemy(mother, 600, [&](const Fired& f) {
        if (f.type != "tballd3") return;
        // The type string has already been checked as tballd3, which the cast relies on.
        const auto* child = static_cast<const tballd3*>(f.object);
        EXPECT_EQ(f.frame, 200);
        EXPECT_EQ(child->x, 200);
        EXPECT_EQ(child->y, 300);
        // Each child starts with 10 life.
        EXPECT_EQ(child->life, 10);
        children.emplace_back(child->vx, child->vy);
    });
    ASSERT_EQ(children.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        // Six children at speed 3, 60 degrees apart, starting along +x.
        EXPECT_NEAR(children[k].first, 3 * std::cos(60 * k * kDeg), 1e-5);
        EXPECT_NEAR(children[k].second, 3 * std::sin(60 * k * kDeg), 1e-5);
    }
    // Random shots from frame 70 while t < 340 + 100.
    const Tally t = tally(fired);
    // The map is ordered by frame, so its first and last keys are the first and last frames in
    // which anything was made; the children at 200 fall in between.
    EXPECT_EQ(t.begin()->first, 70);
    EXPECT_EQ(t.rbegin()->first, 430);
}

TEST_F(EnemyTest, ChildBallsAreEnemiesOfTheirOwnInTheRunningWorld) {
    // The ship is moved well away from x 400 before the children start flying.
    ship->x = 50;
    spawn(new tballd4(400, 200, 0, 0, 0, 2));  // children at t = 1
    // Two frames of the full pipeline: t = 0, then t = 1, in which the mother makes her children.
    runFramePipeline();
    runFramePipeline();
    const auto children = poolObjectsOf<tballd3>();
    ASSERT_EQ(children.size(), 6u);
    // Each fires its own pinwheel in its first update, in the same frame.
    EXPECT_EQ(poolObjectsOf<emshot5>().size(), 24u);
    // A third frame. x 406 means child 0 has moved twice at speed 3 along +x: once in its first
    // update, in the frame it was made, and once in this frame.
    runFramePipeline();
    EXPECT_NEAR(children[0]->x, 400 + 2 * 3, 1e-4);
    EXPECT_NEAR(children[0]->y, 200, 1e-4);
}

// ---- drawing ----

TEST_F(EnemyTest, TestBallsDrawTheirPictures) {
    struct Case {
        const char* name;
        Make make;
        // How many updates are run before the draw is checked.
        int updates;
        // The picture and where it is drawn; for type-C balls y is 22 above the ball's y.
        int image, x, y;
        double angle;  // radians; 0 and centred for the upright balls
    };
    // Expected angles: tballb4 is turned by its heading less a quarter turn; tballd spins 7.5
    // degrees a frame, so 4 updates give 30 and tballd2's 48 updates wrap to 0; tballd6 has moved
    // from y -50 to -45 by its second update.
    const Case cases[] = {
        {"tballa_centred", [] { return new tballa(100, 200, 0, 0); }, 0, 52, 100, 200, 0},
        {"tballb_centred", [] { return new tballb(100, 200, 0); }, 0, 53, 100, 200, 0},
        {"tballb4_turned_from_its_heading", [] { return new tballb4(100, 200, 0, 2.0f); }, 0, 53,
         100, 200, 2.0 - 1.5707963267948966},
        {"tballc_22_above", [] { return new tballc3(100, 200, 0); }, 0, 54, 100, 178, 0},
        {"tballc2_turned_22_above", [] { return new tballc2(100, 200, 0, 0, 4.712389f); }, 0, 54,
         100, 178, 4.712389},
        {"tballd_spins_7_5_a_frame", [] { return new tballd(100, 200, 0, 0); }, 4, 55, 100, 200,
         30 * kDeg},
        {"tballd_spin_wraps_at_360", [] { return new tballd2(100, 200, 0, 0); }, 48, 55, 100, 200,
         0},
        {"tballd6_spins_too", [] { return new tballd6(100); }, 2, 55, 100, -45, 15 * kDeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty pool.
        releaseEnemyPool();
        EnemyBase* ball = spawn(c.make());
        runEnemy(ball, c.updates);
        // Checks the picture, the position and the rotation of the ball's draw call.
        expectDrawnRotated(ball, c.image, c.x, c.y, c.angle);
    }
}

}  // namespace
