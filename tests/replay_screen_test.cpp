// The replay screen under the music room's list: what it lists, and a replay
// watched in the game's own view, marked, fast while fire is held, and
// stopped with one line when it no longer matches the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_checks.h"
#include "app/replay_screen.h"
#include "app/user_files.h"
#include "app/title.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"

namespace fs = std::filesystem;

namespace {

class ReplayScreen : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qs_rscreen_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "replays");
    }
    void TearDown() override {
        listReplaysIn("");
        developerOptions = {};
        fs::remove_all(dir);
    }
    void put(const std::string& name, const std::string& text) {
        std::ofstream(dir / "replays" / name, std::ios::binary) << text;
    }
    static std::string suiteReplay(const std::string& name) {
        std::ifstream in(fs::path(QS_SOURCE_DIR) / "tests" / "replays" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The program under the test double, keys from `script`, the replay
    // screen listing dir/replays.
    void runGame(const std::string& script, long frames) {
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.frameLimit = frames;
        o.input = platform::InputScript::parse(script, "keys");
        o.traceOnly = {"DrawTextLineFont"};
        rec = &platform::installTestDouble(o);
        developerOptions = {};
        listReplaysIn((dir / "replays").string());
        EXPECT_EQ(gameMain(), 0);
    }
    // The frames in which `text` was drawn with DrawTextLineFont at (x, y).
    static std::vector<long> framesDrawing(int x, int y, const std::string& text) {
        const std::string call =
            "DrawTextLineFont(" + std::to_string(x) + ", " + std::to_string(y) + ", \"" + text + "\"";
        std::vector<long> frames;
        for (const std::string& line : platform::recordedCalls())
            if (line.find(call) != std::string::npos) frames.push_back(std::stol(line));
        return frames;
    }
    fs::path dir;
    platform::RecordingBackend* rec = nullptr;
};

// Title: Down, Down, Z (MUSIC ROOM); Up (past the first tune to the replays
// row), Z: the replay screen from frame 12 on.
const char* kToTheReplayScreen = "2 Down\n3 -\n4 Down\n5 -\n6 Z\n7 -\n8 Up\n9 -\n10 Z\n11 -\n";

TEST_F(ReplayScreen, ListsTheKeptReplaysNewestFirstWithDateModeStageScoreAndLength) {
    const std::string head = "# quillspire replay: --seed 4\n# format: 2\n# mode: title\n";
    put("replay-20261214-190000.qsr",
        head + "# game: practice-7\n0 Z\n# result: mode=practice-7 stage=7 score=29677 cleared=yes\n"
               "# end: 11520\n");
    put("replay-20261214-190000-2.qsr",
        head + "# game: campaign\n0 Z\n# result: mode=campaign stage=4 score=1200 cleared=no\n"
               "# game: campaign-from-3\n# end: 3600\n");
    put("replay-20261213-180000.qsr", head + "# game: campaign\n0 Z\n# end: 7259\n");
    put("replay-20261201-100000.txt", "# quillspire replay: --seed 5 --stage 2\n0 Z\n299 -\n");
    put("replay-20261130-100000.qsr", head + "0 Z,Lef\n");
    put("notes.txt", "# quillspire replay: --seed 5\n0 Z\n");
    fs::create_directory(dir / "replays" / "replay-20261231-000000.qsr");
    struct Row {
        const char *date, *mode, *stage, *score, *length;
    };
    const Row expected[] = {
        {"2026-12-14 19:00", "CAMPAIGN", "4", "1200", "1:00"},
        {"2026-12-14 19:00", "PRACTICE 7", "7", "29677", "3:12"},
        {"2026-12-13 18:00", "CAMPAIGN", "-", "-", "2:00"},
        {"2026-12-01 10:00", "-", "-", "-", "0:05"},
        {"2026-11-30 10:00", "DAMAGED", "-", "-", "-"},
    };
    const std::vector<ReplayRow> rows = readReplayRows((dir / "replays").string(), 20);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].path);
        EXPECT_EQ(rows[i].date, expected[i].date);
        EXPECT_EQ(rows[i].mode, expected[i].mode);
        EXPECT_EQ(rows[i].stage, expected[i].stage);
        EXPECT_EQ(rows[i].score, expected[i].score);
        EXPECT_EQ(rows[i].length, expected[i].length);
    }
    EXPECT_EQ(readReplayRows((dir / "replays").string(), 2).size(), 2u);
    EXPECT_TRUE(readReplayRows((dir / "none").string(), 20).empty());
}

// The practice replay of the suite watched from the screen: the REPLAY mark
// in every frame shown, "x4" and one frame shown in four while Z is held
// (after the press that chose it was let go), X back to the list, and the
// program goes on at the screen.
TEST_F(ReplayScreen, AWatchedReplayIsMarkedGoesFourTimesAsFastWhileFireIsHeldAndXEndsIt) {
    put("replay-20261214-190000.qsr", suiteReplay("practice-stage7.qsr"));
    std::string keys = kToTheReplayScreen;
    keys += "20 Z\n21 -\n";          // watch, from frame 22 on
    keys += "400 Z\n800 -\n";        // 400 frames at 4x
    keys += "900 X\n901 -\n";        // back to the list
    runGame(keys, 1000);
    const std::vector<long> marked = framesDrawing(800, 508, "REPLAY");
    const std::vector<long> fast = framesDrawing(800, 508, "REPLAY  x4");
    ASSERT_FALSE(marked.empty());
    // Drawn over the replay's first frame, shown by the 21st flip (the trace
    // counts the frames shown before it).
    EXPECT_EQ(marked.front(), 20);
    EXPECT_LT(marked.back(), 900);
    ASSERT_FALSE(fast.empty());
    EXPECT_EQ(fast.front(), 400);
    EXPECT_EQ(fast.back(), 799);
    // 1000 frames; of the 400 fast ones only every fourth was shown.
    EXPECT_EQ(platform::framesPresented(), 1000);
    EXPECT_EQ(rec->presented, 1000 - 300);
    // The list again after the watch, until the end of the run.
    const std::vector<long> listed = framesDrawing(104, 40, "REPLAYS");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), 999);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](long f) { return f >= 900; }), 100);
}

// A replay whose game no longer matches it (a key changed at frame 600 of
// the suite's practice) stops at the first checkpoint after the change with
// one line on the screen, rather than playing another game on.
TEST_F(ReplayScreen, AReplayThatNoLongerMatchesStopsWithOneLineOnTheScreen) {
    std::string replay = suiteReplay("practice-stage7.qsr");
    const std::size_t at = replay.find("\n6", replay.find("\n5"));  // the first line from 600
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = replay.find('\n', at + 1);
    const long changedAt = std::stol(replay.substr(at + 1));
    replay.replace(at + 1, end - at - 1, std::to_string(changedAt) + " Z,Left,LShift");
    put("replay-20261214-190000.qsr", replay);
    runGame(std::string(kToTheReplayScreen) + "20 Z\n21 -\n", 2000);
    const std::vector<long> marked = framesDrawing(800, 508, "REPLAY");
    ASSERT_FALSE(marked.empty());
    // The first checkpoint after the change: a whole minute's count of 60.
    const long stopFrame = (changedAt / 60 + 1) * 60;
    EXPECT_EQ(marked.back(), 20 + stopFrame - 1);
    long shown = -1;
    const std::string line = "DrawTextLineFont(104, 704, \"Stopped at 0:";
    for (const std::string& call : platform::recordedCalls())
        if (call.find(line) != std::string::npos) {
            shown = std::stol(call);
            EXPECT_NE(call.find(": the replay no longer matches this game ("), std::string::npos)
                << call;
            break;
        }
    EXPECT_EQ(shown, 20 + stopFrame);
}

// A replay runs with the stages its recording's practice offered, whatever
// the player has reached; the settings file keeps the player's own progress
// through it, and the run sees the player's again once it is over.
TEST_F(ReplayScreen, AReplayOffersItsOwnPracticeStagesAndTheFileKeepsThePlayers) {
    std::ofstream(dir / "settings.ini") << "[progress]\nreached = 1,2\n";
    platform::installTestDouble();
    loadUserData(dir.string());
    useProgressForReplay(progressFromList("1,2,7,x,13,,12"));
    for (int stage : {1, 2, 7, 12}) EXPECT_TRUE(userData().progress.reached(stage)) << stage;
    for (int stage : {3, 6, 8, 11}) EXPECT_FALSE(userData().progress.reached(stage)) << stage;
    markStageReached(9);  // a campaign in the replay reaches stage 9
    std::ifstream in(dir / "settings.ini");
    const std::string kept(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(kept.find("reached = 1,2\n"), std::string::npos) << kept;
    endProgressForReplay();
    EXPECT_EQ(userData().progress.reachedStages, 0b11);
    loadUserData("");
}

}  // namespace
