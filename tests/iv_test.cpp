// IV: its five phase names in the order of a fight, each phase's cadence
// (what fires on which frame, in which picture), where the shots fly and
// how they accelerate, the body's turning, the roaming of the fourth phase,
// the shaking of the fifth, and the cells: the bcellstr effects that fly off
// and leave the indestructible bcell turrets, which fire circling volleys
// and end with the boss.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bosses/iv.h"
#include "bosses/iv_cells.h"
#include "shots/shots.h"
#include "stages/game_state.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// The centre and angle of the body's last draw (picture 101), from the trace.
struct BodyDraw {
    int x = 0, y = 0;
    double angle = 0.0;
};
// Collects the body's draws from the recorded calls. Only DrawImageRotated lines with picture
// 101's handle followed by the arguments 1 and 0 count. Of those, only lines whose first four
// numbers (x, y, scale, angle) all parse are kept; the scale is read and thrown away, and the
// draws keep the order of the calls.
std::vector<BodyDraw> bodyDraws() {
    std::vector<BodyDraw> out;
    // The handle is matched with its comma before and its closing arguments after, so a handle
    // that merely contains the same digits does not match.
    const std::string handle = ", " + std::to_string(imageHandle(101)) + ", 1, 0)";
    for (const std::string& line : callsOf("DrawImageRotated")) {
        if (line.find(handle) == std::string::npos) continue;
        BodyDraw d;
        double scale = 0.0;
        // sscanf must fill all four fields; a line that breaks off earlier is skipped rather than
        // stored half-filled.
        if (std::sscanf(line.c_str(), "DrawImageRotated(%d, %d, %lf, %lf", &d.x, &d.y, &scale,
                        &d.angle) == 4)
            out.push_back(d);
    }
    return out;
}

class IVTest : public BossFight<IV> {
protected:
    // At (395, 120), not roaming.
    void place(int life, int f, int t = 10) {
        // In the cases below, life chooses the phase: 5000, 4000, 3000, 2000 and 1000 are the
        // first to the fifth.
        placeAt(life, f, t, 395.0f, 120.0f);
        // Clearing the roam velocity keeps a phase-4 boss at (395, 120) for the frame, which the
        // checks on every shot's origin rely on.
        boss->roamVelocity = Vector2D{};
    }
};

TEST_F(IVTest, PhaseNamesInTheOrderOfAFight) {
    const std::vector<std::string> expected = {
        "AllRifrection.fnc",    "CounterStop.fnc",      "TornadoLabyrinth.fnc",
        "VirtualOverdrive.fnc", "DisorderlyCircle.exe",
    };
    expectNamesOfAFightLeftToTimeOut(*boss, expected, 20000);
}

TEST_F(IVTest, EachPhaseFiresOnItsCadence) {
    struct Case {
        const char* what;
        int life, f, t;
        std::vector<Volley> volleys;  // every shot of the frame, by kind
    };
    // Each case fixes one frame by life, frame count and phase timer, and lists every volley
    // expected in it. expectExactly allows nothing else, so an empty list means no shot at all. In
    // phase 1, frames 400 and 512 fire pairs (512 − 400 = 112, a multiple of 8), while 520 does
    // not, since 520 − 400 = 120. In phase 4 the accelerating shots come on frame 90 but not on
    // 80, 95 or 120, so only multiples of 10 strictly between 80 and 120 fire them.
    const Case cases[] = {
        {"1: the reversing pair as the fight begins",
         5000,
         400,
         10,
         {{"emshot11", 18, 2}}},
        {"1: pairs every 8 frames", 5000, 512, 10, {{"emshot11", 18, 2}}},
        {"1: between pairs", 5000, 401, 10, {}},
        {"1: no pairs from 120 of 400", 5000, 520, 10, {}},
        {"1: the jittering ring", 5000, 700, 10, {{"emshot6to1", 21, 12}}},
        {"2: sixteen braking shots",
         4000,
         5,
         7,
         {{"emshot14", 21, 8}, {"emshot14", 20, 8}}},
        {"2: every 7 frames of the phase", 4000, 5, 8, {}},
        {"2: quiet from 40 of 110", 4000, 5, 42, {}},
        {"2: again after 110",
         4000,
         5,
         112,
         {{"emshot14", 21, 8}, {"emshot14", 20, 8}}},
        {"3: no orbiting shot off the 9th frame", 3000, 10, 10, {}},
        {"4: three drifting rings", 2000, 25, 10, {{"emshot13str", 30, 24}}},
        {"4: the random-speed ring", 2000, 170, 10, {{"emshot7", 23, 12}}},
        {"4: accelerating shots",
         2000,
         90,
         10,
         {{"emshot14", 21, 4}, {"emshot14", 22, 4}}},
        {"4: accelerating shots after 80 only", 2000, 80, 10, {}},
        {"4: and before 120 only", 2000, 120, 10, {}},
        {"4: every 10th frame", 2000, 95, 10, {}},
        {"5: the circling volley", 1000, 7, 298, {{"emshot13str", 47, 9}}},
        {"5: every 340 frames of the phase",
         1000,
         7,
         638,
         {{"emshot13str", 47, 9}}},
        {"5: between volleys", 1000, 7, 299, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Phase 2 is timed by the phase timer: it fires at 7 and 112 but not at 8 or 42. Phase 5
        // fires at 298 and at 638 = 298 + 340, but not at 299.
        place(c.life, c.f, c.t);
        const std::vector<Fired> shots = fire();
        expectExactly(shots, c.volleys);
        // Every shot, of any kind and phase, leaves from the boss's placed centre; the casts
        // truncate, so a shot a fraction of a pixel off still passes.
        for (const Fired& s : shots) {
            EXPECT_EQ(static_cast<int>(s.x), 395) << "from the boss";
            EXPECT_EQ(static_cast<int>(s.y), 120);
        }
    }
}

// The two shots of each pair mirror each other across the vertical: their directions add up to 180
// or 540 degrees (270 + 270, 30 + 150, 246 + 294). At w = 0 both point straight up, 270 degrees
// with y growing down the field, before they turn apart.
TEST_F(IVTest, ReversingStreamsStartUpAndTurnApart) {
    struct Case {
        int w;
        int first, second;  // degrees
    };
    for (const Case c : {Case{0, 270, 270}, Case{40, 30, 150}, Case{112, 246, 294}}) {
        SCOPED_TRACE(c.w);
        // w counts frames from 400, the first pair's frame in the cadence cases; the timer keeps
        // its default of 10.
        place(5000, 400 + c.w);
        const std::vector<Fired> shots = fire();
        // Exactly one pair per firing frame, compared in the order the boss adds them.
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(shots[0].degrees(), c.first);
        EXPECT_EQ(shots[1].degrees(), c.second);
    }
}

TEST_F(IVTest, AcceleratingShotsPullBackInPhase2AndOnInPhase4) {
    struct Case {
        const char* what;
        int life, f, t;
        int low, high;  // the turn from flight to acceleration, degrees
    };
    // Phase 2: 178..182 degrees (back the way they came); phase 4: -5..+5
    // and -7..+3 (onwards).
    const Case cases[] = {
        {"2", 4000, 5, 7, 178, 182},
        {"2, later in the burst", 4000, 5, 35, 178, 182},
        {"4", 2000, 90, 10, -7, 5},
        {"4, later", 2000, 110, 10, -7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is fired twenty times, so the bounds must hold over every repeat, not just
        // one.
        for (int round = 0; round < 20; ++round) {
            place(c.life, c.f, c.t);
            const std::vector<Fired> shots = fire();
            ASSERT_FALSE(shots.empty());
            for (const Fired& s : shots) {
                // The turn is the acceleration's direction less the flight's, brought into
                // -170..190. This lets the phase-2 band around 180 and the phase-4 band around 0
                // compare without wrapping: a flight at 350 with acceleration at 168 gives -182,
                // then 178. The bounds allow one more degree each way because degrees() gives
                // whole degrees.
                int turn = s.accelerationDegrees - s.degrees();
                while (turn > 190) turn -= 360;
                while (turn < -170) turn += 360;
                EXPECT_GE(turn, c.low - 1);
                EXPECT_LE(turn, c.high + 1);
            }
        }
    }
    {
        SCOPED_TRACE("phase 2: the pairs open by half a degree a frame");
        // At timer 14 each of the eight pairs sits in its own 45-degree sector. The first shot
        // lies 7 degrees in (14 × 0.5) and the second 7 degrees short of 20, so both the
        // half-degree step and a pair's 20-degree span are fixed.
        place(4000, 5, 14);
        const std::vector<Fired> shots = fire();
        // Sixteen shots: eight pairs, the two shots of a pair adjacent in the order fired.
        ASSERT_EQ(shots.size(), 16u);
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(shots[2 * j].degrees(), 45 * j + 7) << j;
            EXPECT_EQ(shots[2 * j + 1].degrees(), 45 * j + 20 - 7) << j;
        }
    }
}

TEST_F(IVTest, Phase3ShotsOrbitAPointAboveTheField) {
    for (int round = 0; round < 30; ++round) {
        // Frame counts 0, 9, 18 and so on are all multiples of 9, and each fires one orbiting
        // shot. The pool is emptied first so that shot is the only occupant, in slot 0.
        place(3000, 9 * round);
        releaseEnemyPool();
        boss->update();
        ASSERT_EQ(occupiedEnemySlots(), 1);
        auto* s = dynamic_cast<emshot13*>(enemyPool[0]);
        ASSERT_NE(s, nullptr);
        // The orbit's centre is fixed at the boss's x on the top edge (y 0) and does not move.
        EXPECT_EQ(s->centreX, 395.0f);
        EXPECT_EQ(s->centreY, 0.0f);
        EXPECT_EQ(s->centreVx, 0.0f);
        EXPECT_EQ(s->centreVy, 0.0f);
        EXPECT_GE(s->orbitRadius, 20.0f);
        EXPECT_LE(s->orbitRadius, 810.0f);
        EXPECT_NEAR(s->angle, -10 * kDegree, 1e-6);
        EXPECT_EQ(s->lifetime, 350);
        EXPECT_EQ(s->radius, 11.0f);
        EXPECT_GE(s->image, 69);
        EXPECT_LE(s->image, 73) << "one of the first five big shots";
        // It starts on its orbit, not at the boss.
        EXPECT_NEAR(std::hypot(s->x - 395.0f, s->y), s->orbitRadius, 0.01f);
        // Emptied again so the next round starts from an empty pool.
        releaseEnemyPool();
    }
}

TEST_F(IVTest, Phase4RingsDriftThreeWays) {
    place(2000, 25);
    const std::vector<Fired> shots = fire();
    // Three rings of eight arrive in ring order: shots 8r to 8r + 7 form ring r, aimed every 45
    // degrees. Each ring drifts by 3 towards 120 × r degrees, that is 0, 120 and 240.
    ASSERT_EQ(shots.size(), 24u);
    for (int r = 0; r < 3; ++r) {
        const double a = 120 * r * kDegree;
        for (int k = 0; k < 8; ++k) {
            const Fired& s = shots[8 * r + k];
            EXPECT_EQ(s.degrees(), 45 * k);
            EXPECT_NEAR(s.driftX, 3.0 * std::cos(a), 1e-5);
            EXPECT_NEAR(s.driftY, 3.0 * std::sin(a), 1e-5);
        }
    }
}

TEST_F(IVTest, TheBodyTurnsFasterPhaseByPhase) {
    struct Case {
        int life;
        double degreesPerFrame;
    };
    // Degrees per frame by phase. Over ten steps a phase-5 body turns 10 × 28 = 280 degrees, about
    // 4.887 radians, which is what bodyAngle is compared against.
    const Case cases[] = {{5000, 15}, {4000, 17}, {3000, 20}, {2000, 23}, {1000, 28}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.life);
        place(c.life, 1);
        const float before = boss->bodyAngle;
        for (int i = 0; i < 10; ++i) {
            // Life is set again before each step so every step runs in the same phase.
            boss->life = c.life;
            stepOutsidePool(*boss);
            // The pools are emptied each step so nothing one step spawns carries into the next.
            releaseEffectPool();
            releaseEnemyPool();
        }
        EXPECT_NEAR(boss->bodyAngle - before, 10 * c.degreesPerFrame * kDegree, 1e-3);
    }
    {
        SCOPED_TRACE("the body is drawn turned");
        place(3000, 1);
        // bodyAngle is set directly; draw must hand it to DrawImageRotated as it is.
        boss->bodyAngle = 1.25f;
        platform::clearRecordedCalls();
        boss->draw();
        const std::vector<BodyDraw> draws = bodyDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].angle, 1.25, 1e-6);
        EXPECT_EQ(draws[0].x, 395);
        EXPECT_EQ(draws[0].y, 120);
    }
}

TEST_F(IVTest, Phase4RoamsInsideTheFieldWithANewDirectionEvery50Frames) {
    place(2000, 0);
    // Starting near the bottom-left corner, the roaming soon meets the box the asserts check: x
    // from 50 to 740, y from 50 to 718.
    boss->x = 60.0f;
    boss->y = 700.0f;
    Vector2D last = boss->roamVelocity;
    int changes = 0;
    bool touchedEdge = false;
    for (int i = 0; i < 2000; ++i) {
        // The frame count is read before the step, so a new velocity is expected on a step that
        // began on a multiple of 50.
        const int f = boss->frameCount;
        // Life and timer are put back every step so all 2000 steps run in phase 4 at the same
        // timer.
        boss->life = 2000;
        boss->phaseTimer = 10;
        stepOutsidePool(*boss);
        ASSERT_GE(boss->x, 50.0f);
        ASSERT_LE(boss->x, 740.0f);
        ASSERT_GE(boss->y, 50.0f);
        ASSERT_LE(boss->y, 718.0f);
        // Only exact equality counts, so the boss must come to rest on a bound, not merely near
        // one.
        touchedEdge = touchedEdge || boss->x == 50.0f || boss->x == 740.0f || boss->y == 50.0f ||
                      boss->y == 718.0f;
        const Vector2D now = boss->roamVelocity;
        if (now.x != last.x || now.y != last.y) {
            EXPECT_EQ(f % 50, 0) << "a new direction only every 50 frames";
            ++changes;
        }
        // The speed is 4.3 on every step, whatever the direction, including right after a change.
        EXPECT_NEAR(std::hypot(now.x, now.y), 4.3, 1e-4);
        last = now;
    }
    // 2000 steps hold 40 frames that are multiples of 50, and at least 30 of them must bring a
    // direction different from the one before.
    EXPECT_GE(changes, 30);
    EXPECT_TRUE(touchedEdge) << "the box holds it in";
}

TEST_F(IVTest, TheFinalPhaseShakesTheDrawnBodyOnly) {
    place(1000, 1);
    std::vector<int> xs, ys;
    // Fifty draws with no update between them; each must put the picture within 20 pixels of (395,
    // 120).
    for (int i = 0; i < 50; ++i) {
        platform::clearRecordedCalls();
        boss->draw();
        const std::vector<BodyDraw> draws = bodyDraws();
        ASSERT_EQ(draws.size(), 1u);
        xs.push_back(draws[0].x);
        ys.push_back(draws[0].y);
    }
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_LE(std::abs(xs[i] - 395), 20);
        EXPECT_LE(std::abs(ys[i] - 120), 20);
    }
    // After sorting, front and back are the smallest and largest x, so they differ unless every
    // draw landed on the same column.
    std::sort(xs.begin(), xs.end());
    EXPECT_NE(xs.front(), xs.back()) << "shaken anew every frame";
    // Drawing leaves the stored position alone.
    EXPECT_EQ(boss->x, 395.0f);
    // The true position is where it is hit.
    const int lifeBefore = boss->life;
    // A shot 65 pixels below the true centre, worth 3, must take exactly 3 life in the next step.
    shootAt(395.0f, 120.0f + 65.0f, 3);
    stepOutsidePool(*boss);
    EXPECT_EQ(boss->life, lifeBefore - 3);
}

// ---------------------------------------------------------------- the cells

TEST_F(IVTest, TheFinalPhaseLetsGoOfTwoCellsAtItsTenthFrame) {
    // At timer 9 nothing is released; at timer 10 exactly two cells enter the effect pool, in
    // slots 0 and 1, at the boss's centre.
    place(1000, 1, 9);
    boss->update();
    EXPECT_EQ(occupiedEffectSlots(), 0);
    place(1000, 1, 10);
    boss->update();
    ASSERT_EQ(occupiedEffectSlots(), 2);
    const int directions[] = {60, 120};
    for (int k = 0; k < 2; ++k) {
        auto* c = dynamic_cast<bcellstr*>(effectPool[k]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->x, 395.0f);
        EXPECT_EQ(c->y, 120.0f);
        // Each flies at 6.5 a frame, the first at 60 degrees and the second at 120, both downward
        // since y grows down the field.
        EXPECT_NEAR(c->vx, 6.5 * std::cos(directions[k] * kDegree), 1e-5);
        EXPECT_NEAR(c->vy, 6.5 * std::sin(directions[k] * kDegree), 1e-5);
        EXPECT_EQ(c->layer, 1) << "drawn right below the enemy bodies";
        EXPECT_EQ(c->life, 30);
    }
}

TEST_F(IVTest, ACellFliesFor119FramesAndLeavesATurretWhereItEnds) {
    // A cell launched on its own at (100, 100), heading 60 degrees.
    auto* flying = new bcellstr(100.0f, 100.0f, static_cast<float>(60 * kDegree));
    ASSERT_NE(addEffect(flying), nullptr);
    int updates = 0;
    while (flying->alive && updates < 500) {
        // Life is knocked down to 5 before each update and each update sets it back to 30, so the
        // flying cell keeps its life.
        flying->life = 5;  // put back in every frame
        flying->update();
        EXPECT_EQ(flying->life, 30);
        ++updates;
    }
    // The flight lasts 119 updates, after which alive is 0; the cap of 500 only keeps a cell that
    // never lands from hanging the test.
    EXPECT_EQ(updates, 119);
    const float endX = flying->x, endY = flying->y, endSpin = flying->spin;
    // Each update moves it 6.5 along its heading and spins it 23 degrees. After 119 updates that
    // is 773.5 in all, about 386.75 right and 669.9 down, and 2737 degrees of spin.
    EXPECT_NEAR(endX, 100.0 + 119 * 6.5 * std::cos(60 * kDegree), 0.05);
    EXPECT_NEAR(endY, 100.0 + 119 * 6.5 * std::sin(60 * kDegree), 0.05);
    EXPECT_NEAR(endSpin, 119 * 23 * kDegree, 1e-3);
    // While the dead effect is still in its pool no turret exists; only sweeping the effects
    // removes it, and only then is the turret in enemy slot 0, at the end point with the end spin.
    EXPECT_EQ(occupiedEnemySlots(), 0);
    sweepEffects();
    EXPECT_EQ(occupiedEffectSlots(), 0);
    ASSERT_EQ(occupiedEnemySlots(), 1);
    auto* cell = dynamic_cast<bcell*>(enemyPool[0]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->x, endX);
    EXPECT_EQ(cell->y, endY);
    EXPECT_EQ(cell->spin, endSpin);
    EXPECT_EQ(cell->kind, 1);
    EXPECT_EQ(cell->radius, 32.0f);
    EXPECT_EQ(cell->life, 30);
    {
        SCOPED_TRACE("a cell the effect pool refused leaves nothing");
        releaseEnemyPool();
        auto* refused = new bcellstr(0.0f, 0.0f, 0.0f);
        // Marking the cell discarded before deleting it keeps its destruction from leaving a
        // turret.
        refused->discarded = true;
        delete refused;
        EXPECT_EQ(occupiedEnemySlots(), 0);
    }
}

TEST_F(IVTest, ATurretFiresAtOnceThenEvery340Frames) {
    // A turret alone at (300, 200), updated 1100 times from its first frame.
    auto* cell = new bcell(300.0f, 200.0f, 0.0f);
    ASSERT_NE(addEnemy(cell), nullptr);
    std::vector<int> volleyFrames;
    for (int frame = 0; frame < 1100; ++frame) {
        cell->update();
        // The pool's contents apart from the turret; the loop below deletes every other enemy
        // afterwards, so each frame's list starts empty.
        std::vector<Fired> shots = poolContents(cell);
        if (!shots.empty()) {
            volleyFrames.push_back(frame);
            EXPECT_EQ(countOf(shots, "emshot13str", 44), 9);
            for (std::size_t i = 0; i < shots.size(); ++i) {
                // Nine shots 40 degrees apart, the i-th at 40 × i: 0, 40, up to 320.
                EXPECT_EQ(shots[i].degrees(), static_cast<int>(40 * i));
                EXPECT_EQ(static_cast<int>(shots[i].x), 300);
                EXPECT_EQ(static_cast<int>(shots[i].y), 200);
            }
        }
        // Every enemy but the turret is deleted and its slot nulled, then the pool is compacted,
        // so only this frame's shots are ever seen.
        for (EnemyBase*& e : enemyPool)
            if (e != nullptr && e != cell) {
                delete e;
                e = nullptr;
            }
        compactEnemies();
    }
    // The first volley is on the first update, then one every 340 frames, and none in the 79
    // frames after the last.
    EXPECT_EQ(volleyFrames, (std::vector<int>{0, 340, 680, 1020}));
}

TEST_F(IVTest, CirclingVolleysDriftTowardsTheShipOrKeepTheLastDrift) {
    // The ship straight below the cell, then exactly on it (no way to it),
    // then gone, then to its right.
    struct Step {
        const char* what;
        bool ship;
        float shipX, shipY;
        float driftX, driftY;
    };
    // Every step fires from (300, 200) with the same drift variable, which carries over between
    // steps. With the ship 300 below, the drift is 2 straight down. With the ship on the cell (no
    // direction) or no ship at all, the last drift stays. With the ship 300 to the right, the
    // drift is 2 to the right. Before any ship is seen the drift stays zero.
    const Step steps[] = {
        {"no ship before any volley: no drift", false, 0, 0, 0.0f, 0.0f},
        {"below", true, 300, 500, 0.0f, 2.0f},
        {"on the cell: the last drift", true, 300, 200, 0.0f, 2.0f},
        {"no ship: the last drift", false, 0, 0, 0.0f, 2.0f},
        {"to the right", true, 600, 200, 2.0f, 0.0f},
    };
    Vector2D drift;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        player->x = s.shipX;
        player->y = s.shipY;
        // Kept so player can be put back after a step that clears it.
        ShipBase* const ship = player;
        if (!s.ship) player = nullptr;
        circlingVolley(300.0f, 200.0f, drift, Bullet::SmallRedReversed);
        player = ship;
        const std::vector<Fired> shots = poolContents();
        ASSERT_EQ(shots.size(), 9u) << "the volley always flies";
        for (const Fired& f : shots) {
            EXPECT_NEAR(f.driftX, s.driftX, 1e-5);
            EXPECT_NEAR(f.driftY, s.driftY, 1e-5);
            // Even with the ship on the cell, neither drift component may be NaN or infinite.
            EXPECT_TRUE(std::isfinite(f.driftX) && std::isfinite(f.driftY));
        }
        for (EnemyBase* e : enemyPool)
            if (auto* c = dynamic_cast<emshot13str*>(e)) {
                // Each circling shot flies straight for 45 to 75 frames.
                EXPECT_GE(c->straightFrames, 45);
                EXPECT_LE(c->straightFrames, 75);
            }
        releaseEnemyPool();
    }
    {
        SCOPED_TRACE("the boss's own volley keeps its last drift too");
        // At timer 298, with the ship 300 below the boss, the boss stores a downward drift of 2 in
        // volleyDrift. At 638 the ship sits on the boss, and the shots still get the stored (0,
        // 2).
        place(1000, 1, 298);
        player->x = 395.0f;
        player->y = 420.0f;
        fire();
        EXPECT_NEAR(boss->volleyDrift.y, 2.0f, 1e-5);
        place(1000, 1, 638);
        player->x = 395.0f;
        player->y = 120.0f;  // on the boss
        const std::vector<Fired> shots = fire();
        ASSERT_EQ(shots.size(), 9u);
        EXPECT_NEAR(shots[0].driftX, 0.0f, 1e-5);
        EXPECT_NEAR(shots[0].driftY, 2.0f, 1e-5);
    }
}

TEST_F(IVTest, NothingDestroysATurret) {
    auto* cell = new bcell(300.0f, 200.0f, 0.0f);
    ASSERT_NE(addEnemy(cell), nullptr);
    // Frame 1 falls between volleys, so no shot joins the pool during these checks.
    cell->frameCount = 1;  // between volleys
    {
        SCOPED_TRACE("shot down again and again, it scores the kill each time");
        for (int round = 1; round <= 3; ++round) {
            const std::int64_t score = gameState.score;
            platform::clearRecordedCalls();
            // A 40-point shot exceeds the turret's 30 life. Each time it scores 100 and plays
            // sound 2 once, yet the turret stays alive at full life, three rounds running.
            shootAt(300.0f, 200.0f, 40);
            cell->update();
            sweepPlayerShots();
            EXPECT_EQ(cell->alive, 1);
            EXPECT_EQ(cell->life, 30);
            EXPECT_EQ(gameState.score - score, 100) << round;
            EXPECT_EQ(soundPlays(2), 1);
        }
        // A 7-point hit leaves 30 − 7 = 23.
        shootAt(300.0f, 200.0f, 7);
        cell->update();
        sweepPlayerShots();
        EXPECT_EQ(cell->life, 23) << "a lesser hit only wears it down";
    }
    {
        SCOPED_TRACE("a bomb does not remove it");
        // bulletClear is raised for one update only; after that update life reads 30 again, up
        // from 23.
        bulletClear = 1;
        cell->update();
        bulletClear = 0;
        EXPECT_EQ(cell->alive, 1);
        EXPECT_EQ(cell->life, 30);
    }
    {
        SCOPED_TRACE("touching the ship hurts the ship only");
        // With the ship on the turret, one update registers one hit on the ship and takes one life
        // from it.
        player->x = 300.0f;
        player->y = 200.0f;
        const int lives = player->life;
        cell->update();
        EXPECT_EQ(playerHit, 1);
        EXPECT_EQ(player->life, lives - 1);
        EXPECT_EQ(cell->alive, 1);
    }
}

TEST_F(IVTest, TurretsEndInTheFrameAfterTheBossIsGone) {
    auto* cell = new bcell(300.0f, 200.0f, 0.0f);
    ASSERT_NE(addEnemy(cell), nullptr);
    // Two updates with the boss alive give a spin and frame count to compare against.
    cell->update();
    cell->update();
    const float spin = cell->spin;
    const std::int16_t frames = cell->frameCount;
    // bossAlive is cleared and not restored, so the late cell below also meets a dead boss.
    bossAlive = 0;
    // The update that finds the boss gone ends the turret without turning it or counting the
    // frame.
    cell->update();
    EXPECT_EQ(cell->alive, 0);
    EXPECT_EQ(cell->spin, spin) << "it stops turning";
    EXPECT_EQ(cell->frameCount, frames);
    {
        SCOPED_TRACE("a cell landing after the boss died still fires its first volley, then ends");
        releaseEnemyPool();
        auto* late = new bcell(300.0f, 200.0f, 0.0f);
        ASSERT_NE(addEnemy(late), nullptr);
        // One update: the first volley of nine still comes, and the turret ends in that same
        // update.
        late->update();
        EXPECT_EQ(late->alive, 0);
        EXPECT_EQ(countOf(poolContents(late), "emshot13str", 44), 9);
    }
}

}  // namespace
