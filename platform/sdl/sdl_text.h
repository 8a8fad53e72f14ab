// Text: the Japanese-capable typeface at the default size and at the sizes of
// created fonts, drawn anti-aliased. Rendered lines are cached as textures by
// (font, colour, text), so an unchanging page or readout is not rendered again
// from frame to frame.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_lru.h"

namespace platform::sdl {

class TextRenderer {
public:
    static constexpr int kDefaultSize = 16;
    static constexpr std::size_t kCacheEntries = 384;

    explicit TextRenderer(Canvas& canvas, std::size_t cacheEntries = kCacheEntries)
        : canvas_(canvas), cache_(cacheEntries) {}

    // Starts SDL_ttf and finds the typeface; false when there is none (then
    // text is simply not drawn).
    bool start();
    void stop();  // closes the fonts and drops the cache

    int createFont(int size);        // a handle, or -1 without a typeface
    void setDefaultSize(int size);   // -1 (or any size below 1) = 16
    // Top-left at (x, y); font -1 is the default font. Returns false when
    // nothing was drawn because the font handle is unknown.
    bool draw(int x, int y, const std::string& utf8, Colour colour, int font);

    // How many lines have been rendered by SDL_ttf so far, and how many are
    // cached now.
    long renderCount() const { return renders_; }
    std::size_t cachedCount() const { return cache_.size(); }
    // The pixel height of the text cell at a size (0 without a typeface).
    int lineHeight(int size);
    // How many pixels wide a line is drawn at a size (-1 without a
    // typeface), as draw() would lay it out.
    int lineWidth(const std::string& utf8, int size);

private:
    struct Key {
        TTF_Font* font;
        Colour colour;
        std::string text;
    };
    struct KeyView {
        TTF_Font* font;
        Colour colour;
        std::string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            std::size_t h = std::hash<std::string_view>{}(k.text);
            h ^= std::hash<const void*>{}(k.font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h ^= std::hash<Colour>{}(k.colour) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            return h;
        }
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.colour, k.text}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.font, k.colour, k.text}; }
        static KeyView view(const KeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = view(a), y = view(b);
            return x.font == y.font && x.colour == y.colour && x.text == y.text;
        }
    };
    struct Line {
        TextureState texture;  // null when the text renders to nothing
        int width = 0;
        int height = 0;
    };

    TTF_Font* fontOfSize(int size);

    Canvas& canvas_;
    bool started_ = false;
    bool haveFace_ = false;
    int defaultSize_ = kDefaultSize;
    std::map<int, TTF_Font*> bySize_;
    HandleTable<int> fonts_;  // handle -> pixel size
    LruCache<Key, Line, KeyHash, KeyEqual> cache_;
    long renders_ = 0;
};

}  // namespace platform::sdl
