// The end of every benchmarked frame: the side panel with its read-outs, the
// rate readout in the bottom-left corner, and the flip.
#pragma once

#include "platform/platform.h"

inline void drawPanelReadoutsAndFlip(int panel, int font60, int font20, int font15) {
    const Colour white = MakeColor(255, 255, 255);
    DrawImage(790, 0, panel, 1);
    DrawTextLineFormat(800, 85, white, "%09d", 1234567);
    DrawTextLineFontFormat(800, 195, white, font60, "%02d", 3);
    DrawTextLineFontFormat(800, 315, white, font60, "%02d", 5);
    DrawTextLineFontFormat(800, 410, white, font20, "%07d", 4242);
    DrawTextLineFontFormat(800, 480, white, font15, "%s", "デストラクション・インプルス");
    DrawRect(0, 743, 90, 769, 0, 1);
    DrawTextLineFontFormat(0, 748, white, font20, "%0.2fFPS", 60.0);
    FlipScreen();
}
