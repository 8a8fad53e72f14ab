// The training ground, the background of stages 3 to 5: a dark floor (slot
// 121) on layers 0 and 1 and a grid (slot 122) on layers 2 and 3, drawn over
// the floor at 70/255 opacity and falling faster than it.
#pragma once

#include <array>

constexpr int kTrainingFloorImage = 121;
constexpr int kTrainingGridImage = 122;
constexpr std::array<int, 2> kTrainingGroundImages = {kTrainingFloorImage, kTrainingGridImage};

// Loads both pictures and puts the floor on pair 0/1 and the grid on pair
// 2/3 at the given falling speeds.
void setUpTrainingGround(float floorDy, float gridDy);
// Sets the falling speed of both pairs.
void setTrainingGroundSpeed(float floorDy, float gridDy);
// Draws the floor, then the grid over it; moves both first when `move`.
void drawTrainingGround(bool move);
