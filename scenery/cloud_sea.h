// The sea of clouds, the background of stages 9 to 11 and of their
// dialogues: three cloud pictures on pairs 0/1, 2/3 and 4/5, each falling
// faster than the one below it, all added onto the black screen, the faster
// the fainter.
#pragma once

#include <array>

constexpr std::array<int, 3> kCloudSeaImages = {121, 122, 123};

// Moves and draws the three pairs: the lowest clouds at 96/256, the middle
// ones at 64 and the highest at 32, each added onto what is there.
void drawCloudSea();

// Lays out the three pairs, each falling at its own speed, and loads their
// pictures.
void setUpCloudSea();
