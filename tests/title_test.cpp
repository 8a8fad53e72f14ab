// The title menu: its latched cursor, and whole runs of the program through
// the test double with scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/title.h"
#include "frame/pacer.h"
#include "assets/assets.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"

namespace {

// Each case starts a fresh menu at a given cursor height and feeds it a list of key states. After
// each step it checks where the cursor sits and which entry is chosen. The five entries sit 61
// apart: 413, 474, 535, 596 and 657. Each choice is the entry's index from the top, so 474 gives 1
// and 657 gives 4. A choice of -1 means nothing has been chosen yet.
TEST(TitleMenuTest, CursorLatchWrapAndChoice) {
    // The four flags are the keys held on this pass; cursorY and choice are what the menu must
    // hold after the pass.
    struct Step {
        bool nothingHeld, up, down, confirm;
        int cursorY;
        int choice;
    };
    struct Case {
        const char* name;
        int startY;
        std::vector<Step> steps;
    };
    // In the fourth case, the cursor stays at 535 while down alone is still held after both arrows
    // were pressed. It only moves again after a pass with nothing held. The last case shows a pass
    // with neither arrow held also frees the latch, even when nothingHeld is false.
    const Case cases[] = {
        {"down moves one entry per press, however long it is held", 413,
         {{false, false, true, false, 474, -1},
          {false, false, true, false, 474, -1},
          {false, false, true, false, 474, -1},
          {true, false, false, false, 474, -1},
          {false, false, true, false, 535, -1}}},
        {"up on the first entry wraps to the fifth", 413, {{false, true, false, false, 657, -1}}},
        {"down on the fifth entry wraps to the first", 657, {{false, false, true, false, 413, -1}}},
        {"up and down together latch without moving", 535,
         {{false, true, true, false, 535, -1},
          {false, false, true, false, 535, -1},  // still latched: both not yet released
          {true, false, false, false, 535, -1},
          {false, false, true, false, 596, -1}}},
        {"confirm held while moving chooses the entry reached", 413,
         {{false, false, true, true, 474, 1}}},
        {"a choice stays until another overwrites it", 413,
         {{false, false, false, true, 413, 0},
          {true, false, false, false, 413, 0},
          {false, true, false, true, 657, 4}}},
        {"the latch releases when the arrows are let go even if other keys are held", 413,
         {{false, false, true, false, 474, -1},
          {false, false, false, false, 474, -1},
          {false, false, true, false, 535, -1}}},
    };
    // A new TitleMenu per case keeps the latch and the choice from carrying over between cases.
    for (const Case& c : cases) {
        TitleMenu menu;
        // Only the height is set, so the latch and the choice start from the struct's defaults;
        // the expectations show the choice starts at -1.
        menu.cursorY = c.startY;
        int i = 0;
        for (const Step& s : c.steps) {
            updateTitleMenu(menu, s.nothingHeld, s.up, s.down, s.confirm);
            EXPECT_EQ(menu.cursorY, s.cursorY) << c.name << ", step " << i;
            EXPECT_EQ(menu.menuChoice, s.choice) << c.name << ", step " << i;
            ++i;
        }
    }
}

// Arms the test double for a whole program run. The script's lines pair a number with a key name,
// "-" or "close", as the scripts in this file use. The frame limit is 3000 unless given.
platform::RecordingBackend& runWithScript(const char* script, long frameLimit = 3000) {
    // imageTable is global and earlier tests fill its slots, so it is zeroed before every run.
    std::fill(std::begin(imageTable), std::end(imageTable), 0);  // as at program start
    platform::RunOptions options;
    options.pretendFilesExist = true;
    options.frameLimit = frameLimit;
    options.input = platform::InputScript::parse(script, "script");
    return platform::installTestDouble(options);
}

// Each recorded line has a prefix up to its first space, then the call text. A line matches when
// its call text starts with op followed by "(", so a longer name that merely begins with op is not
// caught. The call text is returned without the prefix.
std::vector<std::string> callsNamed(const std::string& op) {
    std::vector<std::string> out;
    for (const std::string& line : platform::recordedCalls()) {
        std::size_t sp = line.find(' ');
        if (line.compare(sp + 1, op.size() + 1, op + "(") == 0) out.push_back(line.substr(sp + 1));
    }
    return out;
}

// Each Down is followed by a frame with nothing held, so the latch frees and every press moves one
// entry; Z on frame 9 ends the run with status 0.
TEST(TitleRunTest, FourDownsThenZQuitsWithStatusZero) {
    runWithScript(
        "1 Down\n2 -\n3 Down\n4 -\n5 Down\n6 -\n7 Down\n8 -\n9 Z\n");
    EXPECT_EQ(gameMain(), 0);
    // The cursor was drawn at each entry in turn.
    std::vector<std::string> cursorYs;
    // Cursor draws are the DrawImage calls whose first argument is 258; the text up to the next
    // comma is taken as the height.
    const std::string cursor = "DrawImage(258, ";
    for (const std::string& call : callsNamed("DrawImage")) {
        if (call.rfind(cursor, 0) != 0) continue;
        const std::string y = call.substr(cursor.size(), call.find(',', cursor.size()) - cursor.size());
        // The cursor is redrawn on every pass, so repeats of the same height are collapsed and
        // only the changes are kept.
        if (cursorYs.empty() || cursorYs.back() != y) cursorYs.push_back(y);
    }
    EXPECT_EQ(cursorYs, (std::vector<std::string>{"413", "474", "535", "596", "657"}));
    // The run stops well before its frame limit once Z is pressed.
    EXPECT_LT(platform::framesPresented(), 20);
    EXPECT_EQ(platform::recordedCalls().back().substr(platform::recordedCalls().back().find(' ') + 1),
              "PlatformShutdown()");
}

// The clock reads 150 ms after nine passes: each group of three passes adds 16 + 17 + 17 = 50 ms,
// and three groups give 150. paceCounter and frameStamp are saved first to show the title loop
// leaves them alone.
TEST(TitleRunTest, PassesKeepTheSixteenSeventeenSeventeenCadence) {
    // Nine passes with a flip each, then the quit: 3 x 50 ms on the clock,
    // and the stage pacer's own count and stamps untouched.
    runWithScript("1 Down\n2 -\n3 Down\n4 -\n5 Down\n6 -\n7 Down\n8 -\n9 Z\n");
    const std::int32_t counter = paceCounter;
    const std::int64_t stamp = frameStamp;
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(platform::framesPresented(), 9);
    EXPECT_EQ(ClockMs64(), 150);
    EXPECT_EQ(paceCounter, counter);
    EXPECT_EQ(frameStamp, stamp);
}

// Consecutive calls of the same name are folded into one entry, and the list stops at the first
// PlayMusicFile, giving the order of start-up steps.
TEST(TitleRunTest, StartUpCallsComeInTheirOrder) {
    runWithScript("0 Up\n1 -\n2 Return\n");
    EXPECT_EQ(gameMain(), 0);
    std::vector<std::string> head;
    for (const std::string& line : platform::recordedCalls()) {
        std::string call = line.substr(line.find(' ') + 1);
        std::string op = call.substr(0, call.find('('));
        if (head.empty() || head.back() != op) head.push_back(op);
        if (op == "PlayMusicFile") break;
    }
    const std::vector<std::string> expected = {
        "SetScreenMode", "SetWindowed", "SetWindowTitle", "SetWaitVSync", "PlatformInit",
        "SetWaitVSync",
        "LoadImageFile",    // the start-up picture list
        "LoadSoundFile",    // the sound list
        "MakeColor", "SetDefaultFontSize", "CreateFontHandle", "CalendarTimeSeconds",
        "LoadImageFile",    // the title picture and the cursor
        "PlayMusicFile"};
    EXPECT_EQ(head, expected);
    auto music = callsNamed("PlayMusicFile");
    ASSERT_FALSE(music.empty());
    // The recorded text escapes the backslash, so the expected literal holds four of them for one
    // in the path.
    EXPECT_EQ(music[0], "PlayMusicFile(\"BGM\\\\Chaos Start.mid\", 3) = 0");
    EXPECT_EQ(callsNamed("SetWindowTitle")[0], "SetWindowTitle(\"Quillspire\")");
    EXPECT_EQ(callsNamed("SetDefaultFontSize")[0], "SetDefaultFontSize(19)");
    auto fonts = callsNamed("CreateFontHandle");
    ASSERT_EQ(fonts.size(), 3u);
    // rfind(prefix, 0) == 0 is a starts-with test; only the first font's arguments are checked in
    // full.
    EXPECT_EQ(fonts[0].rfind("CreateFontHandle(\"font60\", 60, -1, 0, -1, -1, 0, -1, -1)", 0), 0u);
    EXPECT_EQ(fonts[1].rfind("CreateFontHandle(\"font15\", 15,", 0), 0u);
    EXPECT_EQ(fonts[2].rfind("CreateFontHandle(\"font20\", 20,", 0), 0u);
    // 117 pictures of the list plus the two bare folder entries, then the title's two.
    EXPECT_EQ(callsNamed("LoadImageFile").size(), 121u);
    EXPECT_EQ(callsNamed("LoadSoundFile").size(), 11u);
}

// Closing the window on frame 5 leaves gameMain by throwing ProcessExit rather than returning;
// only the status's low byte is compared.
TEST(TitleRunTest, ClosingTheWindowEndsWithTheForcedExitBox) {
    runWithScript("5 close\n");
    try {
        gameMain();
        ADD_FAILURE() << "the run should end through the forced exit";
    } catch (const platform::ProcessExit& e) {
        EXPECT_EQ(e.status & 0xFF, 255);
    }
    auto box = callsNamed("ShowMessageBox");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0],
              "ShowMessageBox(\"Quillspire.exeを強制終了しました。\", \"Quillspireを終了しました\")");
    // The platform was shut down before the box.
    const auto& calls = platform::recordedCalls();
    // Gives the position of the first call with the given name, or end() if there is none. The
    // ordering check then also fails when PlatformShutdown was never called.
    auto at = [&](const char* op) {
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& l) {
            return l.find(std::string(" ") + op + "(") != std::string::npos;
        });
    };
    EXPECT_LT(at("PlatformShutdown"), at("ShowMessageBox"));
}

// With no pretended files and a folder that does not exist, every load fails. The run still lasts
// until Return on frame 43, so all 43 passes are presented.
TEST(TitleRunTest, TheTitleTuneIsNotRetriedAfterAFailure) {
    platform::RunOptions options;
    options.config.dataDir = "/nonexistent";
    options.frameLimit = 3000;
    options.input = platform::InputScript::parse("1 Down\n2 -\n40 Up\n41 -\n42 Up\n43 Return\n", "s");
    platform::installTestDouble(options);
    EXPECT_EQ(gameMain(), 0);
    // Nothing loads from a missing folder; the menu still works and the tune
    // is tried once, not every pass.
    EXPECT_EQ(callsNamed("PlayMusicFile").size(), 1u);
    EXPECT_EQ(platform::framesPresented(), 43);
}

// The cases show picture numbers 0 to 255 and sound numbers 0 to 63 are accepted with a positive
// handle; anything past either end gives -1.
TEST(AssetTableTest, NumbersOutsideTheTablesChangeNothing) {
    platform::RunOptions options;
    options.pretendFilesExist = true;
    platform::installTestDouble(options);
    PlatformInit();
    EXPECT_EQ(loadImage(256, "png\\a.png"), -1);
    EXPECT_EQ(loadImage(-1, "png\\a.png"), -1);
    EXPECT_EQ(loadSound(64, "sound\\a.wav"), -1);
    EXPECT_GT(loadImage(255, "png\\a.png"), 0);
    EXPECT_GT(loadSound(63, "sound\\a.wav"), 0);
    // Out-of-range numbers in the draw and play helpers draw and play nothing.
    drawImageAt(300, 0, 0);
    playSound(99);
    // The out-of-range draw still reaches the backend, at 0, 0 with -1 where the picture handle
    // goes.
    EXPECT_EQ(callsNamed("DrawImage").back(), "DrawImage(0, 0, -1, 1)");
}

// Loading slot 16 twice must release the first picture, leaving one live. Freeing the slot sets
// its handle to 0 and releases the last.
TEST(AssetTableTest, ReloadingASlotReleasesTheOldPictureAndFreeingClearsIt) {
    platform::RunOptions options;
    options.pretendFilesExist = true;
    auto& rec = platform::installTestDouble(options);
    PlatformInit();
    int first = loadImage(16, "png\\a.png");
    int second = loadImage(16, "png\\b.png");
    EXPECT_NE(first, second);
    EXPECT_EQ(rec.images.get(first), nullptr);
    EXPECT_EQ(rec.images.liveCount(), 1u);
    freeImage(16);
    EXPECT_EQ(imageHandle(16), 0);
    EXPECT_EQ(rec.images.liveCount(), 0u);
    drawImageAt(16, 0, 0);  // a freed number draws nothing
    EXPECT_EQ(rec.validImageDraws, 0);
}

TEST(AssetTableTest, MusicTitleIsCutOnACharacterBoundary) {
    // Each character here takes 3 bytes in UTF-8, so 14 characters are 42 bytes.
    setMusicTitle("デストラクション・インプルス");  // 42 bytes: fits
    EXPECT_STREQ(musicTitle, "デストラクション・インプルス");
    // 20 characters are 60 bytes; the cut keeps 16 whole characters, 48 bytes, rather than
    // splitting one.
    setMusicTitle("デストラクション・インプルス・インプルス");  // 60 bytes: cut to 48
    EXPECT_STREQ(musicTitle, "デストラクション・インプルス・イ");
    // A null title leaves musicTitle empty.
    setMusicTitle(nullptr);
    EXPECT_STREQ(musicTitle, "");
}

}  // namespace
