// Boss-phase practice: one phase of a boss fought on its own, from the
// practice screen's second page.
#pragma once

#include <span>
#include <string>

struct BossProfile;

// The boss that ends each stage, in stage order.
struct BossOfStage {
    int stage;
    const char* name;
    const BossProfile& (*profile)();
    void (*runStage)();
};
std::span<const BossOfStage> bossesByStage();

// How many phases the boss of `stage` has (0 for a stage outside 1..12).
int phaseCount(int stage);
// A phase's name as the fight shows it, or "phase N" for a phase shown
// without one.
std::string phaseLabel(int stage, int phase);

enum class PhaseResult { Cleared, TimedOut, Failed };

// The lives and bombs an attempt starts with.
inline constexpr int kPhaseLives = 4;
inline constexpr int kPhaseBombs = 6;

// Plays phase `phase` of the boss of `stage`: the stage's scenery and music
// as they are when its boss comes in, the boss where it stands as the phase
// begins, with the life at the top of the phase's band and the phase timer
// at 0, its music playing; the ship with 4 lives and 6 bombs. The attempt
// ends when the life leaves the phase's band (cleared; for the last phase,
// the boss destroyed), when the phase's time runs out (timed out) or when a
// life is lost (failed). The attempt is counted as it begins and a clear
// when it is cleared, in the progress file. RETRY in the pause menu starts
// the attempt again (counted again); QUIT TO TITLE throws GameOver. Leaves a
// fresh game state and no music.
PhaseResult runPhaseAttempt(int stage, int phase);

// The result of an attempt over the darkened title picture, with the
// phase's counts, until Z, Return or X is pressed anew or 180 frames pass.
void showPhaseResult(int stage, int phase, PhaseResult result);
