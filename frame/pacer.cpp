#include "frame/pacer.h"

#include "assets/assets.h"
#include "platform/platform.h"

namespace {
constexpr std::int64_t kFirstWindowEnd = 1000;
constexpr double kFirstFps = 60.0;
}  // namespace

std::int64_t frameStamp = 0;
std::int64_t previousStamp = 0;
std::int32_t paceCounter = 0;
std::int64_t windowStart = 0;
std::int64_t windowEnd = kFirstWindowEnd;
double shownFps = kFirstFps;

void resetPacer() {
    frameStamp = previousStamp = windowStart = 0;
    paceCounter = 0;
    windowEnd = kFirstWindowEnd;
    shownFps = kFirstFps;
}

void shiftPacer(std::int64_t ms) {
    frameStamp += ms;
    previousStamp += ms;
    windowStart += ms;
    windowEnd += ms;
}

namespace {

// Waits until the slot that began at `since` has passed and returns the time
// then. The first frame of each triple gets 16 ms, the other two 17 ms: 50 ms
// for three frames. The slot counts from the end of the previous wait, so a
// frame that already overran its slot does not wait and nothing is caught up
// later.
std::int64_t waitOutSlot(std::int64_t since, std::int32_t count) {
    const std::int64_t slot = (count % 3 == 0) ? 16 : 17;
    if (ClockMs64() - since < slot) WaitUntilMs(since + slot);
    return ClockMs64();
}

}  // namespace

void waitForSlot(SlotClock& clock) {
    clock.stamp = waitOutSlot(clock.stamp, clock.count);
    clock.count = (clock.count + 1) % 3;
}

void paceFrame() {
    previousStamp = frameStamp;
    frameStamp = waitOutSlot(previousStamp, paceCounter);

    DrawRect(0, 743, 90, 769, gameState.black, 1);

    paceCounter = (paceCounter == INT32_MAX) ? 0 : paceCounter + 1;
    if (paceCounter % 3 == 0) {
        windowStart = windowEnd;
        windowEnd = frameStamp;
        // The average rate over the last three frames; an empty window leaves
        // the readout as it was.
        if (windowEnd != windowStart)
            shownFps = 1000.0 / (static_cast<double>(windowEnd - windowStart) / 3.0);
    }

    DrawTextLineFontFormat(0, 748, gameState.white, font20, "%0.2fFPS", shownFps);
}
