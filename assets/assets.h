// The numbered picture and sound tables, the helpers that draw and play by
// number, the shared colours, fonts and the small global game state.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int kImageTableSize = 256;
constexpr int kSoundTableSize = 64;

extern int imageTable[kImageTableSize];
extern int soundTable[kSoundTableSize];

// The global game state. score and grazeCount are 64-bit so that they can
// never overflow; the side panel shows them exactly as 32-bit values would be
// shown below 2^31.
struct GameState {
    Colour black = 0;
    Colour white = 0;
    std::int64_t score = 0;
    std::int64_t grazeCount = 0;
};
extern GameState gameState;
extern Colour blue;

extern int font60;
extern int font15;
extern int font20;

// The title of the tune that is playing, shown in the side panel: at most 50
// bytes of UTF-8 and a terminating NUL.
constexpr int kMusicTitleSize = 51;
extern char musicTitle[kMusicTitleSize];
// Copies a title into musicTitle, cutting it on a UTF-8 character boundary.
void setMusicTitle(const char* title);

extern std::int8_t bombs;

// Image helpers. loadImage releases the handle a slot already holds.
int loadImage(int n, const char* path);
void freeImage(int n);
int imageHandle(int n);
void drawImageAt(int n, int x, int y);
void drawImageCentred(int n, int x, int y);
void drawImageCentredBlend(int n, int x, int y, int mode, int param);
void drawImageRotated(int n, int x, int y, float angle);
void drawImageStretched(int n, int x1, int y1, int x2, int y2);

// Sound helpers.
int loadSound(int n, const char* path);
void playSound(int n);

// Start-up: image list, sound list, colours and default font size, fonts,
// random seeds, then an emptied enemy pool.
void loadImages();
void loadSounds();
void makeColours();
void makeFonts();
void initGame();
// The part of initGame that seeds the two generators of the game (from the
// run's seed) and empties the enemy pool.
void seedGameRandom();
