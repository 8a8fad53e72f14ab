// The campaign: one run through the stages and scenes, the game-over screen
// and the ending.
#pragma once

#include "frame/ship_lost.h"

// Runs the campaign from the opening scene to the ending.
void runCampaign();

// Runs the campaign from stage `stage` (1..12) on, with a fresh game: lives 4,
// bombs 6, no score. The scenes before that stage are left out (under
// --at-boss the stage itself starts at its boss's frame). A number outside
// 1..12 starts nothing (the call returns at once).
void runCampaignFrom(int stage);

// Runs the story scenes the campaign runs after stage `stage`, up to the
// next stage or the ending.
void runStepsAfterStage(int stage);

// Puts the game state back for a new game: the ship's lives 4, bombs 6, score,
// graze count and bomb flag 0, and the enemy pool emptied.
void prepareNextGame();

// The game-over screen: a still of the frame in which the ship was lost, the
// game-over picture fading in over it for 480 frames to its own tune, then a
// fresh game state. Never returns: ends by throwing GameOver.
[[noreturn]] void gameOver();

// Makes gameOver what a stage runs when the ship is lost. Start-up calls it.
void installGameOver();

// The ending page: the ending picture darkened under the epilogue, until a
// new press of Z. Leaves the game state ready for a new game.
void runEnding();
