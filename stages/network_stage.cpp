/*
 * Sets up and runs a network stage. Each picture gets a layer pair at 0/1, 2/3 or 4/5, both copies
 * of a pair start at x 0, and every slot is collected so endStage gets the same list.
 */
#include "stages/network_stage.h"

#include <vector>

#include "assets/assets.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "stages/stage_runner.h"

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
    // Pictures are loaded only after all pairs are laid out, in the order the stage lists them.
    for (const NetworkPicture& picture : stage.pictures) loadImage(picture.slot, picture.file);
    beginStage(stage.music, stage.title);
    networkFlash = 0;
    // Started at its boss, the stage comes straight to that frame.
    if (stage.openingDialogue && !developerOptions.atBoss) stage.openingDialogue();
    runStageLoop(script);
    endStage(slots);
}
