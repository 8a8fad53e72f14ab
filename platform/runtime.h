// Setting up the platform for a run: which backend, which clock, scripted
// input, tracing, screenshots and the frame limit. main() and the tests use
// this; game code never does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"

namespace platform {

// Thrown by ExitProcess under the test double instead of ending the process.
struct ProcessExit {
    int status;
};

// Thrown by FlipScreen once the frames of --frames were presented: the
// program catches it where the title's quit entry ends, and leaves the same
// orderly way (everything released, status 0). Under the test double, tests
// that run a loop alone see it as a ProcessExit with status 0.
struct FrameLimitReached : ProcessExit {
    FrameLimitReached() : ProcessExit{0} {}
};

// Thrown by FlipScreen, when RunOptions::stopAtReplayMismatch is set, at the
// first checkpoint of the --input replay that the run's state does not match:
// the run ends the orderly way of --frames (replayMismatch() says why).
struct ReplayMismatch : FrameLimitReached {};

// Thrown by FlipScreen when a watched replay's per-frame function ends it.
struct WatchEnded : FrameLimitReached {};

// Fills a checkpoint's parts with the game's state (the frame is set). The
// game installs one; it reads the state and changes nothing.
using CheckpointProbe = void (*)(Checkpoint& point);

struct RunOptions {
    Config config;
    std::optional<InputScript> input;         // --input
    long frameLimit = -1;                     // --frames: exit 0 after this many flips
    std::optional<std::uint64_t> seed;        // --seed (none: the calendar time at start-up)
    std::string recordFile;                   // --record ("" = none)
    bool keepKeysForReplays = false;          // a window run keeps its keys for the replays
    bool stopAtReplayMismatch = false;        // --verify: end at a checkpoint that differs
    // How the recorded run begins, for a recording's "# mode:" line.
    std::string replayMode = "title";
    // The options besides the seed that shape the run, for a recording's
    // first line ("--stage 3 --invincible").
    std::string replayOptions;
    std::string traceFile;                    // --trace ("" = none)
    std::set<std::string> traceOnly;          // --trace-only (empty = every operation)
    std::vector<std::pair<long, std::string>> screenshots;  // --screenshot N:FILE
    bool virtualClock = false;                // frames cost no real time
    bool pretendFilesExist = false;           // test double: every path "loads"
    // Shows the forced-exit box on a display (after the texts went to stderr).
    void (*messageBox)(const char* text, const char* caption) = nullptr;
};

// Installs a backend with the given options (the SDL backend for the game).
void install(std::unique_ptr<Backend> backend, RunOptions options);

// SIGINT and SIGTERM end the game the way a closed window does: the next
// PumpMessages reports -1, and a wait in progress (WaitMs, the frame pacer, a
// blocking wave) returns at once. A second signal before that ends the
// process with status 255 straight away. SIGXFSZ is ignored: a write past
// the file-size limit fails and is reported like one to a full disk.
void catchTerminationSignals();

class RecordingBackend;
// Installs the recording test double: virtual clock, trace kept in memory,
// seed 1 unless given. Returns the double for inspection.
RecordingBackend& installTestDouble(RunOptions options = {});
// The trace lines recorded so far (the test double records every call).
const std::vector<std::string>& recordedCalls();
void clearRecordedCalls();

// The --screenshot requests that were not fulfilled (could not be written, or
// their frame never came), one sentence each; empty when all were saved.
std::vector<std::string> screenshotProblems();

// At the end of a run: flushes and closes the trace and the recording, and
// returns what the run failed to write, one sentence each: the screenshots
// above, and a trace or recording cut short (a full disk, a file-size
// limit). Empty when every output is whole. Safe to call again.
std::vector<std::string> finishOutputs();

// Frames presented so far (FlipScreen calls).
long framesPresented();

// The keys read so far as an input script (first line "# quillspire replay:
// --seed N ..."), ending with every key let go after the last frame read;
// "" when the run records nothing (neither --record nor keepKeysForReplays).
std::string replaySoFar();

// The function that fills checkpoints (none: no checkpoints are written or
// checked). Every 60 presented frames a recording gets a checkpoint line and
// a replay's checkpoint of that frame is compared with the run's state.
void setCheckpointProbe(CheckpointProbe probe);

// Adds "# NAME: VALUE" to the recording, if the run records.
void noteInReplay(const std::string& name, const std::string& value);

// The value of a "# NAME: VALUE" line of the --input replay, or none.
std::optional<std::string> inputReplayNote(const std::string& name);

// A digest of the platform's random generator (the one RandomUpTo draws from).
std::uint32_t randomDigest();

// The first checkpoint of the --input replay that differed from the run.
struct ReplayMismatchInfo {
    long frame = 0;
    CheckpointDifference difference;
};
const std::optional<ReplayMismatchInfo>& replayMismatch();
// The checkpoints of the --input replay that the run has met so far.
long replayCheckpointsMet();
// One sentence on a mismatch: the frame and the parts that differ.
std::string describeMismatch(const ReplayMismatchInfo& m);

// Watching a replay inside the run. From the next frame on, the game reads
// its keys from `script` (its frame 0 being the next frame), its checkpoints
// are compared and the first that differs throws ReplayMismatch from
// FlipScreen. The run's own recording ends for good (what follows could not
// be played again from its keys). `everyFrame`, called with the replay's
// frame before each frame is shown, draws over it and returns false to end
// the watch (FlipScreen then throws WatchEnded).
void startWatching(InputScript script, bool (*everyFrame)(long watchedFrame));
// Back to the run's own keys.
void stopWatching();
// Shows one frame in `presentEvery` while watching (4: four times as fast),
// and waits only for those.
void watchFast(int presentEvery);
// Whether the one watching holds `key`: the keyboard and the controller, or
// the run's own --input.
bool watcherKeyHeld(int key);
// Seeds the platform's random generator (and the seed the game reads) anew.
void reseedRandom(std::uint64_t seed);

}  // namespace platform
