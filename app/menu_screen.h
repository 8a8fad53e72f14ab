// What the title's own screens (practice, music room, settings) share: one
// pass's frame, the keys read with the title's latch, a cursor that skips the
// entries that cannot be chosen, and the darkened title picture behind them.
#pragma once

#include "frame/pacer.h"
#include "platform/platform.h"

// The keys of one pass. An arrow counts once per press, as on the title (a
// press of Up and Down together moves nothing); confirm (Z or Return) and
// back (X) count only when freshly pressed, so a key still held from the
// screen before does nothing until it is let go and pressed again.
struct MenuKeys {
    bool up = false, down = false, left = false, right = false;
    bool confirm = false, back = false;
};

class MenuInput {
public:
    // The keys held as the screen opens count as pressed already.
    MenuInput();
    // Reads this pass's keys.
    MenuKeys read();
    // True while Z or Return is held (as of the last read).
    bool confirmHeld() const { return confirmHeld_; }

private:
    bool arrowLatch_ = false;
    bool sideLatch_ = false;
    bool confirmHeld_ = false;
    bool backHeld_ = false;
};

// The entry one step from `index` (`step` is +1 or -1) among `count`
// entries, wrapping at both ends and passing over the entries `usable`
// refuses; `index` itself when no other entry can be chosen.
template <class Usable>
int stepCursor(int index, int step, int count, Usable usable) {
    int next = index;
    for (int tries = 0; tries < count; ++tries) {
        next = ((next + step) % count + count) % count;
        if (usable(next)) return next;
    }
    return index;
}

// The start and the end of one pass: the back buffer cleared and the window
// looked at; then the title's slot clock and the flip.
void beginMenuPass();
void endMenuPass();

// The slot clock the title and its screens pace their passes on.
SlotClock& titleSlotClock();

// The colours of the menu screens' text.
struct MenuColours {
    Colour text;    // an entry that can be chosen
    Colour dimmed;  // one that cannot
    Colour lit;     // what is on (the tune playing, a key being set)
    Colour heading;
};
MenuColours makeMenuColours();

// How dark the title picture stands behind a whole-screen list: only a
// trace of it shows.
constexpr int kBackdropOpacity = 232;

// The title picture, darkened by black at the given opacity (0: as it is).
void drawMenuBackdrop(int opacity);
// The title's cursor picture with its top-left corner at (x, y), at the
// given scale (1.0 = as the title draws it).
void drawMenuCursor(int x, int y, double scale);
