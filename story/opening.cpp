// The boot sequence that opens the game's first scene: Duzu001 starting up,
// written straight onto the visible screen. No key is read and no quit check
// runs while it plays; every wait goes through the platform clock.
#include "assets/assets.h"
#include "assets/language.h"
#include "platform/platform.h"
#include "story/page_engine.h"

namespace {

constexpr int kBootFontSize = 30;
constexpr int kPageFontSize = 19;
constexpr int kProgressMarks = 600;  // marks at x 0, 30, ... below 600: twenty of them
constexpr int kProgressStep = 30;

}  // namespace

void runBootSequence() {
    makeColours();
    ClearScreen();
    SetDrawTarget(SCREEN_FRONT);
    ClearScreen();

    WaitMs(1000);
    SetDefaultFontSize(kBootFontSize);

    DrawTextLine(0, 0, currentWords().bootStarting, gameState.white, 0);
    WaitMs(1000);

    DrawTextLine(0, 211, currentWords().bootLoading, gameState.white, 0);
    for (int x = 0; x < kProgressMarks; x += kProgressStep) {
        DrawTextLine(x, 241, "■", gameState.white, 0);
        WaitMs(500);
    }

    WaitMs(1000);
    SetDrawTarget(SCREEN_BACK);
    SetDefaultFontSize(kPageFontSize);
    // The stored name really ends in a full stop after the extension.
    loadImage(16, "png\\Duzu開発室.png.");
}
