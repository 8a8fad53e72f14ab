// How enemies move, leave the field, take the player's shots, ram the ship
// and what they leave behind when destroyed; how they are drawn.
#include <cmath>

#include "tests/enemy_fixture.h"

using namespace enemytest;

namespace {

using Make = std::function<EnemyBase*()>;

// ---- movement ----

struct MoveCase {
    // One movement row: the enemy that make builds, how many updates it gets, and the position it
    // must hold afterwards.
    const char* name;
    Make make;
    int updates;
    float x, y;  // where it is after them
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Expected positions follow from speed times the frames spent moving. IB(100, 0, 1.9, -2.7) ends
// at (110, -20) after 10 updates, so its velocity is truncated to (1, -2) per frame. bulleter5 at
// 2.5 with heading pi ends at x 80, a step of -2.5 truncated toward zero to -2.
const MoveCase kMoves[] = {
    {"ES_float_speed", [] { return new ES(100, 0, 1.5f); }, 10, 100, 15},
    {"ES7_halts_50_to_350", [] { return new ES7(100, 0, 1); }, 351, 100, 50},
    {"ES7_moves_again_after_350", [] { return new ES7(100, 0, 1); }, 360, 100, 59},
    {"collector_float_velocity", [] { return new collector(100, 100, 1.5f, 0.5f); }, 10, 115, 105},
    {"collector3_only_down", [] { return new collector3(100, 100, 2); }, 10, 100, 120},
    {"IB_velocity_truncated", [] { return new IB(100, 0, 1.9f, -2.7f); }, 10, 110, -20},
    {"IB_hovers_from_30", [] { return new IB(100, 0, 1, 2); }, 200, 130, 60},
    {"IB_moves_again_after_200", [] { return new IB(100, 0, 1, 2); }, 205, 135, 70},
    {"IB3_moves_40_of_60", [] { return new IB3(100, 0, 0, 1); }, 130, 100, 90},
    {"IB4_moves_20_of_40", [] { return new IB4(100, 0, 3); }, 90, 100, 150},
    {"stbox_hovers_from_30_of_200", [] { return new stbox(100, 0, 1, 1); }, 210, 140, 40},
    {"stbox2_always_moves", [] { return new stbox2(100, 0, 0, 1); }, 210, 100, 210},
    {"stbox3_moves_50_of_120_over_255", [] { return new stbox3(100, 0, 0, 1); }, 260, 100, 120},
    {"stbox4_moves_60_of_120_over_255", [] { return new stbox4(100, 0, 0, 1); }, 260, 100, 140},
    {"stbox5_as_stbox3", [] { return new stbox5(100, 0, 0, 1); }, 260, 100, 120},
    {"stbox6_80_of_255", [] { return new stbox6(100, 0, 0, 1); }, 300, 100, 125},
    {"stbox7_80_only", [] { return new stbox7(100, 0, 0, 1); }, 300, 100, 80},
    {"bulleter_int8_velocity", [] { return new bulleter(100, 100, -3, 2); }, 10, 70, 120},
    {"bulleter4_speed_and_angle_truncated",
     [] { return new bulleter4(100, 100, 3.0f, 0.7853982f); }, 10, 120, 120},
    {"bulleter4_too_slow_to_move", [] { return new bulleter4(100, 100, 0.9f, 0.3f); }, 10, 100,
     100},
    {"bulleter5_negative_truncated_toward_zero",
     [] { return new bulleter5(100, 100, 2.5f, 3.1415927f); }, 10, 80, 100},
    // The test balls.
    {"tballa_flies_in_for_100", [] { return new tballa(100, 100, 2, 1); }, 100, 300, 200},
    {"tballa_hovers_to_150", [] { return new tballa(100, 100, 2, 1); }, 151, 300, 200},
    {"tballa_backs_out_from_151", [] { return new tballa(100, 100, 2, 1); }, 161, 280, 190},
    {"tballa4_backs_out_as_tballa", [] { return new tballa4(100, 100, 2, 1); }, 161, 280, 190},
    {"tballa7_backs_out_as_tballa", [] { return new tballa7(100, 100, 2, 1, 9); }, 161, 280, 190},
    {"tballa2_keeps_flying", [] { return new tballa2(100, 100, 2, 1); }, 161, 422, 261},
    {"tballa5_falls", [] { return new tballa5(100, 0, 3); }, 10, 100, 30},
    {"tballa6_falls", [] { return new tballa6(100, 0, 2.5f); }, 10, 100, 25},
    {"tballb_falls_for_70", [] { return new tballb(100, 0, 2); }, 70, 100, 140},
    {"tballb_halts_70_to_170", [] { return new tballb(100, 0, 2); }, 171, 100, 140},
    {"tballb_falls_again_after_170", [] { return new tballb(100, 0, 2); }, 181, 100, 160},
    {"tballb2_never_halts", [] { return new tballb2(100, 0, 2); }, 90, 100, 180},
    {"tballb3_never_halts", [] { return new tballb3(100, 0, 2); }, 181, 100, 362},
    {"tballb5_never_halts", [] { return new tballb5(100, 0, 2); }, 181, 100, 362},
    {"tballb4_along_its_heading", [] { return new tballb4(300, 100, 2, 3.1415927f); }, 10, 280, 100},
    {"tballd_float_velocity", [] { return new tballd(100, 100, 1.5f, -0.5f); }, 10, 115, 95},
    {"tballd3_at_speed_and_angle", [] { return new tballd3(100, 100, 2, 0); }, 10, 120, 100},
    {"tballd4_flies_to_its_stop", [] { return new tballd4(100, 0, 0, 2, 10, 20); }, 10, 100, 20},
    {"tballd4_stands_from_stop_start_to_end", [] { return new tballd4(100, 0, 0, 2, 10, 20); }, 21,
     100, 20},
    {"tballd4_flies_on_after_stop_end", [] { return new tballd4(100, 0, 0, 2, 10, 20); }, 25, 100,
     28},
    {"tballd6_falls_from_above_the_screen", [] { return new tballd6(100); }, 10, 100, -25},
    // The enemies of stages 6 to 8.
    {"UBS_keeps_its_float_position_and_moves_60_of_120",
     [] { return new UBS(100.5f, 0.25f, 1, 0.5f); }, 130, 170.5f, 35.25f},
    {"UBS2_drops_5_5_for_50_frames", [] { return new UBS2(); }, 60, 365, 175},
    {"LSA_float_speed", [] { return new LSA(100, 0, 1.5f); }, 10, 100, 15},
    {"LSA2_keeps_falling", [] { return new LSA2(100, 0, 2); }, 100, 100, 200},
    {"LSA3_stops_after_50", [] { return new LSA3(100, 0, 2); }, 100, 100, 100},
    {"CCone_moves_in_the_second_half_of_60", [] { return new CCone(100, 0, 1, 2); }, 70, 130, 60},
    {"CCone2_flies_in_for_50", [] { return new CCone2(100, 0, 1, 2); }, 80, 150, 100},
    {"CCtwo_moves_40_of_80", [] { return new CCtwo(100, 0, 1, 2); }, 90, 150, 100},
    {"CCtwo2_always_moves", [] { return new CCtwo2(100, 0, 1.5f, 2); }, 10, 115, 20},
    {"CCtwo3_flies_in_for_50", [] { return new CCtwo3(100, 0, 1, 2); }, 80, 150, 100},
    // The machines of stages 9 to 11.
    {"GreenC_along_its_heading", [] { return new GreenC(100, 100, 2, kHeadingRight); }, 10, 120, 100},
    {"BlueD_along_its_heading", [] { return new BlueD(100, 100, 2, kHeadingDown); }, 10, 100, 120},
    {"RedA_along_its_heading", [] { return new RedA(100, 100, 1.5f, kHeadingDown); }, 10, 100, 115},
    {"TDetecter_along_its_heading", [] { return new TDetecter(100, 100, 3, kHeadingDown); }, 10, 100,
     130},
    {"DDefender_flies_100_of_180", [] { return new DDefender(100, 100, 1, kHeadingDown); }, 180, 100,
     200},
    {"CommandoP_flies_100_of_180", [] { return new CommandoP(100, 100, 1, kHeadingDown); }, 180, 100,
     200},
    {"AllB_flies_in_for_180", [] { return new AllB(100, 0, 0.5f, 1); }, 200, 190, 180},
};

// Each test gets a fresh EnemyTest world plus one row of kMoves.
class EnemyMovementTest : public EnemyTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EnemyMovementTest, StandsWhereItsMotionTakesItAfterTheUpdates) {
    const MoveCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // The shots the enemy fires are removed after each update, so they never reach the ship, and
    // the ship at (400, 700) is far from every start point used here.
    runEnemy(enemy, c.updates);
    // The position is only meaningful if the enemy stayed in play for every update, since a dead
    // enemy stops the runner early.
    ASSERT_EQ(enemy->alive, 1);
    // EXPECT_FLOAT_EQ tolerates a few units in the last place, enough for fractional steps summed
    // over many updates, such as UBS's 0.5 a frame.
    EXPECT_FLOAT_EQ(enemy->x, c.x);
    EXPECT_FLOAT_EQ(enemy->y, c.y);
}

// Registers each kMoves row as its own test, named after the row.
INSTANTIATE_TEST_SUITE_P(Families, EnemyMovementTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bounds ----

struct BoundCase {
    // One row per bound checked. The enemy starts just inside a field edge and moves toward it.
    const char* name;
    Make make;
    int aliveAfter;  // updates it survives (it sits on or inside its bound then)
    int gone;        // 1: the next update ends it; 0: it is still there after another 1000
    int items;       // items it leaves on leaving (bulleter3, tballd4)
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

// Example: ES(100, 810, 4) sits at y 818 after its two updates, and the third update takes it to
// 822, which ends it. ES(100, -10, -4) is still there after a thousand more updates upward, so ES
// has no top bound. tballd6 falls 2.5 a frame from y -50, so 367 updates bring it to 867.5.
const BoundCase kBounds[] = {
    {"ES_bottom", [] { return new ES(100, 810, 4); }, 2, 1, 0},
    {"ES_no_top_bound", [] { return new ES(100, -10, -4); }, 1, 0, 0},
    {"ES_no_side_bound", [] { return new ES(-3000, 100, 0.01f); }, 1, 0, 0},
    {"ES2_bottom", [] { return new ES2(100, 810, 4); }, 2, 1, 0},
    {"ES4_bottom", [] { return new ES4(100, 810, 4); }, 2, 1, 0},
    {"ES7_bottom", [] { return new ES7(100, 810, 4); }, 2, 1, 0},
    {"collector_right", [] { return new collector(898, 100, 1, 0); }, 2, 1, 0},
    {"collector_left", [] { return new collector(-98, 100, -1, 0); }, 2, 1, 0},
    {"collector_bottom", [] { return new collector(100, 896, 0, 1); }, 2, 1, 0},
    {"collector_top", [] { return new collector(100, -98, 0, -1); }, 2, 1, 0},
    {"collector2_right", [] { return new collector2(898, 100, 1, 0); }, 2, 1, 0},
    {"collector3_bottom", [] { return new collector3(-500, 896, 1); }, 2, 1, 0},
    {"collector3_no_top_bound", [] { return new collector3(100, -98, -1); }, 2, 0, 0},
    {"IB_right", [] { return new IB(1122, 100, 1, 0); }, 2, 1, 0},
    {"IB_left", [] { return new IB(-98, 100, -1, 0); }, 2, 1, 0},
    {"IB_bottom", [] { return new IB(100, 866, 0, 1); }, 2, 1, 0},
    {"IB_top", [] { return new IB(100, -98, 0, -1); }, 2, 1, 0},
    {"IB3_right", [] { return new IB3(1122, 100, 1, 0); }, 2, 1, 0},
    {"IB4_bottom", [] { return new IB4(-500, 816, 1); }, 2, 1, 0},
    {"IB4_no_top_bound", [] { return new IB4(100, -98, -1); }, 2, 0, 0},
    {"stbox_right", [] { return new stbox(1122, 100, 1, 0); }, 2, 1, 0},
    {"stbox_top", [] { return new stbox(100, -98, 0, -1); }, 2, 1, 0},
    {"stbox2_bottom", [] { return new stbox2(100, 866, 0, 1); }, 2, 1, 0},
    {"stbox6_top_is_minus_200", [] { return new stbox6(100, -198, 0, -1); }, 2, 1, 0},
    {"stbox6_right", [] { return new stbox6(1122, 100, 1, 0); }, 2, 1, 0},
    {"stbox7_left", [] { return new stbox7(-98, 100, -1, 0); }, 2, 1, 0},
    {"bulleter_bottom", [] { return new bulleter(100, 866, 0, 1); }, 2, 1, 0},
    {"bulleter3_leaves_three_items", [] { return new bulleter3(100, 866, 0, 1); }, 2, 1, 3},
    {"bulleter4_left", [] { return new bulleter4(-98, 100, 1.0f, 3.1415927f); }, 2, 1, 0},
    // The test balls.
    {"tballa_left", [] { return new tballa(-98, 100, -1, 0); }, 2, 1, 0},
    {"tballa_right", [] { return new tballa(1122, 100, 1, 0); }, 2, 1, 0},
    {"tballa_top", [] { return new tballa(100, -98, 0, -1); }, 2, 1, 0},
    {"tballa_bottom", [] { return new tballa(100, 866, 0, 1); }, 2, 1, 0},
    {"tballa2_bottom", [] { return new tballa2(100, 866, 0, 1); }, 2, 1, 0},
    {"tballa5_no_side_bound", [] { return new tballa5(-3000, 300, 0); }, 1, 0, 0},
    {"tballa5_top_is_minus_1000", [] { return new tballa5(100, -998, -1); }, 2, 1, 0},
    {"tballa5_bottom", [] { return new tballa5(100, 866, 1); }, 2, 1, 0},
    {"tballa6_no_top_bound", [] { return new tballa6(100, -998, -1); }, 2, 0, 0},
    {"tballa6_bottom", [] { return new tballa6(-3000, 866, 1); }, 2, 1, 0},
    {"tballb_bottom", [] { return new tballb(100, 866, 1); }, 2, 1, 0},
    {"tballb_top", [] { return new tballb(100, -98, -1); }, 2, 1, 0},
    {"tballb4_left", [] { return new tballb4(-98, 100, 1, 3.1415927f); }, 2, 1, 0},
    {"tballc_bottom", [] { return new tballc(100, 866, 0, 1); }, 2, 1, 0},
    {"tballc_nohit_top", [] { return new tballc_nohit(100, -98, 0, -1); }, 2, 1, 0},
    {"tballc2_right", [] { return new tballc2(1122, 100, 1, 0, 0); }, 2, 1, 0},
    {"tballd_left", [] { return new tballd(-98, 100, -1, 0); }, 2, 1, 0},
    {"tballd_top", [] { return new tballd(100, -98, 0, -1); }, 2, 1, 0},
    {"tballd4_leaves_nine_items", [] { return new tballd4(100, 866, 0, 1, 1000, 2000); }, 2, 1, 9},
    // Falling 2.5 a frame from y = -50, far off the left of the screen.
    {"tballd6_only_the_bottom", [] { return new tballd6(-3000); }, 367, 1, 0},
    // The enemies of stages 6 to 8 live round the playing field, the LSA
    // family everywhere above its bottom bound.
    {"UBS_right_is_900", [] { return new UBS(898, 100, 1, 0); }, 2, 1, 0},
    {"UBS_bottom_is_898", [] { return new UBS(100, 896, 0, 1); }, 2, 1, 0},
    {"UBS_left", [] { return new UBS(-98, 100, -1, 0); }, 2, 1, 0},
    {"UBS_top", [] { return new UBS(100, -98, 0, -1); }, 2, 1, 0},
    {"LSA_bottom", [] { return new LSA(100, 816, 1); }, 2, 1, 0},
    {"LSA_no_top_bound", [] { return new LSA(100, -98, -1); }, 2, 0, 0},
    {"LSA3_no_side_bound", [] { return new LSA3(-3000, 100, 0.5f); }, 1, 0, 0},
    // CCone stands for its first 30 frames.
    {"CCone_left", [] { return new CCone(-98, 100, -1, 0); }, 32, 1, 0},
    {"CCone2_top", [] { return new CCone2(100, -98, 0, -1); }, 2, 1, 0},
    {"CCtwo_right", [] { return new CCtwo(898, 100, 1, 0); }, 2, 1, 0},
    {"CCtwo2_bottom", [] { return new CCtwo2(100, 896, 0, 1); }, 2, 1, 0},
    {"CCtwo3_left", [] { return new CCtwo3(-98, 100, -1, 0); }, 2, 1, 0},
    // The machines live round the playing field.
    {"GreenC_left", [] { return new GreenC(-98, 100, 1, kHeadingLeft); }, 2, 1, 0},
    {"BlueD_bottom", [] { return new BlueD(100, 896, 1, kHeadingDown); }, 2, 1, 0},
    {"RedA_right", [] { return new RedA(898, 100, 1, kHeadingRight); }, 2, 1, 0},
    {"DDefender_top", [] { return new DDefender(100, -98, 1, kHeadingUp); }, 2, 1, 0},
    {"CommandoP_right", [] { return new CommandoP(898, 100, 1, kHeadingRight); }, 2, 1, 0},
    {"TDetecter_bottom", [] { return new TDetecter(100, 896, 1, kHeadingDown); }, 2, 1, 0},
    {"AllB_bottom", [] { return new AllB(100, 896, 0, 1); }, 2, 1, 0},
};

// Each test gets a fresh EnemyTest world plus one row of kBounds.
class EnemyBoundsTest : public EnemyTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(EnemyBoundsTest, LeavingTheFieldEndsItWithoutBurstOrScore) {
    const BoundCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // The first run must leave the enemy alive, on or inside its bound.
    runEnemy(enemy, c.aliveAfter);
    ASSERT_EQ(enemy->alive, 1);
    // When gone is set, one more update must cross the bound. Otherwise a thousand more updates
    // show that moving on in that direction never ends it.
    runEnemy(enemy, c.gone ? 1 : 1000);
    if (!c.gone) {
        EXPECT_EQ(enemy->alive, 1);
        return;
    }
    // Leaving counts as a plain removal: life stays positive, and the checks below find none of a
    // kill's leftovers.
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_GT(enemy->life, 0);  // not a kill
    // Bursts and items appear only when dead enemies are swept, so they are counted after the
    // sweep. The same sweep also removes the objects fired in the last update, which runEnemy had
    // already marked dead.
    sweepEnemies();
    EXPECT_TRUE(bursts().empty());
    // Only bulleter3 (three) and tballd4 (nine) leave items on leaving; every other row expects
    // none.
    EXPECT_EQ(bigItems().size(), static_cast<size_t>(c.items));
    // Any emshot left after the sweep would come from the enemy's ending, not from its normal
    // fire.
    EXPECT_TRUE(poolObjectsOf<emshot>().empty()) << "no death shots";
    EXPECT_EQ(gameState.score, 0);
    // Sound 2 is played once by a shot-down kill, as the destruction test checks. Leaving must not
    // play it.
    EXPECT_EQ(soundPlays(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, EnemyBoundsTest, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

// Some classes test the bounds before the player's shots: in the frame they
// leave, a shot waiting at their new position is not taken.
struct OrderCase {
    const char* name;
    Make make;
    float shotX, shotY;  // where the enemy is after its update
    bool shotTaken;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// ES(100, 817, 4) moves to 821, and the shot waiting there takes it for 100 points and a burst.
// ES2 from the same start tests its bound first, ends there and leaves the shot alive.
const OrderCase kOrder[] = {
    {"ES_takes_then_leaves", [] { return new ES(100, 817, 4); }, 100, 821, true},
    {"ES2_leaves_first", [] { return new ES2(100, 817, 4); }, 100, 821, false},
    {"collector_takes_then_leaves", [] { return new collector(899, 100, 2, 0); }, 901, 100, true},
    {"collector2_leaves_first", [] { return new collector2(899, 100, 2, 0); }, 901, 100, false},
    {"collector3_leaves_first", [] { return new collector3(100, 897, 2); }, 100, 899, false},
    {"IB_takes_then_leaves", [] { return new IB(100, 867, 0, 2); }, 100, 869, true},
    {"IB4_takes_then_leaves", [] { return new IB4(100, 817, 2); }, 100, 819, true},
    {"stbox_takes_then_leaves", [] { return new stbox(100, 867, 0, 2); }, 100, 869, true},
    {"stbox6_takes_then_leaves", [] { return new stbox6(100, -199, 0, -2); }, 100, -201, true},
    {"bulleter_takes_then_leaves", [] { return new bulleter(100, 867, 0, 2); }, 100, 869, true},
    {"LSA_takes_then_leaves", [] { return new LSA(100, 817, 2); }, 100, 819, true},
    {"CCtwo_takes_then_leaves", [] { return new CCtwo(899, 100, 2, 0); }, 901, 100, true},
    {"RedA_takes_then_leaves", [] { return new RedA(100, 897, 2, kHeadingDown); }, 100, 899, true},
    {"AllB_takes_then_leaves", [] { return new AllB(100, -99, 0, -2); }, 100, -101, true},
};

// Each test gets a fresh EnemyTest world plus one row of kOrder.
class EnemyBoundsOrderTest : public EnemyTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EnemyBoundsOrderTest, ShotsAreTakenBeforeOrAfterTheBoundsTest) {
    const OrderCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // Life 3 matches one PlayerBullet01's damage of 3, so a taken shot is always a kill.
    enemy->life = 3;
    auto* shot = new PlayerBullet01(c.shotX, c.shotY);  // damage 3: a kill
    addPlayerShot(shot);
    // One update moves the enemy past its bound and meets the shot at its new position. Which of
    // the two happens first decides the outcome.
    enemy->update();
    // The enemy is dead either way, by the kill or by leaving.
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(shot->alive, c.shotTaken ? 0 : 1);
    // A kill scores 100 points; leaving first scores nothing.
    EXPECT_EQ(gameState.score, c.shotTaken ? 100 : 0);
    // The burst only appears once the dead enemy is swept.
    sweepEnemies();
    // Shot down in the frame it left: still a kill, with its burst.
    EXPECT_EQ(bursts().size(), c.shotTaken ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Families, EnemyBoundsOrderTest, ::testing::ValuesIn(kOrder),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- destruction ----

// Centred: within 12 pixels each way; Offset: 12 to 36 up and to the left;
// Wide: within 15 each way; Narrow: up to 12 left, within 12 up or down;
// Wingspan: within 50 either side and 17 up or down.
enum class Scatter { Offset, Centred, Wide, Narrow, Wingspan };

// items lists one entry per full-size item the kill must leave. Each entry also fixes the two
// random draws made for that item.
struct KillCase {
    const char* name;
    Make make;
    std::vector<Scatter> items;  // in the order they are made
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// Common item lists reused by several rows below.
const std::vector<Scatter> kOne{Scatter::Offset};
const std::vector<Scatter> kTwo{Scatter::Centred, Scatter::Centred};
const std::vector<Scatter> kThree{Scatter::Centred, Scatter::Centred, Scatter::Centred};
const std::vector<Scatter> kWide{Scatter::Wide};
const std::vector<Scatter> kTwoOffset{Scatter::Offset, Scatter::Offset};
const std::vector<Scatter> kThreeOffset{Scatter::Offset, Scatter::Offset, Scatter::Offset};

// Items are compared in pool order. Most rows repeat one scatter kind; bulleter3 expects three
// Centred items followed by one Wide, and the coloured machines add a Narrow third.
const KillCase kKills[] = {
    {"ES", [] { return new ES(200, 200, 1); }, kOne},
    {"ES_second_form", [] { return new ES(200, 200, 1, 50); }, kOne},
    {"ES2", [] { return new ES2(200, 200, 1); }, kOne},
    {"ES3_no_item", [] { return new ES3(200, 200, 1); }, {}},
    {"ES4_no_item", [] { return new ES4(200, 200, 1); }, {}},
    {"ES5", [] { return new ES5(200, 200, 1); }, kOne},
    {"ES6_four", [] { return new ES6(200, 200, 1, 40); }, std::vector<Scatter>(4, Scatter::Offset)},
    {"ES7_eight", [] { return new ES7(200, 200, 1); }, std::vector<Scatter>(8, Scatter::Offset)},
    {"ES8", [] { return new ES8(200, 200, 1); }, kOne},
    {"collector", [] { return new collector(200, 200, 1, 1); }, kTwo},
    {"collector2", [] { return new collector2(200, 200, 1, 1); }, kTwo},
    {"collector3", [] { return new collector3(200, 200, 1); }, kTwo},
    {"IB", [] { return new IB(200, 200, 0, 1); }, kTwo},
    {"IB2", [] { return new IB2(200, 200, 0, 1); }, kTwo},
    {"IB3", [] { return new IB3(200, 200, 0, 1); }, kTwo},
    {"IB4", [] { return new IB4(200, 200, 1); }, kTwo},
    {"stbox_three", [] { return new stbox(200, 200, 0, 1); }, kThree},
    {"stbox2_two", [] { return new stbox2(200, 200, 0, 1); }, kTwo},
    {"stbox2_second_form", [] { return new stbox2(200, 200, 0, 1, 90); }, kTwo},
    {"stbox3", [] { return new stbox3(200, 200, 0, 1); }, kThree},
    {"stbox4", [] { return new stbox4(200, 200, 0, 1); }, kThree},
    {"stbox5", [] { return new stbox5(200, 200, 0, 1); }, kThree},
    {"stbox6_five", [] { return new stbox6(200, 200, 0, 1); }, std::vector<Scatter>(5, Scatter::Centred)},
    {"stbox7", [] { return new stbox7(200, 200, 0, 1); }, kThree},
    {"bulleter", [] { return new bulleter(200, 200, 0, 1); }, kWide},
    {"bulleter2", [] { return new bulleter2(200, 200, 0, 1); }, kWide},
    {"bulleter3_three_then_its_own",
     [] { return new bulleter3(200, 200, 0, 1); },
     {Scatter::Centred, Scatter::Centred, Scatter::Centred, Scatter::Wide}},
    {"bulleter4", [] { return new bulleter4(200, 200, 1.0f, 1.5707964f); }, kWide},
    {"bulleter5", [] { return new bulleter5(200, 200, 1.0f, 1.5707964f); }, kWide},
    // The enemies of stages 6 to 8.
    {"UBS_three", [] { return new UBS(200, 200, 0, 1); }, kThree},
    {"UBS2_four_then_three",
     [] {
         // UBS2 takes no position, so it is placed by hand. Its update moves it down 5.5, from 195
         // to 200.5, beside the test shots at y 201.
         auto* u = new UBS2();
         u->x = 200;
         u->y = 195;
         return u;
     },
     std::vector<Scatter>(7, Scatter::Centred)},
    {"LSA_two", [] { return new LSA(200, 200, 1); }, kTwoOffset},
    {"LSA_second_form", [] { return new LSA(200, 200, 1, std::int16_t{60}); }, kTwoOffset},
    {"LSA2", [] { return new LSA2(200, 200, 1); }, kTwoOffset},
    {"LSA3_seven_then_two", [] { return new LSA3(200, 200, 1); },
     std::vector<Scatter>(9, Scatter::Offset)},
    {"CCone_three", [] { return new CCone(200, 200, 1, 1); }, kThreeOffset},
    {"CCone2", [] { return new CCone2(200, 200, 0, 1); }, kThreeOffset},
    {"CCtwo_three", [] { return new CCtwo(200, 200, 0, 1); }, kThreeOffset},
    {"CCtwo2", [] { return new CCtwo2(200, 200, 0, 1); }, kThreeOffset},
    {"CCtwo3_five_then_three", [] { return new CCtwo3(200, 200, 0, 1); },
     std::vector<Scatter>(8, Scatter::Offset)},
    // The machines; the coloured ones toss a coin for a third item.
    {"GreenC_two_narrow",
     [] {
         // Seeds the runtime generator so that its next crtRandom(1) returns 0. The row expects
         // that outcome to give two items.
         seedCrtForCoin(0);
         return new GreenC(200, 200, 1, kHeadingDown);
     },
     {Scatter::Narrow, Scatter::Narrow}},
    {"GreenC_lucky_third",
     [] {
         // The other coin face: the next crtRandom(1) returns 1, and the row expects a third item.
         seedCrtForCoin(1);
         return new GreenC(200, 200, 1, kHeadingDown);
     },
     {Scatter::Narrow, Scatter::Narrow, Scatter::Narrow}},
    {"BlueD_two",
     [] {
         seedCrtForCoin(0);
         return new BlueD(200, 200, 1, kHeadingDown);
     },
     kTwo},
    {"BlueD_lucky_third_narrow",
     [] {
         // With the coin at 1, BlueD's third item uses the Narrow scatter, while its first two
         // stay Centred.
         seedCrtForCoin(1);
         return new BlueD(200, 200, 1, kHeadingDown);
     },
     {Scatter::Centred, Scatter::Centred, Scatter::Narrow}},
    {"RedA_two",
     [] {
         seedCrtForCoin(0);
         return new RedA(200, 200, 1, kHeadingDown);
     },
     kTwo},
    {"RedA_lucky_third_narrow",
     [] {
         seedCrtForCoin(1);
         return new RedA(200, 200, 1, kHeadingDown);
     },
     {Scatter::Centred, Scatter::Centred, Scatter::Narrow}},
    {"DDefender", [] { return new DDefender(200, 200, 1, kHeadingDown); }, kTwo},
    {"CommandoP", [] { return new CommandoP(200, 200, 1, kHeadingDown); }, kTwo},
    {"TDetecter", [] { return new TDetecter(200, 200, 1, kHeadingDown); }, kTwo},
    {"AllB_eight_across_its_wings", [] { return new AllB(200, 200, 0, 1); },
     std::vector<Scatter>(8, Scatter::Wingspan)},
};

// Checks the items made since the recorded calls were last cleared against
// the scatter rules and the platform's draws (y offset first, then x).
void expectItems(float x, float y, const std::vector<Scatter>& want) {
    // bigItems skips SData, so only the full-size items are compared.
    const auto items = bigItems();
    // Only the RandomUpTo calls made since the caller's clearRecordedCalls count, so each item
    // owns exactly two draws, y first.
    const auto draws = randomDraws();
    // Both counts are asserted before indexing, so a short list stops here instead of reading past
    // either vector.
    ASSERT_EQ(items.size(), want.size());
    ASSERT_EQ(draws.size(), 2 * want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Draw r1 = draws[2 * i], r2 = draws[2 * i + 1];
        float ex = 0, ey = 0;
        // The default ranges are 24 both ways; only the Wide, Narrow and Wingspan cases change
        // them.
        int yRange = 24, xRange = 24;
        switch (want[i]) {
            // Offset subtracts the draws. At (200, 200), a y draw of 5 and an x draw of 20 put the
            // item at (168, 183).
            case Scatter::Offset:
                ex = x - 12 - r2.result;
                ey = y - 12 - r1.result;
                break;
            // Centred adds the draws instead, so the same draws give (208, 193).
            case Scatter::Centred:
                ex = x - 12 + r2.result;
                ey = y - 12 + r1.result;
                break;
            case Scatter::Wide:
                yRange = xRange = 30;
                ex = x - 15 + r2.result;
                ey = y - 15 + r1.result;
                break;
            // Narrow keeps Centred's starting point; only the x range shrinks to 11.
            case Scatter::Narrow:
                xRange = 11;
                ex = x - 12 + r2.result;
                ey = y - 12 + r1.result;
                break;
            // Wingspan's x draws run over 100 from x - 50, and its y draws over 34 from y - 17.
            case Scatter::Wingspan:
                yRange = 34;
                xRange = 100;
                ex = x - 50 + r2.result;
                ey = y - 17 + r1.result;
                break;
        }
        // The requested ranges are checked too, so a wrong scatter kind fails even when a draw
        // happens to land on the expected spot.
        EXPECT_EQ(r1.n, yRange) << "item " << i;
        EXPECT_EQ(r2.n, xRange) << "item " << i;
        EXPECT_FLOAT_EQ(items[i]->x, ex) << "item " << i;
        EXPECT_FLOAT_EQ(items[i]->y, ey) << "item " << i;
    }
}

// Each kKills row runs through five endings: shot down, bombed, killed by the pool, ramming the
// ship, and refused by a full pool.
class EnemyDestructionTest : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EnemyDestructionTest, ShotDownItScoresAndLeavesItsBurstAndItems) {
    const KillCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // Kind 1 is the kind that killEnemiesOfKind(1) targets in the pool test below, so every row
    // must have it.
    EXPECT_EQ(enemy->kind, 1);
    // Life 4 takes shotA's 3 and shotB's 1 exactly, so life reaches 0 and spare is never needed.
    enemy->life = 4;
    auto* shotA = new PlayerBullet01(200, 201);  // damage 3
    auto* shotB = new PlayerBullet00(201, 201);  // damage 1
    auto* spare = new PlayerBullet01(199, 201);  // not needed any more
    addPlayerShot(shotA);
    addPlayerShot(shotB);
    addPlayerShot(spare);
    // A single update meets all three shots. The enemy stops taking shots once its life is gone,
    // which spare staying alive confirms.
    enemy->update();
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_LE(enemy->life, 0);
    EXPECT_EQ(shotA->alive, 0);
    EXPECT_EQ(shotB->alive, 0);
    EXPECT_EQ(spare->alive, 1);
    EXPECT_EQ(gameState.score, 100);
    // The kill itself plays sound 2 once, inside the update.
    EXPECT_EQ(soundPlays(2), 1);
    // Read now, because the burst and items are placed at the death position.
    const float x = enemy->x, y = enemy->y;

    // Clearing here leaves only the sweep's random draws for expectItems and only the sweep's
    // sounds for the last check.
    platform::clearRecordedCalls();
    // The sweep turns the dead enemy into its burst and items.
    sweepEnemies();
    const auto b = bursts();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->x, x);
    EXPECT_EQ(b[0]->y, y);
    expectItems(x, y, c.items);
    EXPECT_EQ(soundPlays(2), 0);  // the burst itself is silent
}

TEST_P(EnemyDestructionTest, TheBombDestroysItSilentlyButAsAKill) {
    const KillCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // With the flag set, the enemy's next update is the one that destroys it.
    bulletClear = 1;
    enemy->update();
    EXPECT_EQ(enemy->alive, 0);
    // The bomb leaves life at exactly 0, whatever it started at: ES7's 45 and AllB's 500 alike.
    EXPECT_EQ(enemy->life, 0);
    // The bomb gives no points and no sound, yet the lines below still expect a burst and the full
    // item list.
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(soundPlays(2), 0);
    const float x = enemy->x, y = enemy->y;
    platform::clearRecordedCalls();
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    expectItems(x, y, c.items);
}

TEST_P(EnemyDestructionTest, KilledByThePoolItLeavesTheSame) {
    const KillCase& c = GetParam();
    EnemyBase* enemy = spawn(c.make());
    // The enemy is never updated here, so its spawn position is where its leftovers must appear.
    const float x = enemy->x, y = enemy->y;
    // Returns how many enemies it killed, and the lone enemy must be the only one.
    EXPECT_EQ(killEnemiesOfKind(1), 1);
    platform::clearRecordedCalls();
    sweepEnemies();
    EXPECT_EQ(bursts().size(), 1u);
    expectItems(x, y, c.items);
}

TEST_P(EnemyDestructionTest, RammingTheShipCostsALifeAndLeavesNothing) {
    const KillCase& c = GetParam();
    // rfind with position 0 is a prefix test, so only the bulleter3 row expects items from a ram;
    // every other enemy leaves none.
    const bool alwaysLeavesThree = std::string(c.name).rfind("bulleter3", 0) == 0;
    expectRamEndsIt(spawn(c.make()), ship, alwaysLeavesThree ? 3 : 0);
}

TEST_P(EnemyDestructionTest, AnEnemyRefusedByAFullPoolLeavesNothing) {
    // The enemy is built but never spawned, so it never enters the pool. Marked discarded and
    // deleted with life 0, it must still leave no enemy or effect behind.
    expectRefusedLeavesNothing(GetParam().make());
}

INSTANTIATE_TEST_SUITE_P(Families, EnemyDestructionTest, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- damage ----

TEST_F(EnemyTest, EachShotTakesItsDamageOffTheEnemysLife) {
    // One case per class, giving the life it starts with after construction.
    struct Case {
        const char* name;
        Make make;
        std::int32_t life;
    };
    const Case cases[] = {
        {"ES", [] { return new ES(200, 200, 1); }, 17},
        {"ES_second_form", [] { return new ES(200, 200, 1, 33); }, 33},
        {"ES3", [] { return new ES3(200, 200, 1); }, 3},
        {"ES5", [] { return new ES5(200, 200, 1); }, 20},
        {"ES5_given", [] { return new ES5(200, 200, 1, std::int16_t{8}); }, 8},
        {"ES6_given", [] { return new ES6(200, 200, 1, 12); }, 12},
        {"ES7", [] { return new ES7(200, 200, 1); }, 45},
        {"ES8", [] { return new ES8(200, 200, 1); }, 1},
        {"collector", [] { return new collector(200, 200, 0, 1); }, 12},
        {"collector2", [] { return new collector2(200, 200, 0, 1); }, 10},
        {"collector3", [] { return new collector3(200, 200, 1); }, 1},
        {"IB", [] { return new IB(200, 200, 0, 1); }, 20},
        {"IB2", [] { return new IB2(200, 200, 0, 1); }, 10000},
        {"IB3", [] { return new IB3(200, 200, 0, 1); }, 35},
        {"IB4", [] { return new IB4(200, 200, 1); }, 15},
        {"stbox", [] { return new stbox(200, 200, 0, 1); }, 140},
        {"stbox2", [] { return new stbox2(200, 200, 0, 1); }, 26},
        {"stbox3", [] { return new stbox3(200, 200, 0, 1); }, 23},
        {"stbox4", [] { return new stbox4(200, 200, 0, 1); }, 40},
        {"stbox5", [] { return new stbox5(200, 200, 0, 1); }, 32},
        {"stbox5_given", [] { return new stbox5(200, 200, 0, 1, 77); }, 77},
        {"stbox6", [] { return new stbox6(200, 200, 0, 1); }, 250},
        {"stbox7", [] { return new stbox7(200, 200, 0, 1); }, 150},
        {"bulleter", [] { return new bulleter(200, 200, 0, 1); }, 22},
        {"bulleter2", [] { return new bulleter2(200, 200, 0, 1); }, 22},
        {"bulleter3", [] { return new bulleter3(200, 200, 0, 1); }, 40},
        {"bulleter4", [] { return new bulleter4(200, 200, 1.0f, 1.5707964f); }, 20},
        {"bulleter5", [] { return new bulleter5(200, 200, 1.0f, 1.5707964f); }, 3},
        {"UBS", [] { return new UBS(200, 200, 0, 1); }, 36},
        {"UBS2", [] { auto* u = new UBS2(); u->x = 200; u->y = 195; return u; }, 230},
        {"LSA", [] { return new LSA(200, 200, 1); }, 30},
        {"LSA_given", [] { return new LSA(200, 200, 1, std::int16_t{12}); }, 12},
        {"LSA2", [] { return new LSA2(200, 200, 1); }, 30},
        {"LSA3", [] { return new LSA3(200, 200, 1); }, 340},
        {"CCone", [] { return new CCone(200, 200, 0, 1); }, 40},
        {"CCone2", [] { return new CCone2(200, 200, 0, 1); }, 350},
        {"CCtwo", [] { return new CCtwo(200, 200, 0, 1); }, 80},
        {"CCtwo2", [] { return new CCtwo2(200, 200, 0, 1); }, 80},
        {"CCtwo3", [] { return new CCtwo3(200, 200, 0, 1); }, 520},
        {"GreenC", [] { return new GreenC(200, 200, 1, kHeadingDown); }, 21},
        {"BlueD", [] { return new BlueD(200, 200, 1, kHeadingDown); }, 26},
        {"RedA", [] { return new RedA(200, 200, 1, kHeadingDown); }, 18},
        {"DDefender", [] { return new DDefender(200, 200, 1, kHeadingDown); }, 10},
        {"TDetecter", [] { return new TDetecter(200, 200, 1, kHeadingDown); }, 8},
        {"CommandoP", [] { return new CommandoP(200, 200, 1, kHeadingDown); }, 21},
        {"FRunner", [] { return new FRunner(200, 200, 0); }, 5},
        {"AllB", [] { return new AllB(200, 200, 0, 1); }, 500},
    };
    // All cases share one fixture, so each case resets the enemy and player pools, the ship and
    // the score before spawning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releaseEnemyPool();
        releasePlayerPool();
        // The ship is installed again after the player pool is released, still at (400, 700), away
        // from the enemy at (200, 200).
        ship = installShip(400, 700);
        gameState.score = 0;
        EnemyBase* enemy = spawn(c.make());
        // Also checks the starting life each class gives itself. Rows such as ES_second_form and
        // stbox5_given show a passed value replacing the default.
        EXPECT_EQ(enemy->life, c.life);
        // Placed at the enemy's own position, so the enemy takes it in its first update.
        auto* homing = new PlayerBullet00(200, 200);  // damage 1
        addPlayerShot(homing);
        enemy->update();
        EXPECT_EQ(homing->alive, 0);
        EXPECT_EQ(enemy->life, c.life - 1);
        // Rows with life 1, ES8 and collector3, die from this single hit and score 100. All other
        // rows survive with no score.
        EXPECT_EQ(enemy->alive, c.life > 1 ? 1 : 0);
        EXPECT_EQ(gameState.score, c.life > 1 ? 0 : 100);
    }
}

// ---- drawing ----

TEST_F(EnemyTest, EachFamilyDrawsItsImageAtItsTruncatedPosition) {
    struct Case {
        const char* name;
        Make make;
        int image;
    };
    const Case cases[] = {
        {"ES", [] { return new ES7(100, 200, 0.5f); }, 9},
        {"collector", [] { return new collector3(100, 200, 0.5f); }, 2},
        {"IB", [] { return new IB(100, 200, 0, 0); }, 3},
        {"stbox", [] { return new stbox6(100, 200, 0, 0); }, 4},
        {"UBS", [] { return new UBS2(); }, 10},
        {"LSA", [] { return new LSA3(100, 200, 1); }, 68},
        {"CCone", [] { return new CCone2(100, 200, 0, 0); }, 79},
        {"CCtwo", [] { return new CCtwo3(100, 200, 0, 0); }, 80},
        {"AllB", [] { return new AllB(100, 200, 0, 0); }, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built but not spawned: drawing needs no pool slot, and the object is deleted at the end
        // of each case.
        EnemyBase* enemy = c.make();
        // Fractional coordinates show how the drawn position is rounded. 100.7 becomes 100 and
        // -20.9 becomes -20: truncation toward zero, where flooring would give -21.
        enemy->x = 100.7f;
        enemy->y = -20.9f;
        platform::clearRecordedCalls();
        enemy->draw();
        // centredDraw builds the expected call text for the image at the truncated point, and
        // exactly one such call must be recorded.
        EXPECT_EQ(countCalls(centredDraw(c.image, 100, -20)), 1);
        delete enemy;
    }
}

TEST_F(EnemyTest, BulletersDrawRotatedByTheirSpin) {
    struct Case {
        const char* name;
        Make make;
        int updates;
        double spinDegrees;
    };
    // bulleter turns 15 degrees a frame, so 3 updates give 45 and 24 give 360, drawn as 0.
    // bulleter2 wraps the same way, so 25 give 15. bulleter4 turns 2 a frame without wrapping, so
    // 190 give 380.
    const Case cases[] = {
        {"bulleter_15_a_frame", [] { return new bulleter(100, 200, 0, 0); }, 3, 45},
        {"bulleter_wraps_at_360", [] { return new bulleter(100, 200, 0, 0); }, 24, 0},
        {"bulleter_after_wrap", [] { return new bulleter2(100, 200, 0, 0); }, 25, 15},
        {"bulleter4_2_a_frame_no_wrap", [] { return new bulleter4(100, 200, 0, 0); }, 190, 380},
        {"bulleter5_2_5_a_frame", [] { return new bulleter5(100, 200, 0, 0); }, 10, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Released between cases so that each new enemy lands alone in slot 0, as runEnemy needs.
        releaseEnemyPool();
        EnemyBase* enemy = spawn(c.make());
        runEnemy(enemy, c.updates);
        // Speed 0 keeps each enemy at (100, 200). kDeg turns the expected degrees into the radians
        // the draw call carries.
        expectDrawnRotated(enemy, 5, 100, 200, c.spinDegrees * kDeg);
    }
}

// ---- in the running world ----

TEST_F(EnemyTest, ShotDownInThePipelineItsBurstAndItemsAppearAtTheEndOfTheFrame) {
    // Keeps the ship out of the path of stbox2's fans.
    ship->x = 50;  // well away from the fans
    // stbox2 starts at (395, -50) and moves down 5 a frame into the column of bullets.
    spawn(new stbox2(395, -50, 0, 5));
    // Nine PlayerBullet01 at damage 3 carry 27 in all, enough for stbox2's life of 26 from the
    // damage table.
    for (int i = 0; i < 9; ++i) addPlayerShot(new PlayerBullet01(395, 100 + 10 * i));
    int frames = 0;
    // Whole frames run until a burst exists, capped at 100 so that a miss fails instead of looping
    // forever.
    while (bursts().empty() && frames < 100) {
        runFramePipeline();
        ++frames;
    }
    ASSERT_LT(frames, 100);
    // Only one kill's 100 points and one play of sound 2, though nine shots were placed.
    EXPECT_EQ(gameState.score, 100);
    EXPECT_EQ(soundPlays(2), 1);
    // The burst and items appear in the same frame as the kill, once the sweep has removed stbox2.
    EXPECT_EQ(poolObjectsOf<stbox2>().size(), 0u);  // swept
    const auto items = bigItems();
    // stbox2 leaves two items, as its destruction row expects.
    ASSERT_EQ(items.size(), 2u);
    const Death* burst = bursts()[0];
    // Age 0: the burst was made at the end of the frame and has not yet been updated.
    EXPECT_EQ(burst->age, 0);
    // The next frame updates the burst before it is first drawn and lets the
    // items fall.
    const float itemY = items[0]->y;
    // Clearing the records limits the draw count below to this next frame alone.
    platform::clearRecordedCalls();
    runFramePipeline();
    EXPECT_EQ(burst->age, 1);
    // The items fall 1.5 per frame.
    EXPECT_FLOAT_EQ(items[0]->y, itemY + 1.5f);
    EXPECT_EQ(drawsOfImage(33), 2);
}

}  // namespace
