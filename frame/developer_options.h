// Options for developers and testers, set from the command line.
#pragma once

struct DeveloperOptions {
    // --stage N: a game starts at stage N right after start-up (0: the title
    // menu as usual). The title loop takes it once.
    int startStage = 0;
    static constexpr int kLastStage = 12;
    // --at-boss (with --stage N): that first stage starts at the frame its
    // boss arrives, its background as it would be by then.
    bool atBoss = false;
    // --invincible: hits still happen (sound, flash, hit state) but the ship
    // loses no lives.
    bool invincible = false;
};

inline DeveloperOptions developerOptions;

// The lives a hit of `damage` takes from the ship: none under --invincible.
// Every place that takes lives from the ship goes through it.
inline int livesLostTo(int damage) { return developerOptions.invincible ? 0 : damage; }
