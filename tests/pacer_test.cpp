// The frame pacer on the virtual clock.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "frame/pacer.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

void freshPacer() {
    frameStamp = previousStamp = 0;
    paceCounter = 0;
    windowStart = 0;
    windowEnd = 1000;
    shownFps = 60.0;
    platform::installTestDouble();
    PlatformInit();
}

}  // namespace

TEST(PacerTest, IdleFramesFollowTheSixteenSeventeenSeventeenCadence) {
    freshPacer();
    std::vector<std::int64_t> stamps;
    for (int i = 0; i < 9; ++i) {
        paceFrame();
        stamps.push_back(ClockMs64());
    }
    const std::int64_t expected[] = {16, 33, 50, 66, 83, 100, 116, 133, 150};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(stamps[i], expected[i]) << i;
    // The readout settles on exactly 60 once a whole window lies in the run.
    EXPECT_DOUBLE_EQ(shownFps, 60.0);
}

TEST(PacerTest, ALongFrameGetsNoWaitAndNoCatchUp) {
    freshPacer();
    for (int i = 0; i < 3; ++i) paceFrame();  // stamps 16, 33, 50
    WaitMs(40);                               // the caller spends 40 ms
    std::int64_t before = ClockMs64();
    paceFrame();                              // slot 16 already overrun: no wait
    EXPECT_EQ(ClockMs64(), before);
    EXPECT_EQ(frameStamp, 90);
    paceFrame();
    EXPECT_EQ(frameStamp, 107);  // the next slot counts from the late stamp
    paceFrame();
    EXPECT_EQ(frameStamp, 124);
    // That window took 74 ms for three frames.
    EXPECT_NEAR(shownFps, 1000.0 / (74.0 / 3.0), 1e-9);
}

TEST(PacerTest, ALoopWithoutReadoutKeepsTheCadenceOnItsOwnCount) {
    freshPacer();
    SlotClock clock;
    for (int i = 0; i < 4; ++i) waitForSlot(clock);
    EXPECT_EQ(clock.stamp, 66);
    WaitMs(40);  // a long pass: no wait, and the next slot counts from it
    waitForSlot(clock);
    EXPECT_EQ(clock.stamp, 106);
    waitForSlot(clock);
    EXPECT_EQ(clock.stamp, 123);
    // The readout's pacer has not moved.
    EXPECT_EQ(paceCounter, 0);
    EXPECT_EQ(frameStamp, 0);
    EXPECT_DOUBLE_EQ(shownFps, 60.0);
    platform::clearRecordedCalls();
    waitForSlot(clock);
    EXPECT_TRUE(platform::recordedCalls().empty()) << "nothing is drawn";
}

// The real clock: a wait never ends before its time (how little it costs
// is for the benchmarks).
TEST(PacerTest, TheRealClockWaitEndsAtItsDeadline) {
    platform::RunOptions options;
    options.virtualClock = false;
    platform::install(platform::makeRecordingBackend(), options);
    for (int ms : {0, 1, 3, 7}) {
        const std::int64_t when = ClockMs64() + ms;
        WaitUntilMs(when);
        EXPECT_GE(ClockMs64(), when) << ms;
    }
    WaitUntilMs(ClockMs64() - 5);  // already past: returns at once
}

TEST(PacerTest, ReadoutSitsInTheBottomLeftCornerOverABlackBox) {
    freshPacer();
    makeColours();
    makeFonts();
    platform::clearRecordedCalls();
    for (int i = 0; i < 6; ++i) paceFrame();
    const auto& calls = platform::recordedCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "0 DrawRect(0, 743, 90, 769, 0, 1)");
    EXPECT_NE(calls.back().find("DrawTextLineFontFormat(0, 748, 16777215, "), std::string::npos);
    EXPECT_NE(calls.back().find("-> \"60.00FPS\""), std::string::npos) << calls.back();
}
