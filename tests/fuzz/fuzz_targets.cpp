#include "tests/fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/script.h"
#include "story/story_data.h"

namespace {

void require(bool rule, const char* what) {
    if (rule) return;
    std::fprintf(stderr, "qs_fuzz: broken rule: %s\n", what);
    std::abort();
}

}  // namespace

void fuzzStoryText(const std::string& input) {
    const auto shapes = storyFileShapes();
    const StoryBook book = parseStory(input, "fuzz.txt", shapes);
    for (const StoryDialogue& d : book.dialogues) {
        require(d.pages.size() <= static_cast<std::size_t>(kMaxDialoguePages), "at most 127 pages");
        for (const StoryPage& p : d.pages) {
            require(p.lines.size() <= static_cast<std::size_t>(kMaxPageLines), "at most 6 lines");
            for (const std::string& line : p.lines)
                require(line.size() <= static_cast<std::size_t>(kMaxStoryLineBytes),
                        "no line longer than the limit");
        }
    }
    // A few messages per section (and before the first), plus what the
    // check of each dialogue's shape may say about it and its pages.
    std::size_t sections = 1 + static_cast<std::size_t>(std::count(input.begin(), input.end(), '['));
    std::size_t bound = sections * 6;
    for (const DialogueShape& s : shapes) bound += 1 + static_cast<std::size_t>(s.pageCount);
    require(book.errors.size() <= bound, "messages bounded per section");
    for (const std::string& e : book.errors)
        require(e.rfind("fuzz.txt", 0) == 0 && e.size() < 400, "each message names the file, briefly");
}

void fuzzScriptText(const std::string& input) {
    try {
        const platform::InputScript script = platform::InputScript::parse(input, "fuzz.txt");
        for (long frame : {0L, 1L, 59L, 1000L, 999999999L, 2147483647L})
            for (int key : {int(KEY_Z), int(KEY_UP), int(KEY_RETURN), 0})
                (void)script.held(frame, key);
        (void)script.closedAt(0);
        // A replay's checkpoints: frames rising, parts bounded and named.
        long last = -1;
        for (const platform::Checkpoint& c : script.checkpoints()) {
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
        for (char c : what)
            require(c >= 0x20 && c < 0x7F, "an error is printable");
    }
}
