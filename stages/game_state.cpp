/*
 * Puts the whole game back to its start-up state in one pass. The pools are emptied first, then
 * the ship pointer, flags, counters, score, scenery, pacer and both random generators are set
 * back.
 */
#include "stages/game_state.h"

#include <algorithm>
#include <iterator>

#include "assets/assets.h"
#include "bosses/boss_base.h"
#include "frame/pacer.h"
#include "player/duzu.h"
#include "shots/emshot_two_group.h"
#include "scenery/background.h"
#include "scenery/stage_state.h"
#include "world/pools.h"
#include "world/random.h"

void resetGameState() {
    // The pools first: a destructor may still touch the flags below.
    releaseAllPools();
    clearPlayerPool();
    clearEnemyPool();
    clearEffectPool();
    player = nullptr;

    bulletClear = 0;
    playerHit = 0;
    hitTimer = 0;
    enemyTop = 0;
    grazeSoundCount = 0;
    enemyPause = 0;
    markerAngle = 0.0f;

    moveSpeed = 0.0f;
    shotCadence = 0;
    bombTimer = 0;

    gameState.score = 0;
    gameState.grazeCount = 0;
    bombs = 0;
    setMusicTitle("");

    bossPhaseCue = 0;
    std::fill(std::begin(barPalette), std::end(barPalette), Colour{0});
    resetBackgroundLayers();
    bossAlive = 0;
    stageEndCountdown = 0;
    stageFrameNow = 0;
    twoGroupCycle = 0;

    resetPacer();
    // Both generators restart from seed 1, so the draws after each reset begin from the same
    // point.
    seedLfsr(1);
    seedCrt(1);
}
