// Reading the story file (the format is described in story_data.h).
#include "story/story_data.h"

#include "assets/language.h"
#include "platform/paths.h"
#include "platform/script.h"
#include "platform/utf8.h"
#include "story/ending_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace {

using platform::isValidUtf8;

// Anything bigger is not a story file.
constexpr std::size_t kMaxStoryFileBytes = 8u << 20;
// Messages about one section (or about the lines before the first) beyond
// these are only counted: a damaged page should not bury the rest.
constexpr int kMaxMessagesPerSection = 5;

// This is the one book that storyBook() returns; loadStoryFile replaces it as a whole.
StoryBook loadedBook;
// The language loadStory read the book in (-1: loaded from a named file, which
// stays whatever the language), and the data folder it looked in.
int loadedLanguage = -1;
// The data folder is kept so that storyBook() can read the book again, in a new language, from the
// same place.
std::string loadedDataDir;

// These words fill the mismatch messages of checkShapes; a text page is CueKind::None.
const char* cueWord(CueKind kind) {
    switch (kind) {
        case CueKind::Sound: return "a sound cue";
        case CueKind::Flash: return "a flash cue";
        case CueKind::Blank: return "a blank cue";
        case CueKind::None: break;
    }
    return "a text page";
}

// The parser fills book_ in one pass over the text. current_ is the section being filled (-1: none
// or dropped), and pageOpen_ says whether its last page still takes lines. run() moves the book
// out, so each Parser is run once.
class Parser {
public:
    Parser(const std::string& fileName, std::span<const DialogueShape> shapes) : shapes_(shapes) {
        book_.fileName = fileName;
    }

    // Lines are counted even when empty, so every message names the line an editor shows. Text
    // ending in '\n' yields no extra empty line, because pos then equals the size.
    StoryBook run(std::string_view text) {
        std::size_t pos = 0;
        int lineNo = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // A UTF-8 byte order mark is dropped on the first line only; anywhere else it counts
            // as ordinary bytes.
            if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
            readLine(line, lineNo);
        }
        // The last page is closed before checkShapes, so its readable flag is final when the
        // shapes are compared.
        closePage();
        endSectionMessages();
        checkShapes();
        // This summary is pushed directly, bypassing say(), so it appears even after the allowance
        // is spent; errors can therefore hold kMaxStoryMessages + 1 lines.
        if (unsaid_ > 0)
            book_.errors.push_back(book_.fileName + ": and " + std::to_string(unsaid_) +
                                   " more messages not shown");
        return std::move(book_);
    }

private:
    void error(int line, const std::string& message) {
        // There are two limits, per section and then per file. For example, eight faults in one
        // section show five, count three, and remember the last one's line for the "and 3 more"
        // summary.
        if (sectionMessages_++ >= kMaxMessagesPerSection) {
            lastUnreportedLine_ = line;
            return;
        }
        say(book_.fileName + ":" + std::to_string(line) + ": " + message);
    }

    // One message of the file, shown while the file's allowance lasts and
    // only counted after it.
    void say(std::string message, int count = 1) {
        // A section summary passes count = how many it stands for, so if the summary itself is cut
        // off, unsaid_ still grows by all of them.
        if (static_cast<int>(book_.errors.size()) >= kMaxStoryMessages) {
            unsaid_ += count;
            return;
        }
        book_.errors.push_back(std::move(message));
    }

    // Closes the count of messages of the section that just ended, with one
    // line (at the last fault not reported) saying how many were left out.
    void endSectionMessages() {
        const int more = sectionMessages_ - kMaxMessagesPerSection;
        if (more > 0)
            say(book_.fileName + ":" + std::to_string(lastUnreportedLine_) + ": and " +
                    std::to_string(more) + " more in this section",
                more);
        // The count restarts for the next section or for what follows the last one.
        sectionMessages_ = 0;
    }

    StoryPage* page() {
        if (current_ < 0 || !pageOpen_) return nullptr;
        // openPage always pushes the new page, so back() is the open one.
        return &book_.dialogues[current_].pages.back();
    }

    void spoil(StoryPage* p) {
        // A fault with no page open (the header line, or a line before any page) has nothing to
        // spoil.
        if (p) p->readable = false;
    }

    void closePage() {
        StoryPage* p = page();
        // An empty text page is reported only while still readable, so a page already reported
        // gets no second message; either way it ends up unreadable. Cue pages need no lines.
        if (p && p->cue == CueKind::None && p->readable && p->lines.empty())
            error(p->sourceLine, "a text page needs at least one \"| TEXT\" line");
        if (p && p->lines.empty() && p->cue == CueKind::None) p->readable = false;
        pageOpen_ = false;
    }

    const DialogueShape* shapeNamed(std::string_view name) const {
        for (const DialogueShape& s : shapes_)
            if (name == s.name) return &s;
        return nullptr;
    }

    void readLine(std::string_view line, int lineNo) {
        if (line.empty()) return;
        // The length and UTF-8 checks run before the first character is looked at, so they apply
        // to comments and headers as well.
        if (line.size() > static_cast<std::size_t>(kMaxStoryLineBytes)) {
            error(lineNo, "line longer than " + std::to_string(kMaxStoryLineBytes) + " bytes");
            spoil(page());
            return;
        }
        if (!isValidUtf8(line)) {
            error(lineNo, "not valid UTF-8");
            spoil(page());
            return;
        }
        switch (line[0]) {
            case '#': return;
            case '[': return readSection(line, lineNo);
            default: break;
        }
        // Only the first stray line is reported; the rest are dropped until a good header clears
        // skipping_.
        if (current_ < 0) {
            if (!skipping_) error(lineNo, "page text outside any [section]");
            skipping_ = true;
            return;
        }
        switch (line[0]) {
            case '*': return readPageStart(line, lineNo);
            case '|': return readText(line, lineNo);
            case '!': return readCue(line, lineNo);
            default:
                error(lineNo, "cannot read this line (lines start with #, [, *, | or !)");
                spoil(page());
        }
    }

    void readSection(std::string_view line, int lineNo) {
        // The previous page and section are closed first, so their message counts are not mixed
        // with this header's.
        closePage();
        endSectionMessages();
        current_ = -1;
        skipping_ = true;  // until a good header: lines are dropped, reported once here
        // For example, "[]" has only two characters and is rejected; the body that follows is
        // dropped with this single message.
        if (line.size() < 3 || line.back() != ']') {
            error(lineNo, "a section header is \"[name]\"");
            return;
        }
        std::string_view name = line.substr(1, line.size() - 2);
        if (!shapeNamed(name)) {
            error(lineNo, "no dialogue is named \"" + platform::quotable(name) + "\"");
            return;
        }
        // The first section of a name is kept, and the second one's body is dropped.
        if (const StoryDialogue* first = book_.find(name)) {
            error(lineNo, "second section [" + std::string(name) + "] (the first is at line " +
                              std::to_string(first->sourceLine) + ")");
            return;
        }
        book_.dialogues.push_back(StoryDialogue{std::string(name), lineNo, {}});
        current_ = static_cast<int>(book_.dialogues.size()) - 1;
        skipping_ = false;
        tooMany_ = false;
    }

    // Opens a new page; false when the section is already full.
    bool openPage(int lineNo) {
        // The previous page is closed even when no new one opens. Later "|" lines then find no
        // page and, with tooMany_ set, are dropped silently, so the 128th page gives one message
        // only.
        closePage();
        StoryDialogue& d = book_.dialogues[current_];
        if (d.pages.size() >= static_cast<std::size_t>(kMaxDialoguePages)) {
            if (!tooMany_)
                error(lineNo, "[" + d.name + "] has more than " +
                                  std::to_string(kMaxDialoguePages) + " pages");
            tooMany_ = true;
            return false;
        }
        StoryPage p;
        p.sourceLine = lineNo;
        d.pages.push_back(std::move(p));
        pageOpen_ = true;
        return true;
    }

    void readPageStart(std::string_view line, int lineNo) {
        if (!openPage(lineNo)) return;
        StoryPage* p = page();
        // "*" alone or "*X" still opens a page, so the page numbers behind it are kept, but that
        // page is shown empty.
        if (line.size() < 3 || line[1] != ' ') {
            error(lineNo, "a page starts with \"* SPEAKER\"");
            p->readable = false;
            return;
        }
        p->speaker = std::string(line.substr(2));
    }

    void readText(std::string_view line, int lineNo) {
        StoryPage* p = page();
        // With no open text page, a "|" line after a cue or a refused page gets no place; it is
        // not reported when the section is already over its page limit.
        if (!p || p->cue != CueKind::None) {
            if (!tooMany_) error(lineNo, "a text line outside a text page (start one with \"* SPEAKER\")");
            return;
        }
        // "|" alone and "| " both give an empty line; "|x" is rejected.
        if (line.size() > 1 && line[1] != ' ') {
            error(lineNo, "a text line is \"| TEXT\"");
            p->readable = false;
            return;
        }
        // A seventh line spoils the whole page instead of being cut off.
        if (p->lines.size() >= static_cast<std::size_t>(kMaxPageLines)) {
            error(lineNo, "more than " + std::to_string(kMaxPageLines) + " lines on one page");
            p->readable = false;
            return;
        }
        p->lines.emplace_back(line.size() > 1 ? line.substr(2) : std::string_view{});
    }

    void readCue(std::string_view line, int lineNo) {
        if (!openPage(lineNo)) return;
        StoryPage* p = page();
        // An unknown cue still opens a page, so the numbering holds; that page stays CueKind::None
        // and unreadable.
        std::string_view word = line.size() > 2 && line[1] == ' ' ? line.substr(2) : std::string_view{};
        if (word == "sound")
            p->cue = CueKind::Sound;
        else if (word == "flash")
            p->cue = CueKind::Flash;
        else if (word == "blank")
            p->cue = CueKind::Blank;
        else {
            error(lineNo, "a cue is \"! sound\", \"! flash\" or \"! blank\"");
            p->readable = false;
        }
    }

    void checkShapes() {
        for (const DialogueShape& shape : shapes_) {
            StoryDialogue* d = nullptr;
            for (StoryDialogue& each : book_.dialogues)
                if (each.name == shape.name) d = &each;
            // A missing section goes through say() without a line number, because no line in the
            // file belongs to it.
            if (!d) {
                say(book_.fileName + ": no section [" + shape.name +
                    "]; its pages are shown empty");
                continue;
            }
            if (static_cast<int>(d->pages.size()) != shape.pageCount)
                error(d->sourceLine, "[" + d->name + "] has " + std::to_string(d->pages.size()) +
                                         " pages; the game shows " +
                                         std::to_string(shape.pageCount));
            // Only the pages both sides have are compared: with 20 pages written against a shape
            // of 22, pages 0 to 19 are checked.
            int n = std::min(static_cast<int>(d->pages.size()), shape.pageCount);
            for (int i = 0; i < n; ++i) {
                StoryPage& p = d->pages[i];
                CueKind want = shape.cueAt(i);
                // Unreadable pages were reported already, so a page that is both faulty and
                // misplaced gives only one message.
                if (p.readable && p.cue != want) {
                    error(p.sourceLine, "page " + std::to_string(i) + " of [" + d->name +
                                            "] is " + cueWord(p.cue) + "; the game has " +
                                            cueWord(want) + " there");
                    p.readable = false;
                }
            }
        }
    }

    std::span<const DialogueShape> shapes_;
    StoryBook book_;
    int current_ = -1;
    bool pageOpen_ = false;
    bool skipping_ = false;
    bool tooMany_ = false;
    int sectionMessages_ = 0;  // messages about the current section so far
    int lastUnreportedLine_ = 0;
    long unsaid_ = 0;  // messages of the file counted and not shown
};

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // This is false for directories and other non-regular entries as well as for paths that do not
    // exist.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const StoryDialogue* StoryBook::find(std::string_view name) const {
    for (const StoryDialogue& d : dialogues)
        if (d.name == name) return &d;
    return nullptr;
}

StoryBook parseStory(std::string_view text, const std::string& fileName,
                     std::span<const DialogueShape> shapes) {
    return Parser(fileName, shapes).run(text);
}

// The language is reset to -1 so storyBook() never reloads a book read this way. The book is
// emptied first, so any failure below leaves an empty book that still names the file.
bool loadStoryFile(const std::string& path) {
    loadedLanguage = -1;
    loadedBook = StoryBook{};
    loadedBook.fileName = path;
    std::string text;
    bool ok = false;
    struct stat st {};
    // errno is cleared so that a path stat accepts but that is not a regular file reads as "not a
    // file", not as a stale error.
    errno = 0;
    bool isFile = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    std::string why = !isFile && errno != 0 ? std::strerror(errno) : "not a file";
    std::ifstream in;
    if (isFile) in.open(path, std::ios::binary);
    if (!isFile || !in) {
        loadedBook.errors.push_back(path + ": cannot be read (" + why +
                                    "); every dialogue page is shown empty");
    } else {
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        // tellg() gives -1 when the size cannot be found; the limit is 8 << 20 = 8388608 bytes.
        if (size < 0 || static_cast<std::uint64_t>(size) > kMaxStoryFileBytes) {
            loadedBook.errors.push_back(path + ": too large for a story file; every dialogue page "
                                               "is shown empty");
        } else {
            text.resize(static_cast<std::size_t>(size));
            if (size > 0) in.read(text.data(), size);
            if (!in) {
                loadedBook.errors.push_back(path + ": cannot be read; every dialogue page is "
                                                   "shown empty");
            } else {
                // The parsed book replaces the one above, errors included. A file with faults
                // still returns true; only a read failure gives false.
                loadedBook = parseStory(text, path, storyFileShapes());
                ok = true;
            }
        }
    }
    // Every message goes to standard error: read failures and parse messages alike.
    for (const std::string& e : loadedBook.errors) std::cerr << e << '\n';
    std::cerr.flush();
    return ok;
}

std::span<const DialogueShape> storyFileShapes() {
    // This is built once on first use: the dialogue shapes, then the ending's, so the [ending]
    // section is checked like any dialogue.
    static const std::vector<DialogueShape> shapes = [] {
        std::vector<DialogueShape> all(dialogueShapes().begin(), dialogueShapes().end());
        all.push_back(kEndingShape);
        return all;
    }();
    return shapes;
}

std::string defaultStoryPath() { return platform::defaultDataFolder() + "/story.txt"; }

std::string storyPathFor(const std::string& dataDir, int language) {
    const std::string name = kLanguages[static_cast<std::size_t>(language)].storyFile;
    // The given folder is tried before the default one. Japanese gets the default path even when
    // nothing is there, so loadStoryFile reports the missing file.
    if (!dataDir.empty() && isRegularFile(dataDir + "/" + name)) return dataDir + "/" + name;
    const std::string inPack = platform::defaultDataFolder() + "/" + name;
    if (language == kJapanese || isRegularFile(inPack)) return inPack;
    return "";
}

void loadStory(const std::string& dataDir) {
    const int language = currentLanguage();
    std::string path = storyPathFor(dataDir, language);
    if (path.empty()) {
        // A language without its story file still has a story to tell.
        std::cerr << "quillspire: no " << kLanguages[static_cast<std::size_t>(language)].storyFile
                  << " in " << (dataDir.empty() ? "" : dataDir + " or ")
                  << platform::defaultDataFolder() << "; the story is told in Japanese\n";
        // Japanese always gets a path, so the fallback never leaves it empty.
        path = storyPathFor(dataDir, kJapanese);
    }
    loadStoryFile(path);
    // This must come after loadStoryFile, which sets -1. The language recorded is the one shown
    // even after a fallback, so storyBook() does not retry on every call.
    loadedLanguage = language;
    loadedDataDir = dataDir;
}

const StoryBook& storyBook() {
    // The language was changed since the book was read: the next dialogue
    // shows the new one's text.
    if (loadedLanguage >= 0 && loadedLanguage != currentLanguage()) loadStory(loadedDataDir);
    return loadedBook;
}

const StoryPage* storyPage(std::string_view dialogue, int page) {
    const StoryDialogue* d = storyBook().find(dialogue);
    // A negative page, a page past the section's end, or a missing section all give null.
    if (!d || page < 0 || page >= static_cast<int>(d->pages.size())) return nullptr;
    return &d->pages[page];
}
