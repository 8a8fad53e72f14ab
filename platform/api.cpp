// The platform front: every operation the game calls lands here, is traced
// when tracing is on, and is passed to the installed backend. The clock, the
// scripted input, the frame counter, screenshots, the frame limit and path
// resolution live here, so both backends behave the same way.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <locale>
#include <set>
#include <sstream>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "platform/trace.h"
#include "platform/version.h"

namespace platform {
namespace {

// Nanoseconds on the monotonic clock, the one clock_nanosleep waits on.
std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Front {
    std::unique_ptr<Backend> backend;
    RunOptions options;
    bool recording = false;  // the test double: ExitProcess throws
    bool up = false;         // between PlatformInit and PlatformShutdown
    bool shutDown = false;
    bool closed = false;
    long frames = 0;
    std::int64_t virtualNow = 0;
    std::int64_t startNs = monotonicNs();  // program start on the monotonic clock
    std::mt19937 random{1};
    int screenWidth = 1024, screenHeight = 768;
    bool fullScreen = true;
    std::string title = "Quillspire";
    std::set<std::string> reportedPaths;  // files already named on stderr
    std::vector<int> screenshotState;     // per --screenshot: 0 to come, 1 written, -1 failed
    Tracer tracer;
    // The keys of the frame being played: taken at the frame's first key
    // read (or at PumpMessages), so that every read of a frame agrees and
    // what is recorded is exactly what the game read.
    struct {
        long frame = -1;  // the frame they were taken at (-1: none yet)
        KeySet keys;  // the keys held (a controller's buttons as their keys)
        KeySet before;  // the keys of the snapshot before
    } snapshot;
    bool pauseOnFocusLoss = true;
    std::unique_ptr<ScriptRecorder> recorder;  // --record, or the keys kept for replays
    long lastFlushFrame = 0;
    bool endNoted = false;  // the recording's "# end:" line is written
    CheckpointProbe probe = nullptr;
    long checkpointsMet = 0;
    std::optional<ReplayMismatchInfo> mismatch;
    // A replay watched inside the run: its script is the input, counted from
    // watchBase; the run's own input waits in ownInput.
    struct {
        bool on = false;
        long base = 0;
        int presentEvery = 1;
        bool (*everyFrame)(long watchedFrame) = nullptr;
        std::optional<InputScript> ownInput;
    } watch;
};

// Set by SIGINT or SIGTERM: the program was asked to end, like a closed window.
volatile std::sig_atomic_t terminationRequested = 0;

extern "C" void onTerminationSignal(int) {
    // A second request while the first is still on its way ends at once.
    if (terminationRequested) _exit(255);
    terminationRequested = 1;
}

// The longest a blocking wave may hold the game, whatever its header claims.
constexpr int kMaxBlockingWaveMs = 10000;
// How often a real-time wait looks at window events and signals.
constexpr std::int64_t kWaitPollMs = 5;

Front& front() {
    static Front f;
    return f;
}

// The frame the input script is read at: the frames presented, counted from
// the start of the watched replay while one is watched.
long inputFrame() {
    const Front& f = front();
    return f.watch.on ? f.frames - f.watch.base : f.frames;
}

// While a replay is watched fast, only every n-th frame is presented and
// waited for.
bool presentsNextFrame() {
    const Front& f = front();
    return !f.watch.on || (f.frames + 1 - f.watch.base) % f.watch.presentEvery == 0;
}

Backend* backend() {
    Front& f = front();
    return f.shutDown ? nullptr : f.backend.get();
}

std::optional<std::string> resolve(const char* path) {
    Front& f = front();
    if (path == nullptr) return std::nullopt;
    if (f.options.pretendFilesExist) return std::string(path);
    return resolveGamePath(f.options.config.dataDir, path);
}

// Whether a game path names a file at all: "png\\" alone is how the game
// leaves a picture slot empty, and is not worth a message.
bool namesAFile(const char* path) {
    std::string p = path ? path : "";
    while (!p.empty() && (p.back() == '.' || p.back() == ' ')) p.pop_back();
    return !p.empty() && p.back() != '\\' && p.back() != '/';
}

// One line on stderr the first time a file of the game fails to load.
void reportLoadFailure(const char* path, const char* why) {
    if (!namesAFile(path) || !front().reportedPaths.insert(path).second) return;
    std::fprintf(stderr, "quillspire: cannot load %s: %s\n", path, why);
    std::fflush(stderr);
}

// Resolves a path for loading; a path that is not found is reported.
std::optional<std::string> resolveForLoad(const char* path) {
    auto resolved = resolve(path);
    if (!resolved && path) reportLoadFailure(path, "not found");
    return resolved;
}

// The window was closed or the program was asked to end: looks at the window's
// events and at the signals, without tracing.
bool closeRequested() {
    Front& f = front();
    if (terminationRequested) f.closed = true;
    if (!f.closed && !f.options.virtualClock)
        if (Backend* b = backend(); b && b->pumpEvents()) f.closed = true;
    return f.closed;
}

// Waits in real time until `when`, handling window events meanwhile, and
// returns early once a close or a signal arrives or `over()` says so.
template <typename Over>
void waitRealTime(std::int64_t when, Over over) {
    std::int64_t nextPoll = 0;
    while (true) {
        std::int64_t now = ClockMs64();
        if (now >= nextPoll) {
            if (closeRequested() || over()) return;
            nextPoll = now + kWaitPollMs;
        }
        std::int64_t left = when - now;
        if (left <= 0) return;
        // A short sleep while far from the deadline, then a tight poll.
        std::int64_t nap = std::min(left - 2, nextPoll - now);
        if (nap > 0) usleep(static_cast<useconds_t>(nap * 1000));
    }
}

template <typename... Args>
void trace(const char* op, const Args&... args) {
    Tracer& t = front().tracer;
    if (t.wants(op)) t.call(front().frames, op, args...);
}

template <typename R, typename... Args>
R traceResult(const char* op, R result, const Args&... args) {
    Tracer& t = front().tracer;
    if (t.wants(op)) t.callWithResult(front().frames, op, result, args...);
    return result;
}

// Formats into the bounded 1024-byte buffer the text operations use.
std::string formatBounded(const char* format, va_list args) {
    char buffer[1024];
    if (format == nullptr) return {};
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return {};
    return std::string(buffer);
}

// PadState's bits and the keys they stand for (both shifts are one bit).
struct PadKey {
    int key;
    int bit;
};
constexpr PadKey kPadKeys[] = {
    {KEY_DOWN, PAD_DOWN}, {KEY_LEFT, PAD_LEFT},      {KEY_RIGHT, PAD_RIGHT},
    {KEY_UP, PAD_UP},     {KEY_Z, PAD_A},            {KEY_X, PAD_B},
    {KEY_C, PAD_C},       {KEY_RETURN, PAD_START},   {KEY_PAUSE, PAD_START},
    {KEY_LSHIFT, PAD_SHIFT},  {KEY_RSHIFT, PAD_SHIFT},
};

// The keys held in the frame being played, taken once a frame: from the
// script, or from the keyboard and the controller.
const auto& keysOfThisFrame() {
    Front& f = front();
    auto& s = f.snapshot;
    if (s.frame == f.frames) return s;
    s.frame = f.frames;
    s.before = s.keys;
    s.keys.reset();
    if (f.options.input) {
        s.keys = f.options.input->keysAt(inputFrame());
    } else if (Backend* b = backend()) {
        for (std::size_t i = 0; i < kKeyCount; ++i)
            if (b->keyHeld(kNamedKeys[i].code)) s.keys.set(i);
        // The controller stands for the keys its buttons match, so that it
        // moves the ship and is recorded like the keyboard.
        const int pad = b->padBits();
        for (const PadKey& m : kPadKeys)
            if ((pad & m.bit) != 0) s.keys |= keysOf({m.key});
        // A window that lost the focus asks for the pause as the Pause key
        // would, so that a recording replays the pause.
        if (b->takeFocusLoss() && f.pauseOnFocusLoss) s.keys |= keysOf({KEY_PAUSE});
    }
    if (f.recorder) f.recorder->keys(f.frames, s.keys);
    return s;
}

// A recording is flushed about once a second of play, so that a crash loses
// at most the last moments.
constexpr long kFlushEveryFrames = 60;

void flushRecording() {
    Front& f = front();
    if (f.recorder) f.recorder->flush();
    f.lastFlushFrame = f.frames;
}

// When a recording was made, in UTC: the calendar time, or
// $SOURCE_DATE_EPOCH when set (so that a recording made again is the same
// file).
std::string recordingDate() {
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long v = std::strtoll(epoch, &end, 10);
        if (*end == '\0' && v >= 0) when = static_cast<std::time_t>(v);
    }
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[32] = "";
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void startRecording() {
    Front& f = front();
    const RunOptions& o = f.options;
    if (o.recordFile.empty() && !o.keepKeysForReplays) return;
    std::FILE* file = nullptr;
    if (!o.recordFile.empty()) {
        file = std::fopen(o.recordFile.c_str(), "w");
        if (!file)
            std::fprintf(stderr, "quillspire: cannot write the recording %s (%s)\n",
                         o.recordFile.c_str(), std::strerror(errno));
    }
    std::string firstLine = std::string(kReplayFirstLine) + " --seed " + std::to_string(*o.seed);
    if (!o.replayOptions.empty()) firstLine += " " + o.replayOptions;
    f.recorder = std::make_unique<ScriptRecorder>(firstLine, file, o.recordFile);
    f.recorder->note("format", std::to_string(kReplayFormat));
    f.recorder->note("version", gameVersion());
    // Recording a replay again gives the same file: its date too.
    std::optional<std::string> date;
    if (o.input) date = o.input->replayNote("date");
    f.recorder->note("date", date ? *date : recordingDate());
    f.recorder->note("mode", o.replayMode.empty() ? "title" : o.replayMode);
}

// The frames a recording holds, noted once as it ends.
void noteRecordingEnd() {
    Front& f = front();
    if (!f.recorder || f.endNoted) return;
    f.endNoted = true;
    f.recorder->note("end", std::to_string(f.frames));
}

// A checkpoint at every 60th presented frame: written to the recording and
// compared with the replay being played.
void takeCheckpoint() {
    Front& f = front();
    const long frame = inputFrame();
    if (!f.probe || frame % kCheckpointEveryFrames != 0) return;
    const Checkpoint* recorded = f.options.input ? f.options.input->checkpointAt(frame) : nullptr;
    if (!f.recorder && !recorded) return;
    Checkpoint now;
    now.frame = frame;
    f.probe(now);
    if (f.recorder) f.recorder->checkpoint(now);
    if (!recorded) return;
    CheckpointDifference d = compareCheckpoints(*recorded, now);
    if (!d.any()) {
        if (!f.mismatch) ++f.checkpointsMet;
        return;
    }
    if (f.mismatch) return;
    f.mismatch = ReplayMismatchInfo{frame, std::move(d)};
    if (f.options.stopAtReplayMismatch || f.watch.on) {
        flushRecording();
        throw ReplayMismatch();
    }
    std::fprintf(stderr, "quillspire: %s; the run goes on, no longer the recorded one\n",
                 describeMismatch(*f.mismatch).c_str());
}

}  // namespace

void install(std::unique_ptr<Backend> b, RunOptions options) {
    Front& f = front();
    f.backend = std::move(b);
    f.options = std::move(options);
    f.recording = false;
    f.up = f.shutDown = f.closed = false;
    platform::terminationRequested = 0;
    f.frames = 0;
    f.virtualNow = 0;
    f.startNs = monotonicNs();
    f.reportedPaths.clear();
    f.screenshotState.assign(f.options.screenshots.size(), 0);
    // A run without --seed has one all the same, picked now from the
    // calendar time and used exactly as a given one (a recording names it).
    if (!f.options.seed) f.options.seed = static_cast<std::uint64_t>(std::time(nullptr));
    f.random.seed(static_cast<std::uint32_t>(*f.options.seed));
    f.tracer.open(f.options.traceFile, f.options.traceOnly);
    f.snapshot = {};
    f.pauseOnFocusLoss = true;
    f.recorder.reset();
    f.lastFlushFrame = 0;
    f.endNoted = false;
    f.checkpointsMet = 0;
    f.mismatch.reset();
    f.watch = {};
    startRecording();
}

RecordingBackend& installTestDouble(RunOptions options) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& ref = *backend;
    options.virtualClock = true;
    options.config.headless = true;
    if (!options.seed) options.seed = 1;
    install(std::move(backend), std::move(options));
    front().recording = true;
    front().tracer.keepInMemory(true);
    return ref;
}

void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Past a file-size limit a write fails with EFBIG, handled like a full
    // disk, instead of the signal killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> screenshotProblems() {
    Front& f = front();
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < f.options.screenshots.size(); ++i) {
        const auto& [n, file] = f.options.screenshots[i];
        const int state = i < f.screenshotState.size() ? f.screenshotState[i] : 0;
        if (state < 0)
            problems.push_back("screenshot " + file + " of frame " + std::to_string(n) +
                               " could not be written");
        else if (state == 0)
            problems.push_back("screenshot " + file + " was not taken: the run ended after " +
                               std::to_string(f.frames) + " frames, before frame " +
                               std::to_string(n));
    }
    return problems;
}

std::vector<std::string> finishOutputs() {
    Front& f = front();
    std::vector<std::string> problems = screenshotProblems();
    if (std::string problem = f.tracer.close(); !problem.empty())
        problems.push_back("the trace is cut short: " + problem);
    if (f.recorder)
        if (std::string problem = f.recorder->finish(); !problem.empty())
            problems.push_back("the recording is cut short: " + problem);
    return problems;
}

std::string replaySoFar() {
    Front& f = front();
    if (!f.recorder) return "";
    std::string text = f.recorder->text();
    // The replay ends here: from the first frame whose keys were not read
    // yet, nothing is held, so that watching it does not go on with a key
    // stuck down.
    long end = f.frames;
    if (!f.recorder->closed() && f.recorder->lastKeys().any()) {
        end = f.snapshot.frame == f.frames ? f.frames + 1 : f.frames;
        text += std::to_string(end) + " -\n";
    }
    if (!f.endNoted) text += "# end: " + std::to_string(end) + "\n";
    return text;
}

void setCheckpointProbe(CheckpointProbe probe) { front().probe = probe; }

std::optional<std::string> inputReplayNote(const std::string& name) {
    const Front& f = front();
    if (!f.options.input) return std::nullopt;
    return f.options.input->replayNote(name);
}

void noteInReplay(const std::string& name, const std::string& value) {
    if (Front& f = front(); f.recorder) f.recorder->note(name, value);
}

std::uint32_t randomDigest() {
    // The generator's whole state as its standard text, hashed (FNV-1a).
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << front().random;
    std::uint32_t h = 2166136261u;
    for (const char c : text.str()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

const std::optional<ReplayMismatchInfo>& replayMismatch() { return front().mismatch; }

void startWatching(InputScript script, bool (*everyFrame)(long watchedFrame)) {
    Front& f = front();
    // The run's own recording ends here: what follows it could not be played
    // again from its keys.
    if (f.recorder) {
        noteRecordingEnd();
        flushRecording();
        f.recorder.reset();
    }
    if (!f.watch.on) f.watch.ownInput = std::move(f.options.input);
    f.options.input = std::move(script);
    f.watch.on = true;
    f.watch.base = f.frames;
    f.watch.presentEvery = 1;
    f.watch.everyFrame = everyFrame;
    f.snapshot = {};
    f.mismatch.reset();
    f.checkpointsMet = 0;
}

void stopWatching() {
    Front& f = front();
    if (!f.watch.on) return;
    if (Backend* b = backend()) b->skipDrawing(false);
    f.options.input = std::move(f.watch.ownInput);
    f.watch = {};
    f.snapshot = {};
}

void watchFast(int presentEvery) { front().watch.presentEvery = std::max(1, presentEvery); }

bool watcherKeyHeld(int key) {
    Front& f = front();
    if (f.watch.ownInput) return f.watch.ownInput->held(f.frames, key);
    Backend* b = backend();
    if (!b || keyIndex(key) < 0) return false;
    if (b->keyHeld(key)) return true;
    const int pad = b->padBits();
    for (const PadKey& m : kPadKeys)
        if (m.key == key && (pad & m.bit) != 0) return true;
    return false;
}

void reseedRandom(std::uint64_t seed) {
    Front& f = front();
    f.options.seed = seed;
    f.random.seed(static_cast<std::uint32_t>(seed));
}
long replayCheckpointsMet() { return front().checkpointsMet; }

std::string describeMismatch(const ReplayMismatchInfo& m) {
    const CheckpointDifference& d = m.difference;
    std::string text = "frame " + std::to_string(m.frame) + ": the replay's checkpoint differs in ";
    for (std::size_t i = 0; i < d.parts.size(); ++i) {
        text += i == 0 ? "" : i + 1 == d.parts.size() ? " and " : ", ";
        text += d.parts[i];
    }
    return text + " (" + d.parts.front() + " " + d.expected + " recorded, " + d.actual +
           " in this run)";
}

const std::vector<std::string>& recordedCalls() { return front().tracer.memory(); }
void clearRecordedCalls() { front().tracer.clearMemory(); }
long framesPresented() { return front().frames; }

}  // namespace platform

using platform::Backend;
using platform::backend;
using platform::reportLoadFailure;
using platform::resolveForLoad;
using platform::front;
using platform::trace;
using platform::traceResult;

// ---- life cycle and window ----

int PlatformInit() {
    auto& f = front();
    if (!f.backend) return traceResult("PlatformInit", -1);
    int r = f.backend->init(f.options.config, f.screenWidth, f.screenHeight,
                            f.fullScreen && !f.options.config.windowed, f.title);
    f.up = (r == 0);
    return traceResult("PlatformInit", r);
}

void PlatformShutdown() {
    trace("PlatformShutdown");
    auto& f = front();
    if (f.backend && !f.shutDown) f.backend->shutdown();
    f.shutDown = true;
    f.up = false;
    f.tracer.flush();
    platform::noteRecordingEnd();
    platform::flushRecording();
}

int PumpMessages() {
    auto& f = front();
    if (Backend* b = backend()) {
        if (b->pumpEvents()) f.closed = true;
    }
    if (platform::terminationRequested) f.closed = true;
    // A watched replay's "close" ends the watch (its every-frame function
    // sees to that), never the run.
    if (f.options.input && !f.watch.on && f.options.input->closedAt(f.frames)) f.closed = true;
    platform::keysOfThisFrame();
    if (f.closed && f.recorder) f.recorder->close(f.frames);
    return traceResult("PumpMessages", f.closed ? -1 : 0);
}

void SetScreenMode(int width, int height, int colourBits, int refreshRate) {
    trace("SetScreenMode", width, height, colourBits, refreshRate);
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192) {
        front().screenWidth = width;
        front().screenHeight = height;
    }
}

void SetWindowed(int flag) {
    trace("SetWindowed", flag);
    auto& f = front();
    f.fullScreen = (flag == 0);
    // While running the window changes at once; --windowed keeps it a window.
    if (Backend* b = backend(); b && f.up)
        b->setFullScreen(f.fullScreen && !f.options.config.windowed);
}

void SetWindowTitle(const char* text) {
    trace("SetWindowTitle", platform::Str{text});
    front().title = text ? text : "";
    if (Backend* b = backend(); b && front().up) b->setWindowTitle(front().title);
}

void SetWaitVSync(int flag) {
    trace("SetWaitVSync", flag);
    if (Backend* b = backend()) b->setVSync(flag != 0);
}

void SetWindowZoom(int percent) {
    trace("SetWindowZoom", percent);
    if (percent != kWindowAuto && percent != kWindowFit && percent != 100 && percent != 150 &&
        percent != 200)
        return;
    if (Backend* b = backend()) b->setWindowZoom(percent);
}

// ---- drawing ----

void SetDrawTarget(int screen) {
    trace("SetDrawTarget", screen);
    if (screen != SCREEN_BACK && screen != SCREEN_FRONT) return;
    if (Backend* b = backend()) b->setDrawTarget(screen);
}

void ClearScreen() {
    trace("ClearScreen");
    if (Backend* b = backend()) b->clearScreen();
}

void FlipScreen() {
    auto& f = front();
    trace("FlipScreen");
    Backend* b = backend();
    long flip = f.frames + 1;  // the frame this call presents, counted from 1
    // A watched replay: drawn over (or ended) before the frame is shown.
    if (f.watch.on && f.watch.everyFrame && !f.watch.everyFrame(flip - f.watch.base))
        throw platform::WatchEnded();
    if (b) {
        for (std::size_t i = 0; i < f.options.screenshots.size(); ++i) {
            const auto& [n, file] = f.options.screenshots[i];
            if (n != flip) continue;
            f.screenshotState[i] = b->saveScreenshot(file) ? 1 : -1;
            if (f.screenshotState[i] < 0)
                std::fprintf(stderr, "quillspire: could not save screenshot %s\n", file.c_str());
        }
        if (platform::presentsNextFrame()) b->present();
    }
    f.frames = flip;
    // The frame made next is drawn only if it will be shown (or saved).
    if (b && f.watch.on) {
        bool saved = false;
        for (const auto& shot : f.options.screenshots) saved = saved || shot.first == flip + 1;
        b->skipDrawing(!saved && !platform::presentsNextFrame());
    }
    platform::takeCheckpoint();
    if (f.recorder && f.recorder->unflushed() &&
        f.frames - f.lastFlushFrame >= platform::kFlushEveryFrames)
        platform::flushRecording();
    // --frames: the run ends here, unwinding to the program's orderly end.
    if (f.options.frameLimit >= 0 && f.frames >= f.options.frameLimit) {
        platform::flushRecording();
        throw platform::FrameLimitReached();
    }
}

int LoadImageFile(const char* path, int flags) {
    int r = -1;
    if (Backend* b = backend())
        if (auto resolved = resolveForLoad(path))
            if ((r = b->loadImage(*resolved)) < 0) {
                // The reader's own words, when it had any, in the one line.
                const std::string why = platform::quotable(b->imageProblem(), 160);
                reportLoadFailure(path, why.empty() ? "not a PNG picture" : why.c_str());
            }
    return traceResult("LoadImageFile", r, platform::Str{path}, flags);
}

void DeleteImage(int image, int flags) {
    trace("DeleteImage", image, flags);
    if (Backend* b = backend()) b->deleteImage(image);
}

int CreateRenderImage(int width, int height, int alphaFlag) {
    int r = -1;
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192)
        if (Backend* b = backend()) r = b->createRenderImage(width, height, alphaFlag != 0);
    return traceResult("CreateRenderImage", r, width, height, alphaFlag);
}

void CaptureScreen(int x1, int y1, int x2, int y2, int image, int flags) {
    trace("CaptureScreen", x1, y1, x2, y2, image, flags);
    if (Backend* b = backend()) b->captureScreen(x1, y1, x2, y2, image);
}

void DrawImage(int x, int y, int image, int transparent) {
    trace("DrawImage", x, y, image, transparent);
    if (Backend* b = backend()) b->drawImage(x, y, image, transparent != 0);
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
    trace("DrawImageStretched", x1, y1, x2, y2, image, transparent);
    if (Backend* b = backend()) b->drawImageStretched(x1, y1, x2, y2, image, transparent != 0);
}

void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent,
                      int flip) {
    trace("DrawImageRotated", cx, cy, scale, angle, image, transparent, flip);
    if (Backend* b = backend())
        b->drawImageRotated(cx, cy, scale, angle, image, transparent != 0, flip != 0);
}

void DrawRect(int x1, int y1, int x2, int y2, Colour colour, int filled) {
    trace("DrawRect", x1, y1, x2, y2, colour, filled);
    if (Backend* b = backend()) b->drawRect(x1, y1, x2, y2, colour, filled != 0);
}

void DrawCircleShape(int x, int y, int r, Colour colour, int filled) {
    trace("DrawCircleShape", x, y, r, colour, filled);
    if (Backend* b = backend()) b->drawCircle(x, y, r, colour, filled != 0);
}

void SetBlendMode(int mode, int param) {
    trace("SetBlendMode", mode, param);
    if (mode < 0 || mode > 2) mode = 0;
    if (param < 0) param = 0;
    if (param > 255) param = 255;
    if (Backend* b = backend()) b->setBlendMode(mode, param);
}

Colour MakeColor(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<Colour>(v < 0 ? 0 : v > 255 ? 255 : v); };
    Colour c = (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
    return traceResult("MakeColor", c, r, g, b);
}

// ---- text ----

void DrawTextLine(int x, int y, const char* text, Colour colour, Colour edgeColour) {
    trace("DrawTextLine", x, y, platform::Str{text}, colour, edgeColour);
    if (Backend* b = backend(); b && text) b->drawText(x, y, text, colour, -1);
}

void DrawTextLineFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour,
                      int vertical) {
    trace("DrawTextLineFont", x, y, platform::Str{text}, colour, font, edgeColour, vertical);
    if (Backend* b = backend(); b && text) b->drawText(x, y, text, colour, font);
}

void DrawTextLineFormat(int x, int y, Colour colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = platform::formatBounded(format, args);
    va_end(args);
    auto& t = front().tracer;
    if (t.wants("DrawTextLineFormat"))
        t.callFormatted(front().frames, "DrawTextLineFormat", text, x, y, colour,
                        platform::Str{format});
    if (Backend* b = backend()) b->drawText(x, y, text, colour, -1);
}

void DrawTextLineFontFormat(int x, int y, Colour colour, int font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = platform::formatBounded(format, args);
    va_end(args);
    auto& t = front().tracer;
    if (t.wants("DrawTextLineFontFormat"))
        t.callFormatted(front().frames, "DrawTextLineFontFormat", text, x, y, colour, font,
                        platform::Str{format});
    if (Backend* b = backend()) b->drawText(x, y, text, colour, font);
}

int CreateFontHandle(const char* faceName, int size, int thickness, int fontType, int charSet,
                     int edgeSize, int italic, int reserved1, int reserved2) {
    int r = -1;
    if (size > 0 && size <= 512)
        if (Backend* b = backend()) r = b->createFont(size);
    return traceResult("CreateFontHandle", r, platform::Str{faceName}, size, thickness, fontType,
                       charSet, edgeSize, italic, reserved1, reserved2);
}

void SetDefaultFontSize(int size) {
    trace("SetDefaultFontSize", size);
    if (size == -1) size = 16;
    if (size <= 0 || size > 512) return;
    if (Backend* b = backend()) b->setDefaultFontSize(size);
}

// ---- sound and music ----

int LoadSoundFile(const char* path, int buffers, int reserved) {
    int r = -1;
    if (buffers >= 1 && buffers <= 16)
        if (Backend* b = backend())
            if (auto resolved = resolveForLoad(path))
                if ((r = b->loadSound(*resolved, buffers)) < 0)
                    reportLoadFailure(path, "not a WAV sound");
    return traceResult("LoadSoundFile", r, platform::Str{path}, buffers, reserved);
}

void PlaySoundHandle(int sound, int mode, int fromStart) {
    trace("PlaySoundHandle", sound, mode, fromStart);
    if (Backend* b = backend()) b->playSound(sound, fromStart != 0);
}

void PlayWaveFile(const char* path, int mode) {
    trace("PlayWaveFile", platform::Str{path}, mode);
    auto& f = front();
    Backend* b = backend();
    if (!b) return;
    auto resolved = resolveForLoad(path);
    if (!resolved) return;
    // The wait lasts the sound's decoded length, never more than ten seconds,
    // and a closed window or a signal ends it early.
    int lengthMs = b->startWave(*resolved, platform::kMaxBlockingWaveMs);
    if (lengthMs < 0) {
        reportLoadFailure(path, "not a WAV sound");
        return;
    }
    if (f.options.virtualClock)
        f.virtualNow += lengthMs;
    else
        platform::waitRealTime(ClockMs64() + lengthMs, [b] { return !b->wavePlaying(); });
    b->stopWave();
}

int PlayMusicFile(const char* path, int mode) {
    int r = -1;
    if (Backend* b = backend()) {
        b->stopMusic();
        if (auto resolved = resolveForLoad(path))
            if ((r = b->playMusic(*resolved, mode != 1)) < 0)
                reportLoadFailure(path, "not a MIDI tune");
    }
    return traceResult("PlayMusicFile", r, platform::Str{path}, mode);
}

void StopMusicFile() {
    trace("StopMusicFile");
    if (Backend* b = backend()) b->stopMusic();
}

int IsMusicPlaying() {
    int r = 0;
    if (Backend* b = backend()) r = b->isMusicPlaying() ? 1 : 0;
    return traceResult("IsMusicPlaying", r);
}

// ---- input ----

int KeyDown(int keyCode) {
    // The key table holds every key there is to read: any other code is
    // never held (and takes no snapshot).
    const int r = platform::keyIndex(keyCode) >= 0 &&
                  platform::holds(platform::keysOfThisFrame().keys, keyCode);
    return traceResult("KeyDown", r, keyCode);
}

int PadState(int source) {
    int bits = 0;
    if (source == PAD_KEYBOARD_AND_PAD1) {
        using namespace platform;
        const auto& now = keysOfThisFrame();
        for (const PadKey& m : kPadKeys)
            if (holds(now.keys, m.key)) bits |= m.bit;
    }
    return traceResult("PadState", bits, source);
}

// ---- time and chance ----

std::int64_t ClockMs64() {
    auto& f = front();
    if (f.options.virtualClock) return f.virtualNow;
    return (platform::monotonicNs() - f.startNs) / 1'000'000;
}

int NowMs(int unused) {
    return traceResult("NowMs", static_cast<int>(ClockMs64() & 0x7FFFFFFF), unused);
}

void WaitMs(int ms) {
    trace("WaitMs", ms);
    if (ms <= 0) return;
    WaitUntilMs(ClockMs64() + ms);
}

void WaitUntilMs(std::int64_t when) {
    auto& f = front();
    if (f.options.virtualClock) {
        if (when > f.virtualNow) f.virtualNow = when;
        return;
    }
    // A watched replay played fast waits only for the frames it shows.
    if (!platform::presentsNextFrame()) return;
    // A long wait (a dialogue's, a boss's) answers a close or a signal while
    // it lasts; the last stretch is slept precisely below.
    constexpr std::int64_t kPreciseTailMs = 20;
    if (when - ClockMs64() > kPreciseTailMs) {
        platform::waitRealTime(when - kPreciseTailMs, [] { return false; });
        if (platform::closeRequested()) return;
    }
    // Asleep until a fraction of a millisecond before the deadline, on the
    // monotonic clock and its absolute time (so a late wake-up cannot add to
    // the next wait); then the last stretch is watched, so that the clock
    // reads the deadline when this returns.
    constexpr std::int64_t kWakeEarlyNs = 250'000;
    when = std::min<std::int64_t>(when, std::int64_t{1} << 40);  // some 35 years
    const std::int64_t deadline = f.startNs + when * 1'000'000;
    const std::int64_t wake = deadline - kWakeEarlyNs;
    const timespec at{static_cast<time_t>(wake / 1'000'000'000),
                      static_cast<long>(wake % 1'000'000'000)};
    while (platform::monotonicNs() < wake &&
           clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    while (platform::monotonicNs() < deadline) {
    }
}

int RandomUpTo(int n) {
    int r = 0;
    if (n > 0) {
        std::uint64_t value = front().random();  // 32 random bits
        r = static_cast<int>((value * (static_cast<std::uint64_t>(n) + 1)) >> 32);
    }
    return traceResult("RandomUpTo", r, n);
}

std::int64_t CalendarTimeSeconds() {
    auto& f = front();
    // The run's seed: the calendar time at start-up unless --seed gave one.
    std::int64_t r = static_cast<std::int64_t>(f.options.seed.value_or(0));
    return traceResult("CalendarTimeSeconds", r);
}

// ---- what the player sets ----
// Each is handed to the backend even before PlatformInit: it keeps them.

void SetMusicVolume(int percent) {
    trace("SetMusicVolume", percent);
    if (Backend* b = backend()) b->setMusicVolume(std::clamp(percent, 0, 100));
}

void SetSoundVolume(int percent) {
    trace("SetSoundVolume", percent);
    if (Backend* b = backend()) b->setSoundVolume(std::clamp(percent, 0, 100));
}

void BindKey(int gameKey, int physicalKey) {
    trace("BindKey", gameKey, physicalKey);
    if (Backend* b = backend()) b->bindKey(gameKey, physicalKey);
}

int NewlyPressedKey() {
    auto& f = front();
    int r = 0;
    if (f.options.input)
        r = f.options.input->newlyPressed(platform::inputFrame());
    else if (Backend* b = backend())
        r = b->newlyPressedKey();
    return traceResult("NewlyPressedKey", r);
}

int PauseKeyPressed() {
    const auto& now = platform::keysOfThisFrame();
    static const platform::KeySet kPauseKeys = platform::keysOf({KEY_ESCAPE, KEY_P, KEY_PAUSE});
    if (((now.keys & ~now.before) & kPauseKeys).none()) return 0;
    return traceResult("PauseKeyPressed", 1);
}

void SetPauseOnFocusLoss(int flag) {
    trace("SetPauseOnFocusLoss", flag);
    front().pauseOnFocusLoss = flag != 0;
}

void PauseSound(int paused) {
    trace("PauseSound", paused);
    if (Backend* b = backend()) b->pauseSound(paused != 0);
}

void SetPadDeadZone(int percent) {
    trace("SetPadDeadZone", percent);
    if (Backend* b = backend()) b->setPadDeadZone(std::clamp(percent, 5, 95));
}

int QuitRequested() { return platform::closeRequested() ? 1 : 0; }

void ShowMessageBox(const char* text, const char* caption) {
    trace("ShowMessageBox", platform::Str{text}, platform::Str{caption});
    // The backend has shut down by now; without a display the texts go to
    // standard error, which is also where a player launching from a terminal
    // looks.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    auto& f = front();
    // Asked to end by a signal, nobody may be there to dismiss a box.
    if (f.options.messageBox && !f.options.config.headless && !f.recording &&
        !platform::terminationRequested)
        f.options.messageBox(text ? text : "", caption ? caption : "");
}

void ExitProcess(int status) {
    trace("ExitProcess", status);
    auto& f = front();
    f.tracer.flush();
    platform::noteRecordingEnd();
    platform::flushRecording();
    if (f.recording) throw platform::ProcessExit{status};
    const std::vector<std::string> problems = platform::finishOutputs();
    for (const std::string& problem : problems)
        std::fprintf(stderr, "quillspire: %s\n", problem.c_str());
    // An output that was not written whole is a failed run, not a clean one.
    if (status == 0 && !problems.empty()) status = 1;
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status & 0xFF);
}
