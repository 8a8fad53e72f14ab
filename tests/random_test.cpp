// The game's own shift register and the runtime generator.
#include <gtest/gtest.h>

#include <climits>

#include "world/random.h"

TEST(RandomTest, ShiftRegisterStepFromStateOne) {
    seedLfsr(1);
    // Seeding with 1 and drawing once shows both the result and the new register state.
    EXPECT_EQ(lfsrRandom(1000), 755);  // 0 ^ 0xD0000001 = 3489660929, mod 1001
    EXPECT_EQ(lfsrState, 3489660929u);
}

// Ranges of zero or below, and INT_MAX, all give 0, yet each call still takes a step.
TEST(RandomTest, DegenerateRangesReturnZeroButStillAdvance) {
    struct Case {
        std::int32_t n;
    };
    const Case cases[] = {{0}, {-1}, {-5}, {INT_MIN}, {INT_MAX}};
    for (const Case& c : cases) {
        seedLfsr(12345);
        EXPECT_EQ(lfsrRandom(c.n), 0) << c.n;
        EXPECT_NE(lfsrState, 12345u) << c.n;  // the register moved
        // Reseeding with 7 makes `before` the first raw value after the seed; after the second
        // reseed crtRandom takes that first value, so crtRaw must yield a different, later one.
        seedCrt(7);
        std::int32_t before = crtRaw();
        seedCrt(7);
        EXPECT_EQ(crtRandom(c.n), 0) << c.n;
        EXPECT_NE(crtRaw(), before) << c.n;  // the generator moved on
    }
}

// Seed 0 is stored as 1, and ten draws must not all come out 0.
TEST(RandomTest, ZeroSeedIsReplacedSoTheRegisterNeverSticks) {
    seedLfsr(0);
    EXPECT_EQ(lfsrState, 1u);
    bool sawNonZero = false;
    for (int i = 0; i < 10; ++i) sawNonZero |= lfsrRandom(100) != 0;
    EXPECT_TRUE(sawNonZero);
}

// Both generators give values from 0 to n inclusive, and crtRaw stays within 0..32767.
TEST(RandomTest, RangesHoldOverManyDraws) {
    seedLfsr(99);
    seedCrt(99);
    for (int i = 0; i < 5000; ++i) {
        std::int32_t a = lfsrRandom(360);
        std::int32_t b = crtRandom(360);
        std::int32_t raw = crtRaw();
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 360);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 360);
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, 32767);
    }
    // The runtime generator never exceeds 32767, whatever the range.
    for (int i = 0; i < 1000; ++i) ASSERT_LE(crtRandom(1000000), 32767);
}
