/*
 * Draws the network background from the stage's row of kNetworkLooks, which sets the layer order
 * and the lightning's step, peak and chance. It also runs a whole network stage, with networkFlash
 * starting at 0.
 */
#include "stages/network.h"

#include <vector>

#include "assets/assets.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "stages/background.h"
#include "stages/stage_runner.h"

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
    // The subtraction wraps a stage below kFirstNetworkStage to a huge row, so that stage falls
    // back to row 0 just like a stage past the end of the table.
    const std::size_t row = static_cast<std::size_t>(stage - kFirstNetworkStage);
    return kNetworkLooks[row < kNetworkLooks.size() ? row : 0];
}

void drawNetwork(int stage, int& flash) {
    const NetworkLook& look = networkLook(stage);
    // Under waves, the lightning is drawn first so that the blended pair 4/5 (alpha 64) and pair
    // 0/1 (alpha 128) lie over it; otherwise pair 0/1 goes down first and the lightning is drawn
    // over it.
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
    startLightning(flash, look.chance);
}

void runNetworkStage(const NetworkStage& stage, const StageScript& script) {
    SetDrawTarget(SCREEN_BACK);
    std::vector<int> slots;
    for (std::size_t pair = 0; pair < stage.pictures.size(); ++pair) {
        const int first = static_cast<int>(2 * pair);
        configureLayerPair(first, stage.pictures[pair].slot, stage.dy);
        backgroundLayers[first].x = 0.0f;
        backgroundLayers[first + 1].x = 0.0f;
        slots.push_back(stage.pictures[pair].slot);
    }
    for (const NetworkPicture& picture : stage.pictures) loadImage(picture.slot, picture.file);
    beginStage(stage.music, stage.title);
    networkFlash = 0;
    // Started at its boss, the stage comes straight to that frame.
    if (stage.openingDialogue && !developerOptions.atBoss) stage.openingDialogue();
    runStageLoop(script);
    endStage(slots);
}
