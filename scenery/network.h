// The network, the background of stages 6 to 8 and of their dialogues: a
// circuit picture falling down the screen on pair 0/1 and its overlay on pair
// 2/3, which is drawn only while a lightning flash runs. Stage 7 adds the
// waves of chaos on pair 4/5 and draws its circuits half-transparent over the
// waves and the flashes.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "world/table_check.h"

// How one network stage flashes and layers its pictures.
struct NetworkLook {
    int stage;
    int step;    // the overlay gains this much alpha on each of frames 1-9 of a flash
    int peak;    // on frames 10-20 it is drawn at peak - counter * step
    int chance;  // an idle frame starts a flash with chance 1 / (chance + 1)
    // The flash goes first, under the waves (pair 4/5, alpha 64) and the
    // circuits (alpha 128); otherwise the circuits go first, opaque.
    bool underWaves;
};

constexpr int kFirstNetworkStage = 6;

constexpr std::array<NetworkLook, 3> kNetworkLooks = {{
    {6, 15, 300, 120, false},
    {7, 25, 500, 120, true},
    {8, 15, 300, 80, false},
}};

// The first row that breaks a rule, or none: the rows are stages 6, 7 and 8
// in order, and every alpha a flash draws lies in 0..255.
consteval tablecheck::Fault networkLookFault(std::span<const NetworkLook> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NetworkLook& r = rows[i];
        const int at = static_cast<int>(i);
        if (r.stage != kFirstNetworkStage + at)
            return {at, "the rows are not stages 6, 7, 8 in order"};
        if (r.step < 1) return {at, "the step is below 1"};
        if (9 * r.step > 255) return {at, "the brightening goes past full alpha"};
        if (r.peak - 10 * r.step > 255) return {at, "the fade starts past full alpha"};
        if (r.peak - 20 * r.step < 0) return {at, "the fade ends below zero alpha"};
        if (r.chance < 0) return {at, "the chance is negative"};
    }
    return {};
}

// The look of stage 6, 7 or 8.
const NetworkLook& networkLook(int stage);

// One frame of the network backdrop of the given stage: moves and draws the
// layers, runs the flash whose counter is given (0: none running) and, when
// none runs, may start one.
void drawNetwork(int stage, int& flash);

// The flash counter of the stage that is running; each dialogue keeps its own.
extern int networkFlash;
