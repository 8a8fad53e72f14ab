#include "platform/sdl/sdl_images.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// x * y / 255 rounded down, for x and y from 0 to 255: what SDL's blitters
// compute when they scale a colour by an opacity.
inline Uint32 mul255(Uint32 x, Uint32 y) {
    const Uint32 t = x * y;
    return (t + 1 + (t >> 8)) >> 8;
}

// Alpha scaled by the weight (the colours as they are).
void scaleAlpha(const Uint32* from, Uint32* to, int n, Uint32 weight, bool useAlpha) {
    for (int x = 0; x < n; ++x) {
        const Uint32 alpha = mul255(useAlpha ? from[x] >> 24 : 255, weight);
        to[x] = (alpha << 24) | (from[x] & ~kAlphaMask);
    }
}

// The widest and tallest picture read: far above anything the game draws
// (the screen is 1024 x 768), and a bound on what a picture may cost.
constexpr png_uint_32 kMaxPictureSide = 8192;

// Reads a PNG file into a 32-bit surface: ARGB when the file has an alpha
// channel or a transparent colour, else RGB with the top byte unused (so that
// preparePicture treats it as a picture without transparency). libpng's own
// reader keeps its complaints for our one message instead of printing them,
// and the picture's size is checked from its header before anything is
// decoded. Null, with what is wrong in `why` ("" when libpng gave no
// reason), when it cannot be read.
SDL_Surface* readPng(const std::string& path, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto notAPicture = [&why](const char* message) {
        why = message[0] != '\0' ? std::string("not a PNG picture (") + message + ")" : "";
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        notAPicture(image.message);
        png_image_free(&image);
        return nullptr;
    }
    if (image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        why = "a picture of " + std::to_string(image.width) + " x " +
              std::to_string(image.height) + " pixels, larger than the " +
              std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
              " the game takes";
        png_image_free(&image);
        return nullptr;
    }
    const bool transparency = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;  // in memory B G R A: SDL's ARGB8888
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32,
        transparency ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (!s) {
        why = "out of memory";
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        notAPicture(image.message);
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

struct TargetGuard {
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    explicit TargetGuard(SDL_Renderer* r) : renderer(r), previous(SDL_GetRenderTarget(r)) {}
    ~TargetGuard() { SDL_SetRenderTarget(renderer, previous); }
};

}  // namespace

void scaleColours(const Uint32* from, Uint32* to, int n, Uint32 weight, bool useAlpha) {
    int x = 0;
#ifdef __SSE2__
    // Four pixels at a time, each channel widened to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    const auto div255 = [&](__m128i t) {  // mul255 lane by lane
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    };
    const auto scalePair = [&](__m128i c) {  // two pixels: B G R A B G R A
        __m128i a = useAlpha ? _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF)
                             : _mm_set1_epi16(255);
        a = div255(_mm_mullo_epi16(a, w));
        return div255(_mm_mullo_epi16(c, a));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i lo = scalePair(_mm_unpacklo_epi8(p, zero));
        const __m128i hi = scalePair(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < n; ++x) {
        const Uint32 p = from[x];
        const Uint32 alpha = mul255(useAlpha ? p >> 24 : 255, weight);
        to[x] = kAlphaMask | (mul255((p >> 16) & 0xFF, alpha) << 16) |
                (mul255((p >> 8) & 0xFF, alpha) << 8) | mul255(p & 0xFF, alpha);
    }
}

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
    lastProblem_.clear();
    if (!canvas_.renderer) return -1;
    SDL_Surface* loaded = readPng(path, lastProblem_);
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
    image.alwaysOpaque = !anyTransparent;
    image.pixels = pixels;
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
    image.flat.destroy();
    image.scaled.texture.destroy();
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
    }
    return image.opaque.texture ? &image.opaque : &image.normal;
}

// On SDL's software renderer a picture drawn with a blend parameter goes
// through SDL's slow general blitter, and an opaque picture drawn blended
// still reads the screen. Each case has a copy of the picture that one of
// SDL's fast blitters draws to the same pixels:
// - normal drawing of a picture without a transparent pixel: copied as it
//   is, without blending;
// - a translucent draw of such a picture: a copy without an alpha channel,
//   blended with the opacity as SDL's per-picture alpha (within 2 of the
//   general blitter in each colour channel);
// - a translucent draw of a picture with transparency: its alpha already
//   scaled by the opacity (also within 2);
// - an additive draw: the colours already scaled by the picture's alpha and
//   the strength, added as they are (exactly the same pixels), or copied
//   where the screen is still black from clearing.
// A zero opacity or strength changes nothing and draws nothing.
ImageStore::Plan ImageStore::plan(Image& image, bool transparent, const SDL_Rect& to) {
    const Blend& b = canvas_.blend;
    TextureState* base = variant(image, transparent);
    if (!canvas_.software || image.renderTarget || !image.pixels) return {base, b};
    if (b.alpha == 0) return {nullptr, b};
    const bool opaque = !transparent || image.alwaysOpaque;
    if (b.mode == SDL_BLENDMODE_BLEND) {
        if (b.alpha == 255) return {base, opaque ? Blend{SDL_BLENDMODE_NONE, 255} : b};
        if (opaque)
            if (TextureState* flat = flatVariant(image)) return {flat, b};
    }
    TextureState* scaled = scaledVariant(image, !opaque, b);
    if (!scaled) return {base, b};
    // Added to the black of a cleared screen, the scaled colours are copied.
    if (b.mode == SDL_BLENDMODE_ADD && canvas_.stillBlack(to))
        return {scaled, {SDL_BLENDMODE_NONE, 255}};
    return {scaled, {b.mode, 255}};
}

TextureState* ImageStore::flatVariant(Image& image) {
    if (!image.flat.texture) {
        // The picture's pixels with their alpha byte ignored.
        image.flat.texture = SDL_CreateTexture(canvas_.renderer, SDL_PIXELFORMAT_RGB888,
                                               SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (image.flat.texture &&
            SDL_UpdateTexture(image.flat.texture, nullptr, image.pixels->pixels,
                              image.pixels->pitch) != 0)
            image.flat.destroy();
    }
    return image.flat.texture ? &image.flat : nullptr;
}

TextureState* ImageStore::scaledVariant(Image& image, bool transparent, const Blend& blend) {
    Scaled& scaled = image.scaled;
    if (scaled.texture.texture && scaled.transparent == transparent && scaled.blend == blend)
        return &scaled.texture;
    const bool additive = blend.mode == SDL_BLENDMODE_ADD;
    if (scaled.texture.texture && scaled.blend.mode != blend.mode) scaled.texture.destroy();
    if (!scaled.texture.texture) {
        scaled.texture.texture = SDL_CreateTexture(
            canvas_.renderer, additive ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
            SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
        if (!scaled.texture.texture) return nullptr;
    }
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(scaled.texture.texture, nullptr, &out, &outPitch) != 0) {
        scaled.texture.destroy();
        return nullptr;
    }
    const SDL_Surface* in = image.pixels;
    for (int y = 0; y < in->h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + y * in->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * outPitch);
        if (additive)
            scaleColours(from, to, in->w, blend.alpha, transparent);
        else
            scaleAlpha(from, to, in->w, blend.alpha, transparent);
    }
    SDL_UnlockTexture(scaled.texture.texture);
    scaled.transparent = transparent;
    scaled.blend = blend;
    return &scaled.texture;
}

void ImageStore::copyWhole(Image& image, bool transparent, int x, int y) {
    const SDL_Rect to{x, y, image.width, image.height};
    const Plan p = plan(image, transparent, to);
    if (!p.texture) return;
    p.texture->apply(p.blend);
    SDL_RenderCopy(canvas_.renderer, p.texture->texture, nullptr, &to);
    canvas_.drawn(to);
}

bool ImageStore::draw(int x, int y, int handle, bool transparent) {
    Image* image = table_.get(handle);
    if (!image) return false;
    copyWhole(*image, transparent, clampCoord(x), clampCoord(y));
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
    canvas_.drawn(to);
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
    if (angle == 0.0 && scale == 1.0 && !flip) {
        // The common case: a sprite centred on a point, on whole pixels.
        copyWhole(*image, transparent, cx - image->width / 2, cy - image->height / 2);
        return true;
    }
    TextureState* t = variant(*image, transparent);
    t->apply(canvas_.blend);
    const float w = static_cast<float>(image->width * scale);
    const float h = static_cast<float>(image->height * scale);
    const SDL_FRect to{static_cast<float>(cx) - w / 2.0f, static_cast<float>(cy) - h / 2.0f, w, h};
    const double degrees = std::fmod(angle, 2.0 * std::numbers::pi) * (180.0 / std::numbers::pi);
    // Turned any way, the picture stays within its half-diagonal of the centre.
    const int reach = static_cast<int>(std::ceil(std::hypot(w, h) / 2.0f)) + 1;
    canvas_.drawn(SDL_Rect{cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1});
    SDL_RenderCopyExF(canvas_.renderer, t->texture, nullptr, &to, degrees, nullptr,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

}  // namespace platform::sdl
