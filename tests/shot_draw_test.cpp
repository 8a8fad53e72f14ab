// How enemy shots are drawn: centred or turned along their flight, at their
// position truncated toward zero, and never from a position that is not a
// number.
#include <cmath>
#include <limits>

#include "tests/shot_fixture.h"

using namespace shottest;

namespace {

class ShotDraw : public ShotTest {};

// SmallBlue's picture is 20; 100.7 truncates to 100 and -0.5 truncates toward zero to 0, where
// flooring would give -1.
TEST_F(ShotDraw, PlainShotsAreCentredAtTheTruncatedPosition) {
    emshot shot(0, 0, 0, 0, SmallBlue);
    shot.x = 100.7f;
    shot.y = -0.5f;
    shot.draw();
    EXPECT_EQ(worldtest::countCalls(worldtest::centredDraw(20, 100, 0)), 1);
}

TEST_F(ShotDraw, FreeShotsTurnTheirTopAlongTheFlight) {
    struct Case {
        const char* name;
        std::function<EnemyBase*()> make;
        // The expected draw angle is the flight angle plus a quarter turn of 1.5707963, so the
        // picture's top points along the flight.
        float rotation;
    };
    const Case cases[] = {
        {"emshot5free", [] { return new emshot5free(100, 100, 3, 0.5f, 7, SmallBlue); },
         0.5f + 1.5707963f},
        {"emshot7free", [] { return new emshot7free(100, 100, 3, 2.0f, 7, SmallBlue); },
         2.0f + 1.5707963f},
        // Aimed from (100, 100) at the ship at (400, 600), turned by 0.25.
        {"emshot8free", [] { return new emshot8free(100, 100, 3, 0.25f, 7, SmallBlue); },
         std::atan2(500.0f, 300.0f) + 0.25f + 1.5707963f},
    };
    for (const Case& c : cases) {
        freshPools();
        EnemyBase* shot = c.make();
        shot->draw();
        const auto draws = rotatedDraws();
        ASSERT_EQ(draws.size(), 1u) << c.name;
        // The shot is drawn before any update, so it still stands at its spawn point of (100,
        // 100).
        EXPECT_EQ(draws[0].x, 100) << c.name;
        EXPECT_EQ(draws[0].y, 100) << c.name;
        EXPECT_NEAR(draws[0].angle, c.rotation, 1e-5) << c.name;
        EXPECT_EQ(draws[0].image, imageHandle(20)) << c.name;
        delete shot;
    }
}

TEST_F(ShotDraw, APositionThatIsNotANumberOrTooFarDrawsNothing) {
    // Besides NaN and infinity, -1e20 and 3e9 are finite but lie beyond the int32 range (about
    // 2.147e9 either way), so truncating them to int would not give a usable position.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -1e20f, 3e9f};
    for (float v : values) {
        platform::clearRecordedCalls();
        emshot plain(0, 0, 0, 0, SmallBlue);
        plain.x = v;
        plain.draw();
        emshot5free turned(0, 0, 0, 0, 7, SmallBlue);
        turned.y = v;
        turned.draw();
        emshot5to1 twoGroup(0, 0, 0, 0, SmallBlue, 1);
        // Without this, the two-group shot would be hidden before its first update, and drawing
        // nothing would prove nothing about the bad position.
        twoGroup.displayState = emshot5to1::Solid;
        twoGroup.x = v;
        twoGroup.draw();
        // None of the three shots may leave a rotated draw for any of the four values.
        EXPECT_EQ(rotatedDraws().size(), 0u) << v;
    }
}

}  // namespace
