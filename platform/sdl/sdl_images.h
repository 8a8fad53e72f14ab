// Pictures: PNG files made into textures, off-screen render images, and the
// plain, stretched and rotated draws of them.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "platform/handles.h"
#include "platform/sdl/sdl_canvas.h"

namespace platform::sdl {

// Makes a loaded picture ready to be a texture: 32-bit ARGB with all of its
// transparency in the alpha channel. A picture with an alpha channel keeps it;
// one with a colour key (a palette picture's transparent entry) turns the key
// into alpha; one with neither gets pure black as its transparent colour.
// Returns a new surface (the caller frees both), or null.
SDL_Surface* preparePicture(SDL_Surface* loaded);

// What SDL's additive blitter adds for n ARGB pixels drawn at a strength
// (weight 0..255): each colour times the pixel's alpha (255 without
// `useAlpha`) times the weight, each product divided by 255 and rounded down
// as SDL does. Written to `to` as opaque pixels.
void scaleColours(const Uint32* from, Uint32* to, int n, Uint32 weight, bool useAlpha);

class ImageStore {
public:
    explicit ImageStore(Canvas& canvas) : canvas_(canvas) {}

    // -1 on failure, and then lastProblem() says why ("" for no picture at all).
    int load(const std::string& path);
    const std::string& lastProblem() const { return lastProblem_; }
    int createRenderImage(int width, int height, bool alpha);  // -1 on failure
    void remove(int image);
    void releaseAll();

    // Copies the rectangle (x2, y2 exclusive) of `source`, the current draw
    // target, into the render image at its top-left corner.
    void capture(SDL_Texture* source, int x1, int y1, int x2, int y2, int image);

    // These return false when nothing was drawn (an unknown handle).
    bool draw(int x, int y, int image, bool transparent);
    bool drawStretched(int x1, int y1, int x2, int y2, int image, bool transparent);
    bool drawRotated(int cx, int cy, double scale, double angle, int image, bool transparent,
                     bool flip);

    std::size_t liveCount() const { return table_.liveCount(); }

private:
    std::string lastProblem_;
    // A copy of a picture made for one blend parameter (see plan()).
    struct Scaled {
        TextureState texture;
        bool transparent = false;  // made from the picture with its transparency honoured
        Blend blend{SDL_BLENDMODE_INVALID, 0};
    };
    struct Image {
        TextureState normal;   // transparency honoured
        TextureState opaque;   // alpha forced to 255, made on the first opaque draw
        TextureState flat;     // no alpha channel: an opaque picture drawn translucent
        Scaled scaled;         // premultiplied for the last translucent or additive draw
        SDL_Surface* pixels = nullptr;  // the loaded picture, to make the variants from
        bool alwaysOpaque = false;      // `normal` has no transparent pixel (or is a render image)
        bool renderTarget = false;
        int width = 0;
        int height = 0;
    };
    // The texture and the blend that draw a picture unscaled and unturned
    // under the canvas's blend.
    struct Plan {
        TextureState* texture = nullptr;  // null: the draw changes no pixel
        Blend blend;
    };
    TextureState* variant(Image& image, bool transparent);
    Plan plan(Image& image, bool transparent, const SDL_Rect& to);
    TextureState* flatVariant(Image& image);
    TextureState* scaledVariant(Image& image, bool transparent, const Blend& blend);
    // Draws the whole picture with its top-left corner at (x, y).
    void copyWhole(Image& image, bool transparent, int x, int y);
    static void release(Image& image);

    Canvas& canvas_;
    HandleTable<Image> table_;
};

}  // namespace platform::sdl
