/*
 * Holds the numbered picture and sound handle tables and the shared colours, fonts and game state,
 * fills them at start-up from the lists in asset_lists.h, and draws or plays by slot number. Every
 * draw helper turns its slot into a handle through entry, which gives -1 for a slot outside the
 * picture table, so callers pass slot numbers and never handles. initGame fixes the start-up
 * order: pictures, sounds, colours with the default font size, fonts, and last the seeding and the
 * emptied enemy pool.
 */
#include "assets/assets.h"

#include <cstring>

#include "assets/asset_lists.h"
#include "world/pools.h"
#include "world/random.h"

// As globals these start at zero, so a slot that no list row names keeps handle 0.
int imageTable[kImageTableSize];
int soundTable[kSoundTableSize];
GameState gameState;
Colour blue = 0;
int font60 = 0;
int font15 = 0;
int font20 = 0;
char musicTitle[kMusicTitleSize];
std::int8_t bombs = 0;

namespace {

bool validImage(int n) { return n >= 0 && n < kImageTableSize; }
bool validSound(int n) { return n >= 0 && n < kSoundTableSize; }
int entry(int n) { return validImage(n) ? imageTable[n] : -1; }

}  // namespace

void setMusicTitle(const char* title) {
    // A null title is treated as the empty string, leaving musicTitle empty.
    if (title == nullptr) title = "";
    std::size_t length = std::strlen(title);
    // Titles longer than 50 bytes are cut. With three-byte characters at bytes 48 to 50, title[50]
    // and title[49] are continuation bytes, so length steps back to 48 and that whole character is
    // dropped.
    if (length > kMusicTitleSize - 1) {
        length = kMusicTitleSize - 1;
        // Step back over continuation bytes so no character is cut in half.
        while (length > 0 && (static_cast<unsigned char>(title[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(musicTitle, title, length);
    musicTitle[length] = '\0';
}

int loadImage(int n, const char* path) {
    if (!validImage(n)) return -1;
    // A slot that still holds a picture gives it back before taking the new one.
    if (imageTable[n] > 0) DeleteImage(imageTable[n], 0);
    // Whatever the platform loader returns is stored and handed back unchanged.
    imageTable[n] = LoadImageFile(path, 0);
    return imageTable[n];
}

void freeImage(int n) {
    if (!validImage(n)) return;
    DeleteImage(imageTable[n], 0);
    imageTable[n] = 0;
}

int imageHandle(int n) { return entry(n); }

void drawImageAt(int n, int x, int y) { DrawImage(x, y, entry(n), 1); }

void drawImageCentred(int n, int x, int y) { DrawImageRotated(x, y, 1.0, 0.0, entry(n), 1, 0); }

void drawImageCentredBlend(int n, int x, int y, int mode, int param) {
    // Only the low 8 bits of param reach the blend call, so 300 becomes 44.
    SetBlendMode(mode, param & 0xFF);
    drawImageCentred(n, x, y);
    // Blending is reset afterwards so later draws are not blended.
    SetBlendMode(0, 0);
}

void drawImageRotated(int n, int x, int y, float angle) {
    DrawImageRotated(x, y, 1.0, static_cast<double>(angle), entry(n), 1, 0);
}

void drawImageStretched(int n, int x1, int y1, int x2, int y2) {
    DrawImageStretched(x1, y1, x2, y2, entry(n), 1);
}

int loadSound(int n, const char* path) {
    if (!validSound(n)) return -1;
    soundTable[n] = LoadSoundFile(path, 3, -1);
    return soundTable[n];
}

void playSound(int n) { PlaySoundHandle(validSound(n) ? soundTable[n] : -1, 1, 1); }

void loadImages() {
    // Rows load in list order and their returned handles are not checked.
    for (const AssetEntry& e : kStartupImages) loadImage(e.slot, e.path);
}

void loadSounds() {
    for (const AssetEntry& e : kStartupSounds) loadSound(e.slot, e.path);
}

void makeColours() {
    gameState.black = MakeColor(0, 0, 0);
    gameState.white = MakeColor(255, 255, 255);
    blue = MakeColor(0, 0, 255);
    SetDefaultFontSize(19);
}

void makeFonts() {
    font60 = CreateFontHandle("font60", 60, -1, 0, -1, -1, 0, -1, -1);
    font15 = CreateFontHandle("font15", 15, -1, 0, -1, -1, 0, -1, -1);
    font20 = CreateFontHandle("font20", 20, -1, 0, -1, -1, 0, -1, -1);
}

void initGame() {
    loadImages();
    loadSounds();
    makeColours();
    makeFonts();
    seedGameRandom();
}

void seedGameRandom() {
    // The runtime generator from the calendar time, the shift register from the
    // runtime generator's next value.
    seedCrt(static_cast<std::uint32_t>(CalendarTimeSeconds()));
    // crtRaw is read only after seedCrt, so the shift register's seed follows from the calendar
    // time too.
    seedLfsr(static_cast<std::uint32_t>(crtRaw()));
    clearEnemyPool();
}
