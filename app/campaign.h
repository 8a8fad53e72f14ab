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

// How the pause menu ends a run: RETRY starts it again (a campaign from the
// stage it began at, without the opening scene; a practice stage or boss
// phase anew), QUIT TO TITLE ends it like a game over without the fade.
enum class RunEnd { Retry, QuitToTitle };

// Thrown by abandonRun(RunEnd::Retry); the run that is playing catches it
// and starts again.
struct RetryRun {};

// Ends the run that is playing: its score is kept as a game over keeps it,
// the music stops, the stage's pictures and every pooled object go, and a
// fresh game state follows. Then throws RetryRun, or GameOver to the title
// (the replay is kept there).
[[noreturn]] void abandonRun(RunEnd how);

// The score of the run that is playing is kept now (a game over, an ending,
// a cleared practice stage, a run abandoned): the best of a practice stage,
// or the campaign's best with the stage it reached. Once per run.
void keepRunScore();

// Boss-phase practice plays `stage` (0 when it is over): it keeps no score,
// and the phases it shows are kept as seen for that stage's boss.
void playingPhaseOf(int stage);

// Keeps each boss phase shown in any run as seen (the practice list offers
// it from then on). Start-up calls it.
void installPhaseRecords();

// The ending page: the ending picture darkened under the epilogue, until a
// new press of Z. Leaves the game state ready for a new game.
void runEnding();
