// A stage over the sea of clouds (stages 9 to 11).
#pragma once

#include "scenery/cloud_sea.h"

struct StageScript;

// What a stage over the clouds sets up besides its timeline.
struct CloudSeaStage {
    const char* music = nullptr;
    const char* title = nullptr;
};

// A whole stage over the clouds: selects the back buffer, lays out and loads
// the three pictures, starts the tune, runs the stage's frames until its
// closing dialogue is over and cleans up.
void runCloudSeaStage(const CloudSeaStage& stage, const StageScript& script);
