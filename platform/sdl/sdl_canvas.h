// Drawing state shared by the parts of the SDL2 backend: the renderer, the
// blend mode in force, and small caches so that blend modes, alpha mods and the
// draw colour are handed to SDL only when they change.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform::sdl {

// How the next draw is blended: SDL blend mode and the alpha it is scaled by.
struct Blend {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;

    bool operator==(const Blend&) const = default;
};

// The game's modes: 0 normal (transparency honoured, fully opaque), 1 alpha
// blending with param as opacity, 2 additive with param as strength.
inline Blend blendFor(int mode, int param) {
    const Uint8 a = static_cast<Uint8>(std::clamp(param, 0, 255));
    switch (mode) {
        case 1: return {SDL_BLENDMODE_BLEND, a};
        case 2: return {SDL_BLENDMODE_ADD, a};
        default: return {SDL_BLENDMODE_BLEND, 255};
    }
}

// A texture together with the blend settings last given to SDL for it.
struct TextureState {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    Uint8 alpha = 255;  // SDL's own starting alpha mod

    void apply(const Blend& b) {
        if (b.mode != mode) {
            SDL_SetTextureBlendMode(texture, b.mode);
            mode = b.mode;
        }
        if (b.alpha != alpha) {
            SDL_SetTextureAlphaMod(texture, b.alpha);
            alpha = b.alpha;
        }
    }
    void destroy() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
};

// Coordinates far outside the screen are pulled in so that widths and heights
// computed from them cannot overflow.
inline int clampCoord(int v) { return std::clamp(v, -(1 << 20), 1 << 20); }

class Canvas {
public:
    SDL_Renderer* renderer = nullptr;
    Blend blend;
    // SDL's software renderer: pictures are then drawn through copies made
    // for its fast blitters (see ImageStore).
    bool software = false;

    // Sets the renderer's draw colour and blend for a rectangle or circle.
    void useColour(Colour c) {
        const Uint8 r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (!colourKnown_ || r != r_ || g != g_ || b != b_ || blend.alpha != a_) {
            SDL_SetRenderDrawColor(renderer, r, g, b, blend.alpha);
            r_ = r;
            g_ = g;
            b_ = b;
            a_ = blend.alpha;
        }
        if (!colourKnown_ || blend.mode != drawMode_) {
            SDL_SetRenderDrawBlendMode(renderer, blend.mode);
            drawMode_ = blend.mode;
        }
        colourKnown_ = true;
    }
    // Called after something else changed the draw colour (clearing does).
    void forgetColour() { colourKnown_ = false; }

    // What the current draw target holds since it was last cleared to black:
    // a box around everything drawn since (or, when the target changed
    // since, nothing known). An additive draw that misses the box adds to
    // black, which is the same as copying.
    void cleared() {
        clearKnown_ = true;
        drawnBox_ = SDL_Rect{0, 0, 0, 0};
    }
    void targetChanged() { clearKnown_ = false; }
    void drawn(const SDL_Rect& r) {
        if (!clearKnown_ || r.w <= 0 || r.h <= 0) return;
        if (SDL_RectEmpty(&drawnBox_))
            drawnBox_ = r;
        else
            SDL_UnionRect(&drawnBox_, &r, &drawnBox_);
    }
    bool stillBlack(const SDL_Rect& r) const {
        return clearKnown_ && !SDL_HasIntersection(&drawnBox_, &r);
    }

    // Scratch space reused from draw to draw.
    std::vector<SDL_Point> points;
    std::vector<SDL_Rect> rects;
    std::vector<int> spans;

private:
    bool colourKnown_ = false;
    bool clearKnown_ = false;
    SDL_Rect drawnBox_{0, 0, 0, 0};
    Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    SDL_BlendMode drawMode_ = SDL_BLENDMODE_INVALID;
};

}  // namespace platform::sdl
