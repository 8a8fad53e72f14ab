// The scrolling background layers: ten pictures that stages and their
// dialogues move and draw behind the playing field. They are used in pairs
// (0/1, 2/3, 4/5, 6/7): the even layer starts at y 0 and the odd one at
// y -768 with the same picture and speed, so that together they tile the
// screen and scroll as one endless strip. Layers 8 and 9 are spare.
#pragma once

#include <cstdint>

struct BackgroundLayer {
    std::int8_t image;    // image-table slot of the picture
    std::int32_t ticks;   // scroll updates made so far
    float x, y;           // top-left corner of the picture on the screen
    float dx, dy;         // displacement per scroll update
};

constexpr int kBackgroundLayers = 10;
extern BackgroundLayer backgroundLayers[kBackgroundLayers];

// Stores the five values of a layer (and clears its tick count).
void initLayer(int layer, float x, float y, float dx, float dy, int image);
// Puts every layer back to its program-start values: picture 108, x 0, no
// sideways speed, even layers at y 0 and odd ones at y -768, layers 0 and 1
// falling 1 pixel a frame and the others standing.
void resetBackgroundLayers();

// Moves the layer by its speed, wraps it (a picture that has left the bottom
// edge, y > 768, goes up by 1536; x > 790 goes left by 1580) and draws it.
void scrollLayer(int layer);
// As scrollLayer, drawn under SetBlendMode(mode, param); the blend mode is
// then put back to SetBlendMode(0, 0).
void scrollLayerBlended(int layer, int mode, int param);
// Draws the layer where it is, without moving it.
void drawLayer(int layer);
// SetBlendMode for the layers drawn next (skipped while layers are undrawn).
void setLayerBlend(int mode, int param);

// While one is alive the layer operations move the layers as usual but draw
// nothing, setLayerBlend changes nothing and the lightning makes no sound
// (used to bring a stage forward to a later frame unseen).
class UndrawnLayers {
public:
    UndrawnLayers();
    ~UndrawnLayers();
    UndrawnLayers(const UndrawnLayers&) = delete;
    UndrawnLayers& operator=(const UndrawnLayers&) = delete;

private:
    bool before_;
};

// What a stage sets before it first draws a pair: both layers of the pair
// starting at `first` (an even layer) get the picture and the falling speed,
// the even one y 0 and the odd one y -768. x and dx are left alone.
void configureLayerPair(int first, int image, float dy);

// The lightning flash of the network stages and their dialogues on layers 2
// and 3: one frame of a running flash (its sound on the first frame,
// brightening over frames 1-9, fading over 10-20), then the test that starts
// a new one with chance 1 / (chance + 1) per idle frame. Each user keeps its
// own counter (0: no flash).
void drawLightning(int& counter, int step, int peak);
void startLightning(int& counter, int chance);
