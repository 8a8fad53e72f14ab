/*
 * Finds a TrueType font file that can draw Japanese text by asking fontconfig. It first tries two
 * named patterns with FcFontMatch, then walks the FcFontSort list for ":lang=ja". A candidate
 * counts only if it has a file path and actually opens in SDL_ttf with both test glyphs, so
 * SDL_ttf must be initialised before japaneseFont is first called. japaneseFont runs the search
 * once, using a private configuration that it destroys afterwards. It keeps the result for the
 * rest of the process, including an empty path when nothing qualified.
 */
#include "platform/sdl/sdl_font_lookup.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <initializer_list>

namespace platform::sdl {

namespace {

// Whether the face opens and draws あ and 漢.
bool hasJapaneseGlyphs(const char* path, int index) {
    TTF_Font* font = TTF_OpenFontIndex(path, 16, index);
    if (!font) return false;
    const bool ok = TTF_GlyphIsProvided32(font, 0x3042) && TTF_GlyphIsProvided32(font, 0x6F22);
    TTF_CloseFont(font);
    return ok;
}

bool fileOf(FcPattern* font, FontFile& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    int index = 0;
    // A pattern with no face index means the first face, 0.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // Copies the path into the std::string, because the pattern that owns `file` is destroyed by
    // the caller right after this returns.
    out.path = reinterpret_cast<const char*>(file);
    out.index = index;
    return true;
}

bool speaksJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch && langs &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

FcPattern* patternFor(FcConfig* config, const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return nullptr;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

FontFile search(FcConfig* config) {
    // The best match for our preferred face.
    for (const char* name : {"IPAGothic:lang=ja", "sans-serif:lang=ja"}) {
        FcPattern* pattern = patternFor(config, name);
        if (!pattern) continue;
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        // The query pattern is no longer needed once matched; `match` is a separate pattern, freed
        // only after its path has been copied out.
        FcPatternDestroy(pattern);
        if (!match) continue;
        FontFile candidate;
        const bool ok = fileOf(match, candidate) &&
                        hasJapaneseGlyphs(candidate.path.c_str(), candidate.index);
        FcPatternDestroy(match);
        if (ok) return candidate;
    }
    // Otherwise every installed font fontconfig lists for Japanese, best first.
    FontFile found;
    FcPattern* pattern = patternFor(config, ":lang=ja");
    if (!pattern) return found;
    FcResult result = FcResultNoMatch;
    // FcFalse keeps every font in the sorted list rather than trimming those that add no new
    // coverage, so later entries remain available if earlier ones fail the glyph test.
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) return found;
    for (int i = 0; i < fonts->nfont; ++i) {
        FontFile candidate;
        // The sorted list also holds fonts without Japanese, so the cheap language check runs
        // before the costly SDL_ttf open.
        if (speaksJapanese(fonts->fonts[i]) && fileOf(fonts->fonts[i], candidate) &&
            hasJapaneseGlyphs(candidate.path.c_str(), candidate.index)) {
            found = candidate;
            break;
        }
    }
    FcFontSetDestroy(fonts);
    return found;
}

}  // namespace

const FontFile& japaneseFont() {
    // A configuration of our own, released when done, leaves fontconfig's
    // global state alone.
    static const FontFile font = [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) return FontFile{};
        FontFile found = search(config);
        FcConfigDestroy(config);
        return found;
    }();
    return font;
}

}  // namespace platform::sdl
