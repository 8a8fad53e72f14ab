// MDIOPS: its seven phase names over a fight left to time out, each phase's
// cadence and pictures, the blocks, crosses, walls and funnels, the body's
// turn, the two lives that lie in no band, its own two shots and its options
// (turrets and terminals) living and dying with the phase cue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/mdiops.h"
#include "bosses/mdiops_options.h"
#include "player/effects.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// Converts the atan2 results below from radians to degrees before they are compared with angles
// given in degrees.
constexpr double kPi = 3.14159265358979323846;

// An angle in degrees folded into -180..180.
double fold(double d) {
    while (d > 180.0) d -= 360.0;
    while (d <= -180.0) d += 360.0;
    // Example: 350 becomes -10, and -180 becomes 180. A difference between two angles that
    // straddle the seam therefore still compares near zero.
    return d;
}

// The objects of one class in the enemy pool, in pool order.
template <class T>
std::vector<T*> pooled() {
    std::vector<T*> out;
    // typeid matches the dynamic type exactly, so subclasses of T are not collected. Null slots
    // are skipped, and the result keeps pool order, which the tests rely on when they index shots
    // one by one.
    for (EnemyBase* e : enemyPool)
        if (e != nullptr && typeid(*e) == typeid(T)) out.push_back(static_cast<T*>(e));
    return out;
}

template <class T>
int countPooled() {
    // Used after a frame to count how many objects of one class the pool still holds once the dead
    // have been swept.
    return static_cast<int>(pooled<T>().size());
}

int deathEffects() {
    int n = 0;
    // Only Death effects are counted. The tests compare this with how many objects they expect to
    // end with one: for example, 0 when a bursting shot simply leaves its box, and 1 when it is
    // killed.
    for (EffectBase* e : effectPool)
        if (e != nullptr && typeid(*e) == typeid(Death)) ++n;
    return n;
}

// The enemy pool's part of a frame: every object updates, then the dead are
// deleted and the pool closes up.
void poolFrame() {
    // The order matters. An object that dies during its update is deleted by the sweep in the same
    // frame, which is what a countPooled check right after one poolFrame relies on.
    updateEnemies();
    sweepEnemies();
    compactEnemies();
}

using MDIOPSTest = BossFight<MDIOPS>;

TEST_F(MDIOPSTest, PhaseNamesInTheOrderOfAFightLeftToTimeOut) {
    // Seven names, one per phase, in the order the fight shows them when each phase runs out its
    // time instead of being shot down.
    const std::vector<std::string> expected = {
        "TechnicalMaster.fnc",         "ChaoticCross.fnc",     "SurprisalWall.fnc",
        "ExplosionFunnel.fnc",         "IncrementBarrage.fnc", "ExceedCyclone.fnc",
        "OmnidirectionalShutdown.exe",
    };
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 21000);
}

TEST_F(MDIOPSTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f, t;  // t: phaseTimer
        std::vector<Volley> volleys;
    };
    // Each case picks the phase by life and sets both clocks. An empty volley list means nothing
    // may fire that frame. The last number of a volley is the shot count, e.g. 45 for a block of 3
    // emitters × 3 directions × 5 speeds. Phase 1 fires at f=100, t=61 but not at f=120, t=60, so
    // its blocks follow phaseTimer.
    const Case cases[] = {
        {"1: four blocks of 45",
         8500,
         100,
         61,
         {{"emshot7", 22, 45},
          {"emshot7", 18, 45},
          {"emshot7", 21, 45},
          {"emshot7", 20, 45}}},
        {"1: keyed to the phase timer, not the clock", 8500, 120, 60, {}},
        {"2: a cross",
         7000,
         90,
         50,
         {{"emshot14", 18, 1},
          {"emshot14", 22, 1},
          {"emshot14", 20, 1},
          {"emshot14", 21, 1}}},
        {"2: between crosses", 7000, 91, 50, {}},
        {"3: between walls", 6000, 301, 50, {}},
        {"4: the funnel, every other frame", 4800, 2, 50, {{"emshot8", 21, 4}}},
        {"4: not on odd frames", 4800, 3, 50, {}},
        {"4: funnel and bursting shots",
         4800,
         300,
         50,
         {{"emshot8", 21, 4}, {"emshotMDIOPS", 102, 3}}},
        {"5: five turrets at its tenth frame", 3500, 77, 10, {{"tornadeopt", kBodyImage, 5}}},
        {"5: only then", 3500, 78, 11, {}},
        {"6: two terminals", 2500, 77, 10, {{"termiopt", kBodyImage, 2}}},
        {"6: only then", 2500, 77, 90, {}},
        {"7: four terminals", 1000, 77, 10, {{"termiopt", kBodyImage, 4}}},
        {"7: two big shots every 80", 1000, 77, 160, {{"bigshotMDIOPS", 106, 2}}},
        {"7: between", 1000, 77, 161, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // place takes the case's life and f. phaseTimer is written after it, so the case's t wins
        // over whatever place left there.
        place(c.life, c.f);
        boss->phaseTimer = static_cast<std::uint16_t>(c.t);
        // fire() runs one boss frame. expectExactly then requires exactly these volleys, in this
        // order, and nothing else.
        expectExactly(fire(), c.volleys);
    }
}

TEST_F(MDIOPSTest, BlocksLeaveTheirEmittersTurningWithTheClock) {
    struct Block {
        int x0, y0, ex, ey;  // first emitter and the step to the next
        // turn: degrees added to every direction fired by this block. The four values are 90
        // degrees apart: -120, -30, 60, 150.
        int turn;
        int image;
    };
    // Each block is a row or column of three emitters 33 apart, 150 pixels from the rest point on
    // its side. Top and bottom step along x; right and left step along y.
    const Block blocks[] = {
        {-33, -150, 33, 0, -120, 22},  // top
        {150, -33, 0, 33, -30, 18},   // right
        {-33, 150, 33, 0, 60, 21},       // bottom
        {-150, -33, 0, 33, 150, 20},    // left
    };
    // 100 and 101 give the same f/2 = 50 under integer division, so they must fire identical
    // directions. 900 checks the turn keeps growing past a full circle (450 degrees, folded).
    for (const int f : {100, 101, 900}) {
        SCOPED_TRACE(f);
        place(8500, f);
        // A phaseTimer at which phase 1 fires, so this one frame yields a full set of four blocks
        // whatever f is.
        boss->phaseTimer = 1;
        const std::vector<Fired> fired = fire();
        // 4 blocks × 45 shots.
        ASSERT_EQ(fired.size(), 180u);
        std::size_t n = 0;
        for (const Block& b : blocks)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 5; ++k) {
                        // The shots must come nested as block, then emitter i, then direction j,
                        // then speed k innermost.
                        const Fired& s = fired[n++];
                        EXPECT_EQ(s.image, b.image);
                        EXPECT_EQ(s.x, restX + b.x0 + b.ex * i);
                        EXPECT_EQ(s.y, restY + b.y0 + b.ey * i);
                        // Example: f = 101, top block, j = 2 gives 50 + 60 - 120 = -10 degrees.
                        EXPECT_NEAR(fold(s.direction() - (f / 2 + 30 * j + b.turn)), 0.0, 1e-3);
                        // Top speeds 5, 6.25, 7.5, 8.75 and 10.
                        EXPECT_NEAR(std::hypot(s.vx, s.vy), 5.0 + 1.25 * k, 1e-4);
                    }
    }
}

TEST_F(MDIOPSTest, CrossArmsTurnWithTheClockAndArePulledALittleOffTheirLines) {
    std::set<int> pulls;
    // Frames 9, 18 … 270, multiples of 9 like the firing frame 90 in the cadence test. Thirty
    // volleys give enough draws to see the pull vary.
    for (int volley = 1; volley <= 30; ++volley) {
        const int f = 9 * volley;
        place(7000, f);
        // Emptied first so that pooled<emshot14> sees only the four arms of this one volley.
        releaseEnemyPool();
        // update() is called directly so the arms stay in the enemy pool, where their acceleration
        // fields can be read.
        boss->update();
        const std::vector<emshot14*> arms = pooled<emshot14>();
        ASSERT_EQ(arms.size(), 4u);
        // Arm k points at 0.8·f + 90k degrees. At f = 90 that is 72, 162, 252 and 342.
        const double a = 0.8 * f;
        for (int k = 0; k < 4; ++k) {
            const emshot14& s = *arms[k];
            EXPECT_EQ(static_cast<int>(s.x), restX);
            EXPECT_EQ(static_cast<int>(s.y), restY);
            EXPECT_NEAR(std::hypot(s.vx, s.vy), 5.0, 1e-4);
            EXPECT_NEAR(fold(std::atan2(s.vy, s.vx) * 180.0 / kPi - (a + 90 * k)), 0.0, 1e-3);
            // Every arm gets the same pull strength; only its direction differs.
            EXPECT_NEAR(std::hypot(s.accelerationX, s.accelerationY), 0.06, 1e-6);
            // 86 to 94 degrees past the arm.
            const double pull =
                fold(std::atan2(s.accelerationY, s.accelerationX) * 180.0 / kPi - (a + 90 * k));
            EXPECT_GE(pull, 86.0 - 1e-3);
            EXPECT_LE(pull, 94.0 + 1e-3);
            // Rounded to whole degrees so the set counts distinct pulls. More than four across the
            // volleys shows the pull is not one fixed value per arm.
            pulls.insert(static_cast<int>(std::lround(pull)));
        }
        releaseEnemyPool();
    }
    EXPECT_GT(pulls.size(), 4u) << "each arm draws its own pull";
}

TEST_F(MDIOPSTest, WallsFallAndRiseWithUpToFourGaps) {
    struct Case {
        const char* what;
        int f;
        int y;
        double direction;
        int image;
    };
    // Falling walls start at y = -50 heading down (90 degrees); rising ones at y = 818 heading up
    // (-90), each with its own image.
    const Case cases[] = {
        {"falls from the top", 300, -50, 90.0, 76},
        {"rises from the bottom", 450, 818, -90.0, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool fewerGaps = false;
        for (int wall = 0; wall < 40; ++wall) {
            // Stepping f by 300 keeps every iteration on the same kind of wall: 300, 600 … for
            // falling walls and 450, 750 … for rising ones, while the cadence test shows f = 301
            // fires nothing.
            place(6000, c.f + 300 * wall);
            releaseEnemyPool();
            boss->update();
            const std::vector<emshot5free*> shots = pooled<emshot5free>();
            // The wall must be the only thing this update put in the pool: no extra shot of
            // another class.
            ASSERT_EQ(occupiedEnemySlots(), static_cast<int>(shots.size()));
            // With the bounds below a full row holds 27 columns. Between one and four gaps leaves
            // 23 to 26 shots.
            ASSERT_GE(shots.size(), 23u);
            ASSERT_LE(shots.size(), 26u) << "at least one gap";
            // The columns lie 30 pixels apart, shifted right by 0..30 from
            // x = -25.
            const int shift = (static_cast<int>(shots[0]->x) + 25) % 30;
            std::set<int> columns;
            for (const emshot5free* s : shots) {
                const int x = static_cast<int>(s->x);
                EXPECT_EQ(static_cast<int>(s->y), c.y);
                // Example: a first shot at x = -10 gives shift 15, so every column must sit at -10
                // + 30n. x is never below -25, so x + 25 is non-negative and % gives 0..29.
                EXPECT_EQ((x + 25) % 30, shift) << x;
                EXPECT_TRUE(x >= -25 && x <= 30 * 26 - 25 + 30) << x;
                columns.insert(x);
                EXPECT_EQ(s->radius, 11.0f);
                EXPECT_EQ(s->image, c.image);
                EXPECT_NEAR(std::hypot(s->vx, s->vy), 2.5, 1e-4);
                EXPECT_NEAR(fold(std::atan2(s->vy, s->vx) * 180.0 / kPi - c.direction), 0.0, 1e-3);
            }
            // No two shots share a column.
            EXPECT_EQ(columns.size(), shots.size());
            // Only 23 shots means four distinct gaps. Any more means two gap picks fell on the
            // same column, which must happen at least once in 40 walls.
            if (shots.size() > 23u) fewerGaps = true;
            releaseEnemyPool();
        }
        EXPECT_TRUE(fewerGaps) << "gap columns that coincide leave fewer gaps";
    }
}

TEST_F(MDIOPSTest, FunnelHugsTheShipAndBurstingShotsSplitThreeWays) {
    // Frame 150 is even, so the funnel fires, and it also brings the bursting shots: 4 + 3 = 7 in
    // the order checked below.
    place(4800, 150);
    const std::vector<Fired> fired = fire();
    ASSERT_EQ(fired.size(), 7u);
    const double funnel[] = {44.0, 22.0, -22.0, -44.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fired[i].type, "emshot8");
        // offsetFrom gives each shot's angle from the line to the ship. The funnel closes in
        // around the ship at ±22 and ±44 degrees, all at speed 24.
        EXPECT_NEAR(offsetFrom(fired[i], kShipX, kShipY), funnel[i], 1e-3);
        EXPECT_NEAR(std::hypot(fired[i].vx, fired[i].vy), 24.0, 1e-3);
    }
    const double split[] = {0.0, 120.0, -120.0};
    // The three bursting shots are aimed straight at the ship and at ±120 degrees from it, slower
    // at speed 3.
    for (int i = 0; i < 3; ++i) {
        const Fired& s = fired[4 + i];
        EXPECT_EQ(s.type, "emshotMDIOPS");
        EXPECT_EQ(s.image, 102);
        EXPECT_NEAR(offsetFrom(s, kShipX, kShipY), split[i], 1e-3);
        EXPECT_NEAR(std::hypot(s.vx, s.vy), 3.0, 1e-4);
    }
}

TEST_F(MDIOPSTest, BigShotsComeInPairsFromOneEdge) {
    struct Edge {
        const char* name;
        bool fixedX;  // the fixed coordinate is x
        int fixed, span;
        double direction;
    };
    // Each edge has one fixed coordinate off screen at -250 or 1040. The other is drawn along a
    // span of 790 or 768, and the heading points into the screen.
    const Edge edges[] = {
        {"top", false, -250, 790, 90.0},
        {"left", true, -250, 768, 0.0},
        {"right", true, 1040, 768, 180.0},
    };
    int seen[3] = {};
    bool ownPoints = false;
    for (int volley = 1; volley <= 30; ++volley) {
        place(1000, 77);
        // Multiples of 80, like the firing timer 160 in the cadence test, so each iteration is a
        // volley of exactly two shots.
        boss->phaseTimer = static_cast<std::uint16_t>(80 * volley);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(fired.size(), 2u);
        const auto edge = std::find_if(std::begin(edges), std::end(edges), [&](const Edge& e) {
            // The edge is recognised by the first shot's fixed coordinate; the loop below then
            // requires the second shot to share it.
            return (e.fixedX ? fired[0].x : fired[0].y) == e.fixed;
        });
        ASSERT_NE(edge, std::end(edges)) << fired[0].x << ", " << fired[0].y;
        ++seen[edge - std::begin(edges)];
        for (const Fired& s : fired) {
            SCOPED_TRACE(edge->name);
            EXPECT_EQ(s.type, "bigshotMDIOPS");
            EXPECT_EQ(edge->fixedX ? s.x : s.y, edge->fixed);
            const int drawn = edge->fixedX ? s.y : s.x;
            EXPECT_TRUE(drawn >= 0 && drawn <= edge->span) << drawn;
            EXPECT_NEAR(std::hypot(s.vx, s.vy), 10.0, 1e-4);
            EXPECT_NEAR(fold(s.direction() - edge->direction), 0.0, 1e-3);
        }
        // Differing points show each shot of a pair draws its own position along the edge.
        if (fired[0].x != fired[1].x || fired[0].y != fired[1].y) ownPoints = true;
    }
    // Over 30 volleys, every one of the three edges must turn up at least once.
    for (int n : seen) EXPECT_GT(n, 0);
    EXPECT_TRUE(ownPoints) << "each shot draws its own point";
}

TEST_F(MDIOPSTest, BodyTurnsAtEachPhasesRateAndSpinsFasterInPhasesFiveAndSeven) {
    struct Case {
        int life;
        double turn;            // radians in the first frame
        double growthPerFrame;  // how much the turn grows each frame
    };
    const Case cases[] = {
        {8500, 3.0, 0.0},
        {7000, 7.0, 0.0},
        {6000, 0.19198621771937624, 0.0},
        {4800, 0.22689280275926285, 0.0},
        {3500, 0.3490658402442932, 0.00013962634015954637},
        {2500, 0.13962634015954636, 0.0},
        {1000, 0.3490658402442932, 0.0005235987755982988},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        place(c.life, 33);
        // spinRate and bodyAngle are reset before each case. Lives 3500 and 1000 expect a first
        // turn equal to this same spinRate value and then a growing turn; the other phases turn by
        // fixed amounts.
        boss->spinRate = 0.3490658402442932f;
        boss->bodyAngle = 0.0f;
        fire();
        // After one frame the body has turned by the first-frame amount, with no growth applied
        // yet.
        EXPECT_NEAR(boss->bodyAngle, c.turn, 1e-5);
        for (int i = 0; i < 9; ++i) fire();
        // Ten frames: 10 turns, each grown by one more step.
        EXPECT_NEAR(boss->bodyAngle, 10 * c.turn + 45 * c.growthPerFrame, 1e-4);
    }
}

TEST_F(MDIOPSTest, LivesBetweenTheLastBandsIdleUntilTheNextHit) {
    struct Case {
        int life;               // lies in no band
        const char* shownNext;  // the phase whose pause the next hit starts
        std::size_t sent;       // options its tenth frame sends out
    };
    // 3050 leads into the sixth phase, whose tenth frame sends two terminals as in the cadence
    // test's phase-6 case. 1850 leads into the seventh, which sends four.
    const Case cases[] = {
        {3050, "ExceedCyclone.fnc", 2},
        {1850, "OmnidirectionalShutdown.exe", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        place(c.life, 500);
        // Far beyond any phase's firing timers, so the 400 quiet frames below can only come from
        // the life lying in no band.
        boss->phaseTimer = 2400;
        // Long past the phase's time limit: nothing fires, nothing times out.
        for (int i = 0; i < 400; ++i) ASSERT_TRUE(fire().empty()) << i;
        EXPECT_EQ(boss->life, c.life);
        EXPECT_EQ(boss->inTransition, 0);

        // A single shot at the boss. The checks after it expect life 50 lower (3050 to 3000, 1850
        // to 1800) and the pause begun in that frame.
        shootAt(boss->x, boss->y, 1);
        fire();
        EXPECT_EQ(boss->inTransition, 1) << "the hit starts the pause";
        EXPECT_EQ(boss->life, c.life - 50);
        // The cue drops to 0 for the pause, which is what removes any options still out.
        EXPECT_EQ(bossPhaseCue, 0);
        int firstVolley = -1;
        std::size_t sent = 0;
        // The loop stops at the first frame that fires and records how many options it sent.
        for (int i = 1; i < 400 && firstVolley < 0; ++i) {
            const std::vector<Fired> fired = fire();
            if (!fired.empty()) {
                firstVolley = i;
                sent = fired.size();
            }
        }
        // 199 more pinned frames, the exit frame, then the phase's frames
        // from its timer at 2 to its tenth.
        EXPECT_EQ(firstVolley, 199 + 1 + 9);
        EXPECT_EQ(sent, c.sent);
        platform::clearRecordedCalls();
        boss->draw();
        // During the pause exactly one text line is drawn, and it must name the phase the hit is
        // leading into.
        const std::vector<std::string> names = callsOf("DrawTextLineFont");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_NE(names[0].find(c.shownNext), std::string::npos) << names[0];
    }
}

// ---- its own shots

class MDIOPSShotTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The ship sits at x = 395, the same column the bursting shot below starts in.
        installShip(395.0f, 700.0f);
    }
    // A bursting shot aimed at the ship from straight above, far enough
    // that it lives out its two seconds.
    emshotMDIOPS* bursting(float speed = 3.0f) {
        // Starts at y = 100, 600 above the ship, so at speed 3 it needs far more than the 122
        // frames of its life to reach it.
        emshotMDIOPS* s = emshotMDIOPS::create(395, 100, speed, 0.0f);
        EXPECT_NE(addShot(s), nullptr);
        return s;
    }
};

TEST_F(MDIOPSShotTest, BurstingShotBurstsIntoTwoRingsAfterTwoSeconds) {
    emshotMDIOPS* s = bursting();
    EXPECT_EQ(s->radius, 25.0f);
    // After 121 frames it is still whole, at y = 100 + 363 = 463.
    for (int i = 0; i < 121; ++i) poolFrame();
    ASSERT_EQ(countPooled<emshotMDIOPS>(), 1) << "still flying after 121 frames";
    EXPECT_NEAR(s->y, 100.0f + 121 * 3.0f, 1e-3);
    platform::clearRecordedCalls();
    // The 122nd frame bursts it: the shot leaves the pool, with one Death effect and one play of
    // sound 2.
    poolFrame();
    ASSERT_EQ(countPooled<emshotMDIOPS>(), 0);
    EXPECT_EQ(deathEffects(), 1);
    EXPECT_EQ(soundPlays(2), 1);
    const std::vector<emshot5*> ring = pooled<emshot5>();
    // Sixteen shots alternate outer and inner: even i is image 26 at 4.5, odd i is image 28 at
    // 3.5.
    ASSERT_EQ(ring.size(), 16u);
    const double first = std::atan2(ring[0]->vy, ring[0]->vx) * 180.0 / kPi;
    EXPECT_GE(first, -1e-3);
    // The first direction lies within one 45-degree step of 0, so the whole ring's rotation is
    // pinned to that step.
    EXPECT_LE(first, 45.0 + 1e-3);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const bool outer = i % 2 == 0;
        EXPECT_EQ(ring[i]->image, outer ? 26 : 28);
        EXPECT_NEAR(std::hypot(ring[i]->vx, ring[i]->vy), outer ? 4.5 : 3.5, 1e-4);
        // Shots 2m and 2m+1 share a direction, first + 45m. For example, shots 4 and 5 both fly at
        // first + 90.
        EXPECT_NEAR(fold(std::atan2(ring[i]->vy, ring[i]->vx) * 180.0 / kPi - first - 45 * (i / 2)),
                    0.0, 1e-3);
    }
}

TEST_F(MDIOPSShotTest, BurstingShotEndsWithoutABurstUnlessKilled) {
    struct Case {
        const char* what;
        void (*end)(emshotMDIOPS&);
        int rings;
    };
    // Only a kill with killEnemiesOfKind(0) bursts it into 16 ring shots. A bomb, touching the
    // ship at y = 699 or leaving its box at y = 830 all remove it with no ring and no Death
    // effect.
    const Case cases[] = {
        {"a bomb", [](emshotMDIOPS&) { bulletClear = 1; }, 0},
        {"the ship", [](emshotMDIOPS& s) { s.y = 699.0f; }, 0},
        {"its box", [](emshotMDIOPS& s) { s.y = 830.0f; }, 0},
        {"killEnemiesOfKind(0)", [](emshotMDIOPS&) { killEnemiesOfKind(0); }, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseEnemyPool();
        releaseEffectPool();
        // The ship case sets playerHit, so it is cleared before each case.
        playerHit = 0;
        emshotMDIOPS* s = bursting();
        for (int i = 0; i < 10; ++i) poolFrame();
        c.end(*s);
        poolFrame();
        // bulletClear is a global that the bomb case sets, so it is cleared before the next case
        // runs.
        bulletClear = 0;
        EXPECT_EQ(countPooled<emshotMDIOPS>(), 0);
        EXPECT_EQ(countPooled<emshot5>(), c.rings);
        EXPECT_EQ(deathEffects(), c.rings > 0 ? 1 : 0);
    }
}

TEST_F(MDIOPSShotTest, BigShotFromTheLeftStopsAtOneFiftyThenMovesTenFramesAndEnds) {
    // Starts at x = -250 heading right (0 radians) at speed 10.
    auto* big = new bigshotMDIOPS(-250, 300, 10.0f, 0.0f);
    ASSERT_NE(addShot(big), nullptr);
    EXPECT_EQ(big->radius, 75.0f);
    EXPECT_EQ(big->life, 50);
    std::vector<float> xs;
    // The loop ends as soon as the shot has left the pool, recording x only while it is still
    // there.
    for (int i = 0; i < 111 && countPooled<bigshotMDIOPS>() == 1; ++i) {
        poolFrame();
        if (countPooled<bigshotMDIOPS>() == 1) xs.push_back(big->x);
    }
    ASSERT_EQ(xs.size(), 110u) << "its 111th update ends it";
    // After 40 updates x = -250 + 40 × 10 = 150. It then holds for updates 41 to 101 (indices 40
    // to 100), and 9 more moving updates take it to 240.
    EXPECT_EQ(xs[39], 150.0f);
    EXPECT_EQ(xs[100], 150.0f) << "halted for 61 updates";
    EXPECT_EQ(xs[109], 240.0f);
    EXPECT_EQ(deathEffects(), 1) << "it ends with life 0";
}

TEST_F(MDIOPSShotTest, BigShotShedsAThornEverySevenFramesFromTheSquareRoundIt) {
    auto* big = new bigshotMDIOPS(-100, 300, 10.0f, 0.0f);
    ASSERT_NE(addShot(big), nullptr);
    int thorns = 0;
    std::set<int> images;
    for (int count = 0; count <= 110; ++count) {
        // bx follows the test's model of the shot: 10 further along in updates whose count is
        // under 40 or over 100, and still otherwise. From x = -100 it rests at 300, so the halt
        // depends on the count, not on reaching 150.
        const float bx = big->x + (count < 40 || count > 100 ? 10.0f : 0.0f);
        const float by = big->y;
        updateEnemies();
        for (emshot5free* t : pooled<emshot5free>()) {
            ++thorns;
            // Thorns appear only on counts divisible by 7: 0, 7 … 105, sixteen in all.
            EXPECT_EQ(count % 7, 0) << count;
            // Placed inside the square, then moved once at 3.5 along the
            // big shot's way.
            EXPECT_NEAR(t->vx, 3.5f, 1e-5);
            EXPECT_NEAR(t->vy, 0.0f, 1e-5);
            // Spawned somewhere in the 150-wide square round the shot, then moved once by 3.5
            // along x. The lower x bound allows for the spawn point being truncated and one pixel
            // of slack.
            EXPECT_GE(t->x - 3.5f, std::trunc(bx - 75.0f) - 1.0f);
            EXPECT_LE(t->x - 3.5f, bx + 75.0f);
            EXPECT_GE(t->y, by - 75.0f - 1.0f);
            EXPECT_LE(t->y, by + 75.0f);
            EXPECT_EQ(t->radius, 2.0f);
            EXPECT_TRUE(t->image >= 56 &&
                        t->image <= 64)
                << t->image;
            images.insert(t->image);
            // Killed at once so that each frame sees only the thorns shed in that frame.
            t->alive = 0;
        }
        sweepEnemies();
        compactEnemies();
    }
    EXPECT_EQ(thorns, 16) << "counts 0, 7, .. 105";
    // More than three distinct images among 16 thorns show the image is drawn per thorn from
    // 56..64.
    EXPECT_GT(images.size(), 3u);
}

TEST_F(MDIOPSShotTest, BigShotTakesFiftyDamageOrABomb) {
    struct Case {
        const char* what;
        int damage;
        std::uint8_t bomb;
        bool ends;
    };
    // 49 damage leaves the big shot alive and 50 ends it, matching its life of 50. A bomb alone
    // also ends it, with a Death effect unlike the bursting shot.
    const Case cases[] = {
        {"49 damage", 49, 0, false},
        {"50 damage", 50, 0, true},
        {"a bomb", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseEnemyPool();
        releaseEffectPool();
        auto* big = new bigshotMDIOPS(300, 300, 10.0f, kStraightDown);
        ASSERT_NE(addShot(big), nullptr);
        // The point (310, 310) is 10 pixels off in each axis, well inside the radius of 75.
        if (c.damage > 0) shootAt(310.0f, 310.0f, c.damage);
        bulletClear = c.bomb;
        poolFrame();
        bulletClear = 0;
        // Clears the player shot so it cannot hit again in the next case.
        sweepPlayerShots();
        EXPECT_EQ(countPooled<bigshotMDIOPS>(), c.ends ? 0 : 1);
        EXPECT_EQ(deathEffects(), c.ends ? 1 : 0);
    }
}

// ---- the options

class MDIOPSOptionTest : public WorldTest {
protected:
    static constexpr float kShipX = 395.0f;
    static constexpr float kShipY = 700.0f;
    void SetUp() override {
        WorldTest::SetUp();
        installShip(kShipX, kShipY);
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The cue is a global, and options live or die by it, so it is reset after each test.
        bossPhaseCue = 0;
    }
    // Runs the pool until the option has done `updates` updates.
    static void run(int updates) {
        for (int i = 0; i < updates; ++i) poolFrame();
    }
};

TEST_F(MDIOPSOptionTest, TurretTravelsThenSpraysEveryHundredTwentyFramesWhileItsPhaseRuns) {
    // Cue 5 is the only one the turret survives, as the cue test below shows.
    bossPhaseCue = 5;
    auto* turret = new tornadeopt(395, 200, 2.0f, degrees(90));
    ASSERT_NE(addEnemy(turret), nullptr);
    EXPECT_EQ(turret->life, 200);
    EXPECT_EQ(turret->kind, 1);
    // 119 updates fire nothing; the 120th (count 119) fires its first spray of three.
    run(119);
    EXPECT_EQ(countPooled<emshot7>(), 0);
    run(1);  // count 119
    std::vector<emshot7*> volley = pooled<emshot7>();
    ASSERT_EQ(volley.size(), 3u);
    const int images[] = {25, 23, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(volley[i]->image, images[i]);
        // The three shots reach top speeds 6, 7 and 8, each with its own image.
        EXPECT_EQ(volley[i]->speed.maximumSpeed, 6.0f + i);
    }
    // 120 frames of travel at 2 from y = 200 reach 440, where it then stays.
    EXPECT_NEAR(turret->y, 200.0f + 120 * 2.0f, 1e-3) << "120 frames of travel";
    releaseEnemyPool();
    turret = new tornadeopt(395, 200, 2.0f, degrees(90));
    ASSERT_NE(addEnemy(turret), nullptr);
    // Volleys at counts 119, 239 and 359, each three new shots.
    int volleys = 0;
    // Shots are killed every frame, so a frame counts as a volley only if it fired new shots. 360
    // updates cover counts 119, 239 and 359.
    for (int i = 0; i < 360; ++i) {
        updateEnemies();
        volleys += countPooled<emshot7>() > 0 ? 1 : 0;
        for (emshot7* shot : pooled<emshot7>()) shot->alive = 0;
        sweepEnemies();
        compactEnemies();
    }
    EXPECT_EQ(volleys, 3);
    releaseEnemyPool();
    turret = new tornadeopt(395, 200, 2.0f, degrees(90));
    ASSERT_NE(addEnemy(turret), nullptr);
    run(360);
    EXPECT_NEAR(turret->y, 440.0f, 1e-3) << "it stays where it stopped";
    // The spin grows by about 0.4014 radians every update, whether travelling or stopped.
    EXPECT_NEAR(turret->spin, 360 * 0.4014257279586958, 1e-2);
}

TEST_F(MDIOPSOptionTest, TurretSurvivesTheBombButNotTheShots) {
    bossPhaseCue = 5;
    auto* turret = new tornadeopt(395, 200, 0.0f, 0.0f);
    ASSERT_NE(addEnemy(turret), nullptr);
    // Three frames under a bomb leave both the turret and its life of 200 untouched.
    bulletClear = 1;
    run(3);
    bulletClear = 0;
    ASSERT_EQ(countPooled<tornadeopt>(), 1);
    EXPECT_EQ(turret->life, 200);
    // 199 damage is one short of its life of 200; the single extra point below finishes it.
    shootAt(395.0f, 200.0f, 199);
    run(1);
    ASSERT_EQ(countPooled<tornadeopt>(), 1);
    // Removes the first shot so that only the 1-point shot lands next.
    sweepPlayerShots();
    shootAt(395.0f, 200.0f, 1);
    run(1);
    EXPECT_EQ(countPooled<tornadeopt>(), 0);
    EXPECT_EQ(deathEffects(), 1);
}

TEST_F(MDIOPSOptionTest, TerminalFlashesOnArrivalAndCannotBeDestroyed) {
    bossPhaseCue = 6;
    // Speed 3 at direction 0, so it moves right 3 per update: 120 updates take it to x = 755.
    auto* terminal = new termiopt(395, 200, 3.0f, 0.0f, kStraightDown, 1, 1);
    ASSERT_NE(addEnemy(terminal), nullptr);
    // Without a spread argument the terminal uses 35, as the stream test's phase-6 case also
    // expects.
    EXPECT_EQ(terminal->spread, 35);
    EXPECT_EQ(terminal->radius, 50.0f);
    run(120);
    EXPECT_EQ(deathEffects(), 0);
    EXPECT_NEAR(terminal->x, 395.0f + 360.0f, 1e-3);
    run(1);
    // At count 120 it shows a Death effect as its arrival flash without dying, and fires nothing
    // in that frame.
    EXPECT_EQ(deathEffects(), 1) << "the flash at count 120";
    EXPECT_EQ(countPooled<emshot8>(), 0) << "it starts firing after the flash";

    // 1000 damage and a bomb in the same frame, then the ship moved onto it: the terminal hits the
    // ship, but its life stays 30 through all three.
    shootAt(terminal->x, terminal->y, 1000);
    bulletClear = 1;
    run(1);
    bulletClear = 0;
    player->x = terminal->x;
    player->y = terminal->y;
    run(1);
    EXPECT_EQ(playerHit, 1) << "it rams the ship";
    ASSERT_EQ(countPooled<termiopt>(), 1) << "and outlives shots, bombs and rams";
    EXPECT_EQ(terminal->life, 30);
}

TEST_F(MDIOPSOptionTest, TerminalStreamsHugTheShipAtTheirSpread) {
    struct Case {
        const char* what;
        std::int32_t cue;
        std::uint8_t side;
        std::int32_t spread;
        int muzzleDx;
        int image;
    };
    const Case cases[] = {
        {"phase 6, muzzle on the right", 6, 0, 35, 50, 30},
        {"phase 7, muzzle on the left", 7, 1, 40, -50, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseEnemyPool();
        bossPhaseCue = c.cue;
        auto* terminal = new termiopt(395, 200, 0.0f, 0.0f, kStraightDown, 1, c.side, c.spread);
        ASSERT_NE(addEnemy(terminal), nullptr);
        // The age is read before the update that uses it. Example: n = 130 gives 8 × 130 = 1040 ≡
        // 320 degrees, swing = 7 sin 320° ≈ -4.50, so the phase-6 pair sits about 30.50 and -30.50
        // degrees off the ship line.
        terminal->age = 130;
        const int n = terminal->age;
        run(1);
        const std::vector<emshot8*> pair = pooled<emshot8>();
        ASSERT_EQ(pair.size(), 2u);
        const double swing = 7.0 * std::sin(8.0 * n * kPi / 180.0);
        const double want[] = {swing + c.spread, -swing - c.spread};
        for (int i = 0; i < 2; ++i) {
            const emshot8& s = *pair[i];
            EXPECT_EQ(s.image, c.image);
            // The muzzle is 50 pixels to one side of the terminal, set by side, and each shot has
            // already moved once by its own velocity.
            EXPECT_NEAR(s.x, 395.0f + c.muzzleDx + s.vx, 1e-3) << "from its muzzle, one frame on";
            EXPECT_NEAR(std::hypot(s.vx, s.vy), 13.0, 1e-3);
            // The aim is taken from the muzzle, not from the terminal's centre, so the two sides
            // aim differently at the same ship.
            const double toShip = std::atan2(kShipY - 200.0, kShipX - (395.0 + c.muzzleDx));
            EXPECT_NEAR(fold((s.angle - toShip) * 180.0 / kPi), want[i], 1e-3);
        }
    }
}

TEST_F(MDIOPSOptionTest, TerminalWithoutStreamsReleasesOrbitsRoundAnEdgeEveryTenFrames) {
    struct Case {
        std::uint8_t side;
        float centreX;
        float startAngle, step;
    };
    const Case cases[] = {
        {1, 790.0f, -1.3089969158172607f, -0.010821041651070118f},
        {0, 0.0f, 4.450589656829834f, 0.010821041651070118f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        releaseEnemyPool();
        bossPhaseCue = 6;
        auto* terminal = new termiopt(395, 200, 0.0f, 0.0f, kStraightDown, 0, c.side);
        ASSERT_NE(addEnemy(terminal), nullptr);
        // Starts just past its arrival so that the 29 updates cover counts 121 to 149.
        terminal->age = 121;
        // Counts 121..149: orbits at 130 and 140, each read in the frame it
        // appears (an orbit far out may leave its box at once).
        int orbits = 0;
        for (int i = 0; i < 29; ++i) {
            updateEnemies();
            for (emshot13* o : pooled<emshot13>()) {
                ++orbits;
                // The orbit centre sits on the screen edge picked by side (790 for side 1, 0 for
                // side 0) at y = 354, and stays still. The two sides step in opposite directions.
                EXPECT_EQ(o->centreX, c.centreX);
                EXPECT_EQ(o->centreY, 354.0f);
                EXPECT_EQ(o->centreVx, 0.0f);
                EXPECT_EQ(o->centreVy, 0.0f);
                EXPECT_EQ(o->angleStep, c.step);
                // It has had its first update: one step on, unless it left
                // its box at once.
                EXPECT_TRUE(o->angle == c.startAngle + c.step || o->angle == c.startAngle)
                    << o->angle;
                EXPECT_EQ(o->radius, 11.0f);
                EXPECT_EQ(o->lifetime, 350);
                EXPECT_GE(o->orbitRadius, 30.0f);
                EXPECT_LE(o->orbitRadius, 820.0f);
                EXPECT_TRUE(o->image >= 71 &&
                            o->image <= 77)
                    << o->image;
                // Killed after reading so that each frame sees only new orbits.
                o->alive = 0;
            }
            sweepEnemies();
            compactEnemies();
        }
        EXPECT_EQ(orbits, 2);
        // Built with 0 where the stream tests pass 1, this terminal sends orbits and no emshot8
        // streams.
        EXPECT_EQ(countPooled<emshot8>(), 0);
        releaseEnemyPool();
    }
}

TEST_F(MDIOPSOptionTest, OptionsLiveOnlyWhileTheirPhaseIsCued) {
    struct Case {
        const char* what;
        EnemyBase* (*make)();
        std::vector<std::int32_t> keepsAlive;
    };
    const Case cases[] = {
        {"turret", []() -> EnemyBase* { return new tornadeopt(395, 200, 1.0f, 0.0f); }, {5}},
        {"terminal",
         []() -> EnemyBase* { return new termiopt(395, 200, 1.0f, 0.0f, kStraightDown, 1, 1); },
         {6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cues 0 to 8. Within its first update, an option whose phase is not cued leaves the pool
        // with one Death effect; otherwise it stays, with no effect.
        for (std::int32_t cue = 0; cue <= 8; ++cue) {
            SCOPED_TRACE(cue);
            releaseEnemyPool();
            releaseEffectPool();
            bossPhaseCue = cue;
            ASSERT_NE(addEnemy(c.make()), nullptr);
            run(1);
            const bool kept =
                std::find(c.keepsAlive.begin(), c.keepsAlive.end(), cue) != c.keepsAlive.end();
            EXPECT_EQ(occupiedEnemySlots(), kept ? 1 : 0);
            EXPECT_EQ(deathEffects(), kept ? 0 : 1);
        }
    }
}

TEST_F(MDIOPSOptionTest, LongLivedOptionsKeepTheirRhythmAndNeverTravelAgain) {
    bossPhaseCue = 6;
    auto* terminal = new termiopt(395, 200, 3.0f, 0.0f, kStraightDown, 0, 1);
    ASSERT_NE(addEnemy(terminal), nullptr);
    // The age starts far past the arrival count of 120. The expectations below require it to stay
    // above 120, one orbit per ten updates throughout, and no travel despite speed 3.
    terminal->age = 31990;
    terminal->x = 500.0f;
    int orbits = 0;
    for (int i = 0; i < 40; ++i) {
        updateEnemies();
        for (emshot13* o : pooled<emshot13>()) {
            ++orbits;
            o->alive = 0;
        }
        sweepEnemies();
        compactEnemies();
        EXPECT_GT(terminal->age, 120);
    }
    EXPECT_EQ(orbits, 4) << "one every 10 frames across the step back";
    EXPECT_EQ(terminal->x, 500.0f);
}

// ---- the fight with its options

class MDIOPSFightTest : public MDIOPSTest {
protected:
    // One frame: the boss, then the pool (where its options come after it).
    void frame() {
        // The boss goes first, so an option updated later in the same frame already sees any cue
        // change the boss made. Player shots are cleared last so a hit lands only once.
        boss->update();
        poolFrame();
        sweepPlayerShots();
    }
    void runUntilOptionsAreOut(int life) {
        // Starts a few frames before the tenth-frame volley of the phase this life selects.
        // Callers run one more frame() before counting the options.
        place(life, 500);
        boss->phaseTimer = 3;
        for (int i = 0; i < 8; ++i) frame();
    }
};

TEST_F(MDIOPSFightTest, OptionsVanishWhenTheirPhaseEndsWhetherOrNotTheyHadArrived) {
    struct Case {
        const char* what;
        int life;      // in the phase
        int cutAfter;  // frames after the options are out
        int hitDown;   // damage that takes the boss into the pause
        int options;
    };
    // hitDown takes 3500 to 3000 and 2500 to 1800, lives the pause test shows lie in no band.
    // Cutting after 50 frames catches options still moving; after 300, options already at work.
    const Case cases[] = {
        {"turrets still travelling", 3500, 50, 500, 5},
        {"turrets at work", 3500, 300, 500, 5},
        {"terminals still travelling", 2500, 50, 700, 2},
        {"terminals at work", 2500, 300, 700, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseEnemyPool();
        releaseEffectPool();
        runUntilOptionsAreOut(c.life);
        frame();
        auto options = [] { return countPooled<tornadeopt>() + countPooled<termiopt>(); };
        ASSERT_EQ(options(), c.options);
        for (int i = 0; i < c.cutAfter; ++i) frame();
        ASSERT_EQ(options(), c.options);
        // Cleared so that the Death effects counted below come only from the options.
        releaseEffectPool();
        shootAt(boss->x, boss->y, c.hitDown);
        frame();
        EXPECT_EQ(boss->inTransition, 1);
        EXPECT_EQ(bossPhaseCue, 0);
        // The hit starts the pause in the boss's update and the options die in the pool's update
        // of the same frame, each with one Death effect.
        EXPECT_EQ(options(), 0) << "gone by the end of the frame the pause begins";
        EXPECT_EQ(deathEffects(), c.options);
    }
}

TEST_F(MDIOPSFightTest, FinalTerminalsOutliveTheTimeoutAndGoWithTheBoss) {
    runUntilOptionsAreOut(1000);
    frame();
    ASSERT_EQ(countPooled<termiopt>(), 4);
    // Far past the final phase's last firing timer, so the next frame times the boss out.
    boss->phaseTimer = 4301;
    frame();
    EXPECT_EQ(boss->life, 0) << "timed out";
    for (int i = 0; i < 50; ++i) frame();
    // The cue stays 7 after the timeout, so for 50 more frames the terminals keep living.
    EXPECT_EQ(countPooled<termiopt>(), 4) << "the cue stays at 7";
    // Deleting the boss returns the cue to 0, and the terminals die on their next pool update.
    delete boss;
    boss = nullptr;
    EXPECT_EQ(bossPhaseCue, 0);
    poolFrame();
    EXPECT_EQ(countPooled<termiopt>(), 0);
}

// The picture and blend calls of a draw, in order.
std::vector<std::string> pictureCalls() {
    std::vector<std::string> out;
    for (const std::string& line : platform::recordedCalls()) {
        // Removes everything up to the first space of a recorded line, leaving the call itself.
        const std::string call = line.substr(line.find(' ') + 1);
        // rfind(prefix, 0) == 0 is a starts-with test. Only picture and blend calls are kept, in
        // their recorded order.
        if (call.rfind("DrawImageRotated(", 0) == 0 || call.rfind("SetBlendMode(", 0) == 0)
            out.push_back(call);
    }
    return out;
}

std::string turnedDraw(int n, int x, int y, double angle) {
    char text[160];
    // %.9g prints enough digits to distinguish any float, so a turned draw compares exactly as
    // text.
    std::snprintf(text, sizeof text, "DrawImageRotated(%d, %d, 1, %.9g, %d, 1, 0)", x, y, angle,
                  imageHandle(n));
    return text;
}

TEST_F(MDIOPSFightTest, ShotsAndOptionsDrawTheirOwnPictures) {
    // The boss loaded its six pictures, each its own.
    std::set<int> handles;
    // Images 102 to 107 must map to six distinct handles, so each expected draw below can name its
    // picture unambiguously.
    for (int n = 102; n <= 107; ++n) handles.insert(imageHandle(n));
    ASSERT_EQ(handles.size(), 6u);
    struct Case {
        const char* what;
        std::unique_ptr<EnemyBase> object;
        std::vector<std::string> calls;
    };
    auto terminalAt = [](int age) {
        auto t = std::make_unique<termiopt>(300, 400, 0.0f, 0.0f, kStraightDown, 1, 1);
        t->age = static_cast<std::int16_t>(age);
        return t;
    };
    auto turret = std::make_unique<tornadeopt>(300, 400, 0.0f, 0.0f);
    turret->spin = 1.25f;
    // The big shot is drawn turned a quarter turn back from its heading. The value passes through
    // float so the text matches what the object stores.
    const double bigShotTurn = static_cast<float>(kStraightDown - 1.5707963267948966);
    // At age 119 a terminal draws only its body. From 120 it draws the body half-blended, then a
    // second picture turned straight down. The big shot draws a shadow blended at 128 after its
    // turned picture.
    Case cases[] = {
        {"bursting shot",
         std::make_unique<emshotMDIOPS>(300, 400, 3.0f, 0.0f),
         {centredDraw(102, 300, 400)}},
        {"big shot, turned along its way, then its shadow",
         std::make_unique<bigshotMDIOPS>(300, 400, 10.0f, kStraightDown),
         {turnedDraw(106, 300, 400, bigShotTurn), "SetBlendMode(1, 128)",
          centredDraw(107, 300, 400), "SetBlendMode(0, 0)"}},
        {"turret, by its spin", std::move(turret), {turnedDraw(103, 300, 400, 1.25f)}},
        {"terminal on its way", terminalAt(119), {centredDraw(104, 300, 400)}},
        {"terminal at work",
         terminalAt(120),
         {"SetBlendMode(1, 80)", centredDraw(104, 300, 400), "SetBlendMode(0, 0)",
          turnedDraw(105, 300, 400, kStraightDown)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::clearRecordedCalls();
        c.object->draw();
        EXPECT_EQ(pictureCalls(), c.calls);
        c.object->discarded = true;  // never pooled: no effects on deletion
    }
}

}  // namespace
