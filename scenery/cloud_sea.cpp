/*
 * Lays the three cloud pictures onto layer pairs 0/1, 2/3 and 4/5 and scrolls them each frame with
 * additive blending. setUpCloudSea must run first so that the pairs have their pictures and
 * speeds.
 */
#include "scenery/cloud_sea.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "scenery/background.h"

namespace {

struct CloudLayer {
    const char* file;
    float dy;    // falling speed of the pair
    int weight;  // how much of it is added onto the screen, out of 256
};

constexpr std::array<CloudLayer, 3> kClouds = {{
    {"png\\戦乱の雲海　下.png", 8.0f, 96},
    {"png\\戦乱の雲海　中.png", 11.0f, 64},
    {"png\\戦乱の雲海　上.png", 13.5f, 32},
}};

// Additive blending.
constexpr int kAdd = 2;

}  // namespace

void drawCloudSea() {
    for (std::size_t pair = 0; pair < kClouds.size(); ++pair) {
        const int first = static_cast<int>(2 * pair);
        // One blend setting covers both layers of a pair. After the loop, opaque drawing is put
        // back for whatever is drawn next.
        setLayerBlend(kAdd, kClouds[pair].weight);
        scrollLayer(first);
        scrollLayer(first + 1);
    }
    setLayerBlend(0, 0);
}

void setUpCloudSea() {
    for (std::size_t pair = 0; pair < kClouds.size(); ++pair) {
        const int first = static_cast<int>(2 * pair);
        configureLayerPair(first, kCloudSeaImages[pair], kClouds[pair].dy);
        // configureLayerPair leaves x alone, so x is zeroed here to line up both layers of the
        // pair.
        backgroundLayers[first].x = 0.0f;
        backgroundLayers[first + 1].x = 0.0f;
    }
    for (std::size_t pair = 0; pair < kClouds.size(); ++pair)
        loadImage(kCloudSeaImages[pair], kClouds[pair].file);
}
