// What a recording holds besides the keys: checkpoints of the game's state
// every 60 frames, the stages practice offered, and the result of every game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/script.h"

// The state a checkpoint names, in its order: the stage's frame counter,
// score, graze count, lives, bombs (as numbers), then digests of the ship
// (position, hit state, bomb and shot timers), the player's shots, the enemy
// pool and the effect pool (each object's slot, kind, position and life)
// and the three random generators.
void fillCheckpoint(platform::Checkpoint& point);

// Start-up: checkpoints from now on, and the stages practice offers noted in
// the recording. A replay being played that names its own stages for
// practice gets them for this run (the player's kept progress stays as it
// is).
void startReplayChecks();

// "1,2,7" (a replay's progress line): those stages, and stage 1; anything
// else in the list is passed over.
struct Progress;
Progress progressFromList(const std::string& list);

// A game begins ("campaign", "campaign-from-3", "practice-7": noted in the
// recording as "# game: MODE"), reaches a stage, and is over (cleared or
// not): the score is taken at that moment.
void noteGameStart(const std::string& mode);
void noteStageReached(int stage);
void noteGameOver(bool cleared);
// Writes the last game's result into the recording ("# result: mode=...
// stage=... score=... cleared=yes|no"), once.
void noteGameResult();
