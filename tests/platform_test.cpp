// The platform front and its test double: path rules, scripted input, handles,
// sound buffers, blend clamping, the trace format, the messages about files
// that fail to load, and waits that a close or a signal cuts short.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/handles.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"

namespace fs = std::filesystem;

namespace {

class PathRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs apart, and the remove_all first clears
        // anything a run that died before TearDown left behind.
        root = fs::temp_directory_path() / ("qs_paths_" + std::to_string(::getpid()));
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data / "png" / "sub");
        // Each file holds one byte, since only its existence matters; the names add full-width
        // characters, a full-width space and an upper-case extension to the path rules.
        for (const char* f : {"png/Duzu開発室.png", "png/敵通常弾　橙.PNG", "png/plain.png",
                              "png/sub/inner.png"})
            std::ofstream(data / fs::path(f)) << "x";
        std::ofstream(root / "outside.txt") << "x";  // beside the data folder, not in it
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, data;
};

// Each case gives resolveGamePath a game path in Windows spelling and expects either no result or
// one exact file under the data folder; "PNG\\PLAIN.PNG", for example, reaches png/plain.png only
// if both the folder name and the file name are matched without regard to case.
TEST_F(PathRules, ResolvesGamePathsAsWindowsWould) {
    struct Case {
        const char* gamePath;
        const char* expected;  // relative to the data folder, or null for "not found"
    };
    const Case cases[] = {
        {"png\\plain.png", "png/plain.png"},
        {"png/plain.png", "png/plain.png"},
        {"png\\Duzu開発室.png.", "png/Duzu開発室.png"},        // trailing dot ignored
        {"png\\Duzu開発室.png . ", "png/Duzu開発室.png"},      // trailing dots and spaces
        {"png\\敵通常弾　橙.PNG", "png/敵通常弾　橙.PNG"},      // full-width space kept
        {"png\\敵通常弾　橙.png", "png/敵通常弾　橙.PNG"},      // case-insensitive fallback
        {"PNG\\PLAIN.PNG", "png/plain.png"},
        {"png\\\\sub\\inner.png", "png/sub/inner.png"},        // doubled separator
        {"png\\", nullptr},                                   // a folder
        {"png", nullptr},
        {"", nullptr},
        {"png\\missing.png", nullptr},
        {"png\\..\\outside.txt", nullptr},                    // never climbs out
        {"..\\outside.txt", nullptr},
    };
    for (const Case& c : cases) {
        // A wrongly found path is shown through value_or so the failure names what was resolved.
        auto r = platform::resolveGamePath(data.string(), c.gamePath);
        if (c.expected == nullptr) {
            EXPECT_FALSE(r.has_value()) << c.gamePath << " -> " << r.value_or("");
        } else {
            ASSERT_TRUE(r.has_value()) << c.gamePath;
            // The result is compared as a path, element by element, with the data folder joined to
            // the expected relative name.
            EXPECT_EQ(fs::path(*r), data / fs::path(c.expected)) << c.gamePath;
        }
    }
}

// The candidates are a "pack" folder beside the program's folder, then share/games/quillspire
// under that folder's parent; for "/usr/games" the parent is "/usr".
TEST(DataFolder, TheGameLooksBesideItselfThenUnderItsInstallPrefix) {
    EXPECT_EQ(platform::dataFolderCandidates("/opt/qs/bin"),
              (std::vector<std::string>{"/opt/qs/bin/pack", "/opt/qs/share/games/quillspire"}));
    EXPECT_EQ(platform::dataFolderCandidates("/usr/games"),
              (std::vector<std::string>{"/usr/games/pack", "/usr/share/games/quillspire"}));
    // The tests' own program lies in the build tree beside the pack it made.
    EXPECT_EQ(fs::path(platform::defaultDataFolder()), fs::path(QS_PACK_DIR));
}

// The fixture made only png, so sound and BGM are reported missing, in the order png, sound, BGM.
TEST_F(PathRules, ADataFolderNeedsItsThreeFolders) {
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::missingDataFolders(data.string()), (V{"sound", "BGM"}));
    fs::create_directories(data / "SOUND");  // matched without regard to case
    fs::create_directories(data / "bgm");
    EXPECT_EQ(platform::missingDataFolders(data.string()), V{});
    // A plain file, a path that does not exist, and a folder whose "png" is a regular file each
    // lack all three folders.
    EXPECT_EQ(platform::missingDataFolders((root / "outside.txt").string()),
              (V{"png", "sound", "BGM"}));
    EXPECT_EQ(platform::missingDataFolders((root / "nonexistent").string()),
              (V{"png", "sound", "BGM"}));
    fs::create_directories(root / "files");
    std::ofstream(root / "files" / "png") << "a file, not a folder";
    EXPECT_EQ(platform::missingDataFolders((root / "files").string()),
              (V{"png", "sound", "BGM"}));
}

// A script line is a frame and the keys held from that frame until the next line; "-" releases
// them all and "close" closes the window from that frame on.
TEST(InputScriptTest, HoldsKeysFromTheirFrameUntilTheNextLine) {
    auto s = platform::InputScript::parse(
        "# a comment\n"
        "\n"
        "0 Down\n"
        "2 -   # released\n"
        "4 Z,LShift\n"
        "6 Up, Down\n"
        "9 close\n",
        "script");
    struct Case {
        long frame;
        int key;
        bool held;
    };
    // Frame 5 still holds the Z and LShift of frame 4 but not RShift; frame 6 replaces them with
    // Up and Down, so Z is gone; the close line at 9 leaves Down held, so it is still held at
    // frame 100; key 999 is never held.
    const Case cases[] = {
        {0, KEY_DOWN, true},  {1, KEY_DOWN, true},    {2, KEY_DOWN, false},
        {3, KEY_Z, false},    {4, KEY_Z, true},       {4, KEY_LSHIFT, true},
        {5, KEY_RSHIFT, false}, {6, KEY_Z, false},    {6, KEY_UP, true},
        {100, KEY_DOWN, true}, {6, KEY_RETURN, false}, {6, 999, false},
    };
    for (const Case& c : cases) EXPECT_EQ(s.held(c.frame, c.key), c.held) << c.frame << " " << c.key;
    // closedAt is false before the close frame and true from it onwards.
    EXPECT_FALSE(s.closedAt(8));
    EXPECT_TRUE(s.closedAt(9));
    EXPECT_TRUE(s.closedAt(10));
}

TEST(InputScriptTest, MalformedLinesAreErrorsNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 Z\nfoo\n", "script:2:"},
        {"0 Enter\n", "script:1:"},   // not a key name
        {"5 Z\n3 X\n", "script:2:"},      // backwards
        {"7\n", "script:1:"},             // no keys
        {"7Z\n", "script:1:"},
        {"-1 Z\n", "script:1:"},
        {"0 Z,,X\n", "script:1:"},
        {"0 Z,\n", "script:1:"},         // a trailing comma, like a lone one
        {"0 ,\n", "script:1:"},
        {"1 Z\n2 X\n\n4 Up,Foo\n", "script:4:"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "0 Z\n", "script:1:"},  // only one mark is skipped
    };
    // A case that parses without throwing is a failure in itself.
    for (const auto& [text, where] : cases) {
        try {
            platform::InputScript::parse(text, "script");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const platform::ScriptError& e) {
            // rfind(where, 0) can only match at position 0, so this is a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

// The three bytes of one UTF-8 byte order mark before the first line are skipped, and the frame
// number after them still reads as 3.
TEST(InputScriptTest, AByteOrderMarkIsSkipped) {
    auto s = platform::InputScript::parse("\xEF\xBB\xBF" "3 Z\n", "script");
    EXPECT_FALSE(s.held(2, KEY_Z));
    EXPECT_TRUE(s.held(3, KEY_Z));
}

// The message quotes the bad line after a colon and a space; control bytes and bytes above 0x7E
// appear as \xNN escapes, and a long line is cut to 80 characters and "..." (two characters of
// frame and space, then 78 Q), so even a 1 MiB line gives a message under 300 bytes.
TEST(InputScriptTest, ABadLineIsQuotedShortAndPrintable) {
    struct Case {
        std::string line;
        std::string quoted;  // what the message shows between its quotes
    };
    const Case cases[] = {
        {"0 Jump", "0 Jump"},
        {"0 Z\x1b[2J\x01,\xff", "0 Z\\x1b[2J\\x01,\\xff"},
        {"0 " + std::string(1 << 20, 'Q'), "0 " + std::string(78, 'Q') + "..."},
    };
    for (const Case& c : cases) {
        try {
            platform::InputScript::parse(c.line + "\n", "script");
            ADD_FAILURE() << "accepted: " << c.line.substr(0, 20);
        } catch (const platform::ScriptError& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), 300u);
            const std::size_t open = what.find(": \"");
            ASSERT_NE(open, std::string::npos) << what;
            // The quoted text runs from just after the opening quote to just before the final one:
            // its length is what.size() minus (open + 3) minus 1.
            EXPECT_EQ(what.substr(open + 3, what.size() - open - 4), c.quoted) << what;
            // Every byte of the whole message must be printable ASCII, which the escapes make
            // possible.
            for (char ch : what) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << what;
        }
    }
}

// load refuses a folder, a character device, a missing file and a file one byte over
// kMaxScriptBytes; each message is found by substring, and a file with a byte order mark below the
// cap loads.
TEST(InputScriptTest, OnlyARegularFileBelowTheCapIsRead) {
    const fs::path dir = fs::temp_directory_path() / ("qs_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path big = dir / "big.txt";
    std::ofstream(big) << "0 Z\n";
    fs::resize_file(big, platform::kMaxScriptBytes + 1);  // sparse: costs no disk
    const fs::path good = dir / "good.txt";
    std::ofstream(good) << "\xEF\xBB\xBF" "0 Z\n";
    const std::pair<std::string, std::string> cases[] = {
        {dir.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "missing.txt").string(), "cannot be read"},
        {big.string(), "too large for an input script (at most 64 MB)"},
    };
    for (const auto& [path, message] : cases) {
        try {
            platform::InputScript::load(path);
            ADD_FAILURE() << "accepted: " << path;
        } catch (const platform::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(platform::InputScript::load(good.string()).held(0, KEY_Z));
    // The scratch folder is removed only when every case got this far.
    fs::remove_all(dir);
}

// Handles are positive and distinct; a removed handle finds nothing, and a second remove returns
// no value.
TEST(HandleTableTest, StaleAndForeignHandlesFindNothing) {
    platform::HandleTable<int> table;
    int a = table.add(10);
    int b = table.add(20);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(*table.get(a), 10);
    EXPECT_TRUE(table.remove(a).has_value());
    EXPECT_EQ(table.get(a), nullptr);
    EXPECT_FALSE(table.remove(a).has_value());  // a second free does nothing
    int c = table.add(30);                      // reuses a's index with a new generation
    EXPECT_NE(c, a);
    EXPECT_EQ(table.get(a), nullptr);
    EXPECT_EQ(*table.get(c), 30);
    // Negative, zero, very large values and a value near a live handle must all find nothing.
    for (int bad : {-1, 0, 1 << 16, 0x7FFFFFFF, b + 7}) EXPECT_EQ(table.get(bad), nullptr) << bad;
}

// pretendFilesExist lets the load succeed without a real file, so the test has one handle it can
// make stale by deleting it.
TEST(TestDoubleTest, InvalidHandlesAreHarmless) {
    platform::RunOptions options;
    options.pretendFilesExist = true;
    auto& rec = platform::installTestDouble(options);
    ASSERT_EQ(PlatformInit(), 0);
    int image = LoadImageFile("png\\a.png", 0);
    ASSERT_GT(image, 0);
    DeleteImage(image, 0);
    // Four bad handles through three image draws give the 12 invalid draws counted below; the font
    // and sound calls must not count as image draws.
    for (int bad : {-1, 0, image, 12345}) {
        DrawImage(0, 0, bad, 1);
        DrawImageRotated(1, 1, 1.0, 0.0, bad, 1, 0);
        DrawImageStretched(0, 0, 5, 5, bad, 1);
        DeleteImage(bad, 0);
        PlaySoundHandle(bad, 1, 1);
        DrawTextLineFont(0, 0, "x", 0, bad, 0, 0);
    }
    EXPECT_EQ(rec.validImageDraws, 0);
    EXPECT_EQ(rec.invalidImageDraws, 12);
    // A play through a bad handle records nothing.
    EXPECT_TRUE(rec.plays.empty());
    // After shutdown the platform calls do nothing, and a second shutdown is allowed.
    PlatformShutdown();
    DrawImage(0, 0, 1, 1);  // after shutdown: nothing at all
    PlatformShutdown();     // twice is fine
}

// The sound is loaded with 3 as its second argument, and the plays rotate through three buffers:
// five plays take buffers 0, 1, 2, 0, 1.
TEST(TestDoubleTest, EachPlayTakesTheNextBufferInTurn) {
    platform::RunOptions options;
    options.pretendFilesExist = true;
    auto& rec = platform::installTestDouble(options);
    ASSERT_EQ(PlatformInit(), 0);
    int sound = LoadSoundFile("sound\\a.wav", 3, -1);
    ASSERT_GT(sound, 0);
    for (int i = 0; i < 5; ++i) PlaySoundHandle(sound, 1, 1);
    ASSERT_EQ(rec.plays.size(), 5u);
    const int expected[] = {0, 1, 2, 0, 1};  // the fourth play restarts the oldest copy
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rec.plays[i].buffer, expected[i]);
}

// The mode is stored as given and the parameter is clamped to 0..255 whatever the mode: 300
// becomes 255, -4 becomes 0, 160 stays, and mode 0 with 999 gives 255.
TEST(TestDoubleTest, BlendParameterIsClamped) {
    auto& rec = platform::installTestDouble();
    ASSERT_EQ(PlatformInit(), 0);
    const int cases[][3] = {{1, 300, 255}, {2, -4, 0}, {1, 160, 160}, {0, 999, 255}};
    for (const auto& c : cases) {
        SetBlendMode(c[0], c[1]);
        EXPECT_EQ(rec.blendMode, c[0]);
        EXPECT_EQ(rec.blendParam, c[2]);
    }
}

// Without pretendFilesExist the loaders look in the temp folder, where none of these names exist,
// so each returns -1 and no music is playing.
TEST(TestDoubleTest, MissingFilesAndFoldersYieldMinusOne) {
    platform::RunOptions options;
    options.config.dataDir = fs::temp_directory_path().string();
    platform::installTestDouble(options);
    ASSERT_EQ(PlatformInit(), 0);
    // "png\\" names a folder, not a file, and is refused like a missing file.
    EXPECT_EQ(LoadImageFile("png\\", 0), -1);
    EXPECT_EQ(LoadImageFile("no such picture.png", 0), -1);
    EXPECT_EQ(LoadSoundFile("no such sound.wav", 3, -1), -1);
    EXPECT_EQ(PlayMusicFile("no such tune.mid", 3), -1);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// A trace line is the frame number, the call and its arguments, then " = result" for calls that
// return one, or, for the format calls, the format string followed by " -> " and the formatted
// text.
TEST(TraceTest, LinesCarryFrameArgumentsResultsAndFormattedText) {
    platform::RunOptions options;
    options.pretendFilesExist = true;
    platform::installTestDouble(options);
    PlatformInit();
    platform::clearRecordedCalls();
    LoadImageFile("png\\Duzu開発室.png.", 0);
    FlipScreen();
    DrawTextLineFontFormat(0, 748, 0xFFFFFF, 3, "%0.2fFPS", 60.0);
    DrawTextLineFormat(800, 85, 7, "%s", "100% \"sure\"");
    DrawImageRotated(400, 600, 1.0, 0.0750491578, 5, 1, 0);
    const auto& lines = platform::recordedCalls();
    ASSERT_EQ(lines.size(), 5u);
    // The path is traced as the game passed it, trailing dot included, and the backslash is
    // escaped in the quotes.
    EXPECT_EQ(lines[0], "0 LoadImageFile(\"png\\\\Duzu開発室.png.\", 0) = 65537");
    EXPECT_EQ(lines[1], "0 FlipScreen()");
    // The flip before this call moved the frame from 0 to 1; the colour 0xFFFFFF is traced as the
    // decimal 16777215.
    EXPECT_EQ(lines[2], "1 DrawTextLineFontFormat(0, 748, 16777215, 3, \"%0.2fFPS\") -> \"60.00FPS\"");
    // Quotes inside the formatted text are escaped, while the percent sign from the argument is
    // left as it is.
    EXPECT_EQ(lines[3], "1 DrawTextLineFormat(800, 85, 7, \"%s\") -> \"100% \\\"sure\\\"\"");
    // Doubles are traced without trailing zeros: 1.0 as 1, the angle with its digits kept.
    EXPECT_EQ(lines[4], "1 DrawImageRotated(400, 600, 1, 0.0750491578, 5, 1, 0)");
}

// The last traced line ends in the formatted text and a closing quote; the quote is popped, and
// the 5000 bytes asked for show as 1023.
TEST(TraceTest, FormattedTextIsBoundedTo1023Bytes) {
    platform::installTestDouble();
    std::string huge(5000, 'a');
    DrawTextLineFormat(0, 0, 0, "%s", huge.c_str());
    const std::string& line = platform::recordedCalls().back();
    std::string shown = line.substr(line.find("-> \"") + 4);
    shown.pop_back();
    EXPECT_EQ(shown.size(), 1023u);
}

// The script holds Z from frame 0 and closes the window at frame 2; with a frame limit of 5, the
// fifth flip throws FrameLimitReached with status 0 and is counted among the frames presented.
TEST(TestDoubleTest, ScriptedCloseAndFrameLimit) {
    platform::RunOptions options;
    options.input = platform::InputScript::parse("0 Z\n2 close\n", "t");
    options.frameLimit = 5;
    platform::installTestDouble(options);
    PlatformInit();
    EXPECT_EQ(KeyDown(KEY_Z), 1);
    EXPECT_NE(PadState(PAD_KEYBOARD_AND_PAD1), 0);
    // Frame 0: the window is still open.
    EXPECT_EQ(PumpMessages(), 0);
    FlipScreen();
    FlipScreen();
    // Two flips bring the run to frame 2, where the script closes the window.
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);  // stays closed
    FlipScreen();
    FlipScreen();
    try {
        FlipScreen();
        ADD_FAILURE() << "the fifth flip should end the run";
    } catch (const platform::FrameLimitReached& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(platform::framesPresented(), 5);
}

// A test double whose loaders fail the way undecodable files do, whose window
// is closed after a number of event pumps, and whose blocking wave claims
// to be as long as it may be.
class FailingBackend : public platform::RecordingBackend {
public:
    // Each loader fails as an undecodable file would, even though ScratchData puts real files in
    // place.
    int loadImage(const std::string&) override { return -1; }
    int loadSound(const std::string&, int) override { return -1; }
    int playMusic(const std::string&, bool) override { return -1; }
    // The wave claims to last the full maxMs and never stops playing, so only the cap, a close or
    // a signal can end a blocking wait on it.
    int startWave(const std::string&, int maxMs) override { return maxMs; }
    bool wavePlaying() override { return true; }
    // Counts every pump; from the closeAfterPumps-th pump on, each pump returns true, while the
    // default of 1 << 30 keeps that from happening in any test here.
    bool pumpEvents() override { return ++pumps >= closeAfterPumps; }
    int pumps = 0;
    int closeAfterPumps = 1 << 30;
};

// A data folder of throwaway files (each holding one byte), removed at the end.
struct ScratchData {
    // Makes the three folders missingDataFolders asks for, then each listed file (given relative
    // to dir, with forward slashes); dir is set by its member initializer before this body runs.
    explicit ScratchData(std::initializer_list<const char*> files) {
        for (const char* sub : {"png", "sound", "BGM"}) fs::create_directories(dir / sub);
        for (const char* f : files) std::ofstream(dir / f) << "x";
    }
    ~ScratchData() { fs::remove_all(dir); }
    // A run over the failing backend, on the virtual clock or a real one.
    void install(bool virtualClock, int closeAfterPumps = 1 << 30) const {
        // Each install makes a new backend, so its pump count starts from zero.
        auto backend = std::make_unique<FailingBackend>();
        backend->closeAfterPumps = closeAfterPumps;
        platform::RunOptions options;
        options.config.dataDir = dir.string();
        options.virtualClock = virtualClock;
        platform::install(std::move(backend), options);
    }
    fs::path dir = fs::temp_directory_path() / ("qs_scratch_" + std::to_string(::getpid()));
};

// The loader is wrapped to take only the path, so that images, sounds, music and waves can share
// one table.
struct FileFailureCase {
    const char* path;
    int (*load)(const char*);
    // The exact text expected on standard error for both loads together.
    const char* line;  // "" for no line at all
};

// The bad.* files exist but FailingBackend cannot decode them, which gives the "not a ..."
// reasons; the other names are absent and give "not found".
TEST(LoadFailureTest, EachFailingFileIsNamedOnceOnStandardError) {
    ScratchData data{"png/bad.png", "sound/bad.wav", "BGM/bad.mid"};
    const FileFailureCase cases[] = {
        {"png\\暫定タイトル.png", [](const char* p) { return LoadImageFile(p, 0); },
         "quillspire: cannot load png\\暫定タイトル.png: not found\n"},
        {"png\\bad.png", [](const char* p) { return LoadImageFile(p, 0); },
         "quillspire: cannot load png\\bad.png: not a PNG picture\n"},
        {"sound\\bad.wav", [](const char* p) { return LoadSoundFile(p, 3, -1); },
         "quillspire: cannot load sound\\bad.wav: not a WAV sound\n"},
        {"BGM\\bad.mid", [](const char* p) { return PlayMusicFile(p, 3); },
         "quillspire: cannot load BGM\\bad.mid: not a MIDI tune\n"},
        {"BGM\\gone.mid", [](const char* p) { return PlayMusicFile(p, 1); },
         "quillspire: cannot load BGM\\gone.mid: not found\n"},
        {"sound\\gone.wav", [](const char* p) { PlayWaveFile(p, 0); return -1; },
         "quillspire: cannot load sound\\gone.wav: not found\n"},
        // The bare folder is how the game leaves a slot empty: no message.
        {"png\\", [](const char* p) { return LoadImageFile(p, 0); }, ""},
    };
    data.install(true);
    ASSERT_EQ(PlatformInit(), 0);
    for (const FileFailureCase& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.load(c.path), -1) << c.path;
        // Both loads share one capture, so the expected text appearing once shows that a repeated
        // failure stays silent.
        c.load(c.path);  // a second failure of the same file says nothing more
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.path;
    }
    PlatformShutdown();
}

// The wave never stops on its own, so the blocking play waits for its cap; on the virtual clock
// that advances the clock by exactly 10000 ms without real waiting.
TEST(WaitTest, ABlockingWaveHoldsTheVirtualClockTenSecondsAtMost) {
    ScratchData data{"sound/slow.wav"};
    data.install(true);
    ASSERT_EQ(PlatformInit(), 0);
    const std::int64_t before = ClockMs64();
    PlayWaveFile("sound\\slow.wav", 0);
    EXPECT_EQ(ClockMs64() - before, 10000);
    PlatformShutdown();
}

// Real-time waits: each case would block for ten minutes (or far longer) if
// the close or the signal were not noticed; the ctest timeout is the guard.
TEST(WaitTest, AClosedWindowOrASignalCutsEveryWaitShort) {
    // Each close case closes the window at the backend's third pump; in each signal case the pump
    // count is out of reach, so only the signal can end the wait.
    ScratchData data{"sound/slow.wav"};
    struct Case {
        const char* what;
        int signal;  // 0: the window is closed instead
        void (*wait)();
    };
    const Case cases[] = {
        {"WaitMs, window closed", 0, [] { WaitMs(600000); }},
        {"WaitUntilMs, window closed", 0, [] { WaitUntilMs(ClockMs64() + 600000); }},
        {"blocking wave, window closed", 0, [] { PlayWaveFile("sound\\slow.wav", 0); }},
        {"WaitMs, SIGTERM", SIGTERM, [] { WaitMs(600000); }},
        {"blocking wave, SIGINT", SIGINT, [] { PlayWaveFile("sound\\slow.wav", 0); }},
    };
    // The dispositions catchTerminationSignals replaces are saved here and put back after the
    // loop, so they do not outlast this test.
    struct sigaction previous[2];
    sigaction(SIGINT, nullptr, &previous[0]);
    sigaction(SIGTERM, nullptr, &previous[1]);
    for (const Case& c : cases) {
        data.install(false, c.signal != 0 ? 1 << 30 : 3);  // a real clock
        ASSERT_EQ(PlatformInit(), 0);
        // Each round installs a new backend and runs PlatformInit before the handlers are set.
        platform::catchTerminationSignals();
        // The window must still be open here, so any close that ends the wait comes from within
        // the wait.
        EXPECT_EQ(PumpMessages(), 0) << c.what;
        // raise delivers the signal before the wait begins, so the wait must also notice a signal
        // that came before it.
        if (c.signal != 0) std::raise(c.signal);
        const auto start = std::chrono::steady_clock::now();
        c.wait();
        // Sixty seconds is far below the 600 seconds each wait asked for.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << c.what;
        // The game's next quit check sees it.
        EXPECT_EQ(PumpMessages(), -1) << c.what;
        // Each round shuts the platform down before the next install.
        PlatformShutdown();
    }
    sigaction(SIGINT, &previous[0], nullptr);
    sigaction(SIGTERM, &previous[1], nullptr);
}

// RandomUpTo(n) gives values from 0 to n inclusive; zero and negative bounds give 0, and the
// largest int is accepted as a bound.
TEST(RandomUpToTest, StaysInRangeAndFollowsTheSeed) {
    platform::RunOptions a;
    a.seed = 42;
    platform::installTestDouble(a);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int r = RandomUpTo(6);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 6);
        first.push_back(r);
    }
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_EQ(RandomUpTo(-3), 0);
    int big = RandomUpTo(0x7FFFFFFF);
    EXPECT_GE(big, 0);
    // Installing again with the same seed restarts the sequence, so the 200 values repeat even
    // after the three extra calls.
    platform::installTestDouble(a);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomUpTo(6), first[i]);
}

}  // namespace
