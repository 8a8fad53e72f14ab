// The campaign: one game, a straight run of blocking calls from the opening
// scene to the ending. A stage returns only once it is cleared; a game over
// never returns at all (gameOver throws GameOver to the title).
#include "app/campaign.h"

#include <iterator>

#include "app/replay_checks.h"
#include "app/replays.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "player/duzu.h"
#include "scenery/stage_state.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// One step of the campaign: a stage (its number), a story scene (0) or the
// ending (kTheEnding).
struct CampaignStep {
    int stage;
    void (*run)();
};
constexpr int kStoryScene = 0;
constexpr int kTheEnding = -1;

// The campaign in its order.
constexpr CampaignStep kCampaign[] = {
    {kStoryScene, sceneOpening},
    {1, runStage1},
    {2, runStage2},
    {kStoryScene, sceneAfterStage2a},
    {kStoryScene, sceneAfterStage2b},
    {kStoryScene, sceneAfterStage2c},
    {3, runStage3},
    {4, runStage4},
    {5, runStage5},
    {kStoryScene, sceneBeforeStage6},
    {6, runStage6},
    {7, runStage7},
    {8, runStage8},
    {kStoryScene, sceneBeforeStage9},
    {9, runStage9},
    {10, runStage10},
    {11, runStage11},
    {kStoryScene, sceneBeforeStage12},
    {12, runStage12},
    {kStoryScene, sceneAfterStage12},
    {kTheEnding, runEnding},
};

// Runs the campaign from `first` on. A campaign played from its start keeps
// each stage it reaches (practice may then start there); a game started at a
// chosen stage does not.
void runSteps(const CampaignStep* first, bool keepProgress = false) {
    for (const CampaignStep* step = first; step != std::end(kCampaign); ++step) {
        if (keepProgress && step->stage > 0) markStageReached(step->stage);
        if (step->stage > 0) noteStageReached(step->stage);
        if (step->stage == kTheEnding) noteGameOver(true);
        step->run();
    }
}

const CampaignStep* stepOfStage(int stage) {
    for (const CampaignStep& step : kCampaign)
        if (step.stage == stage && stage > 0) return &step;
    return nullptr;
}

// The step of stage `stage` (1..12) with a fresh game set up for it (the
// lives and bombs the stage itself sets or adds come on top), or nullptr
// and nothing done for any other number.
const CampaignStep* freshGameAt(int stage) {
    const CampaignStep* step = stepOfStage(stage);
    if (step) prepareNextGame();
    return step;
}

}  // namespace

void prepareNextGame() {
    if (player) player->life = 4;
    bombs = 6;
    gameState.grazeCount = 0;
    gameState.score = 0;
    bulletClear = 0;
    releaseEnemyPool();
}

void clearGameForNextRun() {
    // Effects go first, then the enemies (whose ends may leave effects), then
    // the effects again, so that nothing of this game can act in the next one.
    releaseEffectPool();
    prepareNextGame();
    releaseEffectPool();
    // The ship starts the next game without the hit state, the shots or a
    // half-run bomb timer of this one (a timer left standing would cut the
    // next game's first bomb short). The shots leave no hit rings.
    playerHit = 0;
    hitTimer = 0;
    bombTimer = 0;
    discardPlayerShots();
}

void runCampaign() {
    noteGameStart("campaign");
    runSteps(std::begin(kCampaign), true);
}

void runCampaignFrom(int stage) {
    if (const CampaignStep* first = freshGameAt(stage)) {
        noteGameStart("campaign-from-" + std::to_string(stage));
        runSteps(first);
    }
}

void runPracticeStage(int stage) {
    const CampaignStep* step = freshGameAt(stage);
    if (!step) return;
    noteGameStart("practice-" + std::to_string(stage));
    noteStageReached(stage);
    step->run();
    noteGameOver(true);
    keepReplay();
    clearGameForNextRun();
}

void runStepsAfterStage(int stage) {
    const CampaignStep* step = stepOfStage(stage);
    if (!step) return;
    for (++step; step != std::end(kCampaign) && step->stage == kStoryScene; ++step) step->run();
}
