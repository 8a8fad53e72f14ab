/*
 * Runs one stage over the clouds in a fixed order: back buffer, cloud pictures, tune and title,
 * frames, then endStage.
 */
#include "stages/cloud_sea_stage.h"

#include "platform/platform.h"
#include "scenery/cloud_sea.h"
#include "stages/stage_runner.h"

void runCloudSeaStage(const CloudSeaStage& stage, const StageScript& script) {
    SetDrawTarget(SCREEN_BACK);
    setUpCloudSea();
    beginStage(stage.music, stage.title);
    runStageLoop(script);
    endStage(kCloudSeaImages);
}
