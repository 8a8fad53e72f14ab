// Random play under the sanitizers: several games in a row in one process,
// not invincible, keys changing at random, with a fixed seed and a bounded
// number of frames. It looks for crashes, sanitizer reports and leaks that
// only long, unplanned play reaches. QS_SOAK_FRAMES=N runs it longer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/campaign.h"
#include "assets/assets.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "story/story_data.h"
#include "tests/random_keys.h"
#include "world/pools.h"

namespace {

TEST(RandomPlaySoak, SeveralGamesWithRandomKeysEndCleanly) {
    long frames = 30000;
    if (const char* env = std::getenv("QS_SOAK_FRAMES")) frames = std::max(1L, std::atol(env));
    platform::RunOptions options;
    options.virtualClock = true;
    options.config.headless = true;
    options.pretendFilesExist = true;
    options.seed = 20261213;
    options.frameLimit = frames;
    options.input = platform::InputScript::parse(randomKeys(frames, *options.seed), "soak");
    // The test double without a trace, so a long run keeps no record.
    platform::install(platform::makeRecordingBackend(), options);
    developerOptions = DeveloperOptions{};  // not invincible
    ASSERT_EQ(PlatformInit(), 0);
    player = new Duzu();
    setPlayer(player);
    initGame();
    loadStory();
    installGameOver();

    // Every other game is the whole campaign from the opening; the others
    // start at the next stage in turn (those not built yet start nothing),
    // so the run meets many stages and bosses. A game ends at its game over
    // or, rarely, after the ending.
    int games = 0;
    try {
        for (int round = 0;; ++round) {
            const long before = platform::framesPresented();
            try {
                if (round % 2 == 0)
                    runCampaign();
                else
                    runCampaignFrom(1 + (round / 2) % DeveloperOptions::kLastStage);
            } catch (const GameOver&) {
            }
            if (platform::framesPresented() > before) ++games;
        }
    } catch (const platform::FrameLimitReached&) {
    }
    std::printf("random play: %d games ended in %ld frames\n", games, frames);
    EXPECT_EQ(platform::framesPresented(), frames);
    EXPECT_GE(games, frames / 10000) << "games ended";
    releaseAllPools();
    player = nullptr;
    PlatformShutdown();
}

}  // namespace
