// A stage in the network (stages 6 to 8).
#pragma once

#include <span>

#include "scenery/network.h"

struct StageScript;

// A picture of a network stage and the slot it is loaded into.
struct NetworkPicture {
    int slot;
    const char* file;
};

// What a network stage sets up besides its timeline.
struct NetworkStage {
    int stage = kFirstNetworkStage;
    // The pictures of pairs 0/1, 2/3 and (stage 7) 4/5, in that order.
    std::span<const NetworkPicture> pictures;
    float dy = 0.0f;  // every pair falls at this speed
    const char* music = nullptr;
    const char* title = nullptr;
    // Runs after the set-up, before the first frame (not when the stage is
    // started at its boss).
    void (*openingDialogue)() = nullptr;
};

// A whole network stage: selects the back buffer, lays out and loads the
// pictures, starts the tune, runs the opening dialogue if any, the stage's
// frames until its closing dialogue is over, and cleans up.
void runNetworkStage(const NetworkStage& stage, const StageScript& script);
