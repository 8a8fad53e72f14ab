// The game binary as a player checks a replay with it: its version, and
// --verify on recorded, damaged and hostile replays.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as bytes. A file that cannot be opened gives no characters, so the result
// is an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own scratch directory. The fixture runs the game binary through the shell and
// captures stdout and stderr in files inside that directory.
class ReplayBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // The name joins the process id and the test's name, so tests in other processes and other
        // tests in this one never share files. The remove_all below first clears anything left by
        // an earlier run that had the same pid.
        dir = fs::temp_directory_path() /
              ("qs_replay_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the text unchanged, in binary mode so newlines are not translated, and returns the
    // full path for use on a command line.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // The binary's path and the redirect targets are single-quoted so spaces survive. `args` is
    // pasted in as it stands, so callers quote their own file arguments. stdout.txt and stderr.txt
    // are overwritten by each call and then read back.
    Outcome run(const std::string& args) {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        const std::string cmd = std::string("'") + QS_GAME_BINARY + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status. A run that did not exit normally, for example one
        // killed by a signal, is reported as -1.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    fs::path dir;
};

// Keys of a player who fires all the time, weaves left and right, slows
// down now and then and bombs every 400 frames, up to `frames`.
std::string weavingKeys(long frames) {
    // One line per 20 frames, in the form "FRAME KEYS".
    std::string keys;
    for (long f = 0; f < frames; f += 20) {
        // The phase cycles through 0..5, one step every 20 frames: 0-1 left, 2 fire only, 3-4
        // right, 5 slow. For example f = 100 gives 100/20 = 5, so phase 5 and "Z,LShift".
        const long phase = (f / 20) % 6;
        std::string held = phase < 2 ? "Z,Left" : phase < 3 ? "Z" : phase < 5 ? "Z,Right" : "Z,LShift";
        // Only multiples of 20 reach here, and 200 is one, so the bomb lands on frames 200, 600,
        // 1000 and 1400 of a 1500-frame run.
        if (f % 400 == 200) held += ",X";
        keys += std::to_string(f) + " " + held + "\n";
    }
    return keys;
}

// Replaces the first line that starts with `start` by `line`.
std::string replaceLine(std::string text, const std::string& start, const std::string& line) {
    // Searching for "\n" + start means the first line never matches, and "700 " cannot match
    // inside "1700 ". A miss returns "", which callers reject with ASSERT_FALSE(empty).
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) return "";
    // If the matched line is the last one and has no newline, end is npos. The count then wraps to
    // a huge value, which replace clamps to the rest of the text.
    const std::size_t end = text.find('\n', at + 1);
    // Only the line's contents are replaced; the newlines on both sides stay.
    return text.replace(at + 1, end - at - 1, line);
}

// Trailing CR and LF are stripped from VERSION so either line ending works. The binary must print
// exactly the name, the version and one newline on stdout, and nothing on stderr.
TEST_F(ReplayBinary, VersionPrintsTheProjectsOneVersionString) {
    std::string version = slurp(fs::path(QS_SOURCE_DIR) / "VERSION");
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    ASSERT_FALSE(version.empty());
    const Outcome r = run("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "quillspire " + version + "\n");
    EXPECT_EQ(r.err, "");
}

// A stage-1 run, not invincible, recorded and checked: it verifies; a key
// changed in the middle is caught at the first checkpoint after it, naming
// what differs; a file cut short or a stranger's file is refused.
TEST_F(ReplayBinary, ARecordedRunVerifiesAndAChangedKeyIsCaughtWhereItActs) {
    const std::string keys = write("keys.txt", weavingKeys(1500));
    const std::string replay = (dir / "run.qsr").string();
    Outcome r = run("--headless --stage 1 --seed 3 --input '" + keys + "' --frames 1500 --record '" +
                    replay + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = slurp(replay);
    // The recording must end with a checkpoint at the last frame and an end line naming the frame
    // count.
    ASSERT_NE(text.find("\n# check 1500 "), std::string::npos) << text;
    ASSERT_TRUE(text.ends_with("\n# end: 1500\n")) << text;

    r = run("--verify '" + replay + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    // 25 checkpoints over 1500 frames fits one every 60 frames (1500 / 60 = 25). That also fits
    // the change at 700 first being caught at 720 = 12 × 60.
    EXPECT_NE(r.out.find("all 25 checkpoints over 1500 frames match"), std::string::npos) << r.out;

    // Frame 700: the ship drifts right where it slowed down.
    const std::string changed = replaceLine(text, "700 ", "700 Z,Right");
    ASSERT_FALSE(changed.empty());
    r = run("--verify '" + write("changed.qsr", changed) + "'");
    // Status 1 is a replay that plays but disagrees. Status 2, in the next test, is a file that
    // cannot be used at all.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("frame 720: the replay's checkpoint differs in "), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("ship"), std::string::npos) << r.err;
}

TEST_F(ReplayBinary, AFileItCannotUseEndsWithStatusTwoAndSaysWhy) {
    const std::string keys = write("keys.txt", weavingKeys(300));
    const std::string replay = (dir / "run.qsr").string();
    ASSERT_EQ(run("--headless --stage 1 --seed 3 --input '" + keys + "' --frames 300 --record '" +
                  replay + "'").status, 0);
    const std::string text = slurp(replay);
    // Both searches use rfind, so they find the last end line and the last checkpoint of the
    // 300-frame recording.
    const std::size_t endLine = text.rfind("# end:");
    const std::size_t lastCheck = text.rfind("# check ");
    struct Case {
        const char* what;
        std::string file;  // its text
        std::string says;
    };
    // The first cut keeps everything up to the newline before "# end:", so the file stops cleanly
    // at a line end. In the second, " score=" is 7 characters and +6 keeps " score" without its
    // '=', so the last part has no value. The 5000 '#' with no newline exceed the 4096-byte line
    // bound.
    const Case cases[] = {
        {"cut at a line's end before its end line", text.substr(0, endLine),
         "has no '# end: FRAME' line"},
        {"cut in the middle of a checkpoint", text.substr(0, text.find(" score=", lastCheck) + 6),
         "a checkpoint's part is not NAME=VALUE"},
        {"an old replay without checkpoints", "# quillspire replay: --seed 3 --stage 1\n0 Z\n",
         "holds no checkpoints"},
        {"a hand-written script", "0 Z\n10 -\n", "not a replay"},
        {"a line without an end", "# quillspire replay: --seed 3\n" + std::string(5000, '#'),
         "a line longer than 4096 bytes"},
        {"a hostile first line", "# quillspire replay: --seed 3 --trace /etc/passwd\n",
         "names only --seed, --stage, --at-boss and --invincible"},
    };
    for (const Case& c : cases) {
        // Every case writes to the same bad.qsr, so each run sees only that case's text.
        const Outcome r = run("--verify '" + write("bad.qsr", c.file) + "'");
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    }
    // A path that does not exist and a path that is a directory are also refused with status 2.
    const Outcome missing = run("--verify '" + (dir / "nothing.qsr").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
    const Outcome folder = run("--verify '" + dir.string() + "'");
    EXPECT_EQ(folder.status, 2);
}

TEST_F(ReplayBinary, AReplayOfAnotherVersionIsTriedAndTheMessageSaysSo) {
    const std::string keys = write("keys.txt", weavingKeys(300));
    const std::string replay = (dir / "run.qsr").string();
    ASSERT_EQ(run("--headless --stage 1 --seed 3 --input '" + keys + "' --frames 300 --record '" +
                  replay + "'").status, 0);
    // The header line starting "# version: " is replaced. It cannot be the file's first line,
    // because replaceLine only matches after a newline.
    const std::string other = replaceLine(slurp(replay), "# version: ", "# version: 0.9.0");
    const Outcome r = run("--verify '" + write("other.qsr", other) + "'");
    // A version mismatch is only reported; the replay still verifies with status 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("recorded by version 0.9.0, played by "), std::string::npos) << r.out;
}

// Recording adds nothing to what the game does: the whole trace of a run is
// the same byte for byte with and without --record, and an old replay (no
// checkpoints, named replay-*.txt) still plays.
TEST_F(ReplayBinary, RecordingChangesNothingAndOldReplaysStillPlay) {
    const std::string keys = write("keys.txt", weavingKeys(900));
    // Both runs share every option; the only difference is --record, so any difference in the
    // traces comes from recording.
    const std::string common = "--headless --stage 2 --seed 8 --input '" + keys + "' --frames 900 ";
    ASSERT_EQ(run(common + "--trace '" + (dir / "plain.trace").string() + "'").status, 0);
    ASSERT_EQ(run(common + "--trace '" + (dir / "rec.trace").string() + "' --record '" +
                  (dir / "r.qsr").string() + "'").status, 0);
    const std::string plain = slurp(dir / "plain.trace");
    // More than 10000 bytes of trace makes the byte-for-byte comparison below cover a substantial
    // run.
    EXPECT_GT(plain.size(), 10000u);
    EXPECT_TRUE(plain == slurp(dir / "rec.trace")) << "the traces differ";

    const std::string old = write("replay-20261213-234500.txt",
                                  "# quillspire replay: --seed 8 --stage 2\n" + weavingKeys(900));
    // This run gives neither --stage nor --seed. Its trace matches the stage 2, seed 8 run only if
    // the options on the old file's first line are taken up.
    const Outcome r = run("--headless --input '" + old + "' --frames 900 --trace '" +
                          (dir / "old.trace").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(plain == slurp(dir / "old.trace")) << "the old replay plays another run";
}

}  // namespace
