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

// A practice run of stage `stage` (1..12) alone: a fresh game as for
// runCampaignFrom, the stage with its own dialogues, then the replay kept and
// the game state cleared for the next game. A game over ends it as it ends a
// campaign. A number outside 1..12 starts nothing.
void runPracticeStage(int stage);

// Runs the story scenes the campaign runs after stage `stage`, up to the
// next stage or the ending.
void runStepsAfterStage(int stage);

// Puts the game state back for a new game: the ship's lives 4, bombs 6, score,
// graze count and bomb flag 0, and the enemy pool emptied.
void prepareNextGame();

// Everything a finished or abandoned game leaves behind cleared for the
// next one: a fresh game state (prepareNextGame), no effects, no player
// shots, no hit state and no bomb running.
void clearGameForNextRun();

// The game-over screen: a still of the frame in which the ship was lost, the
// game-over picture fading in over it for 480 frames to its own tune, then a
// fresh game state. Never returns: ends by throwing GameOver.
[[noreturn]] void gameOver();

// Makes gameOver what a stage runs when the ship is lost. Start-up calls it.
void installGameOver();

// The ending page: the ending picture darkened under the epilogue, until a
// new press of Z. Leaves the game state ready for a new game.
void runEnding();
