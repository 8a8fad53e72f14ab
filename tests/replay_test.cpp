// Recording and replaying runs: what a recording's first line may say and how
// it meets the command line, the per-frame key snapshot that is recorded, and
// the replays folder that keeps the newest twenty.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replays.h"
#include "app/title.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "platform/version.h"
#include "tests/random_keys.h"

namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("qs_replay_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }
    std::set<std::string> names(const std::string& under = "") const {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(path_ / under))
            all.insert(e.path().filename().string());
        return all;
    }

private:
    fs::path path_;
};

struct Parsed {
    ParseResult result;
    std::string error;
    platform::RunOptions options;
    DeveloperOptions developer;
};

Parsed parse(std::vector<std::string> args) {
    developerOptions = {};
    args.insert(args.begin(), "quillspire");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.result = parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    p.developer = developerOptions;
    developerOptions = {};
    return p;
}

// ------------------------------------------------------------ the first line

TEST(ReplayFirstLine, OnlyTheFourOptionsThatShapeARunAreAccepted) {
    TempFolder dir;
    struct Case {
        std::string firstLine;
        std::string message;  // "" = accepted
    };
    const Case cases[] = {
        {"# quillspire replay: --seed 42 --stage 12 --at-boss --invincible", ""},
        {"# quillspire replay:   --invincible   --seed 0  ", ""},
        {"# quillspire replay:", ""},
        {"# a comment that only looks like one: --trace x", ""},
        {"# quillspire replay: --seed 1 --stage 13", "--stage needs a stage 1–12, not '13'"},
        {"# quillspire replay: --stage 0", "--stage needs a stage 1–12, not '0'"},
        {"# quillspire replay: --seed 1 --trace /tmp/t.txt",
         "names only --seed, --stage, --at-boss and --invincible, not '--trace'"},
        {"# quillspire replay: --seed 1 --record x", "not '--record'"},
        {"# quillspire replay: --data /elsewhere", "not '--data'"},
        {"# quillspire replay: --input other.txt", "not '--input'"},
        {"# quillspire replay: --seed abc", "--seed needs a whole number, not 'abc'"},
        {"# quillspire replay: --seed -5", "--seed needs a whole number, not '-5'"},
        {"# quillspire replay: --seed 99999999999999999999999", "--seed needs a whole number"},
        {"# quillspire replay: --seed", "--seed needs a value"},
        {"# quillspire replay: --at-boss", "--at-boss needs --stage N"},
        {"# quillspire replay: --seed 1 \x1b[2J", "not '\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.write("rec.txt", c.firstLine + "\n0 Z\n5 -\n");
        // A command line that gives all four still has the file checked.
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, {"--seed", "3", "--stage", "2", "--invincible"}}) {
            std::vector<std::string> args{"--headless", "--input", file};
            args.insert(args.end(), extra.begin(), extra.end());
            const Parsed p = parse(args);
            if (c.message.empty()) {
                EXPECT_EQ(p.result, ParseResult::Run) << c.firstLine << ": " << p.error;
            } else {
                EXPECT_EQ(p.result, ParseResult::FileError) << c.firstLine;
                EXPECT_EQ(p.error.find(file + ":1: "), 0u) << p.error;
                EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
            }
        }
    }
}

TEST(ReplayFirstLine, TheCommandLineWinsOverTheRecording) {
    TempFolder dir;
    const std::string file =
        dir.write("rec.txt", "# quillspire replay: --seed 7 --stage 3 --at-boss --invincible\n");
    const std::string plain = dir.write("plain.txt", "# keys\n0 Z\n");
    struct Case {
        std::vector<std::string> args;
        std::uint64_t seed;
        DeveloperOptions developer;
        std::string recorded;  // what a recording of this run names besides its seed
    };
    const Case cases[] = {
        {{"--input", file}, 7, {3, true, true}, "--stage 3 --at-boss --invincible"},
        {{"--seed", "5", "--input", file}, 5, {3, true, true}, "--stage 3 --at-boss --invincible"},
        {{"--input", file, "--seed", "0"}, 0, {3, true, true}, "--stage 3 --at-boss --invincible"},
        // Any one of the three on the command line: none of the file's.
        {{"--input", file, "--stage", "2"}, 7, {2, false, false}, "--stage 2"},
        {{"--invincible", "--input", file}, 7, {0, true, false}, "--invincible"},
        {{"--input", file, "--at-boss", "--stage", "9"}, 7, {9, false, true}, "--stage 9 --at-boss"},
        {{"--stage", "4", "--seed", "8", "--input", plain}, 8, {4, false, false}, "--stage 4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Parsed p = parse(args);
        ASSERT_EQ(p.result, ParseResult::Run) << p.error;
        EXPECT_EQ(p.options.seed, c.seed);
        EXPECT_EQ(p.developer.startStage, c.developer.startStage);
        EXPECT_EQ(p.developer.invincible, c.developer.invincible);
        EXPECT_EQ(p.developer.atBoss, c.developer.atBoss);
        EXPECT_EQ(p.options.replayOptions, c.recorded);
    }
    // Without a seed anywhere, the platform picks one at start-up.
    EXPECT_FALSE(parse({"--headless", "--input", plain}).options.seed.has_value());
}

// A file manager opening a replay with the game passes it as the one argument.
TEST(ReplayFirstLine, ALoneArgumentIsAReplayToPlay) {
    TempFolder dir;
    const std::string file = dir.write("run.qsr", "# quillspire replay: --seed 7 --stage 3\n0 Z\n");
    const Parsed lone = parse({file});
    ASSERT_EQ(lone.result, ParseResult::Run) << lone.error;
    EXPECT_EQ(lone.options.seed, 7u);
    EXPECT_EQ(lone.developer.startStage, 3);

    const Parsed missing = parse({(dir.path() / "gone.qsr").string()});
    EXPECT_EQ(missing.result, ParseResult::FileError);
    EXPECT_NE(missing.error.find("gone.qsr"), std::string::npos) << missing.error;
    // Only a lone argument: beside options it is still an unknown word.
    EXPECT_EQ(parse({"--headless", file}).result, ParseResult::Error);
    EXPECT_EQ(parse({"-x"}).result, ParseResult::Error);
}

// ------------------------------------------------------------ the replay's own lines

TEST(ReplayLines, CheckpointsAndNotesAreReadFromReplaysOnly) {
    const std::string lines =
        "# format: 2\n# version: 9.9.9\n0 Z\n"
        "# check 60 stage=60 score=1200 ship=0a1b2c3d\n"
        "  # check 120 stage=120 score=1300 ship=00000000  \n"
        "# result: mode=practice-7 stage=7 score=1300 cleared=no\n# end: 130\n"
        "# Check this out: not a note (upper case)\n";
    const auto replay =
        platform::InputScript::parse("# quillspire replay: --seed 1\n" + lines, "r.qsr");
    ASSERT_EQ(replay.checkpoints().size(), 2u);
    EXPECT_EQ(replay.checkpoints()[0].frame, 60);
    EXPECT_EQ(replay.checkpoints()[0].partsText(), "stage=60 score=1200 ship=0a1b2c3d");
    ASSERT_NE(replay.checkpointAt(120), nullptr);
    EXPECT_EQ(replay.checkpointAt(120)->parts.size(), 3u);
    EXPECT_EQ(replay.checkpointAt(90), nullptr);
    EXPECT_EQ(replay.replayNote("version"), "9.9.9");
    EXPECT_EQ(replay.replayNote("end"), "130");
    EXPECT_EQ(replay.replayNote("result"), "mode=practice-7 stage=7 score=1300 cleared=no");
    EXPECT_FALSE(replay.replayNote("Check this out").has_value());
    EXPECT_EQ(replay.replayNotes().size(), 4u);
    EXPECT_TRUE(replay.held(130, KEY_Z));  // the keys are as before

    // In a script that is no replay they are comments like any other.
    const auto plain = platform::InputScript::parse(lines, "keys.txt");
    EXPECT_TRUE(plain.checkpoints().empty());
    EXPECT_TRUE(plain.replayNotes().empty());
}

TEST(ReplayLines, ADamagedOrHostileLineIsAnErrorNamingIt) {
    struct Case {
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {"# check 60 stage", "a checkpoint's part is not NAME=VALUE"},
        {"# check 60 stage=", "a checkpoint's part is not NAME=VALUE"},
        {"# check 60 =5", "a checkpoint's part is not NAME=VALUE"},
        {"# check 60 ", "a checkpoint names no part"},
        {"# check 60 Score=5", "a character it may not have"},
        {"# check 60 score=5;rm", "a character it may not have"},
        {"# check 60 score=" + std::string(33, '1'), "not NAME=VALUE"},
        {"# check 1234567890 score=5", "frame number is too large"},
        {"# check 60 score=5\n# check 60 score=5", "checkpoints go backwards"},
        {"# check 120 score=5\n# check 60 score=5", "checkpoints go backwards"},
        {"# check 60" + [] {
             std::string parts;
             for (int i = 0; i < 33; ++i) parts += " p" + std::to_string(i) + "=1";
             return parts;
         }(),
         "more than 32 parts"},
        {"# note: " + std::string(4100, 'x'), "a line longer than 4096 bytes"},
        {"0 Z" + std::string(4100, ' '), "a line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        try {
            platform::InputScript::parse("# quillspire replay: --seed 1\n" + c.line + "\n", "r.qsr");
            ADD_FAILURE() << "accepted: " << c.line.substr(0, 80);
        } catch (const platform::ScriptError& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("r.qsr:2: ") || what.starts_with("r.qsr:3: ")) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_LT(what.size(), 300u) << "the message quotes at most 80 bytes";
        }
    }
}

TEST(ReplayLines, AComparisonNamesEveryPartThatDiffersAndTheFirstOnesValues) {
    auto point = [](std::vector<std::pair<std::string, std::string>> parts) {
        platform::Checkpoint c;
        c.frame = 60;
        c.parts = std::move(parts);
        return c;
    };
    const auto recorded = point({{"stage", "60"}, {"score", "100"}, {"ship", "aa"}, {"random", "01"}});
    EXPECT_FALSE(platform::compareCheckpoints(recorded, recorded).any());
    const auto d = platform::compareCheckpoints(
        recorded, point({{"stage", "60"}, {"score", "120"}, {"ship", "aa"}, {"random", "02"}}));
    EXPECT_EQ(d.parts, (std::vector<std::string>{"score", "random"}));
    EXPECT_EQ(d.expected, "100");
    EXPECT_EQ(d.actual, "120");
    // A part this game does not take differs; one it takes that the replay
    // does not name is no matter.
    const auto e = platform::compareCheckpoints(
        point({{"stage", "60"}, {"future", "1"}}), point({{"stage", "60"}, {"ship", "aa"}}));
    EXPECT_EQ(e.parts, (std::vector<std::string>{"future"}));
    EXPECT_EQ(e.actual, "(none)");
}

// ------------------------------------------------------------ the key snapshot

// The test double with a keyboard whose keys the test holds and lets go.
class KeyboardDouble : public platform::RecordingBackend {
public:
    bool keyHeld(int key) override { return held.count(key) != 0; }
    int padBits() override { return pad; }
    bool pumpEvents() override { return closeNow; }
    std::set<int> held;
    int pad = 0;  // the controller's PadState bits
    bool closeNow = false;
};

struct Keyboard {
    KeyboardDouble* keys;
};

// The lines a recording of installKeyboard's run starts with; its date is
// fixed by SOURCE_DATE_EPOCH (0: the first second of 1970).
std::string keyboardRunHeader() {
    return std::string("# quillspire replay: --seed 99 --stage 2\n# format: 2\n# version: ") +
           platform::gameVersion() + "\n# date: 1970-01-01T00:00:00Z\n# mode: title\n";
}

Keyboard installKeyboard(const std::string& recordFile = "") {
    ::setenv("SOURCE_DATE_EPOCH", "0", 1);
    auto backend = std::make_unique<KeyboardDouble>();
    KeyboardDouble* keys = backend.get();
    platform::RunOptions o;
    o.virtualClock = true;
    o.config.headless = true;
    o.seed = 99;
    o.keepKeysForReplays = true;
    o.recordFile = recordFile;
    o.replayOptions = "--stage 2";
    platform::install(std::move(backend), o);
    ::unsetenv("SOURCE_DATE_EPOCH");
    PlatformInit();
    return {keys};
}

TEST(KeySnapshot, AFrameReadsTheKeysOnceAndThatIsWhatIsRecorded) {
    TempFolder dir;
    const std::string file = (dir.path() / "rec.txt").string();
    Keyboard k = installKeyboard(file);

    k.keys->held = {KEY_Z};
    EXPECT_EQ(KeyDown(KEY_Z), 1);
    k.keys->held = {KEY_UP};  // pressed mid-frame: seen next frame
    EXPECT_EQ(KeyDown(KEY_Z), 1);
    EXPECT_EQ(KeyDown(KEY_UP), 0);
    EXPECT_EQ(PadState(PAD_KEYBOARD_AND_PAD1), platform::PAD_A);
    FlipScreen();

    // PumpMessages takes the frame's keys before anything reads them.
    EXPECT_EQ(PumpMessages(), 0);
    k.keys->held = {};
    EXPECT_EQ(KeyDown(KEY_UP), 1);
    EXPECT_EQ(PadState(PAD_KEYBOARD_AND_PAD1), platform::PAD_UP);
    FlipScreen();
    FlipScreen();  // a frame nobody read: nothing recorded for it

    k.keys->held = {KEY_LSHIFT, KEY_RETURN, KEY_DOWN};
    EXPECT_EQ(KeyDown(KEY_RSHIFT), 0);
    FlipScreen();
    EXPECT_EQ(KeyDown(KEY_DOWN), 1);  // the same keys: no line
    FlipScreen();

    const std::string keysSoFar = keyboardRunHeader() + "0 Z\n1 Up\n3 Return,LShift,Down\n";
    // A replay kept now lets go of the keys from the first frame not read,
    // and ends there.
    EXPECT_EQ(platform::replaySoFar(), keysSoFar + "5 -\n# end: 5\n");
    EXPECT_EQ(KeyDown(KEY_DOWN), 1);
    EXPECT_EQ(platform::replaySoFar(), keysSoFar + "6 -\n# end: 6\n");

    k.keys->closeNow = true;
    EXPECT_EQ(PumpMessages(), -1);
    k.keys->held = {KEY_Z};
    FlipScreen();
    EXPECT_EQ(KeyDown(KEY_Z), 1);  // still read, no longer recorded
    const std::string whole = keysSoFar + "5 close\n";
    EXPECT_EQ(platform::replaySoFar(), whole + "# end: 6\n");
    PlatformShutdown();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), whole + "# end: 6\n");

    // What was recorded plays back as exactly the same reads.
    platform::RunOptions o;
    o.input = platform::InputScript::parse(whole, "recording");
    platform::installTestDouble(o);
    PlatformInit();
    struct Read {
        long frame;
        int key;
        int answer;
    };
    const Read reads[] = {
        {0, KEY_Z, 1}, {0, KEY_UP, 0}, {1, KEY_UP, 1}, {3, KEY_RETURN, 1}, {4, KEY_DOWN, 1}};
    for (const auto& [frame, key, answer] : reads) {
        while (platform::framesPresented() < frame) FlipScreen();
        EXPECT_EQ(KeyDown(key), answer) << "frame " << frame << " key " << key;
    }
    while (platform::framesPresented() < 5) FlipScreen();
    EXPECT_EQ(PumpMessages(), -1);
    PlatformShutdown();
}

TEST(KeySnapshot, AControllersButtonsAreReadAndRecordedAsTheirKeys) {
    Keyboard k = installKeyboard();
    // The d-pad's left and the A button: the ship moves left and fires, as
    // with the keyboard's Left and Z.
    k.keys->pad = platform::PAD_LEFT | platform::PAD_A;
    EXPECT_EQ(KeyDown(KEY_LEFT), 1);
    EXPECT_EQ(KeyDown(KEY_Z), 1);
    EXPECT_EQ(KeyDown(KEY_RIGHT), 0);
    EXPECT_EQ(PadState(PAD_KEYBOARD_AND_PAD1), platform::PAD_LEFT | platform::PAD_A);
    FlipScreen();
    // Start is Return, and Pause too (it opens the pause menu in play); the
    // keyboard and the controller add up.
    k.keys->pad = platform::PAD_START;
    k.keys->held = {KEY_X};
    EXPECT_EQ(KeyDown(KEY_RETURN), 1);
    EXPECT_EQ(KeyDown(KEY_PAUSE), 1);
    EXPECT_EQ(KeyDown(KEY_X), 1);
    FlipScreen();
    EXPECT_EQ(platform::replaySoFar(), keyboardRunHeader() + "0 Z,Left\n1 Return,X,Pause\n2 -\n# end: 2\n");
}

TEST(KeySnapshot, ARunWithoutAFileOrReplaysRecordsNothing) {
    platform::installTestDouble();
    EXPECT_EQ(KeyDown(KEY_Z), 0);
    EXPECT_EQ(platform::replaySoFar(), "");
}

// ------------------------------------------------------------ the replays folder

std::time_t at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(ReplayFolder, KeepsTheNewestTwentyAndNeverTouchesOtherFiles) {
    TempFolder dir;
    const fs::path folder = dir.path() / "data" / "quillspire" / "replays";
    std::string error;
    // Twenty replays a minute apart, the first two in the same second.
    std::vector<std::string> kept;
    for (int i = 0; i < 20; ++i) {
        const std::time_t when = at(2026, 12, 13, 22, std::max(0, i - 1), 5);
        kept.push_back(saveReplay(folder.string(), "# " + std::to_string(i) + "\n", when,
                                  kKeptReplays, error));
        ASSERT_FALSE(kept.back().empty()) << error;
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(fs::path(kept[0]).filename(), "replay-20261213-220005.qsr");
    EXPECT_EQ(fs::path(kept[1]).filename(), "replay-20261213-220005-2.qsr");
    EXPECT_EQ(fs::path(kept[19]).filename(), "replay-20261213-221805.qsr");
    // Made private, the folders above it too.
    for (const fs::path& p : {folder, folder.parent_path()}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    std::ifstream first(kept[1]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "# 1\n");

    // Files that are not replays, or only look like them, stay.
    const std::set<std::string> foreign = {"notes.txt", "replay-2026121-220005.txt",
                                           "replay-20261213-220005-02.txt",
                                           "replay-20261213-220005.txt.bak"};
    for (const std::string& name : foreign) std::ofstream(folder / name) << "mine";
    fs::create_directory(folder / "replay-20200101-000000.txt");
    fs::create_symlink(kept[5], folder / "replay-20200101-000001.txt");

    // The 21st and 22nd each remove the oldest: the plain name, then its -2.
    ASSERT_FALSE(saveReplay(folder.string(), "# 20\n", at(2026, 12, 14, 0, 0, 0), kKeptReplays,
                            error).empty()) << error;
    EXPECT_FALSE(fs::exists(kept[0]));
    EXPECT_TRUE(fs::exists(kept[1]));
    ASSERT_FALSE(saveReplay(folder.string(), "# 21\n", at(2026, 12, 14, 0, 0, 1), kKeptReplays,
                            error).empty()) << error;
    EXPECT_FALSE(fs::exists(kept[1]));
    EXPECT_TRUE(fs::exists(kept[2]));

    const std::set<std::string> names = dir.names("data/quillspire/replays");
    for (const std::string& name : foreign) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_TRUE(fs::is_directory(folder / "replay-20200101-000000.txt"));
    EXPECT_TRUE(fs::is_symlink(folder / "replay-20200101-000001.txt"));
    for (std::size_t i = 2; i < kept.size(); ++i) EXPECT_TRUE(fs::exists(kept[i])) << kept[i];
    // Twenty replays, the foreign files, and no temporary file left behind.
    EXPECT_EQ(names.size(), 20u + foreign.size() + 2);
}

// A stage-1 game lost with random keys in a run that keeps its keys (as a
// window run does): each game over keeps the keys from start-up until then,
// letting go of them afterwards, and the run goes on at the title.
TEST(ReplayFolder, AGameOverKeepsTheKeysSoFar) {
    TempFolder dir;
    developerOptions = {};
    developerOptions.startStage = 1;
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.seed = 20261214;
    o.frameLimit = 5000;
    o.keepKeysForReplays = true;
    o.replayOptions = "--stage 1";
    o.traceOnly = {"CreateRenderImage"};  // the game over's still
    o.input = platform::InputScript::parse(randomKeys(5000, 11), "random keys");
    platform::installTestDouble(o);
    keepReplaysIn(dir.path().string());
    EXPECT_EQ(gameMain(), 0);
    keepReplaysIn("");
    developerOptions = {};

    const std::size_t gameOvers = platform::recordedCalls().size();
    ASSERT_GE(gameOvers, 1u) << "the random keys lost no game";
    const std::set<std::string> names = dir.names();
    ASSERT_EQ(names.size(), gameOvers);
    std::ifstream in(dir.path() / *names.begin());
    const std::string replay(std::istreambuf_iterator<char>(in), {});
    const std::string whole = platform::replaySoFar();
    EXPECT_TRUE(replay.starts_with("# quillspire replay: --seed 20261214 --stage 1\n# format: 2\n"))
        << replay;
    // The keys up to the game over, then none, the result and the end.
    ASSERT_TRUE(replay.ends_with("\n")) << replay;
    const std::size_t endLine = replay.rfind('\n', replay.size() - 2) + 1;
    const std::size_t letGoLine = replay.rfind('\n', endLine - 2) + 1;
    const std::string letGo = replay.substr(letGoLine, endLine - letGoLine);
    ASSERT_TRUE(letGo.ends_with(" -\n")) << replay.substr(letGoLine);
    EXPECT_EQ(replay.substr(endLine), "# end: " + letGo.substr(0, letGo.size() - 3) + "\n");
    EXPECT_NE(replay.find("\n# result: mode=campaign-from-1 stage=1 score="), std::string::npos);
    EXPECT_NE(replay.find(" cleared=no\n"), std::string::npos);
    EXPECT_TRUE(whole.starts_with(replay.substr(0, letGoLine)));
    EXPECT_LT(replay.size(), whole.size());
}

TEST(ReplayFolder, AFolderOfThousandsIsThinnedAFewHundredAtATimeOldestFirst) {
    // 3,000 old replays, one a second: each save removes a bounded number of
    // them, always the oldest, until the newest twenty are left.
    TempFolder dir;
    const std::string folder = dir.path().string();
    constexpr int kOld = 3000;
    std::vector<std::string> old;
    for (int i = 0; i < kOld; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "replay-20250101-%02d%02d%02d.txt", i / 3600,
                      i / 60 % 60, i % 60);
        old.push_back(dir.write(name, "x\n"));
    }
    std::string error;
    std::size_t left = kOld;
    int saves = 0;
    for (int second = 0; left > kKeptReplays && saves < 100; ++second, ++saves) {
        const std::string written =
            saveReplay(folder, "y\n", at(2026, 12, 14, 10, 0, second), kKeptReplays, error);
        ASSERT_FALSE(written.empty()) << error;
        EXPECT_EQ(error, "");
        const std::size_t now = dir.names().size();
        EXPECT_LE(left + 1 - now, 300u) << "a few hundred at most at a time";
        EXPECT_GT(left + 1, now) << "some are removed each time";
        left = now;
        // The oldest go first: what is left of the old ones is their newest.
        std::size_t oldLeft = 0;
        for (const std::string& p : old) oldLeft += fs::exists(p);
        for (std::size_t i = 0; i < old.size(); ++i)
            ASSERT_EQ(fs::exists(old[i]), i >= old.size() - oldLeft) << old[i];
    }
    EXPECT_EQ(left, kKeptReplays);
    EXPECT_GT(saves, 1) << "thousands are not removed in one go";
}

// Replays kept before they were named .qsr count among the newest twenty
// by the time in their names, and go when they are the oldest.
TEST(ReplayFolder, OldTxtReplaysCountAmongTheKept) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    const std::string old = dir.write("replay-20261201-120000.txt", "# old\n");
    const std::string newer = dir.write("replay-20261215-120000.txt", "# newer\n");
    std::string error;
    const std::string a = saveReplay(folder, "a\n", at(2026, 12, 10, 0, 0, 0), 3, error);
    EXPECT_TRUE(fs::exists(old)) << "three replays, none too many";
    const std::string b = saveReplay(folder, "b\n", at(2026, 12, 11, 0, 0, 0), 3, error);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_TRUE(fs::exists(a) && fs::exists(b)) << error;
    EXPECT_TRUE(b.ends_with("/replay-20261211-000000.qsr")) << b;
}

TEST(ReplayFolder, TheReplayJustWrittenStaysWhenTheClockWentBack) {
    TempFolder dir;
    std::string error;
    const std::string folder = dir.path().string();
    for (int i = 0; i < 3; ++i)
        saveReplay(folder, "x\n", at(2030, 1, 1, 0, 0, i), 3, error);
    const std::string older = saveReplay(folder, "y\n", at(2026, 1, 1, 0, 0, 0), 3, error);
    EXPECT_TRUE(fs::exists(older)) << error;
    EXPECT_EQ(dir.names().size(), 3u);
}

TEST(ReplayFolder, AFolderThatCannotBeMadeIsAnErrorNotAStop) {
    TempFolder dir;
    const std::string blocker = dir.write("file", "not a folder");
    std::string error;
    EXPECT_EQ(saveReplay(blocker + "/replays", "x\n", at(2026, 1, 1, 0, 0, 0), 20, error), "");
    EXPECT_NE(error.find("cannot make " + blocker), std::string::npos) << error;
    EXPECT_EQ(saveReplay("", "x\n", at(2026, 1, 1, 0, 0, 0), 20, error), "");
    EXPECT_FALSE(error.empty());
}

TEST(ReplayFolder, WhereReplaysGo) {
    struct Case {
        const char* config;
        const char* xdgData;  // nullptr: unset
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"cfg", "/xdg", "/home/p", "cfg/replays"},
        {"", "/xdg", "/home/p", "/xdg/quillspire/replays"},
        {"", "relative", "/home/p", "/home/p/.local/share/quillspire/replays"},
        {"", nullptr, "/home/p", "/home/p/.local/share/quillspire/replays"},
        // A relative HOME would put them under the folder the game started
        // from: none, as for the settings.
        {"", nullptr, "p", ""},
        {"", "relative", "p", ""},
        {"", "", "", ""},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        if (c.xdgData) ::setenv("XDG_DATA_HOME", c.xdgData, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(replayFolder(c.config), c.folder);
    }
    if (savedXdg) ::setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (savedHome) ::setenv("HOME", homeBefore.c_str(), 1);
    else ::unsetenv("HOME");
}

}  // namespace
