// Scripted input: the keys a run holds, frame by frame.
//
// One line per change: "FRAME KEYS", where FRAME counts the frames presented
// so far (FlipScreen calls) and KEYS is a comma-separated list of key names
// (Up, Down, Left, Right, Z, X, C, LShift, RShift, Return, or any other name
// of platform/key_names.h, in any case), or "-" for none. The keys are held
// from that frame until the next line. "FRAME close" closes the window at
// that frame. "#" starts a comment; blank lines are ignored. Frames must not
// go backwards. A leading UTF-8 byte-order mark is skipped. A script file
// must be a regular file of at most 64 MB.
//
// A recorded run (--record, the replays folder) is such a script whose first
// line is "# quillspire replay: --seed N ..." naming the seed and the options
// that shaped the run; the script reader keeps the words after the colon for
// the command line to check and use.
//
// A replay of this version goes on with comment lines that older readers
// skip and this one reads (in a replay only, that is after such a first line):
//   # format: 2                 the replay format
//   # version: 1.0.0            the game's version that recorded it
//   # date: 2026-12-14T19:30:00Z
//   # mode: title               how the run began (or campaign-from-N)
//   # progress: 1,2,3           the stages practice offered when it began
//   # game: practice-7          a game begins
//   # check 60 stage=58 score=1200 ... enemies=1a2b3c4d ...
//                               a checkpoint: the state after 60 frames
//   # result: mode=practice-7 stage=7 score=1200 cleared=yes
//   # end: 4321                 the frames the recording holds
// A "# NAME: VALUE" line with another lower-case NAME is kept and not used.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_names.h"
#include "platform/output_file.h"

namespace platform {

// The largest input script read.
constexpr std::uint64_t kMaxScriptBytes = 64u << 20;
// The longest line of a script, and the most checkpoints a replay may hold
// (one a second of play: more than a week).
constexpr std::size_t kMaxScriptLineBytes = 4096;
constexpr std::size_t kMaxCheckpoints = 1u << 20;
// The replay format this game writes and reads; the frames between two
// checkpoints.
constexpr int kReplayFormat = 2;
constexpr long kCheckpointEveryFrames = 60;
// The most parts a checkpoint names.
constexpr std::size_t kMaxCheckpointParts = 32;

// A checkpoint: the parts of the game's state after `frame` frames, each a
// lower-case name and a short value (a number or a hash), in a fixed order.
struct Checkpoint {
    long frame = 0;
    std::vector<std::pair<std::string, std::string>> parts;
    // As a replay writes it after "# check FRAME ".
    std::string partsText() const;
};

// What differs between a replay's checkpoint and the run's state: the names
// of the parts that differ, in order, and the first one's two values.
struct CheckpointDifference {
    std::vector<std::string> parts;
    std::string expected, actual;  // of the first part
    bool any() const { return !parts.empty(); }
};
CheckpointDifference compareCheckpoints(const Checkpoint& recorded, const Checkpoint& now);

// How the first line of a recorded run begins.
constexpr std::string_view kReplayFirstLine = "# quillspire replay:";

// Text from outside (a script line, a name), for quoting in a message: bytes
// other than printable ASCII written as \xNN, cut to at most maxChars
// characters, with "..." when it was cut.
std::string quotable(std::string_view text, std::size_t maxChars = 80);

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    // Parses a script; throws ScriptError naming the source and line.
    static InputScript parse(const std::string& text, const std::string& sourceName);
    static InputScript load(const std::string& path);

    // Whether the key (a KeyCode) is held once `frame` frames were presented.
    bool held(long frame, int keyCode) const;
    // Whether any of the script's keys is held at that frame.
    bool anyHeld(long frame) const;
    // The lowest key held at that frame and not at the frame before, or 0.
    int newlyPressed(long frame) const;
    // Whether the window counts as closed at that frame.
    bool closedAt(long frame) const { return closeFrame_ && frame >= *closeFrame_; }
    const std::optional<long>& closeFrame() const { return closeFrame_; }
    // The set of keys held at that frame (the bits of keyBit).
    KeySet keysAt(long frame) const;
    // The words after "# quillspire replay:" when the first line is one
    // (unchecked: the command line decides what they may say).
    const std::optional<std::string>& replayOptions() const { return replayOptions_; }
    // The value of a replay's "# NAME: VALUE" line (the last one so named),
    // or none.
    std::optional<std::string> replayNote(const std::string& name) const;
    // Every "# NAME: VALUE" line of a replay, in order.
    const std::vector<std::pair<std::string, std::string>>& replayNotes() const {
        return notes_;
    }
    // A replay's checkpoints, frames rising; the one at `frame`, or null.
    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    const Checkpoint* checkpointAt(long frame) const;
    // The last frame any line of the script names (-1 for none).
    long lastFrame() const { return lastFrame_; }

    // A key set as a script writes it: "Z,LShift", or "-" for none.
    static std::string keyList(const KeySet& keys);

private:
    struct Change {
        long frame;
        KeySet keys;
    };
    std::vector<Change> changes_;
    std::optional<long> closeFrame_;
    std::optional<std::string> replayOptions_;
    std::vector<std::pair<std::string, std::string>> notes_;
    std::vector<Checkpoint> checkpoints_;
    long lastFrame_ = -1;
};

// Writes what a run read as a script: a line for every change of the keys
// read, and the frame the window was closed at. The text is kept whole (for
// the replays folder) and, when a file is given, written to it as it grows;
// the file is flushed on request.
class ScriptRecorder {
public:
    // `firstLine` is the script's first line, without its newline. The
    // recorder owns `file` (may be null), known as `fileName` in messages,
    // and closes it.
    ScriptRecorder(const std::string& firstLine, std::FILE* file,
                   const std::string& fileName = "the recording");
    ~ScriptRecorder() = default;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // The keys the run read at `frame` (frames never go backwards).
    void keys(long frame, const KeySet& keys);
    // A "# NAME: VALUE" line (a replay's header, a game's result, its end).
    void note(const std::string& name, const std::string& value);
    // A checkpoint line.
    void checkpoint(const Checkpoint& point);
    // The window was closed at `frame`; nothing is recorded after it.
    void close(long frame);
    void flush();
    // Flushes and closes the file: "" when every line reached it, else what
    // went wrong (a full disk, a file-size limit).
    std::string finish();
    // Whether lines were added since the last flush.
    bool unflushed() const { return unflushed_; }

    // The script so far.
    const std::string& text() const { return text_; }
    // The keys of the last line (none before the first).
    const KeySet& lastKeys() const { return lastKeys_; }
    bool closed() const { return closed_; }

private:
    void add(const std::string& line);
    std::string text_;
    OutputFile file_;
    KeySet lastKeys_;
    bool closed_ = false;
    bool unflushed_ = false;
};

}  // namespace platform
