// The pause menu: whole games through the test double, paused with scripted
// keys. A resumed game goes on exactly as if it had never paused; RETRY and
// QUIT TO TITLE end the run as the menu says; a window that loses the focus
// pauses (unless the setting says not to), and a recording replays the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/title.h"
#include "app/user_files.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "story/story_data.h"
#include "world_fixture.h"

namespace {

using worldtest::firstCallWith;

long frameOf(const std::string& line) { return std::stol(line); }
std::string operationOf(const std::string& line) { return line.substr(line.find(' ') + 1); }

// Z held on even frames and let go on odd ones, from `from` to `to` (not
// included): fire, and the dialogue pages move on.
void fireEveryOtherFrame(std::ostringstream& script, long from, long to) {
    for (long f = from; f < to; ++f) script << f << (f % 2 == 0 ? " Z\n" : " -\n");
}

class PauseMenuTest : public ::testing::Test {
protected:
    platform::RecordingBackend* rec = nullptr;

    void SetUp() override {
        worldtest::resetWorld();
        developerOptions = {};
        userData() = {};
        loadStory();
    }
    void TearDown() override {
        developerOptions = {};
        userData() = {};
        releaseAllPools();
        player = nullptr;
    }
    // Runs the game from start-up on the script until the frame limit.
    std::vector<std::string> play(const std::string& script, long frames,
                                  std::set<std::string> traceOnly, bool keepKeys = false) {
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.seed = 1;
        o.frameLimit = frames;
        o.traceOnly = std::move(traceOnly);
        o.keepKeysForReplays = keepKeys;
        o.input = platform::InputScript::parse(script, "pause script");
        rec = &platform::installTestDouble(o);
        EXPECT_EQ(gameMain(), 0);
        return platform::recordedCalls();
    }
};

// What the game draws, sounds and draws by chance: the background layers,
// the ship, the shots, the enemies, the side panel's numbers, the sounds,
// the random numbers.
const std::set<std::string> kGameOps = {
    "DrawImage",  "DrawImageRotated", "DrawImageStretched", "DrawTextLineFontFormat",
    "DrawRect",   "PlaySoundHandle",  "RandomUpTo",         "PlayMusicFile",
    "PauseSound", "PauseKeyPressed",  "CaptureScreen",      "StopMusicFile"};

TEST_F(PauseMenuTest, AResumedStageGoesOnAsIfItHadNeverPaused) {
    // Stage 1 with fire on every other frame; the second run presses Escape
    // in frame 300 and again 600 frames later, and its keys after that are
    // the first run's 600 frames later.
    constexpr long kPauseAt = 300, kPaused = 600, kCompared = 1500;
    developerOptions.startStage = 1;
    std::ostringstream plain;
    fireEveryOtherFrame(plain, 0, kPauseAt + kCompared + 2);
    const std::vector<std::string> unpaused = play(plain.str(), kPauseAt + kCompared, kGameOps);

    developerOptions = {};
    developerOptions.startStage = 1;
    worldtest::resetWorld();
    std::ostringstream paused;
    fireEveryOtherFrame(paused, 0, kPauseAt);
    paused << kPauseAt << " Z,Escape\n" << kPauseAt + 1 << " -\n";
    paused << kPauseAt + kPaused << " Escape\n";
    fireEveryOtherFrame(paused, kPauseAt + kPaused + 1, kPauseAt + kPaused + kCompared + 2);
    const std::vector<std::string> withPause =
        play(paused.str(), kPauseAt + kPaused + kCompared, kGameOps);

    // The pause: the music and sounds held in frame 300 and let go on in
    // frame 900, and nothing of the game in between but the still frame.
    const long hold = firstCallWith(withPause, "PauseSound(1)");
    const long letGo = firstCallWith(withPause, "PauseSound(0)");
    ASSERT_GE(hold, 0);
    ASSERT_GE(letGo, 0);
    EXPECT_EQ(frameOf(withPause[hold]), kPauseAt);
    EXPECT_EQ(frameOf(withPause[letGo]), kPauseAt + kPaused);
    const long capture = firstCallWith(withPause, "CaptureScreen(");
    ASSERT_GT(capture, hold);
    int stillImage = 0;
    ASSERT_EQ(std::sscanf(operationOf(withPause[capture]).c_str(),
                          "CaptureScreen(%*d, %*d, %*d, %*d, %d", &stillImage),
              1);
    const std::string stillHandle = std::to_string(stillImage);
    for (long i = hold + 1; i < letGo; ++i) {
        const std::string op = operationOf(withPause[i]);
        EXPECT_TRUE(op.rfind("RandomUpTo", 0) != 0 && op.rfind("PlaySoundHandle", 0) != 0)
            << "the game ran a step while paused: " << withPause[i];
        if (op.rfind("DrawImage(", 0) == 0) {
            EXPECT_NE(op.find(", " + stillHandle + ", "), std::string::npos)
                << "a picture other than the still: " << withPause[i];
        }
    }

    // Every call of frames 0..299 and of every game frame after the resume
    // matches the run without a pause, 600 frames earlier.
    std::vector<std::string> expected, got;
    for (const std::string& line : unpaused)
        if (frameOf(line) < kPauseAt + kCompared) expected.push_back(line);
    for (long i = 0; i < static_cast<long>(withPause.size()); ++i) {
        const long f = frameOf(withPause[i]);
        if (i >= hold && i <= letGo) continue;  // the pause itself
        if (i == hold - 1 && operationOf(withPause[i]).rfind("PauseKeyPressed", 0) == 0) continue;
        const std::string op = operationOf(withPause[i]);
        if (f > kPauseAt && f <= kPauseAt + kPaused && op.rfind("DrawImage(0, 0, " + stillHandle, 0) == 0)
            continue;
        const long shown = f >= kPauseAt + kPaused ? f - kPaused : f;
        if (shown >= kPauseAt + kCompared) continue;
        got.push_back(std::to_string(shown) + " " + op);
    }
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "call " << i;
    EXPECT_EQ(got.size(), expected.size());
}

TEST_F(PauseMenuTest, RetryAndQuitEndTheRunAsTheMenuSays) {
    // Each case: the title's keys that start a run, then Escape and the
    // menu's keys. What follows shows where the game went.
    struct Case {
        const char* name;
        std::vector<std::string> title;  // presses from frame 1
        long pauseAt;
        std::vector<std::string> menu;   // presses after Escape
        const char* afterwards;          // a call that must follow the choice
        const char* never;               // a call that must not
    };
    const Case cases[] = {
        {"RESUME goes on with the stage",
         {"Down", "Z", "Z"},
         400,
         {"Z"},
         nullptr,
         "PlayMusicFile(\"BGM\\\\Chaos Start.mid\""},
        {"RETRY starts the practice stage again",
         {"Down", "Z", "Z"},
         400,
         {"Down", "Z"},
         "PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3)",
         "PlayMusicFile(\"BGM\\\\Chaos Start.mid\""},
        {"QUIT TO TITLE goes back to the title without the game-over fade",
         {"Down", "Z", "Z"},
         400,
         {"Up", "Z"},
         "PlayMusicFile(\"BGM\\\\Chaos Start.mid\", 3)",
         "World's End.mid"},
        {"RETRY in the opening scene starts the campaign at stage 1",
         {"Z"},
         40,
         {"Down", "Z"},
         "PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3)",
         "PlayMusicFile(\"BGM\\\\Chaos Start.mid\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldtest::resetWorld();
        std::ostringstream script;
        script << "0 -\n";
        long f = 1;
        for (const std::string& key : c.title) {
            script << f << ' ' << key << '\n' << f + 1 << " -\n";
            f += 20;
        }
        script << c.pauseAt << " Escape\n" << c.pauseAt + 1 << " -\n";
        f = c.pauseAt + 10;
        for (const std::string& key : c.menu) {
            script << f << ' ' << key << '\n' << f + 1 << " -\n";
            f += 10;
        }
        const long chosen = f - 10;
        const std::vector<std::string> calls =
            play(script.str(), chosen + 200,
                 {"PlayMusicFile", "StopMusicFile", "PauseSound", "DrawTextLineFont",
                  "DrawTextLineFormat"});
        const long hold = firstCallWith(calls, "PauseSound(1)");
        ASSERT_GE(hold, 0) << "Escape did not pause";
        EXPECT_EQ(frameOf(calls[hold]), c.pauseAt);
        const long letGo = firstCallWith(calls, "PauseSound(0)", hold);
        ASSERT_GE(letGo, 0);
        EXPECT_EQ(frameOf(calls[letGo]), chosen + (c.afterwards ? 0 : 1))
            << "RESUME waits until Z is let go";
        EXPECT_GE(firstCallWith(calls, "DrawTextLineFont(330, 368, \"RESUME\""), 0);
        if (c.afterwards) {
            EXPECT_GE(firstCallWith(calls, c.afterwards, letGo), 0);
        }
        if (c.never) {
            EXPECT_LT(firstCallWith(calls, c.never, letGo), 0);
        }
        if (!c.afterwards) {
            // The game goes on: the panel's score is still drawn after the pause.
            EXPECT_GE(firstCallWith(calls, "\"%09lld\"", letGo), 0);
        }
    }
}

TEST_F(PauseMenuTest, AWindowThatLosesTheFocusPausesUnlessTheSettingSaysNot) {
    // Live keys (no script): the window loses the focus before stage 1's
    // first frame. The loss is read as a press of Pause, and recorded so.
    for (const bool pauseOnLoss : {true, false}) {
        SCOPED_TRACE(pauseOnLoss ? "pauses" : "setting off");
        worldtest::resetWorld();
        developerOptions = {};
        developerOptions.startStage = 1;
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.seed = 1;
        o.frameLimit = 30;
        o.keepKeysForReplays = true;
        o.traceOnly = {"PauseSound", "PauseKeyPressed"};
        rec = &platform::installTestDouble(o);
        rec->focusLost = true;
        SetPauseOnFocusLoss(pauseOnLoss ? 1 : 0);
        EXPECT_EQ(gameMain(), 0);
        const long hold = firstCallWith("PauseSound(1)");
        EXPECT_EQ(hold >= 0, pauseOnLoss);
        if (pauseOnLoss) {
            EXPECT_EQ(frameOf(platform::recordedCalls()[hold]), 0);
        }
        const std::string replay = platform::replaySoFar();
        EXPECT_EQ(replay.find("\n0   Pause\n") != std::string::npos ||
                      replay.find("\n0 Pause\n") != std::string::npos,
                  pauseOnLoss)
            << replay;
    }
}

TEST_F(PauseMenuTest, ARecordedRunThatPausedReplaysToTheSameGame) {
    // A run paused twice (resumed with Z, then with P) is recorded; the
    // recording played back gives the same calls, frame for frame.
    developerOptions.startStage = 1;
    std::ostringstream script;
    fireEveryOtherFrame(script, 0, 200);
    script << "200 Escape\n201 -\n230 Down\n231 -\n240 Up\n241 -\n250 Z\n251 -\n";
    fireEveryOtherFrame(script, 252, 500);
    script << "500 P\n501 -\n540 P\n541 -\n";
    fireEveryOtherFrame(script, 542, 900);
    const std::vector<std::string> first = play(script.str(), 900, kGameOps, true);
    const std::string recording = platform::replaySoFar();
    ASSERT_NE(recording.find("Escape"), std::string::npos);

    developerOptions = {};
    worldtest::resetWorld();
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.frameLimit = 900;
    o.traceOnly = kGameOps;
    o.input = platform::InputScript::parse(recording, "the recording");
    // The recording's first line names the seed (the test's --stage 1 is
    // given again below, as the command line would).
    ASSERT_EQ(recording.rfind("# quillspire replay: --seed 1\n", 0), 0u) << recording.substr(0, 80);
    o.seed = 1;
    developerOptions.startStage = 1;
    platform::installTestDouble(o);
    EXPECT_EQ(gameMain(), 0);
    EXPECT_EQ(platform::recordedCalls(), first);
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find("PauseSound(1)") != std::string::npos; }),
              2);
}

}  // namespace
