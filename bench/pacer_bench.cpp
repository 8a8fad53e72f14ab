// The frame pacer on the real clock with an idle caller: each iteration is one
// 16 or 17 ms slot. The CPU time per iteration is what holding 60 frames per
// second costs when there is nothing else to do (the title menu's case); the
// wall time shows the cadence (16.67 ms on average).
#include <benchmark/benchmark.h>

#include "frame/pacer.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

void BM_PacerIdleFrame(benchmark::State& state) {
    platform::RunOptions options;
    options.virtualClock = false;
    platform::install(platform::makeRecordingBackend(), options);
    SlotClock clock;
    clock.stamp = ClockMs64();
    for (auto _ : state) waitForSlot(clock);
    state.SetLabel("real clock, per frame");
}
BENCHMARK(BM_PacerIdleFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
