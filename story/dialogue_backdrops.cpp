// What the dialogues draw behind the box: a picture for the story scenes, the
// stage's own background for the in-stage dialogues.
#include "assets/assets.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "scenery/cloud_sea.h"
#include "scenery/network.h"
#include "scenery/training_ground.h"
#include "story/page_engine.h"

namespace {

// Draws layers first and first + 1, in that order.
void drawPair(int first) {
    drawLayer(first);
    drawLayer(first + 1);
}

// Scrolls layers first and first + 1, in that order.
void scrollPair(int first) {
    scrollLayer(first);
    scrollLayer(first + 1);
}

}  // namespace

// Only the network stages use flash, handing it on to drawNetwork; every other case leaves it
// untouched.
void drawBackdrop(Backdrop backdrop, int& flash) {
    switch (backdrop) {
        case Backdrop::Picture16:
            drawImageAt(16, 0, 0);
            break;
        case Backdrop::LinkData:
        // The link data backdrop draws the same layer pair as stage 1.
        case Backdrop::Stage1:
            drawPair(0);
            break;
        case Backdrop::Stage2:
            drawPair(0);
            drawLayer(2);
            break;
        case Backdrop::Stage3to5:
            drawTrainingGround(false);
            break;
        case Backdrop::Stage6:
            drawNetwork(6, flash);
            break;
        case Backdrop::Stage7:
            drawNetwork(7, flash);
            break;
        case Backdrop::Stage8:
            drawNetwork(8, flash);
            break;
        case Backdrop::Stage9to11:
            drawCloudSea();
            break;
        case Backdrop::Stage12:
            // Four scrolling pairs (layers 0 to 7), each drawn under its own blend mode set just
            // before it.
            SetBlendMode(2, 0);
            scrollPair(0);
            SetBlendMode(2, 255);
            scrollPair(2);
            SetBlendMode(1, 92);
            scrollPair(4);
            SetBlendMode(1, 64);
            scrollPair(6);
            // Ends on mode 0, 0, so nothing drawn afterwards inherits the last pair's mode.
            SetBlendMode(0, 0);
            break;
    }
}
