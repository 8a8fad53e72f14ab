/*
 * Runs a training-ground stage: back buffer, scenery set-up, beginStage, the frame loop, then
 * endStage on its pictures.
 */
#include "stages/training_ground_stage.h"

#include "platform/platform.h"
#include "stages/stage_runner.h"

void runTrainingGroundStage(const TrainingGroundStage& stage, const StageScript& script) {
    SetDrawTarget(SCREEN_BACK);
    setUpTrainingGround(stage.floorDy, stage.gridDy);
    beginStage(stage.music, stage.title);
    runStageLoop(script);
    endStage(kTrainingGroundImages);
}
