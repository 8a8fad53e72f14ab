// The campaign: one game, a straight run of blocking calls from the opening
// scene to the ending. A stage returns only once it is cleared; a game over
// never returns at all (gameOver throws GameOver to the title).
#include "app/campaign.h"

#include <iterator>

#include "assets/assets.h"
#include "player/duzu.h"
#include "stages/stage_state.h"
#include "stages/stages.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

// One step of the campaign: a stage (its number) or a scene (0).
struct CampaignStep {
    int stage;
    void (*run)();
};

// The campaign in its order. The stages and scenes not built yet are listed
// where they belong; each joins the table in its place.
constexpr CampaignStep kCampaign[] = {
    {0, sceneOpening},
    {1, runStage1},
    {2, runStage2},
    {0, sceneAfterStage2a},
    {0, sceneAfterStage2b},
    {0, sceneAfterStage2c},
    {3, runStage3},
    {4, runStage4},
    {5, runStage5},
    {0, sceneBeforeStage6},
    // {6, runStage6}, {7, runStage7}, {8, runStage8},
    // {0, sceneBeforeStage9},
    // {9, runStage9}, {10, runStage10}, {11, runStage11},
    // {0, sceneBeforeStage12},
    // {12, runStage12},
    // {0, sceneAfterStage12},
    {0, runEnding},
};

void runSteps(const CampaignStep* first) {
    for (const CampaignStep* step = first; step != std::end(kCampaign); ++step) step->run();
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

void runCampaign() { runSteps(std::begin(kCampaign)); }

void runCampaignFrom(int stage) {
    const CampaignStep* first = stepOfStage(stage);
    if (!first) return;
    prepareNextGame();
    runSteps(first);
}

void runStepsAfterStage(int stage) {
    const CampaignStep* step = stepOfStage(stage);
    if (!step) return;
    for (++step; step != std::end(kCampaign) && step->stage == 0; ++step) step->run();
}
