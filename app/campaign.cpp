// The campaign: one game, a straight run of blocking calls from the opening
// scene to the ending. A stage returns only once it is cleared; a game over
// never returns at all (gameOver throws GameOver to the title).
#include "app/campaign.h"

#include <iterator>

#include "app/replay_checks.h"
#include "app/replays.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "bosses/boss_base.h"
#include "platform/platform.h"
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
// The stage pictures, which an abandoned stage never freed.
constexpr int kFirstStagePicture = 121;
constexpr int kLastStagePicture = 124;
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

// The run that is playing, for the scores kept when it ends.
enum class RunKind { None, Campaign, Practice };
struct RunInPlay {
    RunKind kind = RunKind::None;
    int stage = 0;  // the stage playing (or last played); 13 once the ending is reached
};
RunInPlay run;

// The campaign's stage number of the ending, for the best campaign score.
constexpr int kEndingReached = 13;

// Runs the campaign from `first` on. A campaign played from its start keeps
// each stage it reaches (practice may then start there); a game started at a
// chosen stage does not.
void runSteps(const CampaignStep* first, bool keepProgress = false) {
    for (const CampaignStep* step = first; step != std::end(kCampaign); ++step) {
        if (keepProgress && step->stage > 0) markStageReached(step->stage);
        if (step->stage > 0) {
            run.stage = step->stage;
            noteStageReached(step->stage);
        }
        // The ending clears the score: what the campaign made is kept first.
        if (step->stage == kTheEnding) {
            run.stage = kEndingReached;
            keepRunScore();
            noteGameOver(true);
        }
        step->run();
    }
}

const CampaignStep* stepOfStage(int stage) {
    for (const CampaignStep& step : kCampaign)
        if (step.stage == stage && stage > 0) return &step;
    return nullptr;
}

// Runs the steps from `first` as a campaign; RETRY in the pause menu starts
// it again from that stage (the opening scene of a whole campaign is not
// shown again: it starts from stage 1).
void runCampaignSteps(const CampaignStep* first, bool keepProgress, const std::string& mode) {
    for (;;) {
        // A game started at a chosen stage (--stage) keeps no scores.
        run = {keepProgress ? RunKind::Campaign : RunKind::None, first->stage > 0 ? first->stage : 1};
        noteGameStart(mode);
        try {
            runSteps(first, keepProgress);
            run = {};
            return;
        } catch (const RetryRun&) {
            if (first->stage <= 0) first = stepOfStage(1);
        }
    }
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

void runCampaign() { runCampaignSteps(std::begin(kCampaign), true, "campaign"); }

void runCampaignFrom(int stage) {
    if (const CampaignStep* first = freshGameAt(stage))
        runCampaignSteps(first, false, "campaign-from-" + std::to_string(stage));
}

void runPracticeStage(int stage) {
    const CampaignStep* step = freshGameAt(stage);
    if (!step) return;
    for (;;) {
        run = {RunKind::Practice, stage};
        // Every attempt is a game of its own in the recording.
        noteGameStart("practice-" + std::to_string(stage));
        noteStageReached(stage);
        try {
            step->run();
            break;
        } catch (const RetryRun&) {
        }
    }
    noteGameOver(true);
    keepRunScore();
    keepReplay();
    clearGameForNextRun();
}

void keepRunScore() {
    switch (run.kind) {
        case RunKind::Campaign:
            keepCampaignScore(gameState.score, run.stage);
            break;
        case RunKind::Practice:
            keepPracticeScore(run.stage, gameState.score);
            break;
        case RunKind::None:
            break;
    }
    run = {};
}

void playingPhaseOf(int stage) { run = {RunKind::None, stage}; }

void installPhaseRecords() {
    phaseShownHook = [](int phase) { markPhaseSeen(run.stage, phase); };
}

void abandonRun(RunEnd how) {
    keepRunScore();
    StopMusicFile();
    // What the abandoned stage would have freed, as after a game over.
    for (int n = kFirstStagePicture; n <= kLastStagePicture; ++n) freeImage(n);
    clearGameForNextRun();
    if (how == RunEnd::Retry) throw RetryRun{};
    throw GameOver{};
}

void runStepsAfterStage(int stage) {
    const CampaignStep* step = stepOfStage(stage);
    if (!step) return;
    for (++step; step != std::end(kCampaign) && step->stage == kStoryScene; ++step) step->run();
}
