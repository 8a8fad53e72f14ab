// The whole campaign, autoplayed by the optimised game binary as a player
// would start it: the title's first entry, then Z pressed every other frame
// (pages move on, the ship fires) with Up on the frames between, invincible,
// seed 1. It runs from the opening scene through all twelve stages and the
// scenes between them to the ending and back to the title, where the first
// press of Up wraps the cursor to the last entry (past none of the entries
// that open a screen) and Z quits. About 288,000 frames: a few
// seconds optimised, many minutes under the sanitizers, hence the optimised
// binary that ./quill test builds.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage_sights.h"
#include "story/ending_text.h"
#include "story/story_data.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

using worldtest::firstCallWith;

namespace {

constexpr long kFrameLimit = 400000;  // the campaign takes about 288,000
constexpr const char* kTitleTune = "Chaos Start.mid";

class WholeCampaign : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(QS_OPTIMISED_GAME).empty())
            GTEST_SKIP() << "no optimised game binary was named (QS_OPTIMISED_GAME); "
                            "./quill test builds one";
        ASSERT_TRUE(fs::exists(QS_OPTIMISED_GAME))
            << QS_OPTIMISED_GAME << " is not built; ./quill test builds it";
        dir = fs::temp_directory_path() / ("qs_campaign_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        worldtest::resetWorld();
        loadStory();
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Plays the campaign; returns the exit status and fills `calls` with the
    // trace of what the check below reads.
    int play(std::vector<std::string>& calls) {
        const fs::path keys = dir / "keys.txt", trace = dir / "trace.txt", err = dir / "err.txt";
        {
            std::ofstream out(keys);
            out << "0 Return\n";
            for (long f = 1; f < kFrameLimit; ++f) out << f << (f % 2 ? " Z\n" : " Up\n");
        }
        const std::string cmd = std::string("'") + QS_OPTIMISED_GAME +
                                "' --headless --invincible --seed 1 --frames " +
                                std::to_string(kFrameLimit) + " --input '" + keys.string() +
                                "' --trace '" + trace.string() +
                                "' --trace-only PlayMusicFile,DrawTextLineFont,DrawTextLine,"
                                "LoadImageFile,PlatformShutdown 2>'" +
                                err.string() + "'";
        const int raw = std::system(cmd.c_str());
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) calls.push_back(line);
        std::ifstream errIn(err);
        for (std::string line; std::getline(errIn, line);) errors += line + "\n";
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir;
    std::string errors;
};

TEST_F(WholeCampaign, AutoplaysFromTheTitleThroughEveryStageToTheEndingAndBack) {
    std::vector<std::string> calls;
    ASSERT_EQ(play(calls), 0) << errors;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().substr(calls.back().find(' ') + 1), "PlatformShutdown()")
        << "the game did not quit from the title";

    const long title = tuneStarts(calls, kTitleTune);
    ASSERT_GE(title, 0);
    ASSERT_EQ(firstCallWith(calls, "PlayMusicFile("), title) << "the title's tune is not the first";
    long at = expectPagesShown(calls, "sceneOpening", title);
    ASSERT_GE(at, 0);

    // Each stage from its tune up to the next stage's tune (the last, up to
    // the ending's picture).
    const auto& stages = stageSights();
    long stageStart = tuneStarts(calls, stages.front().stageTune, at);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        ASSERT_GE(stageStart, at) << stages[i].name << "'s tune does not play in its turn";
        const long next = i + 1 < stages.size()
                              ? tuneStarts(calls, stages[i + 1].stageTune, stageStart + 1)
                              : firstCallWith(calls, "エンディング.png", stageStart);
        ASSERT_GT(next, stageStart) << "nothing follows " << stages[i].name;
        expectTheStagePlaysThrough(
            stages[i], std::vector<std::string>(calls.begin() + stageStart, calls.begin() + next));
        at = stageStart;
        stageStart = next;
    }

    // The ending, then the title again.
    const long ending = stageStart;
    ASSERT_FALSE(endingLines().empty());
    EXPECT_GE(firstCallWith(calls, "DrawTextLine(0, 0, \"" + endingLines().front() + "\"", ending),
              0);
    EXPECT_GT(tuneStarts(calls, kTitleTune, ending), ending)
        << "the title does not come back after the ending";
}

}  // namespace
