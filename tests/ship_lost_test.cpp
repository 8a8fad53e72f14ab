// The ship-lost hook: whatever is installed, a lost ship unwinds to the title.
#include <gtest/gtest.h>

#include "app/campaign.h"
#include "frame/ship_lost.h"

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

}  // namespace
