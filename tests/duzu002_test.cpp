// Duzu002: its eight nameless phases over a fight left to time out (and the
// fire that goes on after the final timeout), each phase's cadence, how it
// moves (bobbing, chasing the ship, roaming inside its rectangle, gliding
// home in the pauses), the streams from the edges (rows, lattice, columns)
// and the random values the phases share.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/duzu002.h"
#include "tests/boss_test_support.h"
#include "world/random.h"

using namespace worldtest;
using namespace bosstest;

namespace {

using Duzu002Test = BossFight<Duzu002>;

// A life inside each phase's band.
constexpr int kLife[] = {0, 12500, 11000, 9000, 8000, 6000, 5000, 3000, 2000};

// The fixture hands over a boss already at its rest point, so only the result is checked here:
// frameCount reads 321, one frame past the start of the fight at 320, in phase 1 and of kind 1.
TEST_F(Duzu002Test, FightStartsAtFrame320AfterDroppingTo320) {
    EXPECT_EQ(restX, 395);
    EXPECT_EQ(restY, 320);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->frameCount, 321) << "the fight began at 320";
    EXPECT_EQ(boss->kind, 1);
}

TEST_F(Duzu002Test, LeftToTimeOutItRunsEightPhasesAndFiresOnUntilTheNextHit) {
    // Without this hit no phase would ever time out, and the 21300-frame run below would stay in
    // phase 1.
    shootAt(boss->x, boss->y, 1);  // the first hit wakes the time limits
    PhaseRecord r;
    // 21300 frames is the budget in which the record must show all eight phases in order, each
    // left by its time limit alone.
    r.run(*boss, 21300);
    EXPECT_EQ(r.phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Time running out in the last band drops life to 0, but 0 still lies inside that band, so the
    // boss lives on and only the later hit below ends it.
    EXPECT_EQ(boss->life, 0) << "the final phase timed out";
    EXPECT_EQ(boss->alive, 1) << "a life of 0 lies in the final band";
    expectNamelessPhase(*boss);

    // fire() gives the shots of one frame; summing 100 frames only needs a positive total to show
    // that the patterns go on after the final timeout.
    int fired = 0;
    for (int i = 0; i < 100; ++i) fired += static_cast<int>(fire().size());
    EXPECT_GT(fired, 0) << "the patterns go on with t counting again from 0";
    // Clearing the recorded calls first lets barWidths read only the bars of this one draw; with
    // life at 0 each of them must be 0 wide.
    platform::clearRecordedCalls();
    boss->draw();
    const std::vector<int> widths = barWidths();
    EXPECT_FALSE(widths.empty());
    for (const int width : widths) EXPECT_EQ(width, 0) << "an empty bar";

    // A hit on a life already at 0 is what finally kills it; one step outside the pool lets the
    // boss act on it, and alive drops to 0.
    shootAt(boss->x, boss->y, 1);
    stepOutsidePool(*boss);
    EXPECT_EQ(boss->alive, 0);
}

TEST_F(Duzu002Test, EachPhaseFiresOnItsBeat) {
    // Each row gives a label, a life from kLife, the frame count f, the phase timer t and the
    // shots expected as type, image and count. The beats are moduli of f: phase 1 at f = 14 fires
    // both patterns because 14 is even and a multiple of 7; phase 3 at f = 1040 fires all three
    // because 1040 = 16 × 65 = 13 × 80; phase 4 at f = 140 fires all four because 140 is divisible
    // by 4, 5 and 7. Windows of t, such as the rows in phase 3 up to 149 and again from 180,
    // depend on t alone.
    const CycleFrame frames[] = {
        {"1: six ways on even frames", kLife[1], 2, 10, {{"emshot5free", 149, 6}}},
        {"1: two crossing pairs every 7", kLife[1], 7, 10,
         {{"emshot5free", 133, 2}, {"emshot5free", 140, 2}}},
        {"1: both", kLife[1], 14, 10,
         {{"emshot5free", 149, 6},
          {"emshot5free", 133, 2},
          {"emshot5free", 140, 2}}},
        {"1: neither", kLife[1], 1, 10, {}},
        {"2: the five-way spray every frame", kLife[2], 1, 10, {{"emshot8free", 143, 5}}},
        {"2: five aimed lines of eight", kLife[2], 160, 10,
         {{"emshot8free", 143, 5}, {"emshot8", 18, 40}}},
        {"2: ten ways at 40 of each 160", kLife[2], 40, 10,
         {{"emshot8free", 143, 5}, {"emshot8free", 145, 10}}},
        {"2: not at 120", kLife[2], 120, 10, {{"emshot8free", 143, 5}}},
        {"3: five rows", kLife[3], 1, 10, {{"emshot15", 134, 5}}},
        {"3: the rows' last frame", kLife[3], 1, 149, {{"emshot15", 134, 5}}},
        {"3: silent from 150", kLife[3], 1, 150, {}},
        {"3: silent at 179", kLife[3], 1, 179, {}},
        {"3: drawn anew at 180", kLife[3], 1, 180, {{"emshot15", 134, 5}}},
        {"3: twelve aimed lines of eight", kLife[3], 80, 160, {{"emshot8", 21, 96}}},
        {"3: ten aimed lines of six", kLife[3], 65, 160, {{"emshot8", 20, 60}}},
        {"3: everything at once", kLife[3], 1040, 10,
         {{"emshot15", 134, 5},
          {"emshot8", 21, 96},
          {"emshot8", 20, 60}}},
        {"4: the six-way spray every frame", kLife[4], 1, 10, {{"emshot8free", 153, 6}}},
        {"4: four ways every 5", kLife[4], 5, 10,
         {{"emshot8free", 153, 6}, {"emshot5free", 145, 4}}},
        {"4: three ways every 7", kLife[4], 7, 10,
         {{"emshot8free", 153, 6}, {"emshot5free", 144, 3}}},
        {"4: two ways every 4", kLife[4], 4, 10,
         {{"emshot8free", 153, 6}, {"emshot5free", 132, 2}}},
        {"4: all four", kLife[4], 140, 10,
         {{"emshot8free", 153, 6},
          {"emshot5free", 145, 4},
          {"emshot5free", 144, 3},
          {"emshot5free", 132, 2}}},
        {"5: nothing on odd frames", kLife[5], 1, 10, {}},
        {"5: six ways on even frames", kLife[5], 2, 10, {{"emshot5free", 137, 6}}},
        {"5: and the braked cross every 10", kLife[5], 10, 10,
         {{"emshot5free", 137, 6},
          {"emshot14", 21, 4},
          {"emshot14", 20, 4}}},
        {"6: the latch fires nothing", kLife[6], 1, 10, {}},
        {"6: no lattice until 60 of each 360", kLife[6], 4, 60, {}},
        {"6: the lattice", kLife[6], 4, 61, {{"emshot15", 26, 28}}},
        {"6: the lattice every 4", kLife[6], 5, 61, {}},
        {"6: none early in the next 360", kLife[6], 4, 361, {}},
        {"6: twenty aimed ways", kLife[6], 80, 20, {{"emshot8", 20, 20}}},
        {"6: a slow ring at 40 of each 80", kLife[6], 40, 20, {{"emshot5free", 136, 12}}},
        {"6: the ring and the lattice", kLife[6], 120, 421,
         {{"emshot15", 26, 28}, {"emshot5free", 136, 12}}},
        {"8: the falling columns", kLife[8], 1, 61, {{"emshot15", 84, 6}}},
        {"8: and the crossing waves", kLife[8], 8, 61,
         {{"emshot15", 84, 6},
          {"emshot15", 38, 4},
          {"emshot15", 47, 4}}},
        {"8: the crossing waves alone", kLife[8], 8, 10,
         {{"emshot15", 38, 4}, {"emshot15", 47, 4}}},
        {"8: woven rings from 800", kLife[8], 1, 831,
         {{"emshot15", 84, 6},
          {"emshot15", 44, 15},
          {"emshot15", 43, 15}}},
        {"8: no crossing waves from 800", kLife[8], 8, 830, {{"emshot15", 84, 6}}},
        {"8: woven rings every third frame after 30 of each 100", kLife[8], 8, 900, {}},
        {"8: crossing waves again from 1600", kLife[8], 8, 1660,
         {{"emshot15", 84, 6},
          {"emshot15", 38, 4},
          {"emshot15", 47, 4}}},
    };
    // Every row is checked in turn, so a failing beat is reported under its label.
    expectFrames(frames);
}

TEST_F(Duzu002Test, PhaseSevenFiresItsRingEvery9AndARandomWaveOneFrameInFive) {
    place(kLife[7], 1, 10);
    int randomWaves = 0;
    std::set<float> rates;
    for (int i = 0; i < 1000; ++i) {
        // The frame count is read before update because the ring is expected exactly when that
        // pre-update count is a multiple of 9, e.g. f = 18 gives 8 rings and f = 19 none.
        const int f = boss->frameCount;
        // Emptying the pool before each update leaves only this frame's shots to be counted.
        releaseEnemyPool();
        boss->update();
        int rings = 0, waves = 0;
        for (EnemyBase* e : enemyPool) {
            auto* s = dynamic_cast<emshot15*>(e);
            if (s == nullptr) continue;
            if (s->image == 27) ++rings;
            if (s->image == 131) {
                ++waves;
                rates.insert(s->waveRate);
                EXPECT_FLOAT_EQ(s->waveAmplitude, 2.1f);
            }
        }
        EXPECT_EQ(rings, f % 9 == 0 ? 8 : 0) << f;
        EXPECT_LE(waves, 1);
        randomWaves += waves;
    }
    releaseEnemyPool();
    // One frame in five over 1000 frames is about 200 waves; the bounds 120 to 280 leave room for
    // the random draw.
    EXPECT_GT(randomWaves, 120);
    EXPECT_LT(randomWaves, 280);
    // The wave's rate is drawn with a random sign only, so exactly the two values plus and minus
    // 2.5 must appear.
    EXPECT_EQ(rates, (std::set<float>{-2.5f, 2.5f}));
}

TEST_F(Duzu002Test, PhaseTwoSprayMissesTheShipWhileItsLinesAreAimed) {
    place(kLife[2], 80, 10);
    const std::vector<Fired> fired = fire();
    // At f = 80 the five-way spray fires together with five aimed lines of eight: 5 + 5 × 8 = 45
    // shots, the spray first.
    ASSERT_EQ(fired.size(), 45u);
    for (int i = 0; i < 5; ++i) {
        const double off = offsetFrom(fired[i], kShipX, kShipY);
        // The spray is set 36 degrees off the ship, plus 72 per way and a wobble of at most 4.3,
        // so no way comes closer than 31.7 degrees to it.
        EXPECT_GE(std::abs(off), 36 - 4.3 - 1e-3) << "spray " << i;
        EXPECT_NEAR(off, std::remainder(4.3 * std::sin(6 * 80 * kDegree) + 72 * i + 36, 360.0), 1e-3);
    }
    // The lines are aimed 34 degrees apart around the ship, the middle one straight at it, and
    // each line's speeds step by 0.2 from 3.5 to 4.9.
    const double lineOffsets[] = {-68, -34, 0, 34, 68};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 8; ++j) {
            const Fired& s = fired[5 + 8 * i + j];
            EXPECT_NEAR(offsetFrom(s, kShipX, kShipY), lineOffsets[i], 1e-3);
            EXPECT_NEAR(std::hypot(s.vx, s.vy), 3.5 + 0.2 * j, 1e-4);
        }
}

TEST_F(Duzu002Test, AimedLinesOfPhaseThreeSpreadTheirSpeeds) {
    struct Case {
        const char* what;
        int f, ways, speeds;
        double firstOffset, wayStep, firstSpeed, speedStep;
    };
    // With an offset of 0 and a step of 30, one of the twelve ways points straight at the ship;
    // with an offset of 18 and a step of 36, the ship lies between two of the ten ways. The last
    // speed of the first case is 3.4 + 7 / 5.4, about 4.70.
    const Case cases[] = {
        {"twelve ways, eight speeds", 80, 12, 8, 0, 30, 3.4, 1 / 5.4},
        {"ten ways, six speeds", 65, 10, 6, 18, 36, 3.7, 1 / 4.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(kLife[3], c.f, 160);
        const std::vector<Fired> fired = fire();
        ASSERT_EQ(static_cast<int>(fired.size()), c.ways * c.speeds);
        for (int i = 0; i < c.ways; ++i)
            for (int j = 0; j < c.speeds; ++j) {
                const Fired& s = fired[i * c.speeds + j];
                EXPECT_NEAR(offsetFrom(s, kShipX, kShipY),
                            std::remainder(c.firstOffset + c.wayStep * i, 360.0), 1e-3);
                EXPECT_NEAR(std::hypot(s.vx, s.vy), c.firstSpeed + c.speedStep * j, 1e-4);
            }
    }
}

TEST_F(Duzu002Test, OneFrameOfEachMotion) {
    struct Case {
        const char* what;
        int life, t;
        float x, y;    // where it stands
        float dx, dy;  // its step in that frame
    };
    // At t = 10 the bob's angle is 40 degrees, i.e. 4 degrees per frame of t; at t = 55 it is 220
    // degrees, whose sine is negative, so the boss moves up.
    const float bob = static_cast<float>(1.8 * std::sin(40 * kDegree));
    // From (95, 400) the ship at (395, 700) lies 300 across and 300 down, at 45 degrees, so a
    // chase speed of 1.4 splits into 1.4 / √2 on each axis.
    const float chase = 1.4f / std::sqrt(2.0f);
    const Case cases[] = {
        {"1: bobbing down", kLife[1], 10, 395, 320, 0, bob},
        {"1: bobbing up", kLife[1], 55, 395, 320, 0, static_cast<float>(1.8 * std::sin(220 * kDegree))},
        {"2: towards the ship", kLife[2], 10, 95, 400, chase, chase},
        {"2: straight down to it", kLife[2], 10, 395, 320, 0, 1.4f},
        {"2: standing on the ship it stays", kLife[2], 10, 395, 700, 0, 0},
        {"3: standing still", kLife[3], 10, 300, 250, 0, 0},
        {"7: resting", kLife[7], 10, 300, 250, 0, 0},
        {"8: standing still", kLife[8], 10, 300, 250, 0, 0},
    };
    // The ship is pinned at (395, 700) so that the chase cases have a known target and the case
    // standing on it has zero distance to cover.
    player->x = 395.0f;
    player->y = 700.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, 1, c.t);
        boss->x = c.x;
        boss->y = c.y;
        fire();
        EXPECT_TRUE(std::isfinite(boss->x) && std::isfinite(boss->y));
        EXPECT_NEAR(boss->x - c.x, c.dx, 1e-4);
        EXPECT_NEAR(boss->y - c.y, c.dy, 1e-4);
    }
    // The chase measured its distance on the way.
    place(kLife[2], 1, 10);
    boss->x = 395.0f;
    boss->y = 300.0f;
    fire();
    EXPECT_FLOAT_EQ(boss->playerDistance, 400.0f);
}

TEST_F(Duzu002Test, PhaseSevenRoamsInsideItsRectangleRestingThirtyFramesPerLeg) {
    // With the ship far off screen nothing draws the boss out of its roaming rectangle, x 20 to
    // 770 and y 20 to 748.
    player->x = 2000.0f;  // out of its way
    // Starting near opposite corners checks both edges of the rectangle on each axis.
    for (const float corner : {25.0f, 740.0f}) {
        SCOPED_TRACE(corner);
        place(kLife[7], 1, 0);
        boss->x = corner;
        boss->y = corner;
        int moved = 0;
        for (int i = 0; i < 2400; ++i) {
            const float x0 = boss->x, y0 = boss->y;
            // Each leg lasts 180 frames of the phase timer, and the leg is read before the step
            // because the first 30 frames of a leg must not move at all.
            const int leg = boss->phaseTimer % 180;
            stepOutsidePool(*boss);
            ASSERT_GE(boss->x, 20.0f);
            ASSERT_LE(boss->x, 770.0f);
            ASSERT_GE(boss->y, 20.0f);
            ASSERT_LE(boss->y, 748.0f);
            const float step = std::hypot(boss->x - x0, boss->y - y0);
            if (leg < 30) {
                ASSERT_EQ(step, 0.0f) << "resting at " << leg;
            } else {
                // The fastest step allowed is √2, one unit on each axis; counting the steps of
                // exactly that length shows that most of each leg is travelled at full speed.
                ASSERT_LE(step, std::sqrt(2.0f) + 1e-4f);
                if (std::abs(step - std::sqrt(2.0f)) < 1e-4f) ++moved;
            }
        }
        EXPECT_GT(moved, 500) << "most of each leg is travelled at full speed";
    }
}

TEST_F(Duzu002Test, PausesGlideHomeIntoPhasesTwoThreeAndEightOnly) {
    struct Case {
        const char* what;
        // pinned is the life that holds a pause; exit is the life it leaves with, e.g. 12000 drops
        // to 11449 after the pause runs out.
        int pinned, exit;  // the pause's lives
        float targetX, targetY;  // where it ends; NAN: where it began
    };
    const Case cases[] = {
        {"into 2", 12000, 11449, 395, 200},
        {"into 3", 10000, 9949, 395, 250},
        {"into 4: no glide", 8500, 8449, NAN, NAN},
        {"into 7: no glide", 4000, 3949, NAN, NAN},
        {"into 8", 2500, 2449, 395, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.pinned, 1, 10);
        boss->x = 600.0f;
        boss->y = 500.0f;
        int frames = 0;
        while (boss->life != c.exit && frames < 400) {
            stepOutsidePool(*boss);
            ++frames;
        }
        // Every pause lasts 201 frames, whether or not the boss glides during it.
        EXPECT_EQ(frames, 201);
        // NAN marks the pauses without a glide, where the boss must still stand at (600, 500) when
        // the pause ends.
        EXPECT_NEAR(boss->x, std::isnan(c.targetX) ? 600.0f : c.targetX, 0.05f);
        EXPECT_NEAR(boss->y, std::isnan(c.targetY) ? 500.0f : c.targetY, 0.05f);
    }
}

TEST_F(Duzu002Test, PhaseThreeStreamsUseTheConstructorsRowsUntilTheyAreDrawnAnew) {
    // A fixed seed makes the row positions and sides repeatable, so the redraw at 180 can be
    // expected to differ from the rows set by the constructor.
    seedCrt(5);
    const std::vector<int> rowsAtStart(std::begin(boss->rowY), std::end(boss->rowY));
    const std::vector<int> sidesAtStart(std::begin(boss->rowSide), std::end(boss->rowSide));
    auto expectStreamsOnRows = [&](const std::vector<Fired>& all) {
        // Only the emshot15 rows are kept, since the aimed lines fired every 65 and 80 frames are
        // emshot8.
        std::vector<Fired> fired;  // the aimed lines of every 65 and 80 frames left out
        for (const Fired& s : all)
            if (s.type == "emshot15") fired.push_back(s);
        ASSERT_EQ(fired.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const bool fromLeft = boss->rowSide[i] == 1;
            // A stream enters off screen at -50 on the left or at 840 on the right, according to
            // rowSide, and heads across at 0 or 180 degrees.
            EXPECT_EQ(fired[i].x, fromLeft ? -50 : 840);
            EXPECT_EQ(fired[i].y, boss->rowY[i]);
            EXPECT_NEAR(std::abs(fired[i].direction()), fromLeft ? 0 : 180, 1e-3);
            EXPECT_GE(boss->rowY[i], 0);
            EXPECT_LE(boss->rowY[i], 790);
        }
    };
    place(kLife[3], 1, 2);  // a phase first fires with t at 2
    // From t = 2 to 149 every frame fires on the constructor's rows, and neither rowY nor rowSide
    // may change along the way.
    for (int t = 2; t < 150; ++t) expectStreamsOnRows(fire());
    EXPECT_EQ(std::vector<int>(std::begin(boss->rowY), std::end(boss->rowY)), rowsAtStart);
    EXPECT_EQ(std::vector<int>(std::begin(boss->rowSide), std::end(boss->rowSide)), sidesAtStart);
    runUntilTimer(180);
    expectStreamsOnRows(fire());
    EXPECT_NE(std::vector<int>(std::begin(boss->rowY), std::end(boss->rowY)), rowsAtStart);
}

TEST_F(Duzu002Test, PhaseFiveUsesTheConstructorsOffsetUntilSixty) {
    // A start offset of 300 lies outside the 0 to 60 of later draws, so any shot aimed near 300
    // must come from the constructor's value.
    boss->offsetA = 300;  // the constructor draws 0..360; later draws keep to 0..60
    place(kLife[5], 2, 2);
    // t moves by two per pass because each pass fires an even frame and then an odd, silent one.
    for (int t = 2; t < 60; t += 2) {
        const int f = boss->frameCount;
        const std::vector<Fired> fired = fire();
        fire();  // the odd frame
        ASSERT_GE(fired.size(), 6u);
        const double expected = 6.4 * std::sin(7.3 * f * kDegree) + 300;
        // std::remainder folds the expected angle into -180 to 180, e.g. 300 becomes -60, to
        // compare with direction().
        EXPECT_NEAR(fired[0].direction(), std::remainder(expected, 360.0), 1e-3) << t;
    }
    runUntilTimer(60);
    fire();
    EXPECT_GE(boss->offsetA, 0);
    EXPECT_LE(boss->offsetA, 60);
}

TEST_F(Duzu002Test, PhaseFiveCrossStopsAfter86FramesAndComesBack) {
    player->x = 2000.0f;  // out of the way
    // At f = 10 phase 5 fires its braked cross, two groups of four emshot14.
    place(kLife[5], 10, 10);
    releaseEnemyPool();
    boss->update();
    std::vector<emshot14*> shots;
    for (EnemyBase* e : enemyPool)
        if (auto* s = dynamic_cast<emshot14*>(e)) shots.push_back(s);
    ASSERT_EQ(shots.size(), 8u);
    for (emshot14* s : shots) {
        const float vx0 = s->vx, vy0 = s->vy;
        // After 86 updates each shot has all but stopped; another 86 carry it back against its
        // first heading, ending within one step of restX.
        for (int i = 0; i < 86; ++i) s->update();
        EXPECT_LT(std::hypot(s->vx, s->vy), 0.05f) << "all but stopped";
        for (int i = 0; i < 86; ++i) s->update();
        EXPECT_LT(s->vx * vx0 + s->vy * vy0, 0.0f) << "coming back";
        EXPECT_NEAR(s->x, static_cast<float>(restX), 4.3f) << "back where it began, within a step";
    }
    releaseEnemyPool();
}

TEST_F(Duzu002Test, PhaseSixLatticeIsCentredOnTheLatchedPosition) {
    player->x = 300.0f;
    player->y = 450.0f;
    place(kLife[6], 1, 10);
    // The phase 6 latch at t = 10 records the ship at (300, 450).
    fire();
    player->x = 600.0f;  // the ship moves on; the lattice stays
    player->y = 200.0f;
    place(kLife[6], 4, 61);
    const std::vector<Fired> fired = fire();
    // 28 shots are seven groups of four: two from the left edge at y = 450 ± 100i and two from the
    // top at x = 300 ± 100i, so for i = 0 each pair shares the latched line.
    ASSERT_EQ(fired.size(), 28u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Fired* q = &fired[4 * i];
        EXPECT_EQ(q[0].x, -50);
        EXPECT_EQ(q[0].y, 450 + 100 * i);
        EXPECT_EQ(q[1].x, -50);
        EXPECT_EQ(q[1].y, 450 - 100 * i);
        EXPECT_EQ(q[2].x, 300 + 100 * i);
        EXPECT_EQ(q[2].y, -50);
        EXPECT_EQ(q[3].x, 300 - 100 * i);
        EXPECT_EQ(q[3].y, -50);
        // Shots from the left head at 0 degrees, to the right; shots from the top at 90, down the
        // screen.
        EXPECT_NEAR(q[0].direction(), 0, 1e-3);
        EXPECT_NEAR(q[2].direction(), 90, 1e-3);
    }
}

TEST_F(Duzu002Test, PhaseEightColumnsAndWovenRingsFollowTheirRandomOffsets) {
    std::set<int> columnOffsets, ringOffsets;
    for (int round = 0; round < 40; ++round) {
        place(kLife[8], 1, 10);
        // The draw for offsetA comes on this frame; every later column uses it: with an offset of
        // 100 the six columns fall at x = -45, 105, 255, 405, 555 and 705.
        fire();  // offsetA drawn
        const int offset = boss->offsetA;
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 150);
        columnOffsets.insert(offset);
        place(kLife[8], 1, 61);
        const std::vector<Fired> columns = fire();
        ASSERT_EQ(columns.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(columns[i].x, 150 * i + offset - 55);
            EXPECT_EQ(columns[i].y, -50);
        }

        place(kLife[8], 1, 900);
        fire();  // rowY[0] drawn
        const int turn = boss->rowY[0];
        EXPECT_GE(turn, 0);
        EXPECT_LE(turn, 24);
        ringOffsets.insert(turn);
        // At t = 933 the woven rings fire, and the columns of image 84 are left out when
        // collecting them.
        place(kLife[8], 1, 933);
        releaseEnemyPool();
        boss->update();
        std::vector<emshot15*> rings;
        for (EnemyBase* e : enemyPool)
            if (auto* s = dynamic_cast<emshot15*>(e); s && s->image != 84)
                rings.push_back(s);
        // The 30 ring shots come in 15 mirrored pairs, each pair sharing one velocity with wave
        // amplitudes of opposite sign, the pairs turned 24 degrees apart from the drawn turn.
        ASSERT_EQ(rings.size(), 30u);
        for (int i = 0; i < 15; ++i) {
            emshot15* one = rings[2 * i];
            emshot15* other = rings[2 * i + 1];
            EXPECT_FLOAT_EQ(one->waveAmplitude, 3.46f);
            EXPECT_FLOAT_EQ(other->waveAmplitude, -3.46f);
            EXPECT_FLOAT_EQ(one->vx, other->vx) << "a pair leaves along one angle";
            EXPECT_FLOAT_EQ(one->vy, other->vy);
            EXPECT_NEAR(wholeDegrees(one->vy, one->vx), (24 * i + turn) % 360, 1);
        }
        releaseEnemyPool();
    }
    // More than five distinct values over 40 rounds shows that both offsets are drawn anew on each
    // run.
    EXPECT_GT(columnOffsets.size(), 5u);
    EXPECT_GT(ringOffsets.size(), 5u);
}

}  // namespace
