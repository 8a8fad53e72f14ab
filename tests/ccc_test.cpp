// CCC: its five phase names over a fight, each phase's cadence (what fires
// on which frame, from which emitter, in which picture), the aimed tiers and
// sine-swept streams, the spinning rim of the third phase, the clock-made
// offsets of the fourth, the float and the wobble that bring the body back,
// and the final orbit round the whole screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/ccc.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// Every fixture case starts the boss from (395, 200); the emitter, rim and orbit positions checked
// below are measured from that point.
class CCCTest : public BossFight<CCC> {
protected:
    // At (395, 200).
    void place(int life, int f, int t = 10) { placeAt(life, f, t, 395.0f, 200.0f); }
};

TEST_F(CCCTest, PhaseNamesInTheOrderOfAFight) {
    const std::vector<std::string> expected = {
        "FloatCloud.fnc",          "SmallareaAnnihilation.fnc", "WholeregionAccelerate.fnc",
        "ConfusingPowerlaser.fnc", "EternalRevolution.exe",
    };
    // Each phase is shot down 400 frames after it begins (once the pause
    // before it has been counted out): to just below its band, or (the last)
    // to nothing.
    std::vector<std::string> shown;
    shootAt(boss->x, boss->y, 1);
    // The 5000-step bound stops a fight that never ends, and the alive check stops the loop once
    // the boss is destroyed.
    for (int i = 0; i < 5000 && boss->alive; ++i) {
        const int number = boss->phaseForLife(boss->life);
        // Phase number 0 is read as no phase (the pause between phases), so damage is only dealt
        // 400 frames into a counted phase.
        if (number != 0 && boss->phaseTimer == 400) {
            const BossPhase& p = boss->profile().phases[number - 1];
            // Dealing life - (band.low - 1) leaves life at exactly band.low - 1, one below the
            // phase's band, so the next phase begins; the fifth phase takes all its remaining
            // life, leaving 0.
            shootAt(boss->x, boss->y, number == 5 ? boss->life : boss->life - (p.band.low - 1));
        }
        stepOutsidePool(*boss);
        noteShownName(*boss, shown);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(boss->alive, 0) << "destroyed in its final phase";
}

// Each Volley reads as shot kind, image and count. Life picks the phase (5500, 4500, 3500, 2000
// and 500 fall in phases 1 to 5) and f is the frame counter; an empty list means the frame fires
// nothing.
TEST_F(CCCTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f;
        std::vector<Volley> volleys;  // every shot of the frame, by kind
    };
    // For example, frame 15 is a multiple of both 5 and 3, so both phase-2 pairs fire. At frame
    // 180 in phase 4, 180 % 140 = 40 rests the first stream and 180 % 110 = 70 (at least 35) rests
    // the third, leaving only the image-21 stream.
    const Case cases[] = {
        {"1: fifteen aimed in tiers", 5500, 200, {{"emshot8", 21, 15}}},
        {"1: four lines of five", 5500, 280, {{"emshot5", 20, 20}}},
        {"1: five big shots", 5500, 360, {{"emshot5free", 69, 5}}},
        {"1: between volleys", 5500, 201, {}},
        {"2: the E1 pair every 5 frames", 4500, 5, {{"emshot8", 25, 2}}},
        {"2: the E2 pair every 3 frames", 4500, 3, {{"emshot8", 23, 2}}},
        {"2: both pairs",
         4500,
         15,
         {{"emshot8", 25, 2}, {"emshot8", 23, 2}}},
        {"2: the ring of 40 every 40 frames",
         4500,
         40,
         {{"emshot8", 25, 2}, {"emshot5", 26, 40}}},
        {"2: quiet", 4500, 7, {}},
        {"3: eight from the rim every 11 frames",
         3500,
         11,
         {{"emshot14", 20, 4}, {"emshot14", 18, 4}}},
        {"3: between volleys", 3500, 12, {}},
        {"4: three streams",
         2000,
         6,
         {{"emshot5", 22, 3},
          {"emshot5", 21, 4},
          {"emshot5", 20, 5}}},
        {"4: E1 and E2 on even frames only", 2000, 3, {{"emshot5", 20, 5}}},
        {"4: E1 rests from 40 of 140, E3 from 35 of 110",
         2000,
         180,
         {{"emshot5", 21, 4}}},
        {"4: all rest", 2000, 250, {}},
        {"5: three aimed",
         500,
         80,
         {{"emshot8", 47, 1},
          {"emshot8", 43, 1},
          {"emshot8", 44, 1}}},
        {"5: two aimed",
         500,
         120,
         {{"emshot8", 38, 1}, {"emshot8", 45, 1}}},
        {"5: between volleys", 500, 81, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.life, c.f);
        expectExactly(fire(), c.volleys);
    }
}

TEST_F(CCCTest, ShotsLeaveFromTheirEmitters) {
    struct Case {
        int life, f;
        int image;
        int dx, dy;  // from the boss's position when it fired
    };
    // The three offsets are the right emitter (54, 105), the left one (-55, 105) and the top of
    // the body (0, -28). Phase 4's three streams leave from all three.
    const Case cases[] = {
        {5500, 200, 21, 54, 105}, {5500, 280, 20, -55, 105},
        {5500, 360, 69, 0, -28}, {4500, 5, 25, 54, 105},
        {4500, 3, 23, -55, 105}, {4500, 40, 26, 0, -28},
        {2000, 6, 22, 54, 105}, {2000, 6, 21, -55, 105},
        {2000, 6, 20, 0, -28},   {500, 80, 43, 0, -28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " at " << c.f);
        place(c.life, c.f);
        // Phase 1 fires before it floats; the others move first.
        const bool firesFirst = c.life == 5500;
        // The position is read before firing because phase 1 shoots from where it stood. The other
        // phases move during the frame before they shoot, so their origin is the position read
        // afterwards.
        const int bx = static_cast<int>(boss->x), by = static_cast<int>(boss->y);
        const std::vector<Fired> shots = fire();
        const int ax = firesFirst ? bx : static_cast<int>(boss->x);
        const int ay = firesFirst ? by : static_cast<int>(boss->y);
        int seen = 0;
        for (const Fired& s : shots) {
            if (s.image != c.image) continue;
            ++seen;
            EXPECT_NEAR(s.x, ax + c.dx, 1);
            EXPECT_NEAR(s.y, ay + c.dy, 1);
        }
        EXPECT_GT(seen, 0);
    }
}

TEST_F(CCCTest, Phase1FansTierBySpeedAroundTheAim) {
    // The ship straight below E1 at (449, 305): the aim is 90 degrees.
    player->x = 449.0f;
    player->y = 700.0f;
    place(5500, 200);
    const std::vector<Fired> shots = fire();
    ASSERT_EQ(shots.size(), 15u);
    // The tiers are listed in firing order: 1 shot at 5.0, 2 at 4.5, 5 at 4.0, 4 at 3.5 and 3 at
    // 3.0, which adds up to the 15 shots. Each offset is in degrees from the aim.
    const struct {
        float speed;
        int offset;
    } tiers[] = {{5.0f, 0},   {4.5f, 35},  {4.5f, -35}, {4.0f, 24}, {4.0f, 12},
                 {4.0f, 0},   {4.0f, -12}, {4.0f, -24}, {3.5f, 39}, {3.5f, 13},
                 {3.5f, -13}, {3.5f, -39}, {3.0f, 19},  {3.0f, 0},  {3.0f, -19}};
    for (int k = 0; k < 15; ++k) {
        EXPECT_NEAR(shots[k].speed(), tiers[k].speed, 1e-4) << k;
        EXPECT_NEAR(shots[k].degrees(), 90 + tiers[k].offset, 1) << k;
    }
    {
        SCOPED_TRACE("four lines of five, a quarter turn apart, speeds 3.2 to 5.2");
        place(5500, 280);
        const std::vector<Fired> lines = fire();
        ASSERT_EQ(lines.size(), 20u);
        // The first line's direction fixes the rest. Line i points b + 90 * i degrees, wrapped to
        // 0-359, and shot k of a line moves at 3.2 + 0.5 * k, from 3.2 up to 5.2.
        const int b = lines[0].degrees();
        EXPECT_LE(b, 90);
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 5; ++k) {
                const Fired& s = lines[5 * i + k];
                EXPECT_EQ(s.degrees(), (b + 90 * i) % 360);
                EXPECT_NEAR(s.speed(), 3.2f + 0.5f * k, 1e-4);
            }
    }
}

TEST_F(CCCTest, Phase2StreamsSweepToAndFro) {
    // Each pair is aimed from its own emitter, with the ship put straight
    // below it: E1 at (449, 305), E2 at (340, 305).
    struct Case {
        int f;
        float shipX;
        int image;
        double sweep;  // the amplitude times the sine of the frame's angle
    };
    // The sweep angle grows by 8 degrees a frame for the E1 pair (45 * 8 = 360, 15 * 8 = 120) and
    // by 17 for the E2 pair (15 * 17 = 255, 33 * 17 = 561). At frame 45, sin 360 = 0, so the pair
    // lands at 115 and 65 degrees.
    const Case cases[] = {
        {45, 449.0f, 25, 12.0 * std::sin(360 * kDegree)},
        {15, 449.0f, 25, 12.0 * std::sin(120 * kDegree)},
        {15, 340.0f, 23, 14.0 * std::sin(255 * kDegree)},
        {33, 340.0f, 23, 14.0 * std::sin(561 * kDegree)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        player->x = c.shipX;
        player->y = 700.0f;
        place(4500, c.f);
        std::vector<int> angles;
        for (const Fired& s : fire())
            if (s.image == c.image) angles.push_back(s.degrees());
        ASSERT_EQ(angles.size(), 2u);
        // The pair is mirrored about the aim: +sweep + 25 and -sweep - 25.
        EXPECT_NEAR(angles[0], 90 + c.sweep + 25.0, 1.0);
        EXPECT_NEAR(angles[1], 90 - c.sweep - 25.0, 1.0);
    }
}

TEST_F(CCCTest, Phase3FiresFromTheSpinningRimAndSpinsEverFaster) {
    struct Case {
        float angleAfterSpin;  // bodyAngle once the frame's spin is added
        // The rim point is (28 sin a, -28 cos a). An angle of 0 gives (0, -28), a quarter turn
        // gives (28, 0) and a half turn gives (0, 28).
        int dx, dy;            // the rim point from the centre
    };
    for (const Case c : {Case{0.0f, 0, -28}, Case{1.5707964f, 28, 0}, Case{3.1415927f, 0, 28}}) {
        SCOPED_TRACE(c.angleAfterSpin);
        place(3500, 11);
        boss->spinRate = 0.5f;
        // The frame adds spinRate before it fires, so the angle is set that much short of the
        // wanted one.
        boss->bodyAngle = c.angleAfterSpin - 0.5f;
        const std::vector<Fired> shots = fire();
        ASSERT_EQ(shots.size(), 8u);
        for (const Fired& s : shots) {
            EXPECT_NEAR(s.x, 395 + c.dx, 1);
            EXPECT_NEAR(s.y, 200 + c.dy, 1);
        }
        // The spin rate grows by a hundredth of a degree (in radians) on every phase-3 frame.
        EXPECT_NEAR(boss->spinRate, 0.5f + 0.01 * kDegree, 1e-6);
    }
    {
        SCOPED_TRACE("the crosses turn by 1.5 degrees a frame; each accelerates across its flight");
        place(3500, 11);  // 3 * 11 / 2 = 16
        const std::vector<Fired> shots = fire();
        ASSERT_EQ(shots.size(), 8u);
        // Flights start at 16 degrees and run 90 apart. The second four are offset by 45 (61, 151,
        // ...). Each shot's pull points 90 degrees behind its own flight, for example 16 - 90 =
        // 286.
        const int flight[] = {16, 106, 196, 286, 61, 151, 241, 331};
        const int pull[] = {286, 16, 106, 196, 331, 61, 151, 241};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(shots[k].degrees(), flight[k]) << k;
            EXPECT_EQ(shots[k].accelerationDegrees, pull[k]) << k;
            EXPECT_NEAR(shots[k].speed(), 3.0f, 1e-4);
        }
    }
    {
        SCOPED_TRACE("the spin keeps growing");
        place(3500, 1);
        boss->spinRate = 0.3f;
        for (int i = 0; i < 100; ++i) {
            // Life is set back on each step so that all 100 steps run the phase-3 update.
            boss->life = 3500;
            stepOutsidePool(*boss);
        }
        EXPECT_NEAR(boss->spinRate, 0.3 + 100 * 0.01 * kDegree, 1e-5);
    }
}

TEST_F(CCCTest, Phase4OffsetsComeFromTheClockAtTheirFramesOnly) {
    struct Case {
        int f;
        int a, b, c;  // offsetA, offsetB, offsetC after the frame (starting from 7, 8, 9)
    };
    // Each offset is rewritten only on its own frames: A at 139 and 279, B at 89, C at 109. Frames
    // 140 and 1000 leave all three as they were.
    const Case cases[] = {
        {139, 2 + 42, 8, 9},  // 139 / 67 + 139 % 97
        {89, 7, 2 + 89, 9},   // 89 / 41 + 89 % 113
        {109, 7, 8, 1 + 20},  // 109 / 79 + 109 % 89
        {279, 4 + 85, 8, 9},  // 279 / 67 + 279 % 97
        {140, 7, 8, 9},      {1000, 7, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        place(2000, c.f);
        boss->offsetA = 7;
        boss->offsetB = 8;
        boss->offsetC = 9;
        fire();
        EXPECT_EQ(boss->offsetA, c.a);
        EXPECT_EQ(boss->offsetB, c.b);
        EXPECT_EQ(boss->offsetC, c.c);
    }
    {
        SCOPED_TRACE("the streams turn by the offsets");
        place(2000, 6);
        boss->offsetA = 89;
        boss->offsetB = 10;
        boss->offsetC = 21;
        const std::vector<Fired> shots = fire();
        ASSERT_EQ(shots.size(), 12u);
        // Each stream spreads its shots evenly round the circle from its offset: 3 shots 120
        // degrees apart from A, 4 shots 90 apart from B, and 5 shots 72 apart from C.
        const int expected[] = {89, 209, 329, 10, 100, 190, 280, 21, 93, 165, 237, 309};
        for (int k = 0; k < 12; ++k) EXPECT_EQ(shots[k].degrees(), expected[k]) << k;
    }
}

TEST_F(CCCTest, TheFloatAndTheWobbleBringTheBodyBackEvery180Frames) {
    for (const int life : {5500, 2000}) {
        SCOPED_TRACE(life);
        place(life, 1, 0);
        float farthest = 0.0f;
        // Over 180 steps the body must stray more than 50 pixels yet end within 0.05 of where it
        // started.
        for (int i = 0; i < 180; ++i) {
            boss->life = life;
            stepOutsidePool(*boss);
            farthest = std::max(farthest, std::hypot(boss->x - 395.0f, boss->y - 200.0f));
        }
        EXPECT_GT(farthest, 50.0f) << "it does move";
        EXPECT_NEAR(boss->x, 395.0f, 0.05f);
        EXPECT_NEAR(boss->y, 200.0f, 0.05f);
    }
}

TEST_F(CCCTest, TheFinalPhaseCirclesTheWholeScreen) {
    // As the last pause leaves it: at the top of the circle, turning slowly.
    place(500, 1, 0);
    // 0.0261799 radians is 1.5 degrees a frame. An orbit angle of minus a quarter turn puts the
    // body at the top of the circle, at y = 384 - 434 = -50.
    boss->spinRate = 0.02617993950843811f;
    boss->orbitAngle = -1.5707963705062866f;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float previousRate = boss->spinRate;
    for (int t = 0; t < 600; ++t) {
        boss->life = 500;
        stepOutsidePool(*boss);
        // The body stays on a circle of radius 434 round (390, 384). That circle spans x from -44
        // to 824 and y from -50 to 818, which the extremes below check.
        ASSERT_NEAR(std::hypot(boss->x - 390.0f, boss->y - 384.0f), 434.0f, 0.01f);
        // The turning speeds up for the first 300 frames and slows down over the next 300, so
        // after 600 it is back at its starting rate.
        if (t < 300)
            EXPECT_GT(boss->spinRate, previousRate) << t;
        else
            EXPECT_LT(boss->spinRate, previousRate) << t;
        previousRate = boss->spinRate;
        minX = std::min(minX, boss->x);
        maxX = std::max(maxX, boss->x);
        minY = std::min(minY, boss->y);
        maxY = std::max(maxY, boss->y);
    }
    EXPECT_NEAR(boss->spinRate, 0.02617993950843811f, 1e-5) << "back to its start after 600";
    EXPECT_NEAR(minX, -44.0f, 1.0f);
    EXPECT_NEAR(maxX, 824.0f, 1.0f);
    EXPECT_NEAR(minY, -50.0f, 1.0f);
    EXPECT_NEAR(maxY, 818.0f, 1.0f);
    {
        SCOPED_TRACE("off the screen it is still hit where it is");
        place(500, 1, 0);
        // Half a turn puts the body at 390 - 434 = -44. With the spin at 0 it stays there.
        boss->orbitAngle = 3.1415927f;  // the left of the circle, x about -44
        boss->spinRate = 0.0f;
        stepOutsidePool(*boss);
        ASSERT_LT(boss->x, 0.0f);
        shootAt(boss->x, boss->y, 5);
        stepOutsidePool(*boss);
        // The 5 points of damage land even though x is off the screen: 500 - 5 = 495.
        EXPECT_EQ(boss->life, 495);
    }
}

}  // namespace
