// The game binary itself, run headless with scripted keys, as a player or a
// maintainer would run it from the command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/version.h"
#include "tests/random_keys.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qs_bin_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    std::string read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // `shell` goes before the game on the shell's line ("ulimit -f 8;").
    Outcome run(const std::string& args, const std::string& shell = "") {
        std::string errFile = (dir / "stderr.txt").string();
        std::string cmd = shell + " '" + QS_GAME_BINARY + "' " + args + " 2>'" + errFile + "'";
        int raw = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read("stderr.txt");
        return r;
    }

    fs::path dir;
};

TEST_F(GameBinary, FourDownsThenZQuitsLongBeforeTheFrameLimit) {
    std::string keys = write("keys.txt",
                             "# four presses of Down, then Z\n"
                             "1 Down\n2 -\n3 Down\n4 -\n5 Down\n6 -\n7 Down\n8 -\n9 Z\n");
    std::string trace = (dir / "trace.txt").string();
    Outcome r = run("--headless --input '" + keys + "' --frames 3000 --trace '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string t = read("trace.txt");
    std::size_t pos = 0;
    for (int y : {413, 474, 535, 596, 657}) {
        std::string call = "DrawImage(258, " + std::to_string(y) + ", ";
        pos = t.find(call, pos);
        ASSERT_NE(pos, std::string::npos) << "cursor never drawn at " << y;
    }
    EXPECT_NE(t.find("SetWindowTitle(\"Quillspire\")"), std::string::npos);
    // The last call is the shutdown, at frame 9.
    std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
    EXPECT_EQ(last, "9 PlatformShutdown()\n");
}

TEST_F(GameBinary, ScriptedCloseEndsWith255AndTheBoxTexts) {
    std::string keys = write("keys.txt", "20 close\n");
    std::string trace = (dir / "trace.txt").string();
    Outcome r = run("--headless --input '" + keys + "' --trace '" + trace +
                "' --trace-only PlatformShutdown,ShowMessageBox");
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.err.find("Quillspire.exeを強制終了しました。"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Quillspireを終了しました"), std::string::npos) << r.err;
    std::string t = read("trace.txt");
    EXPECT_EQ(t,
              "20 PlatformShutdown()\n"
              "20 ShowMessageBox(\"Quillspire.exeを強制終了しました。\", "
              "\"Quillspireを終了しました\")\n");
}

// --lang chooses the language of one run; a headless run without it (and
// without --config) is Japanese whatever the locale says.
TEST_F(GameBinary, LangChoosesTheLanguageOfTheForcedExitBox) {
    struct Case {
        std::string args;
        int status;
        std::string errHolds;
        std::string trace;
    };
    const std::string english =
        "20 ShowMessageBox(\"Quillspire.exe was forced to quit.\", \"Quillspire has quit\")\n";
    const std::string japanese =
        "20 ShowMessageBox(\"Quillspire.exeを強制終了しました。\", \"Quillspireを終了しました\")\n";
    const Case cases[] = {
        {"--lang en", 255, "Quillspire.exe was forced to quit.", english},
        {"--lang ja", 255, "Quillspire.exeを強制終了しました。", japanese},
        {"", 255, "Quillspire.exeを強制終了しました。", japanese},
        {"--lang de", 2, "--lang needs ja or en, not 'de'", ""},
    };
    const char* oldLang = std::getenv("LANG");
    const std::string savedLang = oldLang ? oldLang : "";
    ::setenv("LANG", "en_US.UTF-8", 1);
    const std::string keys = write("keys.txt", "20 close\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string trace = (dir / "trace.txt").string();
        fs::remove(trace);
        Outcome r = run("--headless " + c.args + " --input '" + keys + "' --trace '" + trace +
                        "' --trace-only ShowMessageBox");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.errHolds), std::string::npos) << r.err;
        EXPECT_EQ(read("trace.txt"), c.trace);
    }
    if (oldLang)
        ::setenv("LANG", savedLang.c_str(), 1);
    else
        ::unsetenv("LANG");
}

TEST_F(GameBinary, BadCommandLinesAndScriptsStopBeforeTheGame) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::string bad = write("bad.txt", "0 Z\n5 Jump\n");
    std::string badReplay = write("rec.txt", "# quillspire replay: --seed 1 --trace t.txt\n0 Z\n");
    std::string garbage = write("garbage.txt", "\x1b[2J\x07" + std::string(100000, '\x01') + "\n");
    const std::string d = dir.string();
    fs::create_directories(dir / "onlypng" / "png");
    const Case cases[] = {
        {"--headless --input '" + bad + "'", "bad.txt:2: unknown key 'Jump'"},
        {"--headless --input '" + garbage + "'",
         "garbage.txt:1: a line longer than 4096 bytes: \"\\x1b[2J\\x07\\x01"},
        {"--headless --input '" + d + "'", "not a regular file"},
        {"--headless --input /dev/zero", "not a regular file"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --frames 0", "--frames needs a whole number from 1"},
        {"--headless --stage 0", "--stage needs a stage 1–12, not '0'"},
        {"--headless --stage 13", "--stage needs a stage 1–12, not '13'"},
        {"--headless --trace-only DrawImage,Drawimage",
         "no operation is named 'Drawimage'; the names are: BindKey CalendarTimeSeconds"},
        {"--headless --trace /nonexistent/t.txt", "--trace: cannot write /nonexistent/t.txt"},
        {"--headless --record /nonexistent/r.txt", "--record: cannot write /nonexistent/r.txt"},
        {"--headless --input '" + badReplay + "'",
         "rec.txt:1: a replay's first line names only --seed, --stage, --at-boss and "
         "--invincible, not '--trace'"},
        {"--headless --screenshot shot.png", "--screenshot needs N:FILE.png"},
        {"--headless --input '" + (dir / "missing.txt").string() + "'", "cannot be read"},
        {"--headless --data /nonexistent",
         "the data folder /nonexistent has no png/, sound/ and BGM/; make the content pack"},
        {"--headless --data '" + bad + "'", "has no png/, sound/ and BGM/"},
        {"--data '" + d + "/onlypng'", "onlypng has no sound/ and BGM/"},
        {"--fly", "unknown option --fly"},
        {"--renderer fast", "--renderer needs auto, accelerated or software, not 'fast'"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_LT(r.err.size(), 3200u) << c.args;  // the message and the usage, no more
    }
    // A file that cannot be used is its one line and a pointer to --help: the
    // whole usage would bury the reason.
    for (const std::string& args :
         {"--headless --input '" + bad + "'", "--headless --input '" + badReplay + "'",
          std::string("--headless --record /nonexistent/r.txt"),
          std::string("--headless --trace /nonexistent/t.txt")}) {
        Outcome r = run(args);
        EXPECT_EQ(r.err.find("usage:"), std::string::npos) << args << ": " << r.err;
        EXPECT_NE(r.err.find("\nquillspire --help lists the options\n"), std::string::npos)
            << args << ": " << r.err;
    }
    EXPECT_NE(run("--fly").err.find("usage:"), std::string::npos) << "a wrong option shows the usage";
}

TEST_F(GameBinary, AHeadlessRunTracesTheSameWhetherItDrawsPixelsOrNot) {
    // Stage 1, invincible, firing every other frame. Without a screenshot
    // nothing can see the pixels and none are drawn; with one, every frame is.
    std::string keys;
    for (int f = 0; f < 400; f += 2) keys += std::to_string(f) + " Z\n" + std::to_string(f + 1) + " -\n";
    const std::string run1 = "--headless --stage 1 --invincible --seed 1 --frames 400 --input '" +
                             write("keys.txt", keys) + "' --trace '";
    Outcome blind = run(run1 + (dir / "blind.txt").string() + "'");
    ASSERT_EQ(blind.status, 0) << blind.err;
    const std::string shot = (dir / "shot.png").string();
    Outcome drawn = run(run1 + (dir / "drawn.txt").string() + "' --screenshot '400:" + shot + "'");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string blindTrace = read("blind.txt");
    EXPECT_NE(blindTrace.find("DrawImageRotated("), std::string::npos);
    // Pictures still load (and get real handles) when none is drawn.
    const std::string shipLoad = "LoadImageFile(\"png\\\\Duzu001.png\", 0) = ";
    EXPECT_NE(blindTrace.find(shipLoad), std::string::npos);
    EXPECT_EQ(blindTrace.find(shipLoad + "-1"), std::string::npos);
    EXPECT_TRUE(blindTrace == read("drawn.txt")) << "the traces differ";
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(GameBinary, AScreenshotNotSavedFailsTheRunNamingIt) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    std::string closeAt3 = write("close.txt", "3 close\n");
    const Case cases[] = {
        {"--frames 4 --screenshot '10:" + (dir / "late.png").string() + "'", 1,
         "late.png was not taken: the run ended after 4 frames, before frame 10"},
        {"--frames 4 --screenshot 3:/nonexistent/shot.png", 1,
         "screenshot /nonexistent/shot.png of frame 3 could not be written"},
        // A closed window keeps its own status, and still names the shot.
        {"--input '" + closeAt3 + "' --screenshot '10:" + (dir / "late.png").string() + "'", 255,
         "late.png was not taken"},
    };
    for (const Case& c : cases) {
        Outcome r = run("--headless " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

// A disk that fills up while the run writes its trace, its recording or a
// screenshot (a file-size limit stands in for it: the game ignores the
// signal it brings): the output is named and the run fails, whatever else.
TEST_F(GameBinary, AnOutputCutShortFailsTheRunNamingIt) {
    struct Case {
        std::string args;
        std::string message;
        const char* file;  // what is left of it: never a cut screenshot
        bool left;
    };
    std::string keys;
    for (int f = 0; f < 3000; f += 2) keys += std::to_string(f) + " Z\n" + std::to_string(f + 1) + " -\n";
    const std::string k = write("keys.txt", keys);
    const std::string d = dir.string();
    const Case cases[] = {
        {"--frames 300 --trace '" + d + "/t.txt'",
         "the trace is cut short: cannot write " + d + "/t.txt (File too large)", "t.txt", true},
        {"--frames 3000 --input '" + k + "' --record '" + d + "/r.txt'",
         "the recording is cut short: cannot write " + d + "/r.txt (File too large)", "r.txt", true},
        {"--frames 4 --screenshot '3:" + d + "/s.png'",
         "screenshot " + d + "/s.png of frame 3 could not be written", "s.png", false},
    };
    for (const Case& c : cases) {
        // 8 blocks: 4 or 8 KB by the shell's count, well under each output.
        Outcome r = run("--headless " + c.args, "ulimit -f 8;");
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find("quillspire: " + c.message + "\n"), std::string::npos)
            << c.args << ": " << r.err;
        EXPECT_EQ(fs::exists(dir / c.file), c.left) << c.args;
    }
}

// Outputs are regular files (or new ones), one file per output, and inputs
// regular files: anything else stops the program with status 2 before the
// game, at once and without touching the files named.
TEST_F(GameBinary, FifosDevicesAndOneFileForTwoOutputsStopBeforeTheGame) {
    const std::string d = dir.string();
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string kept = write("kept.txt", "the player's own file\n");
    fs::create_symlink(dir / "kept.txt", dir / "link.txt");
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--input '" + d + "/fifo'", "fifo: cannot be read (not a regular file)"},
        {"--record '" + d + "/fifo'", "--record: '" + d + "/fifo' is not a regular file"},
        {"--trace '" + d + "/fifo'", "--trace: '" + d + "/fifo' is not a regular file"},
        {"--screenshot '3:" + d + "/fifo'", "--screenshot: '" + d + "/fifo' is not a regular file"},
        {"--record /dev/full", "--record: '/dev/full' is not a regular file"},
        {"--trace /dev/null", "--trace: '/dev/null' is not a regular file"},
        {"--record '" + kept + "' --trace '" + kept + "'",
         "--record and --trace both write '" + kept + "'"},
        {"--trace '" + kept + "' --screenshot '3:" + d + "/./kept.txt'",
         "--trace and --screenshot both write"},
        {"--record '" + d + "/link.txt' --screenshot '3:" + kept + "'",
         "--record and --screenshot both write"},
        {"--record '" + d + "/new.txt' --trace '" + d + "/../" + dir.filename().string() +
             "/new.txt'",
         "--record and --trace both write"},
        {"--screenshot '3:" + d + "/a.png' --screenshot '5:" + d + "/a.png'",
         "--screenshot and --screenshot both write"},
    };
    for (const Case& c : cases) {
        // A run that waits on the FIFO is cut off after a while and fails.
        Outcome r = run("--headless --frames 10 " + c.args, "timeout 60");
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(read("kept.txt"), "the player's own file\n") << c.args;
        EXPECT_FALSE(fs::exists(dir / "new.txt")) << c.args;
        EXPECT_FALSE(fs::exists(dir / "a.png")) << c.args;
    }
    // A recording made from the script it plays is still one input and one output.
    const std::string script = write("script.txt", "1 Z\n2 -\n");
    Outcome r = run("--headless --frames 10 --input '" + script + "' --record '" + script + "'");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A pack with a missing picture, a truncated PNG, a zero-byte title tune, a
// zero-byte stage tune, a garbage sound effect and an alarm whose header
// claims one sample a second: each failing file is named once, the alarm
// holds the opening ten seconds at most, and the run ends normally.
TEST_F(GameBinary, ADamagedPackIsNamedFileByFileAndTheGameGoesOn) {
    const fs::path pack = dir / "pack";
    for (const char* sub : {"png", "sound", "BGM"}) {
        fs::create_directories(pack / sub);
        for (const auto& entry : fs::directory_iterator(fs::path(QS_PACK_DIR) / sub))
            fs::create_symlink(entry.path(), pack / sub / entry.path().filename());
    }
    auto replace = [&](const char* name, const std::string& bytes) {
        fs::remove(pack / fs::path(name));
        std::ofstream(pack / fs::path(name), std::ios::binary) << bytes;
    };
    fs::remove(pack / "png" / "暫定タイトル.png");
    std::ifstream cursor(fs::path(QS_PACK_DIR) / "png" / "カーソル.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(cursor)), std::istreambuf_iterator<char>());
    replace("png/カーソル.png", png.substr(0, png.size() / 2));
    replace("BGM/Chaos Start.mid", "");
    replace("BGM/忍び寄る暗闇の叫び.mid", "");
    replace("sound/自機弾発射.wav", "RIFF\x10\0\0\0WAVEfmt junk");
    std::string slow = "RIFF";
    auto u32 = [&](std::uint32_t v) { slow.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { slow.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + 40000);
    slow += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(1), u32(2), u16(2), u16(16);  // PCM, mono, 1 Hz, 16 bits
    slow += "data";
    u32(40000);
    slow += std::string(40000, '\0');
    replace("sound/OP警報.wav", slow);

    // Z at the title, then a press every four frames through the opening and
    // into stage 1, the fire key held between.
    std::string keys;
    for (int f = 1; f < 400; f += 4) keys += std::to_string(f) + " Z\n" + std::to_string(f + 2) + " -\n";
    write("keys.txt", keys);
    const std::string trace = (dir / "trace.txt").string();
    Outcome r = run("--headless --seed 1 --data '" + pack.string() + "' --input '" +
                    (dir / "keys.txt").string() + "' --frames 700 --trace '" + trace +
                    "' --trace-only PlayWaveFile,PlayMusicFile,DrawTextLineFontFormat,PlatformShutdown");
    EXPECT_EQ(r.status, 0) << r.err;
    const char* lines[] = {
        "quillspire: cannot load png\\暫定タイトル.png: not found\n",
        // With libpng's reason in the same line, and no line of its own.
        "quillspire: cannot load png\\カーソル.png: not a PNG picture (",
        "quillspire: cannot load BGM\\Chaos Start.mid: not a MIDI tune\n",
        "quillspire: cannot load BGM\\忍び寄る暗闇の叫び.mid: not a MIDI tune\n",
        "quillspire: cannot load sound\\自機弾発射.wav: not a WAV sound\n",
    };
    for (const char* line : lines) {
        const std::size_t at = r.err.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\nin:\n" << r.err;
        EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "twice: " << line;
    }
    EXPECT_EQ(r.err.find("OP警報"), std::string::npos) << r.err;  // it plays, cut short
    EXPECT_EQ(r.err.find("\nlibpng"), std::string::npos) << r.err;
    EXPECT_FALSE(r.err.starts_with("libpng")) << r.err;
    const std::string t = read("trace.txt");
    EXPECT_NE(t.find("PlayWaveFile(\"sound\\\\OP警報.wav\", 0)"), std::string::npos);
    // The stage's tune did not load, but its title is what the panel shows.
    EXPECT_NE(t.find("PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3) = -1"), std::string::npos);
    EXPECT_NE(t.find("-> \"忍び寄る暗闇の叫び\""), std::string::npos);
    EXPECT_NE(t.find("700 PlatformShutdown()"), std::string::npos);
}

// A stage-1 game, not invincible, played with random keys and recorded. The
// recording alone (its seed and stage from its first line) plays the same
// run again, frame for frame, and recording that replay gives the same
// script again.
TEST_F(GameBinary, ARecordedRunReplaysToTheSameTrace) {
    const std::string frames = " --frames 5000";
    const std::string keys = write("keys.txt", randomKeys(5000, 11));
    Outcome played = run("--headless --stage 1 --seed 20261214 --input '" + keys + "' --record '" +
                         (dir / "rec.txt").string() + "' --trace '" + (dir / "t1.txt").string() +
                         "'" + frames);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string recording = read("rec.txt");
    EXPECT_EQ(recording.substr(0, recording.find('\n') + 1),
              "# quillspire replay: --seed 20261214 --stage 1\n");
    Outcome replayed = run("--headless --input '" + (dir / "rec.txt").string() + "' --record '" +
                           (dir / "rec2.txt").string() + "' --trace '" +
                           (dir / "t2.txt").string() + "'" + frames);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::string trace = read("t1.txt");
    // The run met what makes replays hard: lives lost to the end, a game
    // over, the title's menu read again afterwards.
    EXPECT_NE(trace.find("PlayMusicFile(\"BGM\\\\World's End.mid\", 1)"), std::string::npos);
    EXPECT_NE(trace.find("KeyDown(200) = 1"), std::string::npos);
    EXPECT_TRUE(trace == read("t2.txt")) << "the replay's trace differs";
    EXPECT_EQ(read("rec2.txt"), recording);
}

// A run without --seed names the seed it picked, the one the game was given;
// a closed window is recorded, and the file is whole when the process ends.
TEST_F(GameBinary, ARecordingNamesTheSeedPickedAndTheClose) {
    const std::string keys = write("keys.txt", "5 Down\n6 -\n9 X,Left\n12 -\n20 close\n");
    ::setenv("SOURCE_DATE_EPOCH", "0", 1);  // the recording's date: 1970-01-01
    Outcome r = run("--headless --input '" + keys + "' --record '" + (dir / "rec.txt").string() +
                    "' --trace '" + (dir / "t.txt").string() +
                    "' --trace-only CalendarTimeSeconds");
    ASSERT_EQ(r.status, 255) << r.err;
    const std::string trace = read("t.txt");
    const std::string seed = trace.substr(trace.find(" = ") + 3, trace.find('\n') - trace.find(" = ") - 3);
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(read("rec.txt"), "# quillspire replay: --seed " + seed + "\n# format: 2\n# version: " +
                                   platform::gameVersion() +
                                   "\n# date: 1970-01-01T00:00:00Z\n# mode: title\n# progress: 1\n"
                                   "5 Down\n6 -\n9 X,Left\n12 -\n20 close\n# end: 20\n");
    EXPECT_GT(std::stoll(seed), 1700000000LL) << "the calendar time";
}

TEST_F(GameBinary, HeadlessScreenshotOfTheTitle) {
    std::string shot = (dir / "title.png").string();
    Outcome r = run("--headless --frames 4 --screenshot '3:" + shot + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good()) << "no screenshot written";
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
