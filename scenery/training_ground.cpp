/*
 * Sets up, retimes and draws the training-ground floor and grid pairs. setUpTrainingGround loads
 * the pictures, so it must run before they are drawn.
 */
#include "scenery/training_ground.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "scenery/background.h"

namespace {

// The grid's opacity over the floor.
constexpr int kGridAlpha = 70;

// With move false the layers are drawn where they stand, so the backdrop can hold still without
// losing its place.
void showPair(int first, bool move) {
    for (int layer = first; layer < first + 2; ++layer) {
        if (move)
            scrollLayer(layer);
        else
            drawLayer(layer);
    }
}

}  // namespace

void setUpTrainingGround(float floorDy, float gridDy) {
    configureLayerPair(0, kTrainingFloorImage, floorDy);
    configureLayerPair(2, kTrainingGridImage, gridDy);
    // configureLayerPair leaves x alone, and only the grid pair's x is reset here.
    backgroundLayers[2].x = 0.0f;
    backgroundLayers[3].x = 0.0f;
    loadImage(kTrainingFloorImage, "png\\黒色の訓練所　下層.png");
    loadImage(kTrainingGridImage, "png\\黒色の訓練所　上層.png");
}

// Only the speeds change, so both layers of each pair stay aligned partway through a scroll.
void setTrainingGroundSpeed(float floorDy, float gridDy) {
    backgroundLayers[0].dy = floorDy;
    backgroundLayers[1].dy = floorDy;
    backgroundLayers[2].dy = gridDy;
    backgroundLayers[3].dy = gridDy;
}

void drawTrainingGround(bool move) {
    showPair(0, move);
    setLayerBlend(1, kGridAlpha);
    showPair(2, move);
    setLayerBlend(0, 0);
}
