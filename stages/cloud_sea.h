// The sea of clouds, the background of stages 9 to 11 and of their
// dialogues: three cloud pictures on pairs 0/1, 2/3 and 4/5, each falling
// faster than the one below it, all added onto the black screen, the faster
// the fainter.
#pragma once

#include <array>

struct StageScript;

constexpr std::array<int, 3> kCloudSeaImages = {121, 122, 123};

// Moves and draws the three pairs: the lowest clouds at 96/256, the middle
// ones at 64 and the highest at 32, each added onto what is there.
void drawCloudSea();

// What a stage over the clouds sets up besides its timeline.
struct CloudSeaStage {
    const char* music = nullptr;
    const char* title = nullptr;
};

// A whole stage over the clouds: selects the back buffer, lays out and loads
// the three pictures, starts the tune, runs the stage's frames until its
// closing dialogue is over and cleans up.
void runCloudSeaStage(const CloudSeaStage& stage, const StageScript& script);
