// The program's entry, its title menu and the forced-exit check.
#pragma once

#include <cstdint>
#include <string>

// The title menu's cursor: five entries at y 413, 474, 535, 596 and 657.
struct TitleMenu {
    std::int32_t cursorY = 413;
    std::int8_t menuChoice = -1;  // -1 none chosen, else 0..4
    std::uint8_t keyLatch = 0;    // 1 while an Up/Down press has already moved the cursor
};

constexpr int kMenuTop = 413;
constexpr int kMenuBottom = 657;
constexpr int kMenuStep = 61;

// One pass of the cursor rules: the latch released when nothing at all is
// held, Up/Down moving one entry per press, the wrap, and the choice.
void updateTitleMenu(TitleMenu& menu, bool nothingHeld, bool up, bool down, bool confirm);

// The title picture and the cursor, loaded at start-up (-1 when missing).
struct TitlePictures {
    int title = -1;
    int cursor = -1;
};
const TitlePictures& titlePictures();

// The program: start-up, then the title loop until the quit entry (0), or -1
// when the platform cannot start. A closed window ends the process in
// checkQuit. The story text is read from dataDir/story.txt when that exists,
// else from the story file shipped with the source. The player's settings and
// progress are read from userFolder and handed to the platform ("" : none,
// and no platform call is made for them); `windowed` (--windowed) keeps the
// run in a window whatever the settings say.
int gameMain(const std::string& dataDir = "", const std::string& userFolder = "",
             bool windowed = false);

// What the program does after start-up: the --stage game when asked for, then
// the title loop until the quit entry (a game over resumes the title). A
// watched replay runs it again, as the recorded program did.
void runSession();
// The object world, the game state and the random generators as start-up
// leaves them (the pictures, sounds and fonts stay loaded): the state a
// watched replay starts from, and the one the title goes on with after it.
void freshGameWorld();
