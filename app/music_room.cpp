#include "app/music_room.h"

#include "app/menu_screen.h"
#include "app/replay_screen.h"
#include "assets/assets.h"
#include "assets/language.h"
#include "assets/tunes.h"
#include "platform/platform.h"

namespace {

constexpr int kTuneCount = static_cast<int>(kTunes.size());
// Under the tunes, one more row opens the replay screen.
constexpr int kReplaysRow = kTuneCount;
constexpr int kRowCount = kTuneCount + 1;
// The list: a row of 32 px for each tune, the cursor at half size left of it.
constexpr int kListTop = 118;
constexpr int kRowStep = 32;
constexpr int kCursorX = 64;
constexpr int kTitleX = 104;
constexpr double kCursorScale = 0.5;
// What is playing, on the right.
constexpr int kPlayingX = 640;
constexpr int kPlayingY = 300;
constexpr int kNoTune = -1;
// The title tune (the first row) is what plays when the room opens.
constexpr int kTitleTune = 0;

void drawRoom(int cursor, int playing, const MenuColours& colours) {
    drawMenuBackdrop(kBackdropOpacity);
    DrawTextLineFont(kTitleX, 40, "MUSIC ROOM", colours.heading, font60, 0, 0);
    for (int i = 0; i < kTuneCount; ++i) {
        const int y = kListTop + i * kRowStep;
        DrawTextLineFontFormat(kTitleX, y + 4, colours.dimmed, font20, "%02d", i + 1);
        DrawTextLineFont(kTitleX + 44, y + 4, currentWords().tuneTitles[i],
                         i == playing ? colours.lit : colours.text, font20, 0, 0);
    }
    DrawTextLineFont(kTitleX + 44, kListTop + kReplaysRow * kRowStep + 4, "REPLAYS",
                     colours.heading, font20, 0, 0);
    drawMenuCursor(kCursorX, kListTop + cursor * kRowStep, kCursorScale);

    DrawRect(kPlayingX - 20, kPlayingY - 20, 1004, kPlayingY + 90, colours.dimmed, 0);
    DrawTextLineFont(kPlayingX, kPlayingY, "NOW PLAYING", colours.heading, font20, 0, 0);
    DrawTextLineFont(kPlayingX, kPlayingY + 40, playing == kNoTune ? "-" : currentWords().tuneTitles[playing],
                     colours.lit, font20, 0, 0);
    DrawTextLineFont(kPlayingX, 700, "Z: play   X: back", colours.dimmed, font15, 0, 0);
}

}  // namespace

void runMusicRoom() {
    const MenuColours colours = makeMenuColours();
    MenuInput input;
    int cursor = 0;
    int playing = IsMusicPlaying() != 0 ? kTitleTune : kNoTune;
    const auto any = [](int) { return true; };
    for (;;) {
        beginMenuPass();
        const MenuKeys keys = input.read();
        if (keys.up) cursor = stepCursor(cursor, -1, kRowCount, any);
        if (keys.down) cursor = stepCursor(cursor, +1, kRowCount, any);
        if (keys.confirm && cursor == kReplaysRow) {
            // A replay watched leaves no tune of the room playing.
            if (runReplayScreen()) playing = kNoTune;
            input = MenuInput();
        } else if (keys.confirm) {
            playing = PlayMusicFile(kTunes[cursor].file, 3) == -1 ? kNoTune : cursor;
        }
        if (keys.back) StopMusicFile();
        drawRoom(cursor, keys.back ? kNoTune : playing, colours);
        endMenuPass();
        if (keys.back) return;
    }
}
