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
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_names.h"

namespace platform {

// The largest input script read.
constexpr std::uint64_t kMaxScriptBytes = 64u << 20;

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

    // A key code's bit in a key set (empty for a key the script cannot name).
    static KeySet keyBit(int keyCode);

private:
    struct Change {
        long frame;
        KeySet keys;
    };
    KeySet keysAt(long frame) const;
    std::vector<Change> changes_;
    std::optional<long> closeFrame_;
};

}  // namespace platform
