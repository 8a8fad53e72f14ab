// Finding the one typeface the game's text is drawn in: a TrueType font with
// Japanese glyphs, asked of fontconfig.
#pragma once

#include <string>

namespace platform::sdl {

struct FontFile {
    std::string path;  // empty when no usable font was found
    int index = 0;     // the face within a font collection
};

// Prefers IPA Gothic, then any font fontconfig knows for Japanese, and takes
// the first that really provides kana and kanji. SDL_ttf must be initialised.
// The answer is worked out once per process.
const FontFile& japaneseFont();

}  // namespace platform::sdl
