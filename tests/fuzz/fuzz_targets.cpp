/*
 * Checks that the game's readers of outside text keep their rules for any input. Each fuzz
 * function parses one input with the real loader, walks the result to check its limits and ranges,
 * and checks that each message names the source and is short and printable. A broken rule goes
 * through require, which prints the rule and aborts. The settings and replay-header targets also
 * write back what they read, parse it again and require the same result.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/options.h"
#include "app/user_files.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/utf8.h"
#include "story/story_data.h"

namespace {

// Aborting raises SIGABRT, which the fuzz driver's handler turns into a report of the case and a
// saved fuzz-failure.bin; the targets never catch it.
void require(bool rule, const char* what) {
    if (rule) return;
    std::fprintf(stderr, "qs_fuzz: broken rule: %s\n", what);
    std::abort();
}

// A message fit for a terminal: starts with `prefix`, short, UTF-8 text
// without a control byte (the game's own words may hold a dash or a letter
// beyond ASCII; what it quotes from the input is escaped).
void requireMessage(const std::string& what, const std::string& prefix) {
    // rfind(prefix, 0) can only match at position 0, so this is a starts-with test.
    require(what.rfind(prefix, 0) == 0, "a message names the file");
    require(what.size() < 400, "a message is short");
    require(platform::isValidUtf8(what), "a message is UTF-8");
    // Bytes of multi-byte UTF-8 are all 0x80 or above, so they pass; newline, tab and escape are
    // below 0x20 and fail.
    for (unsigned char c : what) require(c >= 0x20 && c != 0x7F, "a message has no control byte");
}

}  // namespace

void fuzzStoryText(const std::string& input) {
    const auto shapes = storyFileShapes();
    const StoryBook book = parseStory(input, "fuzz.txt", shapes);
    for (const StoryDialogue& d : book.dialogues) {
        // The page, line and byte limits are the sizes the dialogues rely on, so any text the
        // parser accepts must come out within them.
        require(d.pages.size() <= static_cast<std::size_t>(kMaxDialoguePages), "at most 127 pages");
        for (const StoryPage& p : d.pages) {
            require(p.lines.size() <= static_cast<std::size_t>(kMaxPageLines), "at most 6 lines");
            for (const std::string& line : p.lines)
                require(line.size() <= static_cast<std::size_t>(kMaxStoryLineBytes),
                        "no line longer than the limit");
        }
    }
    // However large the input: the file's allowance of messages and the
    // line that counts the rest.
    require(book.errors.size() <= static_cast<std::size_t>(kMaxStoryMessages) + 1,
            "messages bounded per file");
    for (const std::string& e : book.errors)
        require(e.rfind("fuzz.txt", 0) == 0 && e.size() < 400, "each message names the file, briefly");
}

void fuzzScriptText(const std::string& input) {
    try {
        const platform::InputScript script = platform::InputScript::parse(input, "fuzz.txt");
        // The answers are thrown away; asking at frames up to INT_MAX and with key 0 only has to
        // run without a crash or a sanitizer report.
        for (long frame : {0L, 1L, 59L, 1000L, 999999999L, 2147483647L})
            for (int key : {int(KEY_Z), int(KEY_UP), int(KEY_RETURN), 0})
                (void)script.held(frame, key);
        (void)script.closedAt(0);
        // A replay's checkpoints: frames rising, parts bounded and named.
        long last = -1;
        for (const platform::Checkpoint& c : script.checkpoints()) {
            // Strictly rising, so two checkpoints on one frame break the rule; last starts at -1
            // so frame 0 is allowed.
            require(c.frame > last, "checkpoints rise");
            last = c.frame;
            require(!c.parts.empty() && c.parts.size() <= platform::kMaxCheckpointParts,
                    "a checkpoint has 1 to 32 parts");
            for (const auto& [name, value] : c.parts)
                require(!name.empty() && name.size() <= 24 && !value.empty() && value.size() <= 32,
                        "a part's name and value are short");
        }
        require(script.checkpoints().empty() || script.replayOptions().has_value(),
                "only a replay has checkpoints");
    } catch (const platform::ScriptError& e) {
        const std::string what = e.what();
        require(what.rfind("fuzz.txt:", 0) == 0, "an error names the source and line");
        require(what.size() < 400, "an error is short");
        // Whether char is signed or not, a byte of 0x80 or above fails one of the two tests, so a
        // script error must be plain printable ASCII.
        for (char c : what)
            require(c >= 0x20 && c < 0x7F, "an error is printable");
    }
}

void fuzzSettingsText(const std::string& input) {
    std::vector<std::string> problems;
    const UserData data = parseUserFile(input, "fuzz.ini", problems);
    const Settings& s = data.settings;
    require(s.musicVolume >= 0 && s.musicVolume <= 100, "the music volume is 0-100");
    require(s.soundVolume >= 0 && s.soundVolume <= 100, "the sound volume is 0-100");
    require(s.padDeadZone >= 5 && s.padDeadZone <= 95, "the dead zone is 5-95");
    for (int a = 0; a < kActionCount; ++a) {
        require(!platform::keyName(s.keys[a]).empty(), "every action is on a named key");
        // Comparing each action only with those before it checks every pair once.
        for (int b = 0; b < a; ++b) require(s.keys[a] != s.keys[b], "no two actions on one key");
    }
    require(data.progress.reached(1), "stage 1 is open");
    // reachedStages is tested as a bit mask; together with stage 1 being open, it must fit in the
    // low 12 bits.
    require(data.progress.reachedStages < (1u << 12), "no stage beyond the twelfth");
    for (const std::string& p : problems) requireMessage(p, "fuzz.ini:");
    std::vector<std::string> again;
    // Formatting and parsing again must give equal data and no problems, so any value the parser
    // clamps or drops must already be settled in data.
    require(parseUserFile(formatUserFile(data), "fuzz.ini", again) == data && again.empty(),
            "what is written reads back the same, without a message");
}

void fuzzReplayHeader(const std::string& input) {
    std::optional<std::string> words;
    try {
        words = platform::InputScript::parse(input, "fuzz.txt").replayOptions();
    } catch (const platform::ScriptError& e) {
        requireMessage(e.what(), "fuzz.txt:");
        return;
    }
    // A script without a replay line has no header to check.
    if (!words) return;
    ReplayShape header;
    std::string error;
    if (!readReplayShape(*words, "fuzz.txt", header, error)) {
        // Header errors are about the first line, so the line number is part of the prefix.
        requireMessage(error, "fuzz.txt:1: ");
        return;
    }
    require(header.stage >= 0 && header.stage <= 12, "a stage 1-12 or none");
    // Stage 0 stands for no --stage.
    require(!header.atBoss || header.stage != 0, "--at-boss only with a stage");
    std::string written;
    // The words are rebuilt in a fixed order, e.g. seed 5, stage 12 and --at-boss give " --seed 5
    // --stage 12 --at-boss"; a seed as large as 18446744073709551615 must survive to_string and be
    // read back.
    if (header.hasSeed) written += " --seed " + std::to_string(header.seed);
    if (header.stage != 0) written += " --stage " + std::to_string(header.stage);
    if (header.atBoss) written += " --at-boss";
    if (header.invincible) written += " --invincible";
    ReplayShape again;
    require(readReplayShape(written, "fuzz.txt", again, error) &&
                again.hasSeed == header.hasSeed && again.seed == header.seed &&
                again.stage == header.stage && again.atBoss == header.atBoss &&
                again.invincible == header.invincible,
            "the options read the same once written again");
}
