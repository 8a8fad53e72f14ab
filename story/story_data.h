// The story file: the text of every dialogue page, read once at start-up.
//
// The file is UTF-8 text, one statement a line (a line ends at "\n"; a "\r"
// before it is dropped). The first character of a line says what it is:
//
//   # ...          a comment; blank lines are ignored as well
//   [name]         starts the section of one dialogue function, by its name
//                  in the game ("[dialogueStage1Boss]"); each name at most once
//   * LABEL        starts a text page spoken by LABEL (the speaker label shown
//                  above the lines, everything after "* " exactly)
//   | TEXT         one text line of the current page, everything after "| "
//                  exactly (full-width spaces, backslashes, "%" and all); a
//                  lone "|" is an empty line. A page has one to six lines.
//   ! CUE          a cue page: "! sound", "! flash" or "! blank". The game
//                  itself knows what each cue does; the file only marks where
//                  it sits so that the pages around it keep their numbers.
//
// Pages are numbered from 0 in the order they appear in their section. Each
// section must have exactly as many pages as its dialogue shows (at most
// 127), with its cues in the same places. Texts are shown as stored: a long
// sentence is broken into lines by the writer, never by the game.
//
// A file that cannot be read, or a line that cannot be understood, does not
// stop the game: the problem is written to standard error as "FILE:LINE:
// message" and the pages concerned are shown empty (the dialogue still runs
// through all its pages, cues included).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Most pages a dialogue may have: the page counter is read as a signed byte.
constexpr int kMaxDialoguePages = 127;
// Most text lines on one page (the box holds six).
constexpr int kMaxPageLines = 6;
// Longest stored line, in bytes.
constexpr int kMaxStoryLineBytes = 1000;
// Most messages about one file: beyond them a last line says how many more
// there were, so that a badly damaged file cannot flood the terminal.
constexpr int kMaxStoryMessages = 20;

// What a page of a dialogue is, as the game knows it.
enum class CueKind : std::uint8_t {
    None,   // a text page
    Sound,  // plays a sound (and may wait) and moves on by itself
    Flash,  // whitens the field for one frame with a sound and moves on
    Blank,  // shows the empty box for one frame and moves on
};

// One dialogue's page layout, as the game defines it: how many pages and which
// of them are cues. The loader checks each section against it.
struct DialogueShape {
    const char* name;
    int pageCount;
    struct Cue {
        int page;
        CueKind kind;
    };
    std::span<const Cue> cues;

    CueKind cueAt(int page) const {
        for (const Cue& c : cues)
            if (c.page == page) return c.kind;
        return CueKind::None;
    }
};

struct StoryPage {
    CueKind cue = CueKind::None;
    bool readable = true;  // false: a fault in the file; the page is shown empty
    std::string speaker;
    std::vector<std::string> lines;
    int sourceLine = 0;
};

struct StoryDialogue {
    std::string name;
    int sourceLine = 0;
    std::vector<StoryPage> pages;
};

struct StoryBook {
    std::string fileName;
    std::vector<StoryDialogue> dialogues;
    // The problems found, each "FILE:LINE: message" (or "FILE: message"):
    // at most kMaxStoryMessages, then one line counting the rest.
    std::vector<std::string> errors;

    const StoryDialogue* find(std::string_view name) const;
};

// The shape of every dialogue function of the game, in campaign order.
std::span<const DialogueShape> dialogueShapes();
// What the story file holds: every dialogue, then the ending's epilogue.
std::span<const DialogueShape> storyFileShapes();

// Reads story text. fileName is used in the messages only. Sections are
// checked against the shapes: unknown names, a wrong number of pages and cues
// out of place are reported, as is every shape without a section.
StoryBook parseStory(std::string_view text, const std::string& fileName,
                     std::span<const DialogueShape> shapes);

// Reads the story file at path into the book the dialogues show, replacing what
// was there, and writes every problem to standard error. False when the file
// could not be read (the book is then empty and every page shows empty).
bool loadStoryFile(const std::string& path);

// Start-up: reads the story file of the language shown now ("story.txt" in
// Japanese, "story.en.txt" in English: currentWords().storyFile) from the
// given data folder when it has one, else from the data folder the game finds
// by itself; a language whose file is in neither place gets the Japanese
// story (with a line on standard error). Call once after initGame().
void loadStory(const std::string& dataDir = "");

// The Japanese story file of the data folder the game finds by itself (the
// build's content pack, or the installed one).
std::string defaultStoryPath();
// Where loadStory finds the story file of a language (an index of
// kLanguages): "" when neither the given data folder nor the one the game
// finds by itself has it.
std::string storyPathFor(const std::string& dataDir, int language);

// The book the dialogues show (empty until a story was loaded). A book that
// loadStory read is read again, in the new language, when the language
// shown has changed since; one that loadStoryFile read is kept as it is.
const StoryBook& storyBook();
// The page a dialogue shows, or null when the book has none for it.
const StoryPage* storyPage(std::string_view dialogue, int page);
