// The ship: movement, field bounds, the fire cycle, the bomb and the hit
// state as the player sees them.
#include <ostream>
#include <string>
#include <vector>

#include "player/player_shots.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

class PlayerShipTest : public WorldTest {
protected:
    Duzu* ship = nullptr;

    // Restarts the world with keys scripted by frame.
    void withKeys(const std::string& script) {
        // Parses the script under the label "keys" and restarts the world with it. Any ship placed
        // earlier is gone, so placeShip must come after this.
        platform::RunOptions options;
        options.input = platform::InputScript::parse(script, "keys");
        resetWorld(std::move(options));
    }
    void placeShip(float x, float y) { ship = installShip(x, y); }
    // One frame of the object world, then the flip.
    void frame() {
        // Runs the object world's frame, then FlipScreen. The flip advances the input script to
        // its next frame.
        runFramePipeline();
        FlipScreen();
    }
    // Shots by class among the occupied shot slots.
    static int straightShots() {
        // Counts occupied shot slots holding a PlayerBullet01.
        int n = 0;
        for (PlayerBase* s : playerShots)
            if (s && dynamic_cast<PlayerBullet01*>(s)) ++n;
        return n;
    }
    static int homingShots() {
        // The second cast leaves out any shot that is also a PlayerBullet01, so straight shots are
        // never counted twice.
        int n = 0;
        for (PlayerBase* s : playerShots)
            if (s && dynamic_cast<PlayerBullet00*>(s) && !dynamic_cast<PlayerBullet01*>(s)) ++n;
        return n;
    }
};

// Opposing keys cancel. LShift, RShift or C raises the step from 2 to 6 pixels, and C alone moves
// nothing.
struct MoveCase {
    const char* keys;
    float dx, dy;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.keys; }

class PlayerShipMoveTest : public PlayerShipTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerShipMoveTest, MovesByTheHeldKeys) {
    withKeys(std::string("0 ") + GetParam().keys + "\n");
    placeShip(400, 400);
    ship->update();
    EXPECT_EQ(ship->x, 400 + GetParam().dx);
    EXPECT_EQ(ship->y, 400 + GetParam().dy);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerShipMoveTest,
                         ::testing::Values(MoveCase{"-", 0, 0}, MoveCase{"Left", -2, 0},
                                           MoveCase{"Left,Right", 0, 0},
                                           MoveCase{"Up,Down", 0, 0},
                                           MoveCase{"Right,Down", 2, 2},
                                           MoveCase{"Right,Down,LShift", 6, 6},
                                           MoveCase{"Up,Left,RShift", -6, -6},
                                           MoveCase{"Up,C", 0, -6},
                                           MoveCase{"C,LShift", 0, 0}));

struct BoundCase {
    float startX, startY;
    const char* keys;
    float endX, endY;
};
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << "(" << c.startX << ", " << c.startY << ") " << c.keys;
}

class PlayerShipBoundsTest : public PlayerShipTest,
                             public ::testing::WithParamInterface<BoundCase> {};

// Each axis is clamped after moving: x to 28..755, y to 35..740. Moving left from 29 reaches 27
// and is clamped to 28. The last case shows the clamp applies even when no key is held.
TEST_P(PlayerShipBoundsTest, StaysInsideTheField) {
    const BoundCase& c = GetParam();
    withKeys(std::string("0 ") + c.keys + "\n");
    placeShip(c.startX, c.startY);
    ship->update();
    EXPECT_EQ(ship->x, c.endX);
    EXPECT_EQ(ship->y, c.endY);
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayerShipBoundsTest,
                         ::testing::Values(BoundCase{29, 400, "Left", 28, 400},  // 27 -> 28
                                           BoundCase{30, 400, "Left", 28, 400},
                                           BoundCase{754, 400, "Right", 755, 400},
                                           BoundCase{400, 36, "Up", 400, 35},
                                           BoundCase{400, 739, "Down", 400, 740},  // 741 -> 740
                                           BoundCase{0, 1000, "-", 28, 740}));

// shotCadence counts held-fire updates modulo 5. The straight shot comes at updates 5 and 10, and
// a homing pair on the update after, so 11 updates leave 11 mod 5 = 1.
TEST_F(PlayerShipTest, HeldFireGivesAStraightShotThenAHomingPairEveryFiveFrames) {
    withKeys("0 Z\n");
    placeShip(400, 600);
    ASSERT_EQ(shotCadence, 0);
    std::vector<int> straightAt, pairAt;
    for (int f = 1; f <= 11; ++f) {
        int straightBefore = straightShots(), homingBefore = homingShots();
        ship->update();
        if (straightShots() > straightBefore) straightAt.push_back(f);
        if (homingShots() == homingBefore + 2) pairAt.push_back(f);
        EXPECT_LE(homingShots() - homingBefore, 2);
    }
    EXPECT_EQ(straightAt, (std::vector<int>{5, 10}));
    EXPECT_EQ(pairAt, (std::vector<int>{6, 11}));
    EXPECT_EQ(shotCadence, 1);

    // The pair sits either side of the ship, the straight shot above it.
    auto* left = dynamic_cast<PlayerBullet00*>(playerShots[1]);
    // Slot 0 holds the straight shot and slots 1 and 2 the pair. The pair sits 11 pixels either
    // side of x = 400 and 20 pixels above the ship. The straight shot has already moved once to
    // 582 and deals 3 damage against the pair's 1.
    auto* right = dynamic_cast<PlayerBullet00*>(playerShots[2]);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->x, 389.0f);
    EXPECT_EQ(left->y, 580.0f);
    EXPECT_EQ(right->x, 411.0f);
    EXPECT_EQ(playerShots[0]->y, 582.0f);
    EXPECT_EQ(playerShots[0]->damage, 3);
    EXPECT_EQ(left->damage, 1);
}

TEST_F(PlayerShipTest, ReleasingFireFreezesTheCycle) {
    // Fire is held for three frames. The cadence stops at 3 without reaching a shot, so no slot is
    // filled.
    withKeys("0 Z\n3 -\n");
    placeShip(400, 600);
    for (int f = 0; f < 6; ++f) frame();
    EXPECT_EQ(shotCadence, 3);
    EXPECT_EQ(occupiedShotSlots(), 0);
}

// enemyPause, or playerHit with hitTimer from 1 to 60, leaves the cadence unchanged. At 61 fire
// resumes and the cadence steps to 1.
TEST_F(PlayerShipTest, NoFireDuringADialogueOrTheFirst60FramesOfAHit) {
    withKeys("0 Z\n");
    placeShip(400, 600);
    enemyPause = 1;
    ship->update();
    EXPECT_EQ(shotCadence, 0);
    enemyPause = 0;
    playerHit = 1;
    for (int timer : {1, 30, 60}) {
        hitTimer = static_cast<std::uint8_t>(timer);
        ship->update();
        EXPECT_EQ(shotCadence, 0) << "hitTimer " << timer;
    }
    hitTimer = 61;
    ship->update();
    EXPECT_EQ(shotCadence, 1);
}

// A straight shot is made in the ship's update, moves once in the same pass
// and is first drawn 30 pixels above the ship.
TEST_F(PlayerShipTest, StraightShotFiredAt700IsFirstDrawnAt670) {
    // Setting the cadence to 4 makes the next held-fire update fire the straight shot. The shot is
    // made at y = 700, moves to 670 in the same pass and is drawn there.
    withKeys("0 Z\n");
    placeShip(400, 700);
    shotCadence = 4;
    frame();
    auto* shot = dynamic_cast<PlayerBullet01*>(playerShots[0]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->y, 670.0f);
    EXPECT_EQ(countCalls(centredDraw(7, 400, 670)), 1);
    EXPECT_EQ(soundPlays(1), 2);  // the straight shot plays the shot sound twice
}

// X is held in frame 0 only. bombTimer then reads 1 to 200 during the 200 clearing frames, holds
// 201 for one frame with bulletClear already 0, and then resets to 0. One bomb is spent and sound
// 5 plays once.
TEST_F(PlayerShipTest, BombClearsBulletsFor200FramesAndCostsOneBomb) {
    withKeys("0 X\n1 -\n");
    placeShip(400, 600);
    bombs = 3;
    std::vector<int> timers;
    int clearFrames = 0;
    for (int f = 0; f < 205; ++f) {
        frame();
        if (bulletClear) ++clearFrames;
        timers.push_back(bombTimer);
    }
    EXPECT_EQ(clearFrames, 200);
    EXPECT_EQ(bombs, 2);
    EXPECT_EQ(soundPlays(5), 1);
    EXPECT_EQ(timers[0], 1);
    EXPECT_EQ(timers[199], 200);
    EXPECT_EQ(timers[200], 201);  // bulletClear already 0 here
    EXPECT_EQ(timers[201], 0);
    // Eleven bomb sprites per frame while it runs.
    EXPECT_EQ(drawsOfImage(32), 200 * 11);
}

// Holding X through the end of a bomb pays for a second one in the frame in
// which bombTimer still holds 201, but that bomb clears nothing.
TEST_F(PlayerShipTest, BombPressedOnTheLastTimerFrameIsPaidForButDoesNothing) {
    // X is held throughout, so both bombs are spent and sound 5 plays twice. Only the first bomb
    // produces clearing frames, and the timer ends at 0.
    withKeys("0 X\n");
    placeShip(400, 600);
    bombs = 2;
    int clearFrames = 0;
    for (int f = 0; f < 260; ++f) {
        frame();
        if (bulletClear) ++clearFrames;
    }
    EXPECT_EQ(bombs, 0);
    EXPECT_EQ(soundPlays(5), 2);
    EXPECT_EQ(clearFrames, 200);
    EXPECT_EQ(bombTimer, 0);
}

// A bomb is refused with no stock, during enemyPause, or while hitTimer is at most 90. That limit
// is later than fire's 60. At 91 the bomb starts, costing one.
TEST_F(PlayerShipTest, BombRefusedWithoutStockDuringABombADialogueOrEarlyInAHit) {
    withKeys("0 X\n");
    placeShip(400, 600);

    bombs = 0;
    ship->update();
    EXPECT_EQ(bulletClear, 0);

    bombs = 5;
    enemyPause = 1;
    ship->update();
    EXPECT_EQ(bulletClear, 0);
    enemyPause = 0;

    playerHit = 1;
    hitTimer = 90;
    ship->update();
    EXPECT_EQ(bulletClear, 0);
    hitTimer = 91;
    ship->update();
    EXPECT_EQ(bulletClear, 1);
    EXPECT_EQ(bombs, 4);

    ship->update();  // X during the running bomb does nothing
    EXPECT_EQ(bombs, 4);
    EXPECT_EQ(soundPlays(5), 1);
}

// enemyPause clears bulletClear and resets bombTimer in the same update, mid-bomb.
TEST_F(PlayerShipTest, DialogueEndsARunningBombAtOnce) {
    withKeys("0 -\n");
    placeShip(400, 600);
    bulletClear = 1;
    bombTimer = 50;
    enemyPause = 1;
    ship->update();
    EXPECT_EQ(bulletClear, 0);
    EXPECT_EQ(bombTimer, 0);
}

// While playerHit is set, movement waits until hitTimer passes 60. The first step after that moves
// the ship 2 pixels right.
TEST_F(PlayerShipTest, ShipStandsStillUntilTheHitTimerPasses60) {
    withKeys("0 Right\n");
    placeShip(400, 600);
    playerHit = 1;
    hitTimer = 60;
    ship->update();
    EXPECT_EQ(ship->x, 400.0f);
    hitTimer = 61;
    ship->update();
    EXPECT_EQ(ship->x, 402.0f);
}

// Calls are cleared before each draw, so each count covers one draw. The ship is hidden up to
// hitTimer 60 and then drawn only on even timers. Once the hit is cleared it is drawn every time.
TEST_F(PlayerShipTest, ShipVanishesAfterAHitThenBlinks) {
    placeShip(400, 600);
    const std::string shipDraw = centredDraw(1, 400, 600);
    playerHit = 1;
    for (int timer : {0, 30, 60, 61, 62, 63, 180}) {
        hitTimer = static_cast<std::uint8_t>(timer);
        platform::clearRecordedCalls();
        ship->draw();
        const bool shown = timer > 60 && timer % 2 == 0;
        EXPECT_EQ(countCalls(shipDraw), shown ? 1 : 0) << "hitTimer " << timer;
    }
    playerHit = 0;
    hitTimer = 0;
    platform::clearRecordedCalls();
    ship->draw();
    EXPECT_EQ(countCalls(shipDraw), 1);
}

}  // namespace
