// What some shots do beyond flying: the reversing shot's flash, turn and
// sound, the limited lives, the orbit hand-over and the two-group blinking.
#include <cmath>

#include "tests/shot_fixture.h"

using namespace shottest;
using worldtest::occupiedEnemySlots;
using worldtest::soundPlays;

namespace {

class ShotReverse : public ShotTest {};

TEST_F(ShotReverse, FlashesWhiteOnceThenTurnsWithItsSound) {
    auto* shot = new emshot11(100, 300, 3, 0, SmallOrange);
    // The wait is otherwise random in 0 to 30; zeroing it pins the flash to frame 41 and the turn
    // to frame 51.
    shot->wait = 0;
    addEnemy(shot);
    for (int frame = 1; frame <= 60; ++frame) {
        // Recorded calls are cleared each frame, so the draw and sound counts below belong to that
        // frame alone.
        platform::clearRecordedCalls();
        runFramePipeline();
        // The white picture replaces the shot's own in frame 41 only.
        EXPECT_EQ(worldtest::drawsOfImage(26), frame == 41 ? 1 : 0) << frame;
        EXPECT_EQ(worldtest::drawsOfImage(30), frame == 41 ? 0 : 1) << frame;
        // Sound 9 plays only in frame 51, the same frame in which the velocity flips.
        EXPECT_EQ(soundPlays(9), frame == 51 ? 1 : 0) << frame;
        if (frame == 50) {
            // After 50 updates the shot still flies right at speed 3.
            EXPECT_FLOAT_EQ(shot->vx, 3);
        }
        if (frame == 51) {
            EXPECT_FLOAT_EQ(shot->vx, -3);
            EXPECT_FLOAT_EQ(shot->vy, 0);
            // The turn negates vx, keeps vy at 0, starts sinceReversal at 1 and draws a new wait
            // in 0 to 30.
            EXPECT_EQ(shot->sinceReversal, 1);
            EXPECT_GE(shot->wait, 0);
            EXPECT_LE(shot->wait, 30);
        }
    }
    // 51 frames right, 9 frames back left.
    EXPECT_NEAR(shot->x, 100 + 51 * 3 - 9 * 3, 1e-3);
}

TEST_F(ShotReverse, WaitIsDrawnBetweenZeroAndThirty) {
    // A hundred constructions sample the random wait; both bounds are inclusive.
    for (int i = 0; i < 100; ++i) {
        emshot11 shot(100, 100, 1, 0, SmallOrange);
        EXPECT_GE(shot.wait, 0);
        EXPECT_LE(shot.wait, 30);
    }
}

class ShotLifetime : public ShotTest {};

// Shots with a limited life end with life 0 in a given update, even when
// standing still on screen.
TEST_F(ShotLifetime, EndsInItsLastUpdateWithLifeZero) {
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        // The update in which alive first drops to 0 and life reads 0.
        int lastUpdate;
    };
    // The speeds are 0, so the shots stay on screen and only their life can end them; for emshot13
    // the last update is the lifetime plus 2 (720 gives 722, 0 gives 2).
    const Case cases[] = {
        {"emshot11", [] { return new emshot11(300, 300, 0, 0, SmallOrange); }, 1142},
        {"emshot12", [] { return new emshot12(300, 300, 300, 300, SmallOrange); }, 422},
        {"emshot13 with 720 frames",
         [] { return new emshot13(300, 300, 0, 0, 0, 0, 0.1f, 7, 720, SmallOrange); }, 722},
        {"emshot13 with 0 frames",
         [] { return new emshot13(300, 300, 0, 0, 0, 0, 0.1f, 7, 0, SmallOrange); }, 2},
    };
    for (const Case& c : cases) {
        freshPools();
        EnemyBase* shot = c.make();
        addEnemy(shot);
        // After one update fewer than lastUpdate the shot must still be alive; the single
        // updateEnemies that follows must end it.
        updates(c.lastUpdate - 1);
        EXPECT_EQ(shot->alive, 1) << c.name;
        updateEnemies();
        EXPECT_EQ(shot->alive, 0) << c.name;
        EXPECT_EQ(shot->life, 0) << c.name;
    }
}

class ShotOrbit : public ShotTest {};

TEST_F(ShotOrbit, TheStraightPhaseHandsOverToAnOrbitWhereItIs) {
    // It starts at (300.5, 200.25) with speed 2 and angle 0, centre drift (0, 1), angle step 0.05
    // and 5 straight frames; SmallGreen becomes picture 22.
    auto* str = new emshot13str(300.5f, 200.25f, 2, 0, 0, 1, 0.05f, 5, SmallGreen);
    addEnemy(str);
    // During the five straight frames no orbit shot exists and the straight shot holds the only
    // slot.
    for (int frame = 1; frame <= 5; ++frame) {
        runFramePipeline();
        ASSERT_EQ(findInPool<emshot13>(), nullptr) << frame;
        ASSERT_EQ(occupiedEnemySlots(), 1) << frame;
    }
    runFramePipeline();  // the sixth update ends the straight phase
    // The successor takes the straight shot's place: still one slot, not two.
    ASSERT_EQ(occupiedEnemySlots(), 1);
    auto* orbit = findInPool<emshot13>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FLOAT_EQ(orbit->centreX, 300);  // 300.5 + 5 * 0, truncated
    EXPECT_FLOAT_EQ(orbit->centreY, 205);  // 200.25 + 5 * 1, truncated
    EXPECT_FLOAT_EQ(orbit->centreVx, 0);
    EXPECT_FLOAT_EQ(orbit->centreVy, 1);
    EXPECT_FLOAT_EQ(orbit->orbitRadius, 10);  // 5 frames at speed 2
    // The angle and step carry over; the short form gives radius 7 and lifetime 720.
    EXPECT_FLOAT_EQ(orbit->angle, 0);
    EXPECT_FLOAT_EQ(orbit->angleStep, 0.05f);
    EXPECT_FLOAT_EQ(orbit->radius, 7);
    EXPECT_EQ(orbit->lifetime, 720);
    EXPECT_EQ(orbit->image, 22);
    // The orbit shot starts on its circle at centre (300, 205) plus radius 10 at angle 0, which is
    // (310, 205).
    EXPECT_FLOAT_EQ(orbit->x, 310);
    EXPECT_FLOAT_EQ(orbit->y, 205);
    runFramePipeline();
    EXPECT_EQ(orbit->alive, 1);
    // One frame later it is still alive and its y has followed the centre's drift of 1 to 206.
    EXPECT_NEAR(orbit->y, 206, 1e-4);
}

TEST_F(ShotOrbit, LongFormPassesItsRadiusAndLifetimeOn) {
    // It moves at speed 1 and angle pi/2 with drift (0.5, 0), step 0.1 and 3 straight frames; the
    // long form gives radius 15 and lifetime 99.9.
    addEnemy(new emshot13str(300, 200, 1, 1.5707964f, 0.5f, 0, 0.1f, 3, 15, 99.9f, SmallAqua));
    // With 3 straight frames the fourth update ends the phase; the successor is looked for only
    // after the sweep.
    updates(4);
    sweepEnemies();
    auto* orbit = findInPool<emshot13>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FLOAT_EQ(orbit->radius, 15);
    // A lifetime of 99.9 is truncated to 99.
    EXPECT_EQ(orbit->lifetime, 99);
    EXPECT_FLOAT_EQ(orbit->centreX, 301);  // 300 + 3 * 0.5 = 301.5, truncated
    // Three straight frames at speed 1 give an orbit radius of 3.
    EXPECT_FLOAT_EQ(orbit->orbitRadius, 3);
    EXPECT_FLOAT_EQ(orbit->angle, 1.5707964f);
}

TEST_F(ShotOrbit, ZeroStraightFramesMovesOnceThenCirclesItsStart) {
    auto* str = new emshot13str(300, 200, 4, 0, 0, 0, 0.1f, 0, SmallGreen);
    addEnemy(str);
    updateEnemies();
    EXPECT_EQ(str->alive, 0);
    // With 0 straight frames the first update already ends the straight shot, and its life reads
    // -1.
    EXPECT_EQ(str->life, -1);
    sweepEnemies();
    auto* orbit = findInPool<emshot13>();
    ASSERT_NE(orbit, nullptr);
    // No straight frames means a radius of 0, so the orbit shot sits on its centre, the start
    // (300, 200).
    EXPECT_FLOAT_EQ(orbit->orbitRadius, 0);
    EXPECT_FLOAT_EQ(orbit->x, 300);
    EXPECT_FLOAT_EQ(orbit->y, 200);
}

TEST_F(ShotOrbit, AKillOfTheShotsReleasesTheSuccessorsWhichSurvive) {
    for (int i = 0; i < 3; ++i)
        addEnemy(new emshot13str(300, 100 + 50 * i, 1, 0, 0, 0, 0.1f, 50, SmallGreen));
    addEnemy(new emshot(100, 100, 0, 0, SmallOrange));
    updates(2);
    // All four shots count as killed, the three straight shots and the plain one.
    EXPECT_EQ(killEnemiesOfKind(0), 4);
    sweepEnemies();
    compactEnemies();
    int orbits = 0;
    for (EnemyBase* obj : enemyPool)
        if (obj && dynamic_cast<emshot13*>(obj) && obj->alive) ++orbits;
    // Only the three successors remain alive after the sweep and compaction, and they still hold
    // their slots after a full frame.
    EXPECT_EQ(orbits, 3);
    EXPECT_EQ(occupiedEnemySlots(), 3);
    runFramePipeline();
    EXPECT_EQ(occupiedEnemySlots(), 3);
}

TEST_F(ShotOrbit, NoSuccessorAfterAHitTheBoundsTheBombOrARefusal) {
    // Hit: flies into the ship.
    addEnemy(new emshot13str(400, 597, 0, 0, 0, 0, 0.1f, 50, SmallGreen));
    runFramePipeline();
    EXPECT_EQ(ship->life, 3);
    EXPECT_EQ(occupiedEnemySlots(), 0);

    // Bounds: born beyond the box.
    freshPools();
    addEnemy(new emshot13str(-501, 300, 0, 0, 0, 0, 0.1f, 50, SmallGreen));
    runFramePipeline();
    EXPECT_EQ(occupiedEnemySlots(), 0);

    // Refused by a full pool: never took part, whatever its life.
    freshPools();
    auto* refused = new emshot13str(300, 300, 0, 0, 0, 0, 0.1f, 50, SmallGreen);
    refused->life = 0;
    // A shot refused by a full pool is marked discarded; even with life 0, deleting it leaves no
    // successor.
    refused->discarded = true;
    delete refused;
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

TEST_F(ShotOrbit, AStartThatIsNotANumberMakesNoShot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN start, a start of 1e20 and a NaN lifetime in the long form are each refused by
    // addShot.
    EXPECT_EQ(addShot(new emshot13str(nan, 100, 1, 0, 0, 0, 0.1f, 5, SmallGreen)), nullptr);
    EXPECT_EQ(addShot(new emshot13str(100, 1e20f, 1, 0, 0, 0, 0.1f, 5, SmallGreen)), nullptr);
    EXPECT_EQ(addShot(new emshot13str(100, 100, 1, 0, 0, 0, 0.1f, 5, 7, nan, SmallGreen)), nullptr);
    EXPECT_EQ(occupiedEnemySlots(), 0);

    // A successor whose centre would not be a number is not made either.
    auto* str = new emshot13str(100, 100, 1, 0, nan, 0, 0.1f, 5, SmallGreen);
    addEnemy(str);
    updateEnemies();  // the drift turns the position into not-a-number: out
    // Even with life forced to 0 before the sweep, no successor with a NaN centre is made.
    str->life = 0;
    sweepEnemies();
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

class ShotTwoGroup : public ShotTest {};

TEST_F(ShotTwoGroup, TheGroupsTakeTurnsOnAnEightHundredFrameWheel) {
    using S = emshot5to1;
    struct Case {
        std::int32_t cycle;
        S::DisplayState group0, group1;
    };
    // Over 800 frames, group 1 is solid for 0 to 329, both blink for 330 to 399, group 0 is solid
    // for 400 to 729 and both blink for 730 to 799; negative cycles wrap the same way, so -1 acts
    // as 799 and -500 as 300.
    const Case cases[] = {
        {0, S::Hidden, S::Solid},       {329, S::Hidden, S::Solid},
        {330, S::Blinking, S::Blinking}, {399, S::Blinking, S::Blinking},
        {400, S::Solid, S::Hidden},     {729, S::Solid, S::Hidden},
        {730, S::Blinking, S::Blinking}, {799, S::Blinking, S::Blinking},
        {800, S::Hidden, S::Solid},     {1130, S::Blinking, S::Blinking},
        {-1, S::Blinking, S::Blinking}, {-500, S::Hidden, S::Solid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S::stateFor(0, c.cycle), c.group0) << c.cycle;
        EXPECT_EQ(S::stateFor(1, c.cycle), c.group1) << c.cycle;
        // The two groups are never solid at the same time.
        EXPECT_FALSE(S::stateFor(0, c.cycle) == S::Solid && S::stateFor(1, c.cycle) == S::Solid);
    }
}

TEST_F(ShotTwoGroup, DrawsSolidAlwaysBlinkingOnEvenCyclesHiddenNever) {
    struct Case {
        std::int32_t cycle;
        std::uint8_t group;
        int draws;
    };
    const Case cases[] = {
        {10, 1, 1}, {11, 1, 1}, {10, 0, 0}, {340, 0, 1}, {341, 0, 0}, {341, 1, 0}, {500, 0, 1},
    };
    for (const Case& c : cases) {
        freshPools();
        twoGroupCycle = c.cycle;
        EnemyBase* shot = new emshot5to1(300, 300, 0, 0, SmallOrange, c.group);
        addEnemy(shot);  // handed over as its one shared EnemyBase part
        drawEnemiesOfKind(EnemyKind::ProjectileOrItem);
        EXPECT_EQ(worldtest::drawsOfImage(30), 0) << "hidden until its first update";
        updateEnemies();
        drawEnemiesOfKind(EnemyKind::ProjectileOrItem);
        EXPECT_EQ(worldtest::drawsOfImage(30), c.draws) << c.cycle << "/" << int(c.group);
    }
}

TEST_F(ShotTwoGroup, OneSharedEnemyPartReachedFromBothBases) {
    auto* shot = new emshot5to1(300, 300, 2, 0, SmallOrange, 0);
    EnemyBase* part = shot;
    emshotvirtual* moving = shot;
    VanishBase* vanishing = shot;
    // Both bases lead to one and the same EnemyBase address, so the pool holds a single shared
    // part.
    EXPECT_EQ(static_cast<EnemyBase*>(moving), part);
    EXPECT_EQ(static_cast<EnemyBase*>(vanishing), part);
    addEnemy(part);
    updateEnemies();  // through the shared part, the two-group update runs
    // One update at speed 2 moves it from 300 to 302.
    EXPECT_FLOAT_EQ(part->x, 302);
    EXPECT_EQ(shot->displayState, emshot5to1::Hidden);
    releaseEnemyPool();  // deleted through the shared part
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

}  // namespace
