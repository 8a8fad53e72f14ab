// When each enemy fires, counted update by update from its first update.
#include <cmath>

#include "tests/enemy_fixture.h"

using namespace enemytest;

namespace {

// One row of the cadence table. make builds a fresh enemy for the run, frames is how many updates
// the runner drives, and rules are expanded by expectedCadence into the frame-to-count map that
// the recorded objects must match exactly.
struct CadenceCase {
    const char* name;
    // Called once per test, so every run starts from an enemy that has never been updated. The
    // returned object goes straight into the pool through spawn.
    std::function<EnemyBase*()> make;
    // Also the horizon for the rules. expectedCadence drops any frame at or past it, so a rule's
    // end may reach beyond the run.
    int frames;
    // Counts of rules that land on the same frame add up. For ES5, frame 0 gets 9 from the burst
    // rule and 1 from the spark rule, 10 in all. An empty list demands that nothing at all is
    // created.
    std::vector<Rule> rules;  // how many objects it creates, and when
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const CadenceCase& c, std::ostream* os) { *os << c.name; }

// Spawned at x 150, far from the ship at (400, 700), slow enough to stay in
// the field for the whole run.
const CadenceCase kCadence[] = {
    {"ES_burst_in_first_update", [] { return new ES(150, -100, 4); }, 200, {{0, 1, 0, 9}}},
    {"ES2_aimed_burst_at_10", [] { return new ES2(150, -100, 4); }, 200, {{10, 1, 10, 9}}},
    {"ES3_burst_in_first_update", [] { return new ES3(150, -100, 4); }, 200, {{0, 1, 0, 9}}},
    {"ES4_never", [] { return new ES4(150, -100, 4); }, 200, {}},
    {"ES5_burst_every_80_spark_every_3", [] { return new ES5(150, -100, 1); }, 250,
     {{0, 80, 249, 9}, {0, 3, 249, 1}}},
    {"ES5_with_life", [] { return new ES5(150, -100, 1, std::int16_t{50}); }, 100,
     {{0, 80, 99, 9}, {0, 3, 99, 1}}},
    {"ES6_rings_at_5_of_180_sparks_on_even", [] { return new ES6(150, -100, 1, 100); }, 400,
     {{5, 180, 399, 30}, {0, 2, 399, 1}}},
    {"ES7_halted_volley", [] { return new ES7(150, -100, 1); }, 400, {{150, 10, 300, 1}}},
    {"ES8_burst_at_10_sparks_on_even", [] { return new ES8(150, -100, 1); }, 100,
     {{10, 1, 10, 9}, {0, 2, 99, 1}}},
    {"collector_pair_from_21st_update", [] { return new collector(150, 100, 0, 1); }, 100,
     {{20, 20, 99, 2}}},
    {"collector2_pair_and_volley_from_first", [] { return new collector2(150, 100, 0, 1); }, 100,
     {{0, 20, 99, 2}, {0, 40, 99, 10}}},
    {"collector3_never", [] { return new collector3(150, 100, 1); }, 100, {}},
    {"IB_six_pairs_every_200", [] { return new IB(150, -50, 0, 5); }, 450,
     {{30, 3, 45, 2, 200}}},
    {"IB2_as_IB", [] { return new IB2(150, -50, 0, 5); }, 250, {{30, 3, 45, 2, 200}}},
    {"IB3_hexagon_and_streams", [] { return new IB3(150, -50, 0, 1); }, 400,
     {{0, 180, 399, 6}, {40, 2, 58, 2, 60}}},
    {"IB4_hexagon_and_pairs", [] { return new IB4(150, -50, 1); }, 400,
     {{0, 160, 399, 6}, {20, 4, 36, 2, 40}}},
    {"stbox_aimed_every_100_fan_every_30_of_200", [] { return new stbox(150, -50, 0, 5); }, 450,
     {{0, 100, 449, 1}, {0, 30, 180, 3, 200}}},
    {"stbox2_fan_every_30_of_200", [] { return new stbox2(150, -50, 0, 1); }, 450,
     {{0, 30, 180, 3, 200}}},
    {"stbox2_with_life", [] { return new stbox2(150, -50, 0, 1, 60); }, 100, {{0, 30, 99, 3}}},
    {"stbox3_spread_and_spiral_of_255", [] { return new stbox3(150, -50, 0, 1); }, 520,
     {{0, 3, 48, 3, 255},
      {120, 3, 168, 3, 255},
      {240, 3, 252, 3, 255},
      {56, 7, 119, 2, 255},
      {175, 7, 238, 2, 255}}},
    {"stbox4_streams_and_reversers", [] { return new stbox4(150, -50, 0, 1); }, 520,
     {{60, 3, 117, 2, 255}, {180, 3, 237, 2, 255}, {60, 15, 75, 2, 255}}},
    {"stbox5_spread_and_slow_spiral", [] { return new stbox5(150, -50, 0, 1); }, 520,
     {{0, 3, 48, 3, 255},
      {120, 3, 168, 3, 255},
      {240, 3, 252, 3, 255},
      {54, 9, 117, 2, 255},
      {171, 9, 234, 2, 255}}},
    {"stbox5_with_life", [] { return new stbox5(150, -50, 0, 1, 70); }, 60,
     {{0, 3, 48, 3}, {54, 9, 59, 2}}},
    {"stbox6_twelve_a_frame_121_to_169", [] { return new stbox6(150, -50, 0, 1); }, 520,
     {{121, 1, 169, 12, 255}}},
    {"stbox7_fans_star_and_spirals", [] { return new stbox7(150, -50, 0, 1); }, 250,
     {{0, 30, 249, 3}, {0, 4, 56, 18, 120}, {0, 8, 249, 4}}},
    {"bulleter_cross_every_48", [] { return new bulleter(150, -50, 0, 1); }, 200,
     {{0, 48, 199, 4}}},
    {"bulleter2_never", [] { return new bulleter2(150, -50, 0, 1); }, 200, {}},
    {"bulleter3_aimed_every_120", [] { return new bulleter3(150, -50, 0, 1); }, 250,
     {{0, 120, 249, 4}}},
    {"bulleter4_cross_every_30_and_aimed_at_45",
     [] { return new bulleter4(150, -50, 1.0f, 1.5707964f); }, 200,
     {{0, 30, 199, 4}, {45, 1, 45, 4}}},
    {"bulleter5_line_at_29_of_30", [] { return new bulleter5(150, -50, 1.0f, 1.5707964f); }, 200,
     {{29, 30, 199, 5}}},
    // The enemies of stages 6 to 8.
    {"UBS_fifteen_walls_of_five_per_120", [] { return new UBS(150, 100, 0, 0); }, 250,
     {{76, 2, 104, 5, 120}}},
    {"UBS2_curving_shot_every_3_after_50", [] { return new UBS2(); }, 150, {{51, 3, 149, 1}}},
    {"LSA_two_rings_and_an_aimed_shot_at_45", [] { return new LSA(150, 100, 1); }, 100,
     {{45, 1, 45, 21}}},
    {"LSA_second_form", [] { return new LSA(150, 100, 1, std::int16_t{50}); }, 100,
     {{45, 1, 45, 21}}},
    {"LSA2_octagons_at_20_sheaf_every_10", [] { return new LSA2(150, 100, 1); }, 100,
     {{20, 1, 20, 16}, {0, 10, 99, 3}}},
    {"LSA3_sheaves_spray_and_closing_pair", [] { return new LSA3(150, 100, 1); }, 400,
     {{120, 3, 177, 3, 180}, {52, 2, 78, 3, 80}, {0, 4, 399, 2}}},
    {"CCone_volleys_then_upward_shots_per_60", [] { return new CCone(150, 100, 0, 0); }, 130,
     {{6, 3, 27, 9, 60}, {35, 5, 55, 1, 60}}},
    {"CCone2_crosses_every_18_after_50", [] { return new CCone2(150, 100, 0, 0); }, 200,
     {{54, 18, 199, 8}}},
    {"CCtwo_fans_every_80_thorns_while_standing", [] { return new CCtwo(150, 100, 0, 0); }, 170,
     {{0, 80, 169, 32}, {42, 2, 78, 4, 80}}},
    {"CCtwo2_thorns_and_hexagons", [] { return new CCtwo2(150, 100, 0, 0); }, 100,
     {{0, 5, 15, 2, 50}, {0, 10, 99, 6}}},
    {"CCtwo3_stream_then_sheaves_per_300", [] { return new CCtwo3(150, 100, 0, 0); }, 620,
     {{51, 1, 134, 1}, {300, 1, 434, 1}, {600, 1, 619, 1}, {170, 10, 290, 6, 300}}},
    // The machines of stages 9 to 11 (standing still: speed 0).
    {"GreenC_three_then_four_per_130", [] { return new GreenC(150, 100, 0, kHeadingDown); }, 300,
     {{0, 130, 299, 3}, {65, 130, 299, 4}}},
    {"BlueD_eighteen_every_90", [] { return new BlueD(150, 100, 0, kHeadingDown); }, 300,
     {{0, 90, 299, 18}}},
    {"RedA_aimed_every_37_rings_every_79", [] { return new RedA(150, 100, 0, kHeadingDown); }, 300,
     {{0, 37, 299, 1}, {0, 79, 299, 24}}},
    {"DDefender_pairs_at_0_and_60_one_at_120", [] { return new DDefender(150, 100, 0, kHeadingDown); },
     400, {{0, 60, 60, 2, 180}, {120, 1, 120, 1, 180}}},
    {"CommandoP_aimed_while_flying_streams_while_standing",
     [] { return new CommandoP(150, 100, 0, kHeadingDown); }, 400,
     {{0, 20, 99, 1, 180}, {100, 10, 179, 2, 180}}},
    {"TDetecter_fifteen_at_30_of_70", [] { return new TDetecter(150, 100, 0, kHeadingDown); }, 300,
     {{30, 70, 299, 15}}},
    {"FRunner_never", [] { return new FRunner(150, 100, 0); }, 200, {}},
    {"AllB_spray_then_sheaves_and_spirals_per_500", [] { return new AllB(150, 100, 0, 0); },
     1000,
     {{0, 2, 238, 1},
      {256, 8, 479, 6},
      {500, 4, 528, 6},
      {560, 4, 588, 6},
      {620, 4, 648, 6},
      {680, 4, 708, 6},
      {752, 8, 979, 6}}},
};

// Each test gets a fresh world from EnemyTest, with the ship at (400, 700) and four lives, plus
// one row of kCadence.
class EnemyCadenceTest : public EnemyTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(EnemyCadenceTest, FiresOnItsCadenceWithFiniteShots) {
    const CadenceCase& c = GetParam();
    // The world starts empty, so the spawned enemy takes slot 0. runEnemy counts on this when it
    // reads created objects from slot 1 onward.
    EnemyBase* enemy = spawn(c.make());
    // Each created object is recorded with the enemy's update count and removed again before the
    // next update. Shots therefore never travel, hit the ship or fill the pool.
    const std::vector<Fired> fired = runEnemy(enemy, c.frames);
    // runEnemy stops as soon as the enemy dies, so comparing counts over a shortened run would
    // report the wrong fault. This check comes first and stops the test.
    ASSERT_EQ(enemy->alive, 1) << "left the field or died during the run";
    // Both sides map frame to count and hold no zero entries, so a missing volley, an extra one or
    // one a frame early all show as a map difference. Example: IB's rule {30, 3, 45, 2, 200} over
    // 450 frames gives 2 at 30, 33, ..., 45, again at 230 to 245, and again at 430 to 445.
    EXPECT_EQ(countByFrame(fired), expectedCadence(c.rules, c.frames));
    // Objects that are not emshot keep vx and vy at 0, so for them only the position is really
    // checked.
    for (const Fired& f : fired) {
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.vx) &&
                    std::isfinite(f.vy))
            << f.type << " at frame " << f.frame;
    }
}

// Each row's name becomes its test name, so row names must stay unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Families, EnemyCadenceTest, ::testing::ValuesIn(kCadence),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
