/*
 * Reads and writes the text form of scripted input. InputScript::parse walks the text line by
 * line. In a replay, one whose first line begins with kReplayFirstLine, each later whole-line
 * comment is first offered to readReplayComment for checkpoints and notes. The part of every line
 * before '#' is then read as "FRAME KEYS" and stored as a list of key changes in frame order,
 * which keysAt searches by bisection. load reads a whole regular file within the size limit and
 * hands it to parse. ScriptRecorder writes the same format from the keys a run reads, keeping the
 * text in memory and passing each line to its OutputFile.
 */
#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace platform {

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching isspace as negative values; a
// string of only spaces gives "".
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Splits "A,B,C" at every comma, keeping empty names (",," or a comma at
// either end gives one), so that "Z," and "," are read alike.
std::vector<std::string> splitKeyList(const std::string& keys) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = keys.find(',', start);
        // When no comma is left, comma is npos, so comma - start wraps to a huge count and substr
        // takes the rest; "Z," gives "Z" and "", and "," gives "" and "".
        names.push_back(trim(keys.substr(start, comma - start)));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// Names allow only lower-case letters, digits and '-'; values also allow upper-case letters.
bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
bool isValueChar(char c) {
    return isNameChar(c) || (c >= 'A' && c <= 'Z');
}
// These limits are shared by checkpoint parts and by the names of "# NAME: VALUE" lines.
constexpr std::size_t kMaxNameBytes = 24;
constexpr std::size_t kMaxValueBytes = 32;
// The most "# NAME: VALUE" lines a replay may hold (a few a game).
constexpr std::size_t kMaxNotes = 1u << 16;

// "NAME=VALUE NAME=VALUE ..." of a checkpoint line; false when malformed.
bool parseParts(const std::string& text, Checkpoint& point, std::string& why) {
    // Extraction splits at any run of whitespace, so extra spaces between parts are harmless.
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // Refused: no '=', an empty name (eq 0), a name over 24 bytes, an empty value, or a value
        // over 32 bytes; "score=1200" has eq 5 and a 4-byte value.
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0 || eq > kMaxNameBytes || eq + 1 == word.size() ||
            word.size() - eq - 1 > kMaxValueBytes) {
            why = "a checkpoint's part is not NAME=VALUE";
            return false;
        }
        const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
        if (!std::all_of(name.begin(), name.end(), isNameChar) ||
            !std::all_of(value.begin(), value.end(), isValueChar)) {
            why = "a checkpoint's part has a character it may not have";
            return false;
        }
        // The count is checked before adding, so the 33rd part fails.
        if (point.parts.size() == kMaxCheckpointParts) {
            why = "a checkpoint names more than " + std::to_string(kMaxCheckpointParts) + " parts";
            return false;
        }
        point.parts.emplace_back(name, value);
    }
    // "# check 60" with nothing after it fails here.
    if (point.parts.empty()) {
        why = "a checkpoint names no part";
        return false;
    }
    return true;
}

}  // namespace

// Joins the parts as NAME=VALUE with single spaces, the form parseParts reads back; no parts give
// "".
std::string Checkpoint::partsText() const {
    std::string text;
    for (const auto& [name, value] : parts) {
        if (!text.empty()) text += ' ';
        text += name;
        text += '=';
        text += value;
    }
    return text;
}

// Only the recorded parts are walked, so a part the run has and the replay lacks is no difference.
// For recorded score=1200 and now score=1300 the result names "score", expected "1200", actual
// "1300"; a missing part reads "(none)".
CheckpointDifference compareCheckpoints(const Checkpoint& recorded, const Checkpoint& now) {
    CheckpointDifference d;
    auto valueOf = [](const Checkpoint& c, const std::string& name) -> std::optional<std::string> {
        for (const auto& [n, v] : c.parts)
            if (n == name) return v;
        return std::nullopt;
    };
    // Every part the replay names; a part this game does not know differs.
    for (const auto& [name, value] : recorded.parts) {
        const auto mine = valueOf(now, name);
        if (mine && *mine == value) continue;
        if (d.parts.empty()) {
            d.expected = value;
            d.actual = mine.value_or("(none)");
        }
        d.parts.push_back(name);
    }
    return d;
}

// The search runs from the back so that the last note of a name wins.
std::optional<std::string> InputScript::replayNote(const std::string& name) const {
    for (auto it = notes_.rbegin(); it != notes_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

// Bisection relies on the frames rising strictly, which readReplayComment enforces; null unless a
// checkpoint has exactly that frame.
const Checkpoint* InputScript::checkpointAt(long frame) const {
    auto it = std::lower_bound(checkpoints_.begin(), checkpoints_.end(), frame,
                               [](const Checkpoint& c, long f) { return c.frame < f; });
    return it != checkpoints_.end() && it->frame == frame ? &*it : nullptr;
}

// A replay's comment line that this reader uses: a checkpoint or a note.
// False for any other comment.
static bool readReplayComment(const std::string& line, std::vector<Checkpoint>& checkpoints,
                              std::vector<std::pair<std::string, std::string>>& notes,
                              std::string& why) {
    // Returns true for every comment it takes, also on error; an error is told by a non-empty
    // `why`, and the caller fails only then.
    static constexpr std::string_view kCheck = "# check ";
    if (line.starts_with(kCheck) && line.size() > kCheck.size() &&
        std::isdigit(static_cast<unsigned char>(line[kCheck.size()]))) {
        std::size_t i = kCheck.size();
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
        // At most nine digits, so the frame (below 10^9) fits stol even where long has 32 bits.
        if (i - kCheck.size() > 9) {
            why = "a checkpoint's frame number is too large";
            return true;
        }
        Checkpoint point;
        point.frame = std::stol(line.substr(kCheck.size(), i - kCheck.size()));
        // Equal frames are refused as well as falling ones.
        if (!checkpoints.empty() && point.frame <= checkpoints.back().frame) {
            why = "checkpoints go backwards";
            return true;
        }
        if (checkpoints.size() == kMaxCheckpoints) {
            why = "more than " + std::to_string(kMaxCheckpoints) + " checkpoints";
            return true;
        }
        // The parts text begins with the space after the digits, which extraction skips; "# check
        // 60x" yields the part "x", which has no '=' and fails.
        if (!parseParts(line.substr(i), point, why)) return true;
        checkpoints.push_back(std::move(point));
        return true;
    }
    // "# NAME: VALUE"
    if (!line.starts_with("# ")) return false;
    const std::size_t colon = line.find(':');
    // colon <= 2 means an empty name ("#: x"); a malformed name makes the line an ordinary comment
    // (false), not an error.
    if (colon == std::string::npos || colon <= 2 || colon - 2 > kMaxNameBytes) return false;
    const std::string name = line.substr(2, colon - 2);
    // "# Note: hi" is an ordinary comment, as the name must begin with a lower-case letter.
    if (!(name[0] >= 'a' && name[0] <= 'z') || !std::all_of(name.begin(), name.end(), isNameChar))
        return false;
    if (notes.size() == kMaxNotes) {
        why = "more than " + std::to_string(kMaxNotes) + " '# NAME: VALUE' lines";
        return true;
    }
    // The value is trimmed but has no length or character check.
    notes.emplace_back(name, trim(line.substr(colon + 1)));
    return true;
}

// Stops before a byte whose width would pass maxChars, so an escape is never split; the "..."
// comes on top, so the result may be maxChars + 3 long. "a\tb" becomes "a\x09b".
std::string quotable(std::string_view text, std::size_t maxChars) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t width = (c >= 0x20 && c < 0x7F) ? 1 : 4;
        if (out.size() + width > maxChars) break;
        if (width == 1) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

// Names follow the order of kNamedKeys, not the order the keys went down.
std::string InputScript::keyList(const KeySet& keys) {
    std::string list;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (keys[i]) {
            if (!list.empty()) list += ',';
            list += kNamedKeys[i].name;
        }
    return list.empty() ? "-" : list;
}

InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    // A byte-order mark at the start is skipped, as in the story file.
    std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    std::string raw;
    int lineNo = 0;
    long lastFrame = -1;
    // getline splits at '\n' only; a '\r' left at the end is removed by trim, so CRLF files read
    // alike.
    while (std::getline(in, raw)) {
        ++lineNo;
        // The lambda captures lineNo and raw by reference, so each message names the line being
        // read.
        auto fail = [&](const std::string& why) {
            throw ScriptError(sourceName + ":" + std::to_string(lineNo) + ": " + why + ": \"" +
                              quotable(trim(raw)) + "\"");
        };
        if (raw.size() > kMaxScriptLineBytes)
            fail("a line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        if (lineNo == 1 && raw.starts_with(kReplayFirstLine))
            script.replayOptions_ = trim(raw.substr(kReplayFirstLine.size()));
        else if (script.replayOptions_) {
            std::string why;
            const std::string comment = trim(raw);
            // The trimmed whole line is passed, so a comment after keys ("60 Z # check 60 ...") is
            // never read as a checkpoint.
            if (readReplayComment(comment, script.checkpoints_, script.notes_, why) && !why.empty())
                fail(why);
        }
        std::string line = raw.substr(0, raw.find('#'));
        line = trim(line);
        if (line.empty()) continue;
        std::size_t i = 0;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
        if (i == 0) fail("expected a frame number");
        if (i > 9) fail("frame number too large");
        long frame = std::stol(line.substr(0, i));
        // "60Z" fails here; "60 Z" passes.
        if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            fail("expected a space after the frame number");
        std::string keys = trim(line.substr(i));
        if (keys.empty()) fail("expected keys, '-' or 'close'");
        // Equal frames are allowed; both changes are kept and keysAt takes the later one.
        if (frame < lastFrame) fail("frame goes backwards");
        lastFrame = frame;
        // Close lines count toward lastFrame_ too.
        script.lastFrame_ = frame;
        if (keys == "close") {
            // Only the first close counts; later close lines still advance lastFrame_.
            if (!script.closeFrame_) script.closeFrame_ = frame;
            continue;
        }
        KeySet bits;
        if (keys != "-") {
            // "Z,,X" fails on the empty name; keyCodeNamed gives 0 for a name it does not know.
            for (const std::string& name : splitKeyList(keys)) {
                if (name.empty()) fail("a key name is missing between commas");
                const int code = keyCodeNamed(name);
                if (code == 0) fail("unknown key '" + quotable(name) + "'");
                // Bits are OR'd, so a key named twice is held once.
                bits |= keysOf({code});
            }
        }
        script.changes_.push_back({frame, bits});
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    auto fail = [&](const std::string& why) { throw ScriptError(path + ": " + why); };
    // O_NONBLOCK: a FIFO or a device must not hold the game up before it
    // starts; anything but a regular file is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // On success fdopen owns the descriptor and fclose closes it; on failure errno is saved before
    // close can change it.
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        fail(std::string("cannot be read (") + std::strerror(error) + ")");
    }
    struct stat st {};
    // A directory, FIFO or device is opened without waiting and refused here.
    const bool regular = ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    std::string text;
    // The size is checked before any reading, and the buffer shrinks to the bytes fread returned.
    if (regular && static_cast<std::uint64_t>(st.st_size) <= kMaxScriptBytes) {
        text.resize(static_cast<std::size_t>(st.st_size));
        text.resize(std::fread(text.data(), 1, text.size(), file));
    }
    // A file that grew after fstat leaves a byte for fgetc and is reported as too large.
    const bool readAll = regular && !std::ferror(file) && std::fgetc(file) == EOF;
    std::fclose(file);
    if (!regular) fail("cannot be read (not a regular file)");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxScriptBytes || !readAll)
        fail("too large for an input script (at most " + std::to_string(kMaxScriptBytes >> 20) +
             " MB)");
    return parse(text, path);
}

// For changes at 0 {Z} and 30 {-}, keysAt(29) gives Z and keysAt(30) none.
KeySet InputScript::keysAt(long frame) const {
    // The last change at or before `frame` wins.
    auto it = std::upper_bound(changes_.begin(), changes_.end(), frame,
                               [](long f, const Change& c) { return f < c.frame; });
    // Before the first change no key is held.
    if (it == changes_.begin()) return {};
    return std::prev(it)->keys;
}

bool InputScript::held(long frame, int keyCode) const { return holds(keysAt(frame), keyCode); }

bool InputScript::anyHeld(long frame) const { return keysAt(frame).any(); }

// At frame 0 this compares with frame -1, before every change, so any key held at 0 counts as new.
int InputScript::newlyPressed(long frame) const {
    return lowestKey(keysAt(frame) & ~keysAt(frame - 1));
}

ScriptRecorder::ScriptRecorder(const std::string& firstLine, std::FILE* file,
                               const std::string& fileName)
    : file_(file, fileName) {
    // The first line goes through add, so it is both in text_ and in the file.
    add(firstLine + "\n");
}

// text_ grows with every line whatever happens to the file.
void ScriptRecorder::add(const std::string& line) {
    text_ += line;
    file_.write(line);
    unflushed_ = true;
}

void ScriptRecorder::keys(long frame, const KeySet& keys) {
    // Only changes are written; as lastKeys_ starts empty, no line appears until a key goes down,
    // and nothing after close.
    if (closed_ || keys == lastKeys_) return;
    lastKeys_ = keys;
    add(std::to_string(frame) + " " + InputScript::keyList(keys) + "\n");
}

void ScriptRecorder::note(const std::string& name, const std::string& value) {
    // Notes are still written after close, unlike keys and checkpoints.
    add("# " + name + ": " + value + "\n");
}

void ScriptRecorder::checkpoint(const Checkpoint& point) {
    if (closed_) return;
    add("# check " + std::to_string(point.frame) + " " + point.partsText() + "\n");
}

void ScriptRecorder::close(long frame) {
    // Only the first close is written; later keys and checkpoints are dropped.
    if (closed_) return;
    closed_ = true;
    add(std::to_string(frame) + " close\n");
}

void ScriptRecorder::flush() {
    file_.flush();
    unflushed_ = false;
}

std::string ScriptRecorder::finish() {
    file_.finish();
    unflushed_ = false;
    return file_.problem();
}

}  // namespace platform
