#include "scenery/background.h"

#include "assets/assets.h"
#include "platform/platform.h"

namespace {

// A picture's height; a pair spans twice that before it repeats.
constexpr float kWrapY = 768.0f;
constexpr float kWrapX = 790.0f;

constexpr BackgroundLayer startLayer(int layer) {
    const bool odd = layer % 2 == 1;
    return BackgroundLayer{108, 0, 0.0f, odd ? -768.0f : 0.0f, 0.0f, layer < 2 ? 1.0f : 0.0f};
}

bool validLayer(int layer) { return layer >= 0 && layer < kBackgroundLayers; }

// Off while the stage is being brought forward without being shown.
bool layersDrawn = true;

}  // namespace

UndrawnLayers::UndrawnLayers() : before_(layersDrawn) { layersDrawn = false; }
UndrawnLayers::~UndrawnLayers() { layersDrawn = before_; }

constinit BackgroundLayer backgroundLayers[kBackgroundLayers] = {
    startLayer(0), startLayer(1), startLayer(2), startLayer(3), startLayer(4),
    startLayer(5), startLayer(6), startLayer(7), startLayer(8), startLayer(9),
};

void initLayer(int layer, float x, float y, float dx, float dy, int image) {
    if (!validLayer(layer)) return;
    BackgroundLayer& l = backgroundLayers[layer];
    l.image = static_cast<std::int8_t>(image);
    l.ticks = 0;
    l.x = x;
    l.y = y;
    l.dx = dx;
    l.dy = dy;
}

void resetBackgroundLayers() {
    for (int i = 0; i < kBackgroundLayers; ++i) {
        const BackgroundLayer start = startLayer(i);
        initLayer(i, start.x, start.y, start.dx, start.dy, start.image);
    }
}

void setLayerBlend(int mode, int param) {
    if (layersDrawn) SetBlendMode(mode, param);
}

void drawLayer(int layer) {
    if (!validLayer(layer) || !layersDrawn) return;
    const BackgroundLayer& l = backgroundLayers[layer];
    drawImageAt(l.image, static_cast<int>(l.x), static_cast<int>(l.y));
}

void scrollLayer(int layer) {
    if (!validLayer(layer)) return;
    BackgroundLayer& l = backgroundLayers[layer];
    l.x += l.dx;
    l.y += l.dy;
    // Only a picture that has moved past the far edge wraps; the tests are
    // strict and there is no wrap for a picture moving the other way.
    if (l.x > kWrapX) l.x -= 2 * kWrapX;
    if (l.y > kWrapY) l.y -= 2 * kWrapY;
    l.ticks += 1;
    drawLayer(layer);
}

void scrollLayerBlended(int layer, int mode, int param) {
    setLayerBlend(mode, param);
    scrollLayer(layer);
    setLayerBlend(0, 0);
}

void configureLayerPair(int first, int image, float dy) {
    for (int i = 0; i < 2; ++i) {
        if (!validLayer(first + i)) return;
        BackgroundLayer& l = backgroundLayers[first + i];
        l.image = static_cast<std::int8_t>(image);
        l.y = i == 0 ? 0.0f : -768.0f;
        l.dy = dy;
    }
}

void drawLightning(int& counter, int step, int peak) {
    if (counter == 0) return;
    // Brought forward unseen, a stage's flashes are silent too.
    if (counter == 1 && layersDrawn) playSound(8);
    if (counter > 9) {
        scrollLayerBlended(2, 1, peak - counter * step);
        scrollLayerBlended(3, 1, peak - counter * step);
        if (counter == 20) counter = -1;
    } else {
        scrollLayerBlended(2, 1, counter * step);
        scrollLayerBlended(3, 1, counter * step);
    }
    ++counter;
}

void startLightning(int& counter, int chance) {
    if (counter == 0 && RandomUpTo(chance) == 0) counter = 1;
}
