// CrashMaster: its eight phase names in the order of a fight, a sample of
// each phase's cadence (what fires on which frame, from where, in which
// picture), the rotating emitters and rings (their angles and how they
// turn), the drift that turns back near the edges, and the final phase's
// firing modes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/crashmaster.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

using CrashMasterTest = BossFight<CrashMaster>;

// Checks the CrashMaster boss phase by phase through a BossFight fixture. place() puts the boss at
// a life value, which picks the phase (11000 for the first down to 2000 for the last in these
// cases), and at a frame count. fire() runs one frame and returns every shot it made, with its
// kind, origin and angle. Random or turning state (fireMode, ringOffset, spiralA, spiralB,
// driftDir, x) is written straight into the boss between place() and fire() so that a frame's
// output is fixed, then read back to see how fire() moved it.
TEST_F(CrashMasterTest, PhaseNamesInTheOrderOfAFight) {
    const std::vector<std::string> expected = {
        "有害物破壊命令.exe",
        "高圧電力使用式指定情報領域破壊.exe",
        "全領域掃討指令.exe",
        "二種混合方式同時削除.exe",
        "指定領域情報無差別削除.exe",
        "広域破壊重点式処理命令.exe",
        "第二次指定領域情報無差別削除.exe",
        "クラッシュマスター最終防衛機能.inf",
    };
    // The helper leaves the fight to time out phase by phase and expects these names to come up in
    // exactly this order.
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 30000);
}

// A life value picks the phase and f picks the frame. Each case lists every volley that frame must
// produce, and an empty list demands a silent frame. The phase-2 needle fires on even frames only
// while f mod 120 is below 50: frame 52 gives 52 and stays silent, while frame 150 gives 30 and
// fires alongside the 20 aimed shots.
TEST_F(CrashMasterTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f;
        // Each volley gives a shot kind, the picture it is drawn with and how many such shots the
        // frame fires.
        std::vector<Volley> volleys;  // every shot of the frame, by kind
    };
    // In phase 4 the burst rests once f mod 180 reaches 40, so frame 50 fires nothing while frame
    // 31 still bursts; in phase 5 only even frames fire, and only frames like 14 add the spirals.
    const Case cases[] = {
        {"1: the ring of 25", 11000, 90, {{"emshot7", 24, 25}}},
        {"1: the random stream", 11000, 16, {{"emshot5", 21, 1}}},
        {"1: both", 11000, 360, {{"emshot7", 24, 25}, {"emshot5", 21, 1}}},
        {"2: the needle on even frames", 10000, 2, {{"emshot", 37, 1}}},
        {"2: no needle on odd frames", 10000, 3, {}},
        {"2: the needle pauses from 50 of 120", 10000, 52, {}},
        {"2: needle and 20 aimed", 10000, 150,
         {{"emshot", 37, 1}, {"emshot2", 18, 20}}},
        {"3: the ring of 46", 9000, 60, {{"emshot5", 24, 46}}},
        {"3: between rings", 9000, 61, {}},
        {"4: six-way and the burst", 8000, 30,
         {{"emshot5", 20, 6}, {"emshot5", 21, 4}}},
        {"4: the burst alone", 8000, 31, {{"emshot5", 21, 4}}},
        {"4: the burst rests from 40 of 180", 8000, 50, {}},
        {"5: spirals and the needle", 6500, 14,
         {{"emshot5", 21, 2}, {"emshot5", 22, 2}, {"emshot", 37, 1}}},
        {"5: the needle alone", 6500, 16, {{"emshot", 37, 1}}},
        {"5: nothing on odd frames", 6500, 15, {}},
        {"6: the ring of 15", 5000, 15, {{"emshot5", 25, 15}}},
        {"6: the ring of 18", 5000, 18, {{"emshot6to1", 23, 18}}},
        {"6: both", 5000, 90, {{"emshot5", 25, 15}, {"emshot6to1", 23, 18}}},
        {"7: two crosses", 4000, 20, {{"emshot7", 25, 4}, {"emshot7", 21, 4}}},
        {"7: between crosses", 4000, 21, {}},
        {"8: the aimed fan (mode 2 idle)", 2000, 45, {{"emshot8", 47, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f);
        // Written before every case so the phase-8 case at frame 45 sees mode 2, where only the
        // aimed fan fires, rather than whatever mode an earlier frame drew.
        boss->fireMode = 2;
        // Fails on any missing, extra or differently drawn shot, not only on a mismatch in the
        // listed volleys.
        expectExactly(fire(), c.volleys);
    }
}

// Only the first shot of each frame is checked against its muzzle offset; the phase-2 needle, for
// instance, must leave from (399, 465), 190 below the boss.
TEST_F(CrashMasterTest, ShotsLeaveFromTheirMuzzles) {
    struct Case {
        int life, f;
        const char* type;
        int dx, dy;  // from the boss at (395, 275)
    };
    const Case cases[] = {
        {11000, 90, "emshot7", 4, -28},  {10000, 2, "emshot", 4, 190},
        {8000, 30, "emshot5", 2, -28},   {8000, 31, "emshot5", 4, 195},
        {5000, 18, "emshot6to1", 2, -28}, {2000, 45, "emshot8", 4, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " at " << c.f);
        place(c.life, c.f);
        boss->fireMode = 2;
        const std::vector<Fired> shots = fire();
        // Guards front() against a silent frame.
        ASSERT_FALSE(shots.empty());
        const Fired& s = shots.front();
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.x, 395 + c.dx);
        EXPECT_EQ(s.y, 275 + c.dy);
    }
}

// ringOffset is read here as radians: 2 / kDegree turns it into about 114.6 degrees. So shot 1
// flies near 122.6, and shot 45 flies at 360 + 114.6, which folds back onto shot 0. The 1-degree
// tolerance absorbs the rounding of the fired angle.
TEST_F(CrashMasterTest, Phase3RingsTurnByWholeRadians) {
    place(9000, 60);
    boss->ringOffset = 2;
    const std::vector<Fired> shots = fire();
    ASSERT_EQ(shots.size(), 46u);
    // Shot k flies at k * 8 degrees plus 2 radians; 0 and 360 both fire.
    for (int k = 0; k <= 45; ++k) {
        const double want = std::fmod(k * 8 + 2.0 / kDegree, 360.0);
        EXPECT_NEAR(shots[k].degrees(), want, 1.0) << k;
    }
    EXPECT_EQ(shots[0].degrees(), shots[45].degrees()) << "the doubled shot";
    // After the ring the offset is redrawn, and these bounds keep it within 5 of its old value.
    EXPECT_GE(boss->ringOffset, 2 - 5);
    EXPECT_LE(boss->ringOffset, 2 + 5);
}

// Frame 30 fires the six-way ring and the first burst, ten shots in all; the offset is read only
// after fire() because that frame draws it. Frames 31 to 39 fire the burst alone: four shots a
// quarter turn apart from the same offset.
TEST_F(CrashMasterTest, Phase4BurstTurnsWithTheLastSixWayVolley) {
    place(8000, 30);
    const std::vector<Fired> volley = fire();
    const int offset = boss->ringOffset;
    ASSERT_EQ(volley.size(), 10u);
    // Angles fold at 360: with offset 350, the second shot flies at 410 % 360 = 50.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(volley[k].degrees(), (offset + 60 * k) % 360);
    for (int f = 31; f < 40; ++f) {
        place(8000, f);
        const std::vector<Fired> burst = fire();
        ASSERT_EQ(burst.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(burst[k].degrees(), (offset + 90 * k) % 360);
        EXPECT_EQ(boss->ringOffset, offset) << "drawn anew only every 30 frames";
    }
}

TEST_F(CrashMasterTest, RotatingEmittersTurnAndFold) {
    {
        SCOPED_TRACE("phase 5: four mirrored spirals, a degree every even frame");
        struct Case {
            int a;
            std::vector<int> degrees;
        };
        // The four angles are a, 360 - a, 180 + a and 180 - a, folded into 0..359. For a = 200
        // that gives 200, 160, 380 → 20 and -20 → 340. The fifth shot is the needle.
        for (const Case& c : {Case{0, {0, 0, 180, 180}}, Case{30, {30, 330, 210, 150}},
                              Case{200, {200, 160, 20, 340}}}) {
            SCOPED_TRACE(c.a);
            place(6500, 14);
            boss->spiralA = static_cast<std::int16_t>(c.a);
            std::vector<Fired> shots = fire();
            ASSERT_EQ(shots.size(), 5u);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(shots[k].degrees(), c.degrees[k]) << k;
            // Frame 14 is even, so the spiral turns by one degree after firing.
            EXPECT_EQ(boss->spiralA, c.a + 1);
        }
        place(6500, 16);
        boss->spiralA = 359;
        fire();
        EXPECT_EQ(boss->spiralA, 0) << "back to 0 at 360";
        place(6500, 17);
        fire();
        EXPECT_EQ(boss->spiralA, 0) << "odd frames do not turn";
    }
    {
        SCOPED_TRACE("phase 7: two crosses turning at different rates");
        place(4000, 0);
        boss->spiralA = 350;
        boss->spiralB = 100;
        std::vector<Fired> shots = fire();  // f = 0: fires, and both turn
        ASSERT_EQ(shots.size(), 8u);
        // Each cross fires a quarter turn apart from its own angle: A from 350 reaches 80 via 440
        // % 360, and B from 100 reaches 10 via 370 % 360. Frame 0 is a multiple of both 4 and 3,
        // so both crosses turn by one.
        const int a[] = {350, 80, 170, 260}, b[] = {100, 190, 280, 10};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shots[k].degrees(), a[k]);
            EXPECT_EQ(shots[4 + k].degrees(), b[k]);
        }
        EXPECT_EQ(boss->spiralA, 351);
        EXPECT_EQ(boss->spiralB, 101);
        // Over 12 frames: A turns on 4, 8 (every 4th), B on 3, 6, 9 (every 3rd).
        for (int f = 1; f < 12; ++f) {
            place(4000, f);
            fire();
        }
        EXPECT_EQ(boss->spiralA, 353);
        EXPECT_EQ(boss->spiralB, 104);
    }
}

// The drift moves one unit a frame, so the exact float comparisons hold. At x 140 the draw at
// frame 100 sends the boss right to 141; at x 650 it sends it left to 649.
TEST_F(CrashMasterTest, Phase7DriftTurnsBackNearTheEdges) {
    struct Case {
        float x;
        int f;
        float after;  // x after the frame
    };
    // At the 100-frame draw the direction is forced towards the centre near
    // the edges; between draws the boss keeps going.
    for (const Case c : {Case{140.0f, 100, 141.0f}, Case{650.0f, 100, 649.0f}}) {
        place(4000, c.f);
        boss->x = c.x;
        fire();
        EXPECT_EQ(boss->x, c.after);
    }
    place(4000, 101);
    // driftDir 1 moves the boss left here, from 100 to 99, even though 100 is nearer the left edge
    // than 140: only the 100-frame draw turns it back.
    boss->x = 100.0f;
    boss->driftDir = 1;
    fire();
    EXPECT_EQ(boss->x, 99.0f) << "between draws the drift goes on";
}

// Thirty draws, at frames 0, 100, ..., 2900, must between them produce each of the modes 0, 1 and
// 2 at least once, and every drawn offset must land in 0..359.
TEST_F(CrashMasterTest, FinalPhaseModes) {
    {
        SCOPED_TRACE("the mode and the offset are drawn every 100 frames");
        std::vector<int> modes;
        for (int f = 0; f < 3000; f += 100) {
            place(2000, f);
            fire();
            modes.push_back(boss->fireMode);
            EXPECT_TRUE(boss->ringOffset >= 0 && boss->ringOffset <= 359);
        }
        for (int m : {0, 1, 2}) EXPECT_NE(std::count(modes.begin(), modes.end(), m), 0) << m;
    }
    {
        SCOPED_TRACE("mode 0: a six-way ring every 40 frames from the left");
        place(2000, 40);
        boss->fireMode = 0;
        const std::vector<Fired> shots = fire();
        // Mode 0 at frame 40 fires six shots in picture 41, starting 65 left of the boss and 78
        // below it; afterwards the offset is at most 59.
        ASSERT_EQ(countOf(shots, "emshot5", 41), 6);
        EXPECT_EQ(shots[0].x, 395 - 65);
        EXPECT_EQ(shots[0].y, 275 + 78);
        EXPECT_LE(boss->ringOffset, 59);
    }
    {
        SCOPED_TRACE("mode 1: bursts while the spiral stands at 51..99 of each 100");
        int firing = 0;
        // spiralA is tried at every value from 0 to 99 with the offset pinned at 10. Each frame
        // that fires sends three shots, at the offset and at 30 degrees to either side of it.
        for (int s = 0; s < 100; ++s) {
            place(2000, 1);
            boss->fireMode = 1;
            boss->ringOffset = 10;
            boss->spiralA = static_cast<std::int16_t>(s);
            const std::vector<Fired> shots = fire();
            if (shots.empty()) continue;
            ++firing;
            ASSERT_EQ(shots.size(), 3u);
            EXPECT_EQ(shots[0].degrees(), 10);
            EXPECT_EQ(shots[1].degrees(), 40);
            EXPECT_EQ(shots[2].degrees(), 340) << "-20 folds to 340";
            EXPECT_EQ(boss->spiralA, s + 1) << "the spiral counts on, without a wrap";
        }
        // The values 51 to 99 inclusive are 49 positions of the spiral.
        EXPECT_EQ(firing, 49);
    }
    {
        SCOPED_TRACE("mode 2: a random-speed shot every 8 frames from the right");
        place(2000, 8);
        boss->fireMode = 2;
        const std::vector<Fired> shots = fire();
        // Mode 2 at frame 8 fires one shot in picture 43, from 71 right of the boss.
        ASSERT_EQ(countOf(shots, "emshot7", 43), 1);
        EXPECT_EQ(shots[0].x, 395 + 71);
    }
}

// From life 3000 the boss is pinned at 2900 for exactly 200 frames. During them it glides from x
// 600 back to the centre at 395 and its spiral goes from 123 to 0; then its life lands on 2049.
TEST_F(CrashMasterTest, TheLastPauseGlidesHomeAndSkipsToTheFinalBand) {
    place(3000, 10);
    boss->x = 600.0f;
    boss->spiralA = 123;
    int pinned = 0;
    // pinned counts only the frames spent at 2900, and its cap of 500 stops the loop if the pause
    // runs long.
    while (boss->life != 2049 && pinned < 500) {
        fire();
        if (boss->life == 2900) ++pinned;
    }
    EXPECT_EQ(pinned, 200);
    EXPECT_NEAR(boss->x, 395.0f, 0.05f);
    EXPECT_EQ(boss->spiralA, 0);
    // The final bar: (life - 0) * 790 / 2050.
    while (boss->inTransition) fire();
    platform::clearRecordedCalls();
    // Recorded calls are cleared first so that barWidths() sees only this draw: 2049 * 790 =
    // 1618710, which divided by 2050 in integers gives 789.
    boss->draw();
    EXPECT_EQ(barWidths(), std::vector<int>{2049 * 790 / 2050});
}

}  // namespace
