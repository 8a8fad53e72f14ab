/*
 * Draws UTF-8 text through SDL_ttf using the typeface japaneseFont() names. start must succeed
 * before any font opens. fontOfSize opens one TTF_Font per pixel size and keeps it in bySize_,
 * while created font handles in fonts_ map to sizes. draw looks up a texture in the LRU cache by
 * (font, colour, text) and renders and inserts one only on a miss. stop destroys cached textures
 * and closes fonts before TTF_Quit.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_font_lookup.h"

namespace platform::sdl {

namespace {

constexpr int kMaxSize = 512;

// Zero or negative sizes become 16, and sizes above 512 are cut to 512.
int checkedSize(int size) { return size < 1 ? TextRenderer::kDefaultSize : std::min(size, kMaxSize); }

}  // namespace

bool TextRenderer::start() {
    // A second start returns the first answer without starting SDL_ttf again.
    if (started_) return haveFace_;
    if (TTF_Init() != 0) return false;
    started_ = true;
    haveFace_ = !japaneseFont().path.empty();
    if (!haveFace_) SDL_Log("quillspire: no Japanese TrueType font found; text is not drawn");
    return haveFace_;
}

void TextRenderer::stop() {
    if (!started_) return;
    cache_.clear([](Line& line) { line.texture.destroy(); });
    for (auto& [size, font] : bySize_) TTF_CloseFont(font);
    bySize_.clear();
    fonts_.clear();
    TTF_Quit();
    started_ = false;
    haveFace_ = false;
}

TTF_Font* TextRenderer::fontOfSize(int size) {
    if (!haveFace_) return nullptr;
    if (auto it = bySize_.find(size); it != bySize_.end()) return it->second;
    const FontFile& face = japaneseFont();
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (!font) return nullptr;
    // At SDL_ttf's 72 dpi the point size is usually the cell height already;
    // when a face's cell is taller or shorter, scale the point size once.
    const int height = TTF_FontHeight(font);
    // The point size is rescaled only when the cell height is more than a tenth off. Size 16 with
    // height 20 gives 40 > 16, so it reopens at lround(256 / 20) = 13 points. Height 17 gives 10,
    // so the font is kept.
    if (height > 0 && std::abs(height - size) * 10 > size) {
        const int points = std::max(1, static_cast<int>(std::lround(double(size) * size / height)));
        if (TTF_Font* better = TTF_OpenFontIndex(face.path.c_str(), points, face.index)) {
            TTF_CloseFont(font);
            font = better;
        }
    }
    // The font is stored under the requested size, so the rescaling happens once per size.
    bySize_.emplace(size, font);
    return font;
}

int TextRenderer::lineHeight(int size) {
    TTF_Font* font = fontOfSize(checkedSize(size));
    return font ? TTF_FontHeight(font) : 0;
}

int TextRenderer::lineWidth(const std::string& utf8, int size) {
    TTF_Font* font = fontOfSize(checkedSize(size));
    if (!font) return -1;
    int width = 0;
    int height = 0;
    // The font check comes first, so an empty line still gives -1 without a typeface.
    if (utf8.empty()) return 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &width, &height) == 0 ? width : -1;
}

int TextRenderer::createFont(int size) {
    if (!haveFace_) return -1;
    return fonts_.add(checkedSize(size));
}

void TextRenderer::setDefaultSize(int size) { defaultSize_ = checkedSize(size); }

bool TextRenderer::draw(int x, int y, const std::string& utf8, Colour colour, int font) {
    int size = defaultSize_;
    if (font != -1) {
        const int* known = fonts_.get(font);
        if (!known) return false;
        size = *known;
    }
    if (utf8.empty() || !canvas_.renderer) return true;
    TTF_Font* ttf = fontOfSize(size);
    if (!ttf) return true;
    // The top byte is dropped, so two colours with the same RGB share one cache entry. Alpha is
    // always 255.
    colour &= 0xFFFFFF;

    // Looking up with a string_view avoids copying the text on every cache hit.
    Line* line = cache_.find(KeyView{ttf, colour, utf8});
    if (!line) {
        Line made;
        const SDL_Color c{Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), c)) {
            made.texture.texture = SDL_CreateTextureFromSurface(canvas_.renderer, s);
            made.width = s->w;
            made.height = s->h;
            SDL_FreeSurface(s);
        }
        ++renders_;
        // A failed render is still cached as a Line without a texture, so failing text is not
        // rendered again each frame. Inserting may evict the oldest line and destroy its texture.
        // The new line sits at the front and survives.
        line = &cache_.insert(Key{ttf, colour, utf8}, made,
                              [](Line& old) { old.texture.destroy(); });
    }
    if (!line->texture.texture) return true;
    // Cached textures can be reused under a different blend, so the current blend is applied on
    // every draw.
    line->texture.apply(canvas_.blend);
    const SDL_Rect to{clampCoord(x), clampCoord(y), line->width, line->height};
    SDL_RenderCopy(canvas_.renderer, line->texture.texture, nullptr, &to);
    canvas_.drawn(to);
    return true;
}

}  // namespace platform::sdl
