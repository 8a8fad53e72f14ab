// A stage on the training ground (stages 3 to 5).
#pragma once

#include "scenery/training_ground.h"

struct StageScript;

// What a stage on the training ground sets up besides its timeline.
struct TrainingGroundStage {
    float floorDy = 0.0f;  // falling speeds of the two pairs at the start
    float gridDy = 0.0f;
    const char* music = nullptr;  // its tune and the tune's title
    const char* title = nullptr;
};

// A whole stage on the training ground: selects the back buffer, lays out
// the pictures, starts the tune, runs the stage's frames until its closing
// dialogue is over and cleans up (pictures freed, pools emptied).
void runTrainingGroundStage(const TrainingGroundStage& stage, const StageScript& script);
