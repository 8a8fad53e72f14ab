// The campaign: one game, a straight run of blocking calls from the opening
// scene to the ending. A stage returns only once it is cleared; a game over
// never returns at all (gameOver throws GameOver to the title).
#include "app/campaign.h"

#include <iterator>

#include "app/user_files.h"
#include "assets/assets.h"
#include "player/duzu.h"
#include "stages/stage_state.h"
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
        step->run();
    }
}

const CampaignStep* stepOfStage(int stage) {
    for (const CampaignStep& step : kCampaign)
        if (step.stage == stage && stage > 0) return &step;
    return nullptr;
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

void runCampaign() { runSteps(std::begin(kCampaign), true); }

void runCampaignFrom(int stage) {
    const CampaignStep* first = stepOfStage(stage);
    if (!first) return;
    prepareNextGame();
    runSteps(first);
}

void runStepsAfterStage(int stage) {
    const CampaignStep* step = stepOfStage(stage);
    if (!step) return;
    for (++step; step != std::end(kCampaign) && step->stage == kStoryScene; ++step) step->run();
}
