// One reset for the whole game state: whatever a test or a game left behind,
// resetGameState puts back what a fresh program starts with.
#include <gtest/gtest.h>

#include <cstring>

#include "bosses/boss_base.h"
#include "shots/emshot_two_group.h"
#include "scenery/background.h"
#include "stages/game_state.h"
#include "scenery/stage_state.h"
#include "world_fixture.h"

namespace {

using worldtest::Probe;

struct Spark : EffectBase {
    void update() override {}
    void draw() override {}
};

TEST(GameStateTest, ResetPutsEveryGlobalBackToItsStartUpValue) {
    worldtest::resetWorld();
    // What a stage, a boss and a bomb leave behind.
    worldtest::installShip(10.0f, 20.0f);
    auto* enemy = new Probe(1, 1);
    enemy->onDestroy = [](Probe&) { addEffect(new Spark()); };  // a leftover of a leftover
    addEnemy(enemy);
    addEffect(new Spark());
    bulletClear = 1;
    playerHit = 1;
    hitTimer = 90;
    enemyPause = 1;
    markerAngle = 1.5f;
    grazeSoundCount = 3;
    moveSpeed = 6.0f;
    shotCadence = 4;
    bombTimer = 150;
    gameState.score = 123456;
    gameState.grazeCount = 789;
    bombs = 2;
    setMusicTitle("悪夢の戦い");
    bossPhaseCue = 5;
    setBarPalette(1);
    initLayer(0, 30.0f, 400.0f, 1.0f, 3.0f, 122);
    initLayer(9, 5.0f, 5.0f, 0.0f, 1.0f, 121);
    bossAlive = 1;
    stageEndCountdown = 120;
    twoGroupCycle = 2;
    seedLfsr(777);
    seedCrt(777);

    resetGameState();

    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(playerSlot, nullptr);
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
    EXPECT_EQ(worldtest::occupiedEffectSlots(), 0);
    EXPECT_EQ(worldtest::occupiedShotSlots(), 0);
    EXPECT_EQ(enemyTop, 0);
    EXPECT_EQ(bulletClear, 0);
    EXPECT_EQ(playerHit, 0);
    EXPECT_EQ(hitTimer, 0);
    EXPECT_EQ(enemyPause, 0);
    EXPECT_EQ(markerAngle, 0.0f);
    EXPECT_EQ(grazeSoundCount, 0);
    EXPECT_EQ(moveSpeed, 0.0f);
    EXPECT_EQ(shotCadence, 0);
    EXPECT_EQ(bombTimer, 0);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.grazeCount, 0);
    EXPECT_EQ(bombs, 0);
    EXPECT_STREQ(musicTitle, "");
    EXPECT_EQ(bossPhaseCue, 0);
    for (Colour c : barPalette) EXPECT_EQ(c, 0);
    EXPECT_EQ(bossAlive, 0);
    EXPECT_EQ(stageEndCountdown, 0);
    EXPECT_EQ(twoGroupCycle, 0);
    // The layers as at start-up: picture 108, pairs at 0 and -768, 0 and 1 falling.
    for (int i = 0; i < kBackgroundLayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backgroundLayers[i].image, 108);
        EXPECT_EQ(backgroundLayers[i].ticks, 0);
        EXPECT_EQ(backgroundLayers[i].x, 0.0f);
        EXPECT_EQ(backgroundLayers[i].y, i % 2 ? -768.0f : 0.0f);
        EXPECT_EQ(backgroundLayers[i].dx, 0.0f);
        EXPECT_EQ(backgroundLayers[i].dy, i < 2 ? 1.0f : 0.0f);
    }
    // Both generators as seeded with 1.
    const std::int32_t lfsr = lfsrRandom(1000), crt = crtRaw();
    seedLfsr(1);
    seedCrt(1);
    EXPECT_EQ(lfsr, lfsrRandom(1000));
    EXPECT_EQ(crt, crtRaw());
    // The platform's handles stay.
    EXPECT_NE(imageHandle(1), 0);
}

}  // namespace
