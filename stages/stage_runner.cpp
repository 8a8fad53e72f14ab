/*
 * Runs the frame loop every stage shares. Each frame clears the screen, checks for quit, draws the
 * background, reads the ship's position into a StageFrame and fires the timeline rows due on that
 * frame. It then runs the object pipeline, HUD, pacing and flip, and puts the end test and the
 * game-over test where the script's FrameOrder says. The stage watch, if set, is called every
 * frame after the timeline. A stage calls beginStage before runStageLoop and endStage after it.
 */
#include "stages/stage_runner.h"

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "assets/hud.h"
#include "bosses/boss_base.h"
#include "frame/developer_options.h"
#include "frame/pacer.h"
#include "frame/pause_point.h"
#include "frame/quit.h"
#include "frame/ship_lost.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "scenery/background.h"
#include "scenery/stage_state.h"
#include "world/pools.h"
#include "world/spawn.h"

namespace {

// Null until setStageWatch; runStageLoop calls it each frame only while it is non-null.
constinit StageWatch stageWatch = nullptr;

// True only when every slot of both pools is null; endStage uses it to stop its extra drain passes
// early.
bool poolsEmpty() {
    for (EnemyBase* obj : enemyPool)
        if (obj) return false;
    for (EffectBase* obj : effectPool)
        if (obj) return false;
    return true;
}

}  // namespace

std::int16_t StageFrame::aimX(float offset) const {
    // Truncated toward zero after the offset is added, like every spawn position.
    return spawnCoord(px + offset);
}

void spawn(EnemyBase* enemy) { addEnemy(enemy); }

void setStageWatch(StageWatch watch) { stageWatch = watch; }

void beginStage(const char* music, const char* title) {
    if (player) player->setPosition(370, 705);
    PlayMusicFile(music, 3);
    setMusicTitle(title);
    bossAlive = 1;
    stageEndCountdown = 0;
}

// A row may carry both an action and a boss; the action runs first, then the boss the row builds
// is placed by spawnBoss.
void runTimeline(std::span<const TimelineEntry> timeline, const StageFrame& frame) {
    for (const TimelineEntry& entry : timeline) {
        if (!entry.firesOn(frame.frame)) continue;
        if (entry.action) entry.action(frame);
        if (entry.boss) spawnBoss(entry.boss());
    }
}

// Table order decides: the first boss row's first frame is returned. The -1 for a stage without a
// boss row is clamped to 0 by runStageLoop.
std::int32_t bossFrame(std::span<const TimelineEntry> timeline) {
    for (const TimelineEntry& entry : timeline)
        if (entry.boss) return entry.first;
    return -1;
}

std::int32_t bringStageForward(const StageScript& script, std::int32_t frame) {
    // Held until the return, so it covers every replayed frame.
    const UndrawnLayers unseen;
    for (std::int32_t f = 0; f < frame; ++f) {
        if (script.background) script.background(f);
        // The ship's position is read each replayed frame, so scenery rows see the same StageFrame
        // a live frame would; px and py stay 0 without a ship.
        StageFrame now{f, 0.0f, 0.0f};
        if (player) player->getPosition(now.px, now.py);
        // Boss rows have no action and are Spawn rows, so they are skipped here; the loop then
        // starts on the boss frame, where runTimeline fires the boss live.
        for (const TimelineEntry& entry : script.timeline)
            if (entry.kind == RowKind::Scenery && entry.action && entry.firesOn(f)) entry.action(now);
    }
    return frame;
}

std::int32_t runStageLoop(const StageScript& script) {
    std::int32_t frame = 0;
    // --at-boss holds for the first stage of the run only.
    if (developerOptions.atBoss) {
        // Cleared first, so every later stage of the run starts at frame 0.
        developerOptions.atBoss = false;
        frame = bringStageForward(script, std::max(bossFrame(script.timeline), 0));
    }

    // The end test: counts the frames after the boss is gone; past 200 the
    // closing dialogue runs and the stage is over.
    auto stageOver = [&script]() {
        // Counts only while the boss is gone. With kStageEndFrames 200, the 201st end test after
        // bossAlive reaches 0 returns true.
        if (bossAlive == 0) stageEndCountdown += 1;
        if (stageEndCountdown > kStageEndFrames) {
            if (script.closingDialogue) script.closingDialogue();
            return true;
        }
        return false;
    };
    auto gameOverTest = []() {
        // A life of exactly 0 still plays; only a negative life ends the game.
        if (player && player->life < 0) shipLost();
    };

    for (;;) {
        stageFrameNow = frame;
        ClearScreen();
        checkQuit();
        if (script.background) script.background(frame);

        StageFrame now{frame, 0.0f, 0.0f};
        if (player) player->getPosition(now.px, now.py);
        runTimeline(script.timeline, now);
        if (stageWatch) stageWatch();

        const FrameOrder order = script.order;
        // These two orders test before the counter is increased, so they return the frame just
        // played; the other orders return the incremented counter.
        if (order == FrameOrder::EndTestFirst || order == FrameOrder::GameOverBeforePacing) {
            if (stageOver()) return frame;
        }
        runFramePipeline();
        drawHud();
        frame += 1;
        // Set again, so pacing, the game-over test and the flip already see the next frame's
        // number.
        stageFrameNow = frame;
        // This order differs from the others only in testing for game over before pacing rather
        // than after.
        if (order == FrameOrder::GameOverBeforePacing) {
            gameOverTest();
            paceFrame();
        } else {
            paceFrame();
            gameOverTest();
        }
        if (order == FrameOrder::EndTestBeforeFlip) {
            if (stageOver()) return frame;
        }
        pausePoint();
        FlipScreen();
        if (order == FrameOrder::EndTestAfterFlip) {
            if (stageOver()) return frame;
        }
    }
}

void endStage(std::span<const int> imageSlots) {
    for (int slot : imageSlots) freeImage(slot);
    releaseEnemyPool();
    releaseEffectPool();
    // An effect whose end puts an enemy back (or the other way round) must
    // not carry it into the next stage.
    for (int pass = 0; pass < 4 && !poolsEmpty(); ++pass) {
        releaseEnemyPool();
        releaseEffectPool();
    }
}
