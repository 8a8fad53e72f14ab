// A seeded script of random play for the tests that fly the game blind.
#pragma once

#include <cstdint>
#include <random>
#include <string>

// Keys that change every 1 to 40 frames up to `frames`: fire most of the
// time, moves often, a bomb now and then; never Return (nothing to choose in
// play).
inline std::string randomKeys(long frames, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    struct Key {
        const char* name;
        unsigned percent;
    };
    const Key keys[] = {{"Z", 70}, {"Up", 25}, {"Down", 25}, {"Left", 30}, {"Right", 30},
                        {"LShift", 20}, {"C", 5}, {"X", 3}};
    std::string script;
    for (long frame = 0; frame < frames; frame += 1 + static_cast<long>(rng() % 40)) {
        std::string held;
        for (const Key& k : keys)
            if (rng() % 100 < k.percent) held += (held.empty() ? "" : ",") + std::string(k.name);
        script += std::to_string(frame) + " " + (held.empty() ? "-" : held) + "\n";
    }
    return script;
}
