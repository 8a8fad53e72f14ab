// The game's state as a whole. It sits at the top game layer because it sees
// every global below it: the object world and its pools, the ship, the shots,
// the bosses, the stages and the story.
#pragma once

// Puts every piece of game state back to its start-up value: every pool
// emptied (its objects deleted as at the program's exit, with whatever their
// destructors leave behind) and no ship; the object world's flags and counters; the ship's speed, shot cadence
// and bomb timer; score, graze count and bombs; the music title; the boss
// phase cue and bar palette; the background layers; the stage's boss flag and
// end countdown; the two-group shot cycle; the frame pacer; both random
// generators at seed 1.
// What the platform handed out (picture, sound and font handles, colours)
// stays. The program calls it once at start-up; a new game resets only what
// a new game resets (prepareNextGame).
void resetGameState();
