// Amaterasu: its five nameless phases (a phase 1 timeout straight into the
// final patterns, a phase 2 timeout past phase 3), each phase's cycle (what
// fires in which window, on which beat, from which emitter, in which
// picture), the held streams of phase 2, the fountains that rise and fall
// back, phase 4's half-rings and aimed line, and the glide into the final
// phase.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/amaterasu.h"
#include "tests/boss_test_support.h"
#include "world/random.h"

using namespace worldtest;
using namespace bosstest;

namespace {

using AmaterasuTest = BossFight<Amaterasu>;

// A life inside each phase's band.
constexpr int kLife1 = 10000, kLife2 = 8000, kLife3 = 6000, kLife4 = 4000, kLife5 = 2000;

// Every emitter offset in the cases below is added to this rest point, so moving it moves each
// expected shot origin.
TEST_F(AmaterasuTest, FightStartsAtFrame256StandingStill) {
    EXPECT_EQ(restX, 395);
    EXPECT_EQ(restY, 200);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->kind, 1);
    expectNamelessPhase(*boss);
}

TEST_F(AmaterasuTest, PhaseOneTimeoutFiresTheFinalPatternsAtOnceAndTheNextHitDestroys) {
    shootAt(boss->x, boss->y, 1);  // the first hit wakes the time limits
    // r.run steps the boss 4100 times and keeps the phases it records in order; {1, 5} means the
    // timeout went straight from phase 1 to phase 5, with no frame spent in phases 2 to 4.
    PhaseRecord r;
    r.run(*boss, 4100);
    EXPECT_EQ(r.phases, (std::vector<int>{1, 5})) << "the timeout to 0 lands in the final band";
    EXPECT_EQ(boss->life, 0);
    EXPECT_EQ(boss->phase, 1) << "still shown as phase 1";
    EXPECT_EQ(boss->alive, 1);

    // The final phase's four aimed shots of every third frame.
    boss->frameCount = 3 * 1000;
    // 3000 is a multiple of 3, so this frame falls on the final phase's every-third-frame beat;
    // countOf picks out the four emshot8 shots in picture 47 from whatever else fires on it.
    const std::vector<Fired> fired = fire();
    EXPECT_EQ(countOf(fired, "emshot8", 47), 4);

    // Clearing the recorded calls first leaves only this draw's calls for barWidths, so the check
    // sees phase 1's bar as drawn at zero life.
    platform::clearRecordedCalls();
    boss->draw();
    for (const int width : barWidths()) EXPECT_LE(width, 0) << "phase 1's bar, now empty";

    // With life already at 0, one more hit and a single step outside the pool end the fight.
    shootAt(boss->x, boss->y, 1);
    stepOutsidePool(*boss);
    EXPECT_EQ(boss->alive, 0);
}

TEST_F(AmaterasuTest, PhaseTwoTimeoutSkipsPhaseThree) {
    place(kLife2, 1, 10);
    PhaseRecord r;
    r.run(*boss, 4600 + 800);  // the timeout, the pause and its after-count
    EXPECT_EQ(r.phases, (std::vector<int>{2, 4}));
    // 4949 is an exact life, lying between kLife4 and kLife3, so a change in how much the timeout
    // and pause take away shows here even while the phases still read {2, 4}.
    EXPECT_EQ(boss->life, 4949);
    expectNamelessPhase(*boss);
}

// Each row gives a label, then life, f and t, then the shots expected as type, picture and count;
// an empty list means nothing fires. The rows pin the windows in t and the beats in f: lines fire
// at 1440 and 1464 but not 1465, so they fire for 0 to 24 of each 60; 680 is 17 × 40, so both
// phase 1 beats meet there, and 599 is the last t before rings stop at 600.
TEST_F(AmaterasuTest, EachWindowOfEachCycleFiresOnItsBeat) {
    // kAnyImage accepts any picture, for phase 3's randomly chosen ones, whose sets are checked in
    // RandomShotsKeepToTheirPicturesAndSpeeds. Phase 1's streams fire at 726 and 1275 but not at
    // 725 or 776.
    const CycleFrame frames[] = {
        {"1: four drifting rings", kLife1, 17, 0, {{"emshot13str", 141, 96}}},
        {"1: aimed triads from both wings", kLife1, 40, 0, {{"emshot8free", 140, 6}}},
        {"1: both at once", kLife1, 680, 599,
         {{"emshot13str", 141, 96}, {"emshot8free", 140, 6}}},
        {"1: off the beats", kLife1, 41, 0, {}},
        {"1: no rings from 600", kLife1, 17, 600, {}},
        {"1: the first frame of a stream", kLife1, 1, 726, {{"emshot8free", 138, 6}}},
        {"1: the last frame of a stream", kLife1, 1, 1275, {{"emshot8free", 138, 6}}},
        {"1: between streams", kLife1, 1, 725, {}},
        {"1: after a stream", kLife1, 1, 776, {}},
        {"1: no streams from 1300", kLife1, 1, 1326, {}},
        {"1: the next cycle", kLife1, 17, 1400, {{"emshot13str", 141, 96}}},
        {"2: twelve held streams", kLife2, 1, 0, {{"emshot5free", 134, 12}}},
        {"2: the last frame they fire", kLife2, 1, 39, {{"emshot5free", 134, 12}}},
        {"2: and the tight fan", kLife2, 27, 0,
         {{"emshot5free", 134, 12}, {"emshot8free", 150, 17}}},
        {"2: the fan alone", kLife2, 27, 40, {{"emshot8free", 150, 17}}},
        {"2: streams rest from 40 of each 120", kLife2, 1, 119, {}},
        {"2: the turning pairs", kLife2, 9, 701, {{"emshot5free", 137, 8}}},
        {"2: not at 700", kLife2, 9, 700, {}},
        {"2: the turning pairs under a fountain", kLife2, 9, 1200, {{"emshot5free", 137, 8}}},
        {"2: a fountain", kLife2, 10, 1200, {{"emshot14", 22, 2}}},
        {"2: the fountain rests every third frame", kLife2, 12, 1200, {}},
        {"2: lines at the latched point", kLife2, 3, 1440, {{"emshot10", 21, 3}}},
        {"2: and a fountain", kLife2, 1, 1464,
         {{"emshot10", 21, 3}, {"emshot14", 22, 2}}},
        {"2: lines rest from 25 of each 60", kLife2, 3, 1465, {}},
        {"2: the last fountain", kLife2, 1, 1779, {{"emshot14", 22, 2}}},
        {"2: quiet at 2000", kLife2, 1, 2000, {}},
        {"3: a random shot from each wing", kLife3, 1, 0, {{"emshot5free", kAnyImage, 2}}},
        {"3: none every third frame", kLife3, 3, 0, {}},
        {"3: quiet from 700", kLife3, 1, 700, {}},
        {"3: between rings", kLife3, 3, 810, {}},
        {"3: a single fountain", kLife3, 3, 1401, {{"emshot14", kAnyImage, 1}}},
        {"3: the fountain and the centre's shot", kLife3, 3, 1700,
         {{"emshot14", kAnyImage, 1}, {"emshot5free", kAnyImage, 1}}},
        {"3: the centre alone", kLife3, 3, 2100, {{"emshot5free", kAnyImage, 1}}},
        {"3: quiet at 2300", kLife3, 3, 2300, {}},
        {"4: half-rings from both wings", kLife4, 1, 0, {{"emshot5free", 136, 30}}},
        {"4: a half-ring from the centre", kLife4, 1, 30, {{"emshot5free", 145, 24}}},
        {"4: the aimed line", kLife4, 1, 70, {{"emshot8free", 151, 5}}},
        {"4: between beats", kLife4, 1, 10, {}},
        {"4: the beats stop at 800", kLife4, 1, 800, {}},
        {"4: four colours from each wing", kLife4, 9, 910,
         {{"emshot5free", 145, 2},
          {"emshot5free", 144, 2},
          {"emshot5free", 151, 2},
          {"emshot5free", 132, 2}}},
        {"4: not at 900", kLife4, 9, 900, {}},
        {"4: three nested fountains", kLife4, 30, 1810, {{"emshot14", 23, 76}}},
        {"4: off the fountains' beat", kLife4, 31, 1810, {}},
        {"4: quiet at 2600", kLife4, 30, 2600, {}},
        {"5: four aimed ways and twelve streams", kLife5, 3, 0,
         {{"emshot8", 47, 4}, {"emshot5", 150, 12}}},
        {"5: the streams alone", kLife5, 1, 49, {{"emshot5", 150, 12}}},
        {"5: streams rest from 50 of each 100", kLife5, 1, 50, {}},
        {"5: the latched lines from both wings", kLife5, 1, 250, {{"emshot10", 146, 6}}},
        {"5: the lines rest", kLife5, 1, 300, {}},
        {"5: a ring from below", kLife5, 60, 500,
         {{"emshot8", 47, 4}, {"emshot5", 139, 24}}},
        {"5: no ring off its beat", kLife5, 61, 500, {}},
        {"5: four turning ways from below", kLife5, 38, 750, {{"emshot5", 149, 4}}},
        {"5: with the aimed ways", kLife5, 57, 999,
         {{"emshot8", 47, 4}, {"emshot5", 149, 4}}},
    };
    // The 96 ring shots are four rings of 24, and phase 4's 76 fountain shots are the three layers
    // of 20, 25 and 31 checked further down; the eight colour shots are four pictures from each of
    // two wings.
    expectFrames(frames);
}

// L and R are the wings' x offsets from restX; the y offsets are 40 at the wings, 153 below the
// body, -60 above it and 0 at the centre. Each case gives life, f, t, the shot's index in firing
// order, its emitter offsets and its direction in degrees, NAN where the case gives none.
TEST_F(AmaterasuTest, ShotsLeaveFromTheirEmittersAtTheirAngles) {
    constexpr int L = -73, R = 73;
    // Both wings' streams of phases 2 and 5 turn by this offset until it is
    // drawn anew (at 119 of each 120 and 99 of each 100).
    boss->offsetA = 10;
    // With offsetA 10, phase 2's left-wing shot 1 goes at 60 + 10 = 70 and the right wing's shot 7
    // at 60 - 10 = 50, while in phase 5 both read 70. Phase 3's ring moves round the emitters with
    // t mod 80: 880 gives 0 (above), 820 gives 20 (right), 840 gives 40 (below) and 860 gives 60
    // (left). Phase 4's wings fire 15 shots each, 12 degrees apart, so shot 29 ends at 14 × 12 =
    // 168; the centre's 24 are 7.5 apart, ending at 23 × 7.5 = 172.5.
    const EmitterCase cases[] = {
        {"1: rings from below", kLife1, 17, 0, 0, 0, 153, NAN},
        {"1: the last ring's last shot", kLife1, 17, 0, 95, 0, 153, NAN},
        {"1: the left wing's triad", kLife1, 40, 0, 0, L, 40, NAN},
        {"1: the right wing's triad", kLife1, 40, 0, 3, R, 40, NAN},
        {"2: the left wing's streams turn by +offsetA", kLife2, 1, 0, 1, L, 40, 60 + 10},
        {"2: the right wing's by -offsetA", kLife2, 1, 0, 7, R, 40, 60 - 10},
        {"2: the tight fan from below", kLife2, 27, 40, 0, 0, 153, NAN},
        {"2: the right wing turns one way", kLife2, 9, 701, 0, R, 40, 10.8 - 20},
        {"2: the left wing the other", kLife2, 9, 701, 4, L, 40, -10.8 - 20},
        {"2: the latched lines from below", kLife2, 3, 1440, 0, 0, 153, NAN},
        {"2: the fountain from above", kLife2, 10, 1200, 0, 0, -60, NAN},
        {"3: the random shot of the right wing first", kLife3, 1, 0, 0, R, 40, NAN},
        {"3: then the left's", kLife3, 1, 0, 1, L, 40, NAN},
        {"3: the ring from above at 0 of 80", kLife3, 3, 880, 0, 0, -60, 0},
        {"3: from the right wing at 20", kLife3, 3, 820, 0, R, 40, 0},
        {"3: from below at 40", kLife3, 3, 840, 0, 0, 153, 0},
        {"3: from the left wing at 60", kLife3, 3, 860, 0, L, 40, 0},
        {"3: the centre's random shot", kLife3, 3, 2100, 0, 0, 0, NAN},
        {"3: the fountain from above", kLife3, 3, 1401, 0, 0, -60, NAN},
        {"4: half-rings from the left wing", kLife4, 1, 0, 0, L, 40, 0},
        {"4: and the right", kLife4, 1, 0, 29, R, 40, 168},
        {"4: the centre's half-ring ends at 172.5", kLife4, 1, 30, 23, 0, 0, 172.5},
        {"4: the line from below", kLife4, 1, 70, 0, 0, 153, NAN},
        {"4: the left wing turns with the frame", kLife4, 90, 910, 0, L, 40, 103.86},
        {"4: the right wing against it", kLife4, 90, 910, 1, R, 40, -103.86},
        {"4: the nested fountains from above", kLife4, 30, 1810, 0, 0, -60, -132.5},
        {"5: aimed ways from the centre", kLife5, 3, 0, 0, 0, 0, NAN},
        {"5: the left wing's streams", kLife5, 1, 0, 1, L, 40, 60 + 10},
        {"5: the right wing's, not mirrored", kLife5, 1, 0, 7, R, 40, 60 + 10},
        {"5: lines from the left wing", kLife5, 1, 260, 0, L, 40, NAN},
        {"5: and the right", kLife5, 1, 260, 3, R, 40, NAN},
        {"5: the ring from below", kLife5, 60, 500, 4, 0, 153, 0},
        {"5: the turning ways from below", kLife5, 38, 750, 1, 0, 153, 128},
    };
    // Phase 4's nested fountains start at -132.5, the direction the layer test reads as 227.5 once
    // 360 is added.
    expectEmitters(cases);
}

// Offsets are measured from the line to the ship at kShipX, kShipY, so each aimed shot is checked
// against the aim and not as an absolute direction.
TEST_F(AmaterasuTest, AimedFansAndLinesKeepTheirOffsetsAndSpeeds) {
    struct Case {
        const char* what;
        int life, f, t;
        std::vector<double> offsets;  // in firing order, one emitter
        double speed;
    };
    // A phase 1 stream speeds up by 1/11 per frame: at t 726 it is 3.1 + 26/11, about 5.464, and
    // at 775 it is 3.1 + 75/11, about 9.918, the 26 and 75 being t mod 100. The tight fan's 17
    // shots step one degree from +8 to -8.
    const Case cases[] = {
        {"1: the wing triads", kLife1, 40, 0, {-30, 0, 30}, 3.8},
        {"1: a stream's first frame", kLife1, 1, 726, {-30, 0, 30}, 3.1 + 26 / 11.0},
        {"1: its last frame", kLife1, 1, 775, {-30, 0, 30}, 3.1 + 75 / 11.0},
        {"2: the tight fan, +8 down to -8",
         kLife2, 27, 40, {8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7, -8}, 4.89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f, c.t);
        const std::vector<Fired> fired = fire();
        // Only the first offsets.size() shots are compared, and the assertion ends the case before
        // indexing past what fired.
        ASSERT_GE(fired.size(), c.offsets.size());
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_NEAR(offsetFrom(fired[i], kShipX, kShipY), c.offsets[i], 1e-3) << i;
            EXPECT_NEAR(std::hypot(fired[i].vx, fired[i].vy), c.speed, 1e-4) << i;
        }
    }
}

TEST_F(AmaterasuTest, PhaseTwoStreamsHoldOneDirectionForFortyFramesAndChangeEvery120) {
    // A fixed seed makes each redraw of offsetA the same on every run.
    seedLfsr(7);
    place(kLife2, 1, 0);
    boss->offsetA = 33;  // what the constructor drew
    std::set<int> offsets;
    double held = NAN;
    // 600 frames are five cycles of 120: offsetA may change only on frame 119 of a cycle, and only
    // to 0 through 60, while the streams fire in frames 0 to 39.
    for (int t = 0; t < 600; ++t) {
        const int before = boss->offsetA;
        const std::vector<Fired> fired = fire();
        if (t % 120 == 119) {
            EXPECT_GE(boss->offsetA, 0);
            EXPECT_LE(boss->offsetA, 60);
            offsets.insert(boss->offsetA);
            continue;
        }
        EXPECT_EQ(boss->offsetA, before) << t;
        if (t % 120 >= 40) continue;
        ASSERT_GE(fired.size(), 12u) << t;
        // held is taken on a cycle's first frame and every later firing frame of that cycle must
        // match it, so the direction holds for all 40 frames while the frame count moves on.
        if (t % 120 == 0) held = fired[0].direction();
        EXPECT_NEAR(fired[0].direction(), held, 1e-3) << t;
        EXPECT_NEAR(fired[0].direction(), before, 1e-3) << "the left wing's first stream";
        EXPECT_NEAR(fired[6].direction(), -before, 1e-3) << "the right wing's, mirrored";
    }
    // Five redraws from the fixed seed must give at least two values, or a constant offsetA would
    // pass every check above.
    EXPECT_GT(offsets.size(), 1u) << "the direction changes";
}

// The fire() at latchT happens with the ship at (200, 600); the offsets are measured from that
// point after the ship has moved.
TEST_F(AmaterasuTest, LatchedLinesAimWhereTheShipWasAtTheLatch) {
    struct Case {
        const char* what;
        int life, latchT, fireT, f;
        int dx, dy;  // the first line's emitter
        std::vector<double> offsets;
    };
    // Phase 2's lines fire 20 frames after the 1440 latch, inside its 0 to 24 of each 60, from
    // below; phase 5's fire 40 frames after the 250 latch, from the left wing, 35 degrees apart
    // instead of 40.
    const Case cases[] = {
        {"2: from below every 60 frames", kLife2, 1440, 1460, 3, 0, 153, {-40, 0, 40}},
        {"5: from both wings every 100", kLife5, 250, 290, 1, -73, 40, {35, 0, -35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->x = 200.0f;
        player->y = 600.0f;
        place(c.life, c.f, c.latchT);
        fire();
        player->x = 700.0f;  // the ship moves on; the lines keep the latched point
        player->y = 400.0f;
        place(c.life, c.f, c.fireT);
        const std::vector<Fired> fired = fire();
        ASSERT_GE(fired.size(), c.offsets.size());
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            // Each checked line must leave from the first line's emitter, so the first three shots
            // fired share one origin.
            EXPECT_EQ(fired[i].x, restX + c.dx);
            EXPECT_EQ(fired[i].y, restY + c.dy);
            EXPECT_NEAR(offsetFrom(fired[i], 200.0f, 600.0f), c.offsets[i], 1e-2) << i;
        }
    }
}

TEST_F(AmaterasuTest, PhaseThreeRingsGoRoundBackwardsWithTwentyToThirtyShots) {
    std::set<int> sizes;
    for (int i = 0; i < 60; ++i) {
        // t 820 is the right wing's ring, and 60 tries let its size, between 20 and 30, vary.
        place(kLife3, 3, 820);
        const std::vector<Fired> fired = fire();
        const int n = static_cast<int>(fired.size());
        ASSERT_GE(n, 20);
        ASSERT_LE(n, 30);
        sizes.insert(n);
        for (int k = 0; k < n; ++k) {
            const int m = n - k;  // 360 * m / n whole degrees, m from n down to 1
            // 360 * m / n is integer division, so directions are whole degrees: n 25 and k 1 give
            // m 24 and 8640 / 25 = 345, not 345.6. remainder folds the first shot's 360 onto 0,
            // and each later shot is lower, so the ring runs backwards.
            const double miss = std::remainder(fired[k].direction() - 360 * m / n, 360.0);
            EXPECT_NEAR(miss, 0.0, 1e-3) << n << " " << k;
            EXPECT_EQ(fired[k].image, 151);
        }
    }
    // More than three distinct sizes over 60 tries shows the count varies.
    EXPECT_GT(sizes.size(), 3u);
}

TEST_F(AmaterasuTest, RandomShotsKeepToTheirPicturesAndSpeeds) {
    // images[0] takes the centre's shots, images[1] every other shot fired at t 1700, and
    // images[2] the wings' shots; over 200 rounds each set must equal its list exactly, so a
    // missing or extra picture fails.
    std::set<int> images[3];
    for (int i = 0; i < 200; ++i) {
        place(kLife3, 1, 1700);  // the centre's shot and the fountain
        for (const Fired& s : fire()) {
            if (s.type == "emshot5free") {
                images[0].insert(s.image);
                EXPECT_NEAR(std::hypot(s.vx, s.vy), 3.4, 1e-4);
            } else {
                images[1].insert(s.image);
                EXPECT_LT(s.vy, 0.0f) << "thrown upwards";
            }
        }
        place(kLife3, 1, 0);  // the wings' shots
        for (const Fired& s : fire()) {
            images[2].insert(s.image);
            // The wings' speeds vary, so only the range 3.2 to 4.2 is checked, with 1e-4 of slack
            // at each end.
            const double speed = std::hypot(s.vx, s.vy);
            EXPECT_GE(speed, 3.2 - 1e-4);
            EXPECT_LE(speed, 4.2 + 1e-4);
        }
    }
    EXPECT_EQ(images[0], (std::set<int>{149, 150, 151, 152, 153}));
    EXPECT_EQ(images[1], (std::set<int>{136, 137, 138, 139, 140}));
    EXPECT_EQ(images[2], (std::set<int>{141, 142, 143, 144}));
}

TEST_F(AmaterasuTest, FountainsRiseFromAboveTheBodyAndFallBackAcrossTheField) {
    struct Case {
        const char* what;
        int life, f, t;
    };
    player->x = 2000.0f;  // out of their way
    player->y = 2000.0f;
    for (const Case& c : {Case{"phase 2", kLife2, 10, 1200}, Case{"phase 3", kLife3, 3, 1401},
                          Case{"phase 4", kLife4, 30, 1810}}) {
        SCOPED_TRACE(c.what);
        // Twenty rounds per phase; emptying the pool before each update leaves only that update's
        // shots in it.
        for (int round = 0; round < 20; ++round) {
            place(c.life, c.f, c.t);
            releaseEnemyPool();
            boss->update();
            std::vector<emshot14*> shots;
            for (EnemyBase* e : enemyPool)
                if (auto* s = dynamic_cast<emshot14*>(e)) shots.push_back(s);
            ASSERT_FALSE(shots.empty());
            for (emshot14* s : shots) {
                EXPECT_LT(s->vy, 0.0f) << "thrown upwards";
                // Adding 1 before EXPECT_FLOAT_EQ makes its few-ulps test a tolerance of about
                // 1e-7 around zero, which comparing with 0.0f directly would not give.
                EXPECT_FLOAT_EQ(s->accelerationX + 1.0f, 1.0f) << "pulled straight down";
                EXPECT_GT(s->accelerationY, 0.0f);
                const float start = s->y;
                float highest = s->y, lowest = s->y;
                int frames = 0;
                // The 1000-frame cap ends the loop for a shot that never leaves; y grows
                // downwards, so highest keeps the smallest y and lowest the largest.
                while (s->alive && frames < 1000) {
                    s->update();
                    highest = std::min(highest, s->y);
                    lowest = std::max(lowest, s->y);
                    ++frames;
                }
                EXPECT_EQ(s->alive, 0) << "it left the field";
                EXPECT_LT(highest, start - 30) << "it rose";
                EXPECT_GT(lowest, start + 100) << "and fell back past where it was thrown";
            }
            releaseEnemyPool();
        }
    }
}

TEST_F(AmaterasuTest, PhaseFourFountainsComeInThreeNestedLayers) {
    place(kLife4, 30, 1810);
    releaseEnemyPool();
    boss->update();
    struct Layer {
        float pull;
        int count;
        double first, last;
    };
    const Layer layers[] = {{0.035f, 20, 227.5, 313}, {0.032f, 25, 210, 330}, {0.029f, 31, 210, 330}};
    // Shots enter the pool layer by layer, so k carries on across layers and reaches 20 + 25 + 31
    // = 76.
    std::size_t k = 0;
    for (const Layer& layer : layers) {
        for (int i = 0; i < layer.count; ++i, ++k) {
            auto* s = dynamic_cast<emshot14*>(enemyPool[k]);
            ASSERT_NE(s, nullptr);
            EXPECT_NEAR(s->accelerationY, layer.pull, 1e-6);
            // Adding 360 moves atan2's negative, upward directions into 180 to 360: the first
            // layer's first shot, at -132.5, reads 227.5.
            const double d = std::atan2(s->vy, s->vx) / kDegree + 360.0;
            if (i == 0) {
                EXPECT_NEAR(d, layer.first, 1e-3);
            }
            if (i == layer.count - 1) {
                EXPECT_NEAR(d, layer.last, 1e-3);
            }
            EXPECT_NEAR(std::hypot(s->vx, s->vy), 4.44, 1e-4);
        }
    }
    // The slot after the third layer must be empty, so nothing else was fired.
    EXPECT_EQ(enemyPool[k], nullptr);
    releaseEnemyPool();
}

TEST_F(AmaterasuTest, PhaseFourRingsCoverOnlyTheLowerHalfCircle) {
    // t 0 fires the two wings' half-rings, and t 30 the centre's.
    for (const int t : {0, 30}) {
        SCOPED_TRACE(t);
        place(kLife4, 1, t);
        const std::vector<Fired> fired = fire();
        ASSERT_FALSE(fired.empty());
        std::set<long> directions;
        for (const Fired& s : fired) {
            EXPECT_GE(s.vy, 0.0f);
            EXPECT_GE(s.direction(), -1e-3);
            EXPECT_LT(s.direction(), 180.0);
            // Directions are kept to tenths of a degree, fine enough to part the centre's
            // 7.5-degree steps, while the two wings' matching directions collapse to one set of
            // 15.
            directions.insert(std::lround(s.direction() * 10));
        }
        // Two wings with the same 15 directions, or the centre's 24.
        EXPECT_EQ(directions.size(), t == 0 ? 15u : 24u);
    }
}

TEST_F(AmaterasuTest, PhaseFourAimedLineHasFiveFiniteSpeeds) {
    place(kLife4, 1, 70);
    const std::vector<Fired> fired = fire();
    ASSERT_EQ(fired.size(), 5u);
    // The speeds are 3 + 3/k for k from 1 to 5, all on one line aimed straight at the ship.
    const double speeds[] = {6, 4.5, 4, 3.75, 3.6};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fired[i].x, restX);
        EXPECT_EQ(fired[i].y, restY + 153);
        EXPECT_NEAR(std::hypot(fired[i].vx, fired[i].vy), speeds[i], 1e-4);
        EXPECT_NEAR(offsetFrom(fired[i], kShipX, kShipY), 0, 1e-3);
    }
}

TEST_F(AmaterasuTest, DriftingRingsCircleOutFromBelowTheBody) {
    place(kLife1, 17, 0);
    releaseEnemyPool();
    boss->update();
    for (int k = 0; k < 4; ++k) {
        // Ring k drifts along 2.37 f, 180 - 2.37 f, 180 + 2.37 f and -2.37 f.
        const double a = 2.37 * 17;
        // With f 17 the drift angle is 2.37 × 17 = 40.29, giving 40.29, 139.71, 220.29 and -40.29;
        // remainder folds 220.29 to -139.71 so it compares with atan2.
        const double drifts[] = {a, 180 - a, 180 + a, -a};
        // Ring k starts at pool slot 24k, and its second shot sits 360 / 24 = 15 degrees round
        // from the first.
        auto* first = dynamic_cast<emshot13str*>(enemyPool[24 * k]);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->speed, 1.5f);
        EXPECT_EQ(first->straightFrames, 25);
        EXPECT_EQ(first->orbitLifetime, 1000);
        EXPECT_FLOAT_EQ(first->radius, 9.0f);
        EXPECT_NEAR(std::atan2(first->driftVy, first->driftVx) / kDegree,
                    std::remainder(drifts[k], 360.0), 1e-3);
        EXPECT_NEAR(std::hypot(first->driftVx, first->driftVy), 4.2, 1e-4);
        auto* second = dynamic_cast<emshot13str*>(enemyPool[24 * k + 1]);
        ASSERT_NE(second, nullptr);
        EXPECT_NEAR(second->angle, 15 * kDegree, 1e-5);
    }
    releaseEnemyPool();
}

TEST_F(AmaterasuTest, GlideIntoTheFinalPhaseEndsThreeHundredDown) {
    place(3040, 1, 10);  // into the pause before phase 5
    int frames = 0;
    int clearedAt = -1;
    // 3040 lies between kLife5 and kLife4; the loop stops at 2549, the life the glide ends at,
    // with a 400-frame cap.
    while (boss->life != 2549 && frames < 400) {
        // Each frame empties the pool and adds one new shot, so a dead shot after the update shows
        // that frame's update cleared the field; the timer is read first to tell which frame it
        // was.
        releaseEnemyPool();
        EnemyBase* shot = new emshot5(10, 10, 0.0f, 0.0f, Bullet::SmallRed);
        addShot(shot);
        const int timer = boss->transitionTimer;
        boss->update();
        if (shot->alive == 0) clearedAt = timer;
        ++frames;
    }
    releaseEnemyPool();
    EXPECT_EQ(clearedAt, 100) << "its shots are cleared once, halfway";
    // 201 frames bring the body from y 200 to 300, and a zero glideStep.y shows the glide has
    // stopped.
    EXPECT_EQ(frames, 201);
    EXPECT_NEAR(boss->y, 300.0f, 0.05f);
    EXPECT_FLOAT_EQ(boss->x, 395.0f);
    EXPECT_EQ(boss->glideStep.y, 0.0f);
    // The final phase fires from there.
    boss->frameCount = 60;
    // These are the f and t of the table's ring-from-below row, whose shots leave 153 below the
    // body, so a last shot at 300 + 153 shows the emitters moved with the glide.
    boss->phaseTimer = 500;
    const std::vector<Fired> fired = fire();
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back().y, 300 + 153);
}

}  // namespace
