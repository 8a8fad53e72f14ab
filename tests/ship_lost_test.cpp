// The ship-lost hook: whatever is installed, a lost ship unwinds to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "app/campaign.h"
#include "frame/ship_lost.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

int handlerRuns = 0;

TEST(ShipLost, UnwindsWithGameOverWhateverHandlerIsInstalled) {
    struct Case {
        const char* what;
        ShipLostHandler handler;
        int runs;
    };
    const Case cases[] = {
        {"none installed", nullptr, 0},
        {"a handler that returns", [] { ++handlerRuns; }, 1},
        {"a handler that throws", [] {
             ++handlerRuns;
             throw GameOver{};
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handlerRuns = 0;
        setShipLostHandler(c.handler);
        EXPECT_THROW(shipLost(), GameOver);
        EXPECT_EQ(handlerRuns, c.runs);
    }
    installGameOver();  // as at start-up, for the tests that follow
}

// The game-over screen fades for 480 frames and then unwinds to the title;
// asked to end (SIGTERM, SIGINT) it ends the program within a frame, as
// every other loop does, instead of fading on.
TEST(GameOverFade, FadesOnUnlessTheProgramIsAskedToEnd) {
    struct Case {
        const char* what;
        int signal;  // 0: none
        long flipsAtMost;
        long flipsAtLeast;
    };
    const Case cases[] = {
        {"nothing asks to quit", 0, 480, 480},
        {"SIGTERM", SIGTERM, 1, 0},
        {"SIGINT", SIGINT, 1, 0},
    };
    struct sigaction previous[2];
    sigaction(SIGINT, nullptr, &previous[0]);
    sigaction(SIGTERM, nullptr, &previous[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.traceOnly = {"FlipScreen", "ExitProcess"};
        platform::installTestDouble(o);
        ASSERT_EQ(PlatformInit(), 0);
        platform::catchTerminationSignals();
        if (c.signal != 0) std::raise(c.signal);
        bool unwound = false;
        int status = 0;
        try {
            gameOver();
        } catch (const GameOver&) {
            unwound = true;
        } catch (const platform::ProcessExit& e) {
            status = e.status;
        }
        const auto& calls = platform::recordedCalls();
        const long flips = std::count_if(calls.begin(), calls.end(), [](const std::string& l) {
            return l.find(" FlipScreen()") != std::string::npos;
        });
        EXPECT_LE(flips, c.flipsAtMost);
        EXPECT_GE(flips, c.flipsAtLeast);
        EXPECT_EQ(unwound, c.signal == 0) << "only a fade that ran out goes back to the title";
        EXPECT_EQ(status, c.signal == 0 ? 0 : -1);
        PlatformShutdown();
    }
    sigaction(SIGINT, &previous[0], nullptr);
    sigaction(SIGTERM, &previous[1], nullptr);
}

}  // namespace
