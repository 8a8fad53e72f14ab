// What the game installs at start-up, installed once for the whole suite: a
// stage that loses the ship runs the game-over screen, as in the game.
#include <gtest/gtest.h>

#include "app/campaign.h"

namespace {

class StartUp : public ::testing::Environment {
public:
    void SetUp() override { installGameOver(); }
};

const auto* const startUp = ::testing::AddGlobalTestEnvironment(new StartUp);

}  // namespace
