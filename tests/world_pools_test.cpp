// The three pools and the frame pipeline: insertion, compaction, sweeping,
// the update pass (also when it is re-entered by a dialogue), the draw order
// and the hit marker.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "player/effects.h"
#include "player/player_shots.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

class WorldPoolsTest : public WorldTest {};

// Fills slots 0..n-1 with probes numbered 0..n-1.
std::vector<Probe*> fillEnemies(int n, std::uint8_t kind = 1) {
    std::vector<Probe*> probes;
    for (int i = 0; i < n; ++i) {
        auto* p = new Probe(i, kind);
        EXPECT_NE(addEnemy(p), nullptr);
        probes.push_back(p);
    }
    return probes;
}

TEST_F(WorldPoolsTest, FreshRootsHaveTheirDefaults) {
    struct Effect : EffectBase {
        void update() override {}
        void draw() override {}
    } effect;
    EXPECT_EQ(effect.x, 0.0f);
    EXPECT_EQ(effect.y, 0.0f);
    EXPECT_EQ(effect.alive, 1);
    EXPECT_FALSE(effect.discarded);
    EXPECT_EQ(effect.radius, -1.0f);
    EXPECT_EQ(effect.damage, 1);
    EXPECT_EQ(effect.life, 1);

    effect.setPosition(-300, 32767);
    float x = 1, y = 1;
    effect.getPosition(x, y);
    EXPECT_EQ(x, -300.0f);
    EXPECT_EQ(y, 32767.0f);
}

TEST_F(WorldPoolsTest, AddEnemyToAnEmptyPoolUsesSlotZeroThenOne) {
    auto* a = new Probe(0);
    auto* b = new Probe(1);
    EXPECT_EQ(addEnemy(a), &enemyPool[0]);
    EXPECT_EQ(enemyTop, 0);
    EXPECT_EQ(addEnemy(b), &enemyPool[1]);
    EXPECT_EQ(enemyTop, 1);
    EXPECT_EQ(enemyPool[0], a);
    EXPECT_EQ(enemyPool[1], b);
}

TEST_F(WorldPoolsTest, AddEnemyAfterEverythingDiedStartsAgainAtSlotZero) {
    auto probes = fillEnemies(5);
    for (Probe* p : probes) p->alive = 0;
    EXPECT_EQ(sweepEnemies(), 5);
    compactEnemies();
    EXPECT_EQ(enemyTop, 4);
    EXPECT_EQ(addEnemy(new Probe(9)), &enemyPool[0]);
    EXPECT_EQ(enemyTop, 0);
}

TEST_F(WorldPoolsTest, SurvivorsCloseRanksInAgeOrderAndTheNextInsertionFollowsThem) {
    auto probes = fillEnemies(100);
    ASSERT_EQ(enemyTop, 99);
    for (int i = 0; i < 50; ++i) probes[i]->alive = 0;

    runFramePipeline();

    EXPECT_EQ(Probe::deleted, 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(enemyPool[i], probes[50 + i]) << "slot " << i;
    for (int i = 50; i < kEnemyPoolSlots; ++i) ASSERT_EQ(enemyPool[i], nullptr) << "slot " << i;
    EXPECT_EQ(enemyTop, 99);  // only the next insertion corrects it

    auto* next = new Probe(100);
    EXPECT_EQ(addEnemy(next), &enemyPool[50]);
    EXPECT_EQ(enemyTop, 50);
}

TEST_F(WorldPoolsTest, CompactionKeepsOrderAcrossScatteredGaps) {
    auto probes = fillEnemies(12);
    std::vector<Probe*> survivors;
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 0 || i == 7)
            probes[i]->alive = 0;
        else
            survivors.push_back(probes[i]);
    }
    EXPECT_EQ(sweepEnemies(), 5);
    compactEnemies();
    for (size_t i = 0; i < survivors.size(); ++i) EXPECT_EQ(enemyPool[i], survivors[i]);
    EXPECT_EQ(occupiedEnemySlots(), static_cast<int>(survivors.size()));
}

// Every pool refuses an object when full, deletes it itself and skips the
// destructor's side effects.
TEST_F(WorldPoolsTest, FullEnemyPoolRefusesAndDiscardsTheObject) {
    auto probes = fillEnemies(kEnemyPoolSlots);
    ASSERT_EQ(enemyTop, kEnemyPoolSlots - 1);

    auto* refused = new Probe(-1);
    EXPECT_EQ(addEnemy(refused), nullptr);
    EXPECT_EQ(enemyTop, kEnemyPoolSlots - 1);
    EXPECT_EQ(Probe::deleted, 1);
    EXPECT_EQ(Probe::destructorSideEffects, 0);
    for (int i = 0; i < kEnemyPoolSlots; ++i) ASSERT_EQ(enemyPool[i], probes[i]);
}

TEST_F(WorldPoolsTest, FullShotPoolDiscardsAShotWithoutItsHitRing) {
    installShip(400, 600);
    for (int i = 0; i < kPlayerShotSlots; ++i)
        ASSERT_EQ(addPlayerShot(new PlayerBullet01(400, 300)), &playerShots[i]);
    // A shot that would leave a ring if it were deleted normally.
    EXPECT_EQ(addPlayerShot(new PlayerBullet01(400, 300)), nullptr);
    EXPECT_EQ(occupiedEffectSlots(), 0);
    EXPECT_EQ(occupiedShotSlots(), kPlayerShotSlots);
}

TEST_F(WorldPoolsTest, FullEffectPoolRefusesTheEffect) {
    for (int i = 0; i < kEffectPoolSlots; ++i)
        ASSERT_EQ(addEffect(new blhit(0, 0)), &effectPool[i]);
    EXPECT_EQ(addEffect(new blhit(0, 0)), nullptr);
    EXPECT_EQ(occupiedEffectSlots(), kEffectPoolSlots);
    // One slot freed is the lowest empty slot for the next effect.
    effectPool[17]->alive = 0;
    EXPECT_EQ(sweepEffects(), 1);
    EXPECT_EQ(addEffect(new blhit(0, 0)), &effectPool[17]);
}

TEST_F(WorldPoolsTest, NullIsNeverStored) {
    EXPECT_EQ(addEnemy(nullptr), nullptr);
    EXPECT_EQ(addEffect(nullptr), nullptr);
    EXPECT_EQ(addPlayerShot(nullptr), nullptr);
    EXPECT_EQ(setPlayer(nullptr), nullptr);
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

TEST_F(WorldPoolsTest, SetPlayerReplacesTheInstalledShip) {
    Duzu* first = installShip(100, 100);
    EXPECT_EQ(playerSlot, first);
    EXPECT_EQ(setPlayer(first), &playerSlot);  // the same ship again stays
    auto* second = new Duzu();
    EXPECT_EQ(setPlayer(second), &playerSlot);
    EXPECT_EQ(playerSlot, second);
    player = second;
}

TEST_F(WorldPoolsTest, ObjectMadeByALowerSlotIsUpdatedLaterInTheSamePass) {
    std::vector<int> order;
    Probe::updateLog = &order;
    auto probes = fillEnemies(3);
    Probe* child = nullptr;
    probes[0]->onUpdate = [&child](Probe& self) {
        if (self.updates == 1) {
            child = new Probe(10);
            addEnemy(child);
        }
    };
    EXPECT_EQ(updateEnemies(), 4);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10}));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->updates, 1);
    EXPECT_EQ(enemyPool[3], child);
}

TEST_F(WorldPoolsTest, UpdatePassStopsAtTheFirstEmptySlotAndSkipsTheDead) {
    auto probes = fillEnemies(4);
    probes[1]->alive = 0;
    // A stray object above a gap is not reached (the pool is compact at the
    // start of every frame, so this only happens mid-frame).
    enemyPool[3] = nullptr;
    enemyPool[5] = probes[3];
    EXPECT_EQ(updateEnemies(), 2);
    EXPECT_EQ(probes[0]->updates, 1);
    EXPECT_EQ(probes[1]->updates, 0);
    EXPECT_EQ(probes[3]->updates, 0);
}

// A boss dialogue runs whole frames from inside the boss's update. The nested
// frames sweep and compact the pool under the outer pass; the outer pass must
// carry on without touching freed memory or updating anything twice.
TEST_F(WorldPoolsTest, DialogueFramesNestedInAnUpdateLeaveTheOuterPassSound) {
    installShip(400, 600);
    std::vector<int> order;
    Probe::updateLog = &order;
    auto probes = fillEnemies(8);
    probes[0]->alive = 0;  // swept by the first nested frame
    probes[1]->alive = 0;
    Probe* boss = probes[3];
    boss->onUpdate = [](Probe& self) {
        if (self.updates != 1) return;
        addEnemy(new Probe(20));  // made before the dialogue
        enemyPause = 1;
        for (int frame = 0; frame < 3; ++frame) runFramePipeline();
        enemyPause = 0;
    };

    int calls = updateEnemies();

    // Nothing was updated twice, the boss survived its own dialogue.
    std::vector<int> seen;
    for (int id : order) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << "updated twice: " << id;
        seen.push_back(id);
    }
    EXPECT_EQ(calls, static_cast<int>(order.size()));
    EXPECT_EQ(Probe::deleted, 2);
    EXPECT_EQ(enemyPool[1], boss);
    // The pool is still one compact run, in age order.
    EXPECT_EQ(occupiedEnemySlots(), 7);
    std::vector<int> ids;
    for (int i = 0; i < 7; ++i) ids.push_back(static_cast<Probe*>(enemyPool[i])->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 6, 7, 20}));
}

TEST_F(WorldPoolsTest, ObjectThatDiesBeforeItsOwnDialogueIsFreedOnlyAfterItsUpdate) {
    auto probes = fillEnemies(3);
    bool stillReadable = false;
    probes[1]->onUpdate = [&stillReadable](Probe& self) {
        self.alive = 0;
        enemyPause = 1;
        runFramePipeline();  // its sweep must not delete the running object
        enemyPause = 0;
        stillReadable = (self.id == 1);
    };
    updateEnemies();
    EXPECT_TRUE(stillReadable);
    EXPECT_EQ(Probe::deleted, 0);
    EXPECT_EQ(sweepEnemies(), 1);
}

struct KillCase {
    int k;
    int selected;
    std::vector<bool> killed;  // for the kinds {0, 1, 1, 0, 2}
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << "k = " << c.k; }

class WorldPoolsKillTest : public WorldTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(WorldPoolsKillTest, KillsTheSelectedKinds) {
    const KillCase& c = GetParam();
    const std::uint8_t kinds[] = {0, 1, 1, 0, 2};
    std::vector<Probe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(new Probe(i, kinds[i]));
        probes.back()->life = 50;
        addEnemy(probes.back());
    }
    EXPECT_EQ(killEnemiesOfKind(c.k), c.selected);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(probes[i]->alive == 0, c.killed[i]) << "object " << i;
        EXPECT_EQ(probes[i]->life, c.killed[i] ? 0 : 50) << "object " << i;
    }
    // The selected objects go in that frame's sweep.
    runFramePipeline();
    EXPECT_EQ(Probe::deleted, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, WorldPoolsKillTest,
    ::testing::Values(KillCase{0, 2, {true, false, false, true, false}},
                      KillCase{1, 3, {false, true, true, false, true}},
                      KillCase{2, 5, {true, true, true, true, true}},
                      KillCase{3, 0, {false, false, false, false, false}},
                      KillCase{-1, 0, {false, false, false, false, false}}));

// The pipeline's order: effects, ship and shots, enemies updated; then drawn
// from layer 0 up to the hit marker.
TEST_F(WorldPoolsTest, PipelineUpdatesThenDrawsInLayerOrder) {
    static std::vector<std::string> log;
    log.clear();
    struct Fx : EffectBase {
        explicit Fx(int l) { layer = static_cast<std::uint8_t>(l); }
        void update() override { log.push_back("update effect " + std::to_string(layer)); }
        void draw() override { log.push_back("draw effect " + std::to_string(layer)); }
    };
    struct Enemy : EnemyBase {
        explicit Enemy(int k) { kind = static_cast<std::uint8_t>(k); }
        void update() override { log.push_back("update kind " + std::to_string(kind)); }
        void draw() override { log.push_back("draw kind " + std::to_string(kind)); }
    };
    struct Shot : PlayerBase {
        void update() override { log.push_back("update shot"); }
        void draw() override { log.push_back("draw shot"); }
    };
    installShip(400, 600);
    for (int l = 3; l >= 0; --l) addEffect(new Fx(l));
    addEnemy(new Enemy(0));
    addEnemy(new Enemy(1));
    addPlayerShot(new Shot());

    runFramePipeline();

    const std::vector<std::string> expected = {
        "update effect 3", "update effect 2", "update effect 1", "update effect 0",
        "update shot",     "update kind 0",   "update kind 1",   "draw effect 0",
        "draw shot",       "draw effect 1",   "draw kind 1",     "draw effect 2",
        "draw kind 0",     "draw effect 3"};
    EXPECT_EQ(log, expected);
    // The ship is drawn between layer 0 and its shots; the marker last.
    auto draws = callsOf("DrawImageRotated");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], centredDraw(1, 400, 600));
    EXPECT_EQ(draws[1], "DrawImageRotated(400, 600, 1, 0, " + std::to_string(imageHandle(11)) +
                            ", 1, 0)");
}

TEST_F(WorldPoolsTest, PauseFreezesEnemiesAndTheHitTimerButDrawsEverything) {
    installShip(400, 600);
    auto probes = fillEnemies(2);
    probes[1]->kind = 0;
    auto* ring = new blhit(10, 10);
    addEffect(ring);
    playerHit = 1;
    hitTimer = 70;
    enemyPause = 1;

    runFramePipeline();

    EXPECT_EQ(probes[0]->updates + probes[1]->updates, 0);
    EXPECT_EQ(probes[0]->draws + probes[1]->draws, 2);
    EXPECT_EQ(hitTimer, 70);
    EXPECT_EQ(ring->ringRadius, 1.0f);
}

// The hit state lasts 182 frames: the marker is hidden while hitTimer is
// 0..60 and then shows on even values only.
TEST_F(WorldPoolsTest, HitMarkerHiddenThenBlinkingOverTheHitState) {
    installShip(400, 600);
    playerHit = 1;  // hit in this frame's enemy pass
    hitTimer = 0;
    const std::string marker = ", " + std::to_string(imageHandle(11)) + ", 1, 0)";
    int shownFrames = 0;
    for (int frame = 0; frame < 183; ++frame) {
        if (frame > 0) tickHitTimer();  // as the enemy pass of later frames does
        const bool inState = playerHit == 1;
        const int timer = hitTimer;
        platform::clearRecordedCalls();
        // Draw only (the update pass would tick the timer a second time).
        enemyPause = 1;
        runFramePipeline();
        enemyPause = 0;
        int markers = 0;
        for (const auto& line : callsOf("DrawImageRotated"))
            if (line.size() > marker.size() &&
                line.compare(line.size() - marker.size(), marker.size(), marker) == 0)
                ++markers;
        const bool expected = !inState || (timer > 60 && timer % 2 == 0);
        EXPECT_EQ(markers, expected ? 1 : 0) << "frame " << frame << " hitTimer " << timer;
        if (inState && markers) ++shownFrames;
        if (frame <= 181) {
            EXPECT_TRUE(inState) << "frame " << frame;
        }
    }
    EXPECT_EQ(shownFrames, 60);  // hitTimer 62, 64, ..., 180
    EXPECT_EQ(playerHit, 0);
    EXPECT_EQ(hitTimer, 0);
}

TEST_F(WorldPoolsTest, HitTimerEndsTheStateAfter182Frames) {
    playerHit = 1;
    hitTimer = 0;
    int frames = 1;  // the hit frame
    while (true) {
        tickHitTimer();
        if (playerHit == 0) break;
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames, 182);
    EXPECT_EQ(hitTimer, 0);
    tickHitTimer();  // nothing happens outside the state
    EXPECT_EQ(hitTimer, 0);
}

TEST_F(WorldPoolsTest, MarkerTurnsBy4Point3DegreesAndWrapsAroundOneTurn) {
    installShip(400, 600);
    runFramePipeline();
    EXPECT_FLOAT_EQ(markerAngle, 0.07504915783575616f);
    auto draws = callsOf("DrawImageRotated");
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back(),
              "DrawImageRotated(400, 600, 1, 0, " + std::to_string(imageHandle(11)) + ", 1, 0)");

    platform::clearRecordedCalls();
    runFramePipeline();
    // The angle is a float, widened for drawing.
    EXPECT_EQ(callsOf("DrawImageRotated").back(),
              "DrawImageRotated(400, 600, 1, 0.0750491545, " + std::to_string(imageHandle(11)) +
                  ", 1, 0)");

    // Just short of a full turn: the next step wraps.
    markerAngle = 6.25f;
    runFramePipeline();
    EXPECT_NEAR(markerAngle, 6.25 + 0.07504915783575616 - 2 * M_PI, 1e-5);

    // After many frames the angle stays within one turn and still advances
    // by the full step.
    for (int i = 0; i < 5000; ++i) {
        float before = markerAngle;
        runFramePipeline();
        ASSERT_GE(markerAngle, 0.0f);
        ASSERT_LT(markerAngle, 6.2831855f);
        float step = markerAngle - before;
        if (step < 0) step += 6.2831855f;
        ASSERT_NEAR(step, 0.0750491578, 1e-5);
    }
}

TEST_F(WorldPoolsTest, PlayerPoolCountsAndSweepsButNeverSweepsTheShip) {
    Duzu* ship = installShip(400, 600);
    struct Shot : PlayerBase {
        void update() override {}
        void draw() override {}
    };
    auto* a = new Shot();
    auto* b = new Shot();
    addPlayerShot(a);
    addPlayerShot(b);
    b->alive = 0;
    ship->alive = 0;  // the ship is updated and kept whatever its flag
    EXPECT_EQ(updatePlayerPool(), 2);
    EXPECT_EQ(drawPlayerPool(), 2);
    EXPECT_EQ(sweepPlayerShots(), 1);
    EXPECT_EQ(playerSlot, ship);
    EXPECT_EQ(playerShots[0], a);
    EXPECT_EQ(playerShots[1], nullptr);
    ship->alive = 1;
}

TEST_F(WorldPoolsTest, DrawPassesSelectByKindAndStopAtTheTop) {
    auto probes = fillEnemies(6);
    probes[1]->kind = 0;
    probes[4]->kind = 0;
    probes[2]->alive = 0;
    EXPECT_EQ(drawEnemiesOfKind(EnemyKind::Body), 3);              // bodies 0, 3, 5
    EXPECT_EQ(drawEnemiesOfKind(EnemyKind::ProjectileOrItem), 2);  // projectiles 1, 4
    enemyTop = 3;
    EXPECT_EQ(drawEnemiesToTop(), 3);  // 0, 3 then 1
    EXPECT_EQ(probes[5]->draws, 1);
}

// At exit everything goes in an order in which destructors still find the
// ship and a live effect pool.
TEST_F(WorldPoolsTest, ReleaseAllPoolsLeavesNothingAndDestructorsSeeTheShip) {
    installShip(400, 600);
    int sawShip = 0;
    for (int i = 0; i < 3; ++i) {
        auto* p = new Probe(i);
        p->alive = (i == 1) ? 0 : 1;  // killed, not yet swept
        p->life = 0;
        p->onDestroy = [&sawShip](Probe& self) {
            float sx = 0, sy = 0;
            if (player) {
                player->getPosition(sx, sy);
                if (sx == 400.0f) ++sawShip;
            }
            addEffect(new Death(self.x, self.y));
        };
        addEnemy(p);
    }
    addPlayerShot(new PlayerBullet01(400, 300));  // leaves a ring on release
    releaseAllPools();
    EXPECT_EQ(sawShip, 3);
    EXPECT_EQ(occupiedEnemySlots(), 0);
    EXPECT_EQ(occupiedEffectSlots(), 0);
    EXPECT_EQ(occupiedShotSlots(), 0);
    EXPECT_EQ(playerSlot, nullptr);
    EXPECT_EQ(player, nullptr);
}

TEST_F(WorldPoolsTest, ReleasingAnObjectThatInsertsAnotherReleasesThatToo) {
    for (int i = 0; i < 3; ++i) {
        auto* p = new Probe(i);
        p->onDestroy = [](Probe& self) {
            if (self.id < 10) addEnemy(new Probe(self.id + 10));
        };
        addEnemy(p);
    }
    releaseEnemyPool();
    EXPECT_EQ(Probe::deleted, 6);
    EXPECT_EQ(occupiedEnemySlots(), 0);
}

}  // namespace
