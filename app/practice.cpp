#include "app/practice.h"

#include "app/campaign.h"
#include "app/menu_screen.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "platform/platform.h"

namespace {

constexpr int kStages = 12;
// The title picture's menu panel (its five labels), blacked out so that its
// own labels do not show, with a margin above them for the heading.
struct PanelBox {
    int left, top, right, bottom;
};
constexpr PanelBox kPanel{236, 352, 788, 740};
// Two columns of six rows in the title's menu panel, the cursor at the
// title's x and the labels where the title's labels start.
constexpr int kRowsPerColumn = 6;
constexpr int kFirstRow = 402;
constexpr int kRowStep = 54;
constexpr int kColumnStep = 254;
constexpr int kCursorX = 258;
constexpr int kLabelX = 318;
constexpr double kCursorScale = 0.8;
// The heading, above the rows in the blacked-out panel.
constexpr int kHeadingY = 366;

bool open(int entry) {
    // Stage 1 always; a stage a campaign reached.
    return entry == 0 || userData().progress.reached(entry + 1);
}

int entryX(int entry) { return (entry / kRowsPerColumn) * kColumnStep; }
int entryY(int entry) { return kFirstRow + (entry % kRowsPerColumn) * kRowStep; }

void drawMenu(int cursor, const MenuColours& colours) {
    drawMenuBackdrop(0);
    DrawRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, gameState.black, 1);
    DrawRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, colours.dimmed, 0);
    DrawTextLineFont(kLabelX, kHeadingY, "PRACTICE", colours.heading, font20, 0, 0);
    DrawTextLineFont(kLabelX + 300, kHeadingY + 4, "Z: start   X: back", colours.dimmed, font15,
                     0, 0);
    for (int entry = 0; entry < kStages; ++entry) {
        const Colour colour = open(entry) ? colours.text : colours.dimmed;
        const int x = kLabelX + entryX(entry);
        const int y = entryY(entry);
        // "STAGE" small, the number large, on one base line.
        DrawTextLineFont(x, y + 28, "STAGE", colour, font20, 0, 0);
        DrawTextLineFontFormat(x + 72, y - 4, colour, font60, "%d", entry + 1);
    }
    drawMenuCursor(kCursorX + entryX(cursor), entryY(cursor) + 5, kCursorScale);
}

}  // namespace

bool runPracticeMenu() {
    const MenuColours colours = makeMenuColours();
    MenuInput input;
    int cursor = 0;
    for (;;) {
        beginMenuPass();
        const MenuKeys keys = input.read();
        if (keys.up) cursor = stepCursor(cursor, -1, kStages, open);
        if (keys.down) cursor = stepCursor(cursor, +1, kStages, open);
        // Left and Right cross to the same row of the other column.
        if (keys.left != keys.right && open((cursor + kRowsPerColumn) % kStages))
            cursor = (cursor + kRowsPerColumn) % kStages;
        if (keys.back) {
            drawMenu(cursor, colours);
            endMenuPass();
            return false;
        }
        if (keys.confirm) {
            StopMusicFile();
            runPracticeStage(cursor + 1);
            return true;
        }
        drawMenu(cursor, colours);
        endMenuPass();
    }
}
