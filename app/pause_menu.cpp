#include "app/pause_menu.h"

#include <cstdint>

#include "app/campaign.h"
#include "app/menu_screen.h"
#include "assets/assets.h"
#include "frame/pacer.h"
#include "frame/pause_point.h"
#include "frame/quit.h"
#include "platform/platform.h"

namespace {

enum Entry { kResume, kRetry, kQuit, kEntries };
constexpr const char* kEntryNames[kEntries] = {"RESUME", "RETRY", "QUIT TO TITLE"};

// The field behind the menu is dimmed by black at this opacity.
constexpr int kDimOpacity = 150;
// A box in the middle of the field (which is 790 pixels wide).
constexpr int kBoxLeft = 255, kBoxTop = 300, kBoxRight = 535, kBoxBottom = 480;
constexpr int kHeadingX = 285, kHeadingY = 318;
constexpr int kEntryX = 330, kFirstEntryY = 368, kEntryStep = 36;
constexpr int kCursorX = 290;
constexpr double kCursorScale = 0.5;

bool held(int key) { return KeyDown(key) == 1; }
bool pauseKeyHeld() { return held(KEY_ESCAPE) || held(KEY_P) || held(KEY_PAUSE); }

void drawMenu(int still, int cursor, const MenuColours& colours) {
    SetBlendMode(0, 0);
    DrawImage(0, 0, still, 0);
    SetBlendMode(1, kDimOpacity);
    DrawRect(0, 0, 1025, 769, gameState.black, 1);
    SetBlendMode(0, 0);
    DrawRect(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, gameState.black, 1);
    DrawRect(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, colours.dimmed, 0);
    DrawTextLineFont(kHeadingX, kHeadingY, "PAUSE", colours.heading, font20, 0, 0);
    for (int e = 0; e < kEntries; ++e)
        DrawTextLineFont(kEntryX, kFirstEntryY + e * kEntryStep, kEntryNames[e],
                         e == cursor ? colours.lit : colours.text, font20, 0, 0);
    drawMenuCursor(kCursorX, kFirstEntryY + cursor * kEntryStep - 4, kCursorScale);
}

}  // namespace

void runPauseMenu() {
    const std::int64_t pausedAt = ClockMs64();
    PauseSound(1);
    // The frame that was about to be shown stands behind the menu.
    const int still = CreateRenderImage(1024, 768, 0);
    CaptureScreen(0, 0, 1024, 768, still, 1);

    const MenuColours colours = makeMenuColours();
    MenuInput input;
    // The press that opened the menu does not close it: a pause key counts
    // once it has been let go and pressed again.
    bool pauseHeld = true;
    int cursor = kResume;
    // RESUME chosen with Z or Return: the game goes on once that key is let
    // go, so the press fires no shot and turns no page.
    bool resuming = false;
    SlotClock clock{pausedAt, 0};
    for (;;) {
        ClearScreen();
        checkQuit();
        const MenuKeys keys = input.read();
        const bool pauseNow = pauseKeyHeld();
        const bool pausePressed = pauseNow && !pauseHeld;
        pauseHeld = pauseNow;
        if (resuming && !input.confirmHeld()) break;
        if (!resuming) {
            if (pausePressed) break;
            if (keys.up) cursor = stepCursor(cursor, -1, kEntries, [](int) { return true; });
            if (keys.down) cursor = stepCursor(cursor, +1, kEntries, [](int) { return true; });
            if (keys.confirm) {
                if (cursor == kResume) {
                    resuming = true;
                } else {
                    DeleteImage(still, 0);
                    PauseSound(0);
                    abandonRun(cursor == kRetry ? RunEnd::Retry : RunEnd::QuitToTitle);
                }
            }
        }
        drawMenu(still, cursor, colours);
        waitForSlot(clock);
        FlipScreen();
    }

    // The game's frame goes back into the back buffer for its own flip.
    ClearScreen();
    SetBlendMode(0, 0);
    DrawImage(0, 0, still, 0);
    DeleteImage(still, 0);
    PauseSound(0);
    shiftPacer(ClockMs64() - pausedAt);
}

void installPauseMenu() { setPauseHandler(runPauseMenu); }
