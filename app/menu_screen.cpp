/*
 * Shared pieces of the title's sub-screens. Each pass opens with beginMenuPass and closes with
 * endMenuPass, which waits on the one slot clock that the title also reaches through
 * titleSlotClock, then flips. MenuInput turns held keys into fresh presses by comparing them with
 * its latches, which start from the keys already down when it is built. The backdrop and cursor
 * draw the title's own pictures.
 */
#include "app/menu_screen.h"

#include "app/title.h"
#include "assets/assets.h"
#include "frame/quit.h"

namespace {

// The cursor picture: 48 x 56, its marker centred 24 px right and 28 px
// below its top-left corner.
constexpr double kCursorHalfWidth = 24.0;
constexpr double kCursorHalfHeight = 28.0;

SlotClock menuClock;

bool held(int key) { return KeyDown(key) == 1; }

// One pair of arrows with the title's latch: -1 or +1 on a fresh press of
// one of them, 0 while the latch holds or when both went down together.
int latchedStep(bool minus, bool plus, bool& latch) {
    // The latch is released only when both arrows are up, so holding one arrow and then adding the
    // other gives no second step.
    if (!minus && !plus) {
        latch = false;
        return 0;
    }
    if (latch) return 0;
    latch = true;
    // Both arrows going down in the same pass set the latch but move nothing.
    return minus == plus ? 0 : (plus ? 1 : -1);
}

}  // namespace

MenuInput::MenuInput()
    : arrowLatch_(held(KEY_UP) || held(KEY_DOWN)),
      sideLatch_(held(KEY_LEFT) || held(KEY_RIGHT)),
      confirmHeld_(held(KEY_RETURN) || held(KEY_Z)),
      backHeld_(held(KEY_X)) {}

MenuKeys MenuInput::read() {
    MenuKeys keys;
    const bool up = held(KEY_UP);
    const bool down = held(KEY_DOWN);
    const bool left = held(KEY_LEFT);
    const bool right = held(KEY_RIGHT);
    const bool confirm = held(KEY_RETURN) || held(KEY_Z);
    const bool back = held(KEY_X);
    const int vertical = latchedStep(up, down, arrowLatch_);
    const int horizontal = latchedStep(left, right, sideLatch_);
    keys.up = vertical < 0;
    keys.down = vertical > 0;
    keys.left = horizontal < 0;
    keys.right = horizontal > 0;
    // A fresh press means held now and not held at the previous read, or at construction for the
    // first read.
    keys.confirm = confirm && !confirmHeld_;
    keys.back = back && !backHeld_;
    confirmHeld_ = confirm;
    backHeld_ = back;
    return keys;
}

void beginMenuPass() {
    SetDrawTarget(SCREEN_BACK);
    ClearScreen();
    checkQuit();
}

void endMenuPass() {
    waitForSlot(menuClock);
    FlipScreen();
}

SlotClock& titleSlotClock() { return menuClock; }

MenuColours makeMenuColours() {
    return {MakeColor(240, 250, 255), MakeColor(96, 108, 128), MakeColor(70, 220, 255),
            MakeColor(150, 210, 255)};
}

void drawMenuBackdrop(int opacity) {
    DrawImage(0, 0, titlePictures().title, 1);
    if (opacity > 0) {
        SetBlendMode(1, opacity);
        DrawRect(0, 0, 1025, 769, gameState.black, 1);
        SetBlendMode(0, 0);
    }
}

void drawMenuCursor(int x, int y, double scale) {
    if (scale == 1.0) {
        DrawImage(x, y, titlePictures().cursor, 1);
        return;
    }
    // At any scale other than 1.0, the picture is placed by a point inside it: at scale 0.5 and
    // (64, 118), that point is (76, 132).
    const int cx = x + static_cast<int>(kCursorHalfWidth * scale);
    const int cy = y + static_cast<int>(kCursorHalfHeight * scale);
    DrawImageRotated(cx, cy, scale, 0.0, titlePictures().cursor, 1, 0);
}
