/*
 * Draws one frame of a network stage's backdrop from that stage's row of kNetworkLooks, putting
 * the flash before or after the circuits.
 */
#include "scenery/network.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "scenery/background.h"

QS_CHECK_TABLE(networkLookFault, kNetworkLooks);

namespace {

constexpr int kWavesAlpha = 64;
constexpr int kCircuitAlpha = 128;

void scrollPair(int first) {
    scrollLayer(first);
    scrollLayer(first + 1);
}

}  // namespace

int networkFlash = 0;

const NetworkLook& networkLook(int stage) {
    // A stage of 5 or below wraps the unsigned row to a huge value, so any stage outside 6 to 8
    // falls back to row 0.
    const std::size_t row = static_cast<std::size_t>(stage - kFirstNetworkStage);
    return kNetworkLooks[row < kNetworkLooks.size() ? row : 0];
}

void drawNetwork(int stage, int& flash) {
    const NetworkLook& look = networkLook(stage);
    if (look.underWaves) {
        drawLightning(flash, look.step, look.peak);
        setLayerBlend(1, kWavesAlpha);
        scrollPair(4);
        setLayerBlend(1, kCircuitAlpha);
        scrollPair(0);
        // Mode 0 draws opaque whatever its parameter.
        setLayerBlend(0, kCircuitAlpha);
    } else {
        scrollPair(0);
        drawLightning(flash, look.step, look.peak);
    }
    // This runs after the flash step, so a flash that ends on frame 20 (counter -1, then 0) may
    // restart in the same frame. A new flash first shows on the next frame.
    startLightning(flash, look.chance);
}
