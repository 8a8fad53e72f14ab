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

class ImageStore {
public:
    explicit ImageStore(Canvas& canvas) : canvas_(canvas) {}

    int load(const std::string& path);                    // -1 on failure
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
    struct Image {
        TextureState normal;   // transparency honoured
        TextureState opaque;   // alpha forced to 255, made on the first opaque draw
        SDL_Surface* pixels = nullptr;  // kept to make `opaque` from; null once not needed
        bool alwaysOpaque = false;      // `normal` has no transparent pixel (or is a render image)
        bool renderTarget = false;
        int width = 0;
        int height = 0;
    };
    TextureState* variant(Image& image, bool transparent);
    static void release(Image& image);

    Canvas& canvas_;
    HandleTable<Image> table_;
};

}  // namespace platform::sdl
