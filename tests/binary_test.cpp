// The game binary itself, run headless with scripted keys, as a player or a
// maintainer would run it from the command line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

    Outcome run(const std::string& args) {
        std::string errFile = (dir / "stderr.txt").string();
        std::string cmd = std::string("'") + QS_GAME_BINARY + "' " + args + " 2>'" + errFile + "'";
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

TEST_F(GameBinary, BadCommandLinesAndScriptsStopBeforeTheGame) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::string bad = write("bad.txt", "0 Z\n5 Jump\n");
    const Case cases[] = {
        {"--headless --input '" + bad + "'", "bad.txt:2: unknown key 'Jump'"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --screenshot shot.png", "--screenshot needs N:FILE.png"},
        {"--headless --input '" + (dir / "missing.txt").string() + "'", "cannot be read"},
        {"--fly", "unknown option --fly"},
        {"--renderer fast", "--renderer needs auto, accelerated or software, not 'fast'"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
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
