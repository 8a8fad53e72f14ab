// The side panel.
#include <ostream>
#include <string>
#include <vector>

#include "assets/hud.h"
#include "tests/world_fixture.h"

using namespace worldtest;

namespace {

// The world values to set, and the exact text each readout should show once formatted.
struct HudCase {
    long long score;
    int life;
    int bombs;
    long long graze;
    const char* score_text;
    const char* lives_text;
    const char* bombs_text;
    const char* graze_text;
};
void PrintTo(const HudCase& c, std::ostream* os) {
    *os << "score " << c.score << ", life " << c.life << ", graze " << c.graze;
}

class HudTest : public WorldTest, public ::testing::WithParamInterface<HudCase> {};

// The panel makes one DrawImage call, image 6 at (790, 0), and then five text lines at x = 800.
// The score line, at y = 85, uses the default font. Lives, bombs, graze and the music title follow
// at y 195, 315, 410 and 480. Each recorded call ends with "->" and the text it actually produced.
TEST_P(HudTest, ShowsTheReadoutsInTheirFormats) {
    const HudCase& c = GetParam();
    Duzu* ship = installShip(400, 600);
    ship->life = c.life;
    bombs = static_cast<std::int8_t>(c.bombs);
    gameState.score = c.score;
    gameState.grazeCount = c.graze;
    setMusicTitle("Quill Theme");

    drawHud();

    const std::string white = std::to_string(gameState.white);
    EXPECT_EQ(callsOf("DrawImage"),
              std::vector<std::string>{"DrawImage(790, 0, " + std::to_string(imageHandle(6)) +
                                       ", 1)"});
    auto plain = callsOf("DrawTextLineFormat");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], "DrawTextLineFormat(800, 85, " + white + ", \"%09lld\") -> \"" +
                            c.score_text + "\"");
    auto fonted = callsOf("DrawTextLineFontFormat");
    ASSERT_EQ(fonted.size(), 4u);
    auto line = [&](int y, int font, const char* format, const std::string& text) {
        return "DrawTextLineFontFormat(800, " + std::to_string(y) + ", " + white + ", " +
               std::to_string(font) + ", \"" + format + "\") -> \"" + text + "\"";
    };
    EXPECT_EQ(fonted[0], line(195, font60, "%02d", c.lives_text));
    EXPECT_EQ(fonted[1], line(315, font60, "%02d", c.bombs_text));
    EXPECT_EQ(fonted[2], line(410, font20, "%07lld", c.graze_text));
    EXPECT_EQ(fonted[3], line(480, font15, "%s", "Quill Theme"));
}

// A life of −1 shows "00", so negative lives are not printed with a sign. Ten digits pass the
// nine-digit score width and print in full.
INSTANTIATE_TEST_SUITE_P(
    Values, HudTest,
    ::testing::Values(HudCase{1234, 4, 6, 42, "000001234", "04", "06", "0000042"},
                      HudCase{0, -1, 0, 0, "000000000", "00", "00", "0000000"},
                      HudCase{1234567890, 12, 12, 12345678, "1234567890", "12", "12", "12345678"},
                      // Past 32 bits the counts go on rising.
                      HudCase{5000000000LL, 0, 1, 3000000000LL, "5000000000", "00", "01",
                              "3000000000"}));

// No ship is installed here, and the lives readout still shows "00". With no fixture to tear down,
// the test frees the pools itself.
TEST(HudWithoutShipTest, ShowsZeroLives) {
    resetWorld();
    drawHud();
    auto fonted = callsOf("DrawTextLineFontFormat");
    ASSERT_FALSE(fonted.empty());
    EXPECT_NE(fonted[0].find("-> \"00\""), std::string::npos);
    releaseAllPools();
}

}  // namespace
