#include "platform/sdl/sdl_images.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

constexpr Uint32 kAlphaMask = 0xFF000000u;
constexpr int kMaxRenderImageSide = 8192;

// Calls f(pixel&) for every pixel of a 32-bit surface.
template <typename F>
void forEachPixel(SDL_Surface* s, F&& f) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) f(row[x]);
    }
}

struct TargetGuard {
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    explicit TargetGuard(SDL_Renderer* r) : renderer(r), previous(SDL_GetRenderTarget(r)) {}
    ~TargetGuard() { SDL_SetRenderTarget(renderer, previous); }
};

}  // namespace

SDL_Surface* preparePicture(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    const bool alphaChannel = loaded->format->Amask != 0;
    const bool keyed = SDL_HasColorKey(loaded) == SDL_TRUE;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_LockSurface(s);
    Uint32 key = 0;
    if (SDL_GetColorKey(s, &key) == 0) {
        // Whether or not the conversion already turned the key into alpha,
        // the key's pixels end up fully transparent.
        key &= ~kAlphaMask;
        forEachPixel(s, [key](Uint32& p) {
            if ((p & ~kAlphaMask) == key) p &= ~kAlphaMask;
        });
        SDL_SetColorKey(s, SDL_FALSE, 0);
    } else if (!alphaChannel && !keyed) {
        forEachPixel(s, [](Uint32& p) {
            if ((p & ~kAlphaMask) == 0) p = 0;
        });
    }
    SDL_UnlockSurface(s);
    return s;
}

int ImageStore::load(const std::string& path) {
    if (!canvas_.renderer) return -1;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* pixels = preparePicture(loaded);
    SDL_FreeSurface(loaded);
    if (!pixels) return -1;

    Image image;
    image.width = pixels->w;
    image.height = pixels->h;
    image.normal.texture = SDL_CreateTextureFromSurface(canvas_.renderer, pixels);
    if (!image.normal.texture) {
        SDL_FreeSurface(pixels);
        return -1;
    }
    bool anyTransparent = false;
    forEachPixel(pixels, [&](Uint32& p) { anyTransparent |= (p & kAlphaMask) != kAlphaMask; });
    if (anyTransparent) {
        image.pixels = pixels;
    } else {
        image.alwaysOpaque = true;
        SDL_FreeSurface(pixels);
    }
    const int handle = table_.add(image);
    if (handle < 0) release(image);
    return handle;
}

int ImageStore::createRenderImage(int width, int height, bool alpha) {
    if (!canvas_.renderer || width <= 0 || height <= 0 || width > kMaxRenderImageSide ||
        height > kMaxRenderImageSide)
        return -1;
    Image image;
    image.width = width;
    image.height = height;
    image.renderTarget = true;
    image.alwaysOpaque = true;  // its own alpha is drawn as it is
    image.normal.texture = SDL_CreateTexture(canvas_.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!image.normal.texture) return -1;
    {
        TargetGuard guard(canvas_.renderer);
        if (SDL_SetRenderTarget(canvas_.renderer, image.normal.texture) != 0) {
            release(image);
            return -1;
        }
        SDL_SetRenderDrawColor(canvas_.renderer, 0, 0, 0, alpha ? 0 : 255);
        SDL_RenderClear(canvas_.renderer);
        canvas_.forgetColour();
    }
    const int handle = table_.add(image);
    if (handle < 0) release(image);
    return handle;
}

void ImageStore::release(Image& image) {
    image.normal.destroy();
    image.opaque.destroy();
    if (image.pixels) SDL_FreeSurface(image.pixels);
    image.pixels = nullptr;
}

void ImageStore::remove(int image) {
    if (auto removed = table_.remove(image)) release(*removed);
}

void ImageStore::releaseAll() {
    table_.forEach([](Image& image) { release(image); });
    table_.clear();
}

void ImageStore::capture(SDL_Texture* source, int x1, int y1, int x2, int y2, int handle) {
    Image* image = table_.get(handle);
    if (!image || !image->renderTarget || !source || !canvas_.renderer) return;
    int sourceW = 0, sourceH = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sourceW, &sourceH);
    x1 = clampCoord(x1);
    y1 = clampCoord(y1);
    x2 = clampCoord(x2);
    y2 = clampCoord(y2);
    // The part of the rectangle that lies on the source, placed relative to the
    // rectangle's corner in the image, and cut to the image's size.
    const int left = std::max(x1, 0), top = std::max(y1, 0);
    const int right = std::min({x2, sourceW, x1 + image->width});
    const int bottom = std::min({y2, sourceH, y1 + image->height});
    if (right <= left || bottom <= top) return;
    const SDL_Rect from{left, top, right - left, bottom - top};
    const SDL_Rect to{left - x1, top - y1, from.w, from.h};

    TargetGuard guard(canvas_.renderer);
    if (SDL_SetRenderTarget(canvas_.renderer, image->normal.texture) != 0) return;
    SDL_BlendMode sourceMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &sourceMode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(canvas_.renderer, source, &from, &to);
    SDL_SetTextureBlendMode(source, sourceMode);
}

TextureState* ImageStore::variant(Image& image, bool transparent) {
    if (transparent || image.alwaysOpaque) return &image.normal;
    if (!image.opaque.texture && image.pixels) {
        SDL_Surface* copy = SDL_DuplicateSurface(image.pixels);
        if (copy) {
            SDL_LockSurface(copy);
            forEachPixel(copy, [](Uint32& p) { p |= kAlphaMask; });
            SDL_UnlockSurface(copy);
            image.opaque.texture = SDL_CreateTextureFromSurface(canvas_.renderer, copy);
            SDL_FreeSurface(copy);
        }
        if (image.opaque.texture) {
            SDL_FreeSurface(image.pixels);
            image.pixels = nullptr;
        }
    }
    return image.opaque.texture ? &image.opaque : &image.normal;
}

bool ImageStore::draw(int x, int y, int handle, bool transparent) {
    Image* image = table_.get(handle);
    if (!image) return false;
    TextureState* t = variant(*image, transparent);
    t->apply(canvas_.blend);
    const SDL_Rect to{clampCoord(x), clampCoord(y), image->width, image->height};
    SDL_RenderCopy(canvas_.renderer, t->texture, nullptr, &to);
    return true;
}

bool ImageStore::drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    Image* image = table_.get(handle);
    if (!image) return false;
    x1 = clampCoord(x1);
    y1 = clampCoord(y1);
    x2 = clampCoord(x2);
    y2 = clampCoord(y2);
    if (x1 == x2 || y1 == y2) return true;
    // Reversed corners draw the picture mirrored.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    TextureState* t = variant(*image, transparent);
    t->apply(canvas_.blend);
    const SDL_Rect to{x1, y1, x2 - x1, y2 - y1};
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(canvas_.renderer, t->texture, nullptr, &to);
    else
        SDL_RenderCopyEx(canvas_.renderer, t->texture, nullptr, &to, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    return true;
}

bool ImageStore::drawRotated(int cx, int cy, double scale, double angle, int handle,
                             bool transparent, bool flip) {
    Image* image = table_.get(handle);
    if (!image) return false;
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 0.0) return true;
    scale = std::min(scale, 1.0e4);
    cx = clampCoord(cx);
    cy = clampCoord(cy);
    TextureState* t = variant(*image, transparent);
    t->apply(canvas_.blend);
    if (angle == 0.0 && scale == 1.0 && !flip) {
        // The common case: a sprite centred on a point, on whole pixels.
        const SDL_Rect to{cx - image->width / 2, cy - image->height / 2, image->width,
                          image->height};
        SDL_RenderCopy(canvas_.renderer, t->texture, nullptr, &to);
        return true;
    }
    const float w = static_cast<float>(image->width * scale);
    const float h = static_cast<float>(image->height * scale);
    const SDL_FRect to{static_cast<float>(cx) - w / 2.0f, static_cast<float>(cy) - h / 2.0f, w, h};
    const double degrees = std::fmod(angle, 2.0 * std::numbers::pi) * (180.0 / std::numbers::pi);
    SDL_RenderCopyExF(canvas_.renderer, t->texture, nullptr, &to, degrees, nullptr,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

}  // namespace platform::sdl
