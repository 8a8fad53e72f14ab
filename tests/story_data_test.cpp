// The story file: the shipped text of every dialogue, the reader's handling
// of faulty files, and a game that goes on when the file is missing or bad.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "story/dialogue.h"
#include "tests/dialogue_fixture.h"

namespace {

using namespace dialoguetest;

// ------------------------------------------------------------ shipped data

const std::map<std::string, std::string> kLabels = {
    {"G1", "Duzu001"},
    {"G2", "Duzu002"},
    {"T", "霧生教授"},
    {"S", "大学職員"},
    {"Y", "谷村"},
    {"B", "BLYG"},
    {"V", "巨大ウイルス"},
    {"P", "巨大プログラム"},
    {"K", "小型プログラム"},
    {"IV", "IntellegenceVessel"},
    {"CCC", "CorrespondenceConnectionConverter"},
    {"MD", "MultipleDataInOutPreserveSystem"},
};

// One row of the shipped-data check. `speakers` splits on whitespace into one code per page, and
// each speaker code is mapped through kLabels. `mostLines` is the highest line count over the text
// pages, and the game's script must report the same value.
struct Expected {
    const char* name;
    int mostLines;
    const char* speakers;  // one code a page; [sound], [flash], [blank] for cues
    const char* firstLine;
};

// Thirty-three rows, one for each dialogue the game shows. The count is asserted against both this
// table and dialogueShapes().
const Expected kDialogues[] = {
    {"sceneOpening", 2, "G1 T G1 T G2 T G2 G1 G2 G1 T [sound] G1 T G2 T [sound] G1 G1 G1 G2 G1 G2",
     "……Duzu001、起動完了。"},
    {"sceneAfterStage2a", 4, "G1 G2 S G2 G1 G2 G1 S G1 S G2 G2 G1 S G2 G1 G2",
     "クラッシュマスター、削除完了。"},
    {"sceneAfterStage2b", 3, "G1 T G1 T G1 T G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y",
     "……スリープ状態解除。"},
    {"sceneAfterStage2c", 6,
     "G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y Y G1 Y G1 Y Y Y Y Y G1 Y G1 Y Y Y G1", "……再起動完了。"},
    {"sceneBeforeStage6", 6, "G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1 Y G1",
     "警察庁コンピューターウイルス研究所で作成された三体の統括型ウイルスの"},
    {"sceneBeforeStage9", 6, "Y G1 B Y G1 Y G1 Y G1 Y G1 Y B Y G1 Y G1 Y G1 Y",
     "東崎ビリーブバンクにウイルスを送り込んだ犯人は今までにＵＮＦＡＬＳＥ"},
    {"sceneBeforeStage12", 3, "G1 G1 Y G1 Y G1 Y G1 Y Y G1 Y G1", "……スリープ状態解除。"},
    {"sceneAfterStage12", 2, "G1 Y G1 Y G1 Y G1 Y", "……スリープ状態解除。"},
    {"dialogueStage1Boss", 4, "G1 G2 G1 G2 G1 G2 V G1", "何だ……この巨大ウイルスは……"},
    {"dialogueStage1Clear", 4, "G1 S G1 S G1 S G1 S G1 S G1 S G1 S G1 G1 S G1 S G1 S G1 G2 G1",
     "まったく、こんなにデータを溜め込みやがって。"},
    {"dialogueStage2Boss", 5, "G1 G2 S G1 V G2 G1", "……こいつはまた巨大な。"},
    {"dialogueStage3Boss", 3, "G1 G1 P G1", "……これがここのウイルスの統括型か。"},
    {"dialogueStage3Clear", 3, "G1", "削除完了。"},
    {"dialogueStage4Boss", 3, "G1 P G1", "どうみても昨日のブルーデータの改変だろこれ。"},
    {"dialogueStage4Clear", 3, "G1", "ふう、終わったか。"},
    {"dialogueStage5Boss", 3, "G1 P G1", "なるほど、統括管理型か。"},
    {"dialogueStage5Clear", 1, "G1",
     "……まあ、最後までセキュリティーホールはなくならなかったけどな。"},
    {"dialogueStage6Opening", 2, "G1 K G1 B G1", "……ここが東崎ビリーブバンクか。"},
    {"dialogueStage6Boss", 5, "B B G1 B IV B G1", "……統括型ウイルス、IntellegenceVessel。"},
    {"dialogueStage6Clear", 3, "G1 B G1 B G1 G1 B B G1", "……ふう、終わった。"},
    {"dialogueStage7Boss", 4, "B G1 B CCC G1",
     "統括型ウイルス、CorrespondenceConnectionConverter。"},
    {"dialogueStage7Clear", 2, "G1 B G1", "……流石は情報処理特化プログラム。"},
    {"dialogueStage8Boss", 4, "B G1 B G1 B MD G1",
     "総合統括型ウイルス、MultipleDataInOutPreserveSystemです。"},
    {"dialogueStage8Clear", 2, "G1 B G1 B G1 B", "……よし、終わった。"},
    {"dialogueStage9Boss", 4, "G1 B G1", "統括型……か？"},
    {"dialogueStage9Clear", 2, "G1 B G1 B G1", "よし、削除完了。"},
    {"dialogueStage10Boss", 5, "B G1", "形状的にプログラム防衛用の統括型のようです。"},
    {"dialogueStage10Clear", 4, "G1 B G1 B B G1 B G1 B G1", "……ふう、削除完了。"},
    {"dialogueStage11Boss", 5, "B G1",
     "総合統括型「大量情報展開特化型最終決戦用巨大爆撃機――剩堆瘰主」です。"},
    {"dialogueStage11Clear", 3, "B G1 B G1 B G1", "やりましたね、Duzu001。"},
    {"dialogueStage12Opening", 5, "B B B B G1 B [blank] G1 B G1 G1 B", "来ましたか、Duzu001。"},
    {"dialogueStage12Boss", 4, "G2 G1 G2 B G2 B G2 G2 G1 G2 G2 G2 G1",
     "国で働いてるって聞いてたけど、やっぱり来たね。"},
    {"dialogueStage12Clear", 4, "G1 G2 G1 G2 B [flash] G2 B G1 B G1 B G1 B", "……削除、完了。"},
};

// Splits on runs of whitespace by stream extraction. "G1 [sound] T" gives three codes, and an
// empty or blank string gives none.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class StoryShippedDataTest : public ::testing::Test {
protected:
    // Runs once before this suite's tests and loads the default story file into the global
    // storyBook(), which every test of the suite then reads.
    static void SetUpTestSuite() { ASSERT_TRUE(loadStoryFile(defaultStoryPath())); }
};

TEST_F(StoryShippedDataTest, ReadsWithoutAFault) {
    // Compared against an empty vector so that a failure prints every message the reader gave.
    EXPECT_EQ(storyBook().errors, std::vector<std::string>{});
}

TEST_F(StoryShippedDataTest, EveryDialogueHasItsPagesSpeakersAndFirstLine) {
    // Both counts are fixed, so a dialogue added to the game but not to this table fails here
    // rather than going unchecked.
    ASSERT_EQ(std::size(kDialogues), 33u);
    ASSERT_EQ(dialogueShapes().size(), 33u);
    for (const Expected& e : kDialogues) {
        SCOPED_TRACE(e.name);
        const StoryDialogue* d = storyBook().find(e.name);
        ASSERT_NE(d, nullptr);
        const DialogueScript* script = findDialogueScript(e.name);
        ASSERT_NE(script, nullptr);
        std::vector<std::string> codes = words(e.speakers);
        // ASSERT, because the loop below indexes the pages by the codes' positions.
        ASSERT_EQ(d->pages.size(), codes.size());
        EXPECT_EQ(script->shape.pageCount, static_cast<int>(codes.size()));
        EXPECT_EQ(script->mostLines, e.mostLines);
        std::size_t most = 0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const StoryPage& p = d->pages[i];
            EXPECT_TRUE(p.readable) << "page " << i;
            const std::string& code = codes[i];
            // The three bracketed codes are cues. Any other code is a speaker label, and a label
            // missing from kLabels makes at() throw, which fails the test.
            CueKind cue = code == "[sound]"   ? CueKind::Sound
                          : code == "[flash]" ? CueKind::Flash
                          : code == "[blank]" ? CueKind::Blank
                                              : CueKind::None;
            EXPECT_EQ(p.cue, cue) << "page " << i;
            // The same cue must also stand at this page in the game's own shape, so the file and
            // the game agree page by page.
            EXPECT_EQ(script->shape.cueAt(static_cast<int>(i)), cue) << "page " << i;
            // Cue pages carry no speaker or text to check.
            if (cue != CueKind::None) continue;
            EXPECT_EQ(p.speaker, kLabels.at(code)) << "page " << i;
            EXPECT_GE(p.lines.size(), 1u) << "page " << i;
            most = std::max(most, p.lines.size());
        }
        // No page over the scene's most lines, and at least one page reaching it.
        EXPECT_EQ(most, static_cast<std::size_t>(e.mostLines));
        // Every row's first page is a text page, and this ASSERT keeps the front() below from
        // reading an empty list.
        ASSERT_FALSE(d->pages.front().lines.empty());
        EXPECT_EQ(d->pages.front().lines.front(), e.firstLine);
    }
}

// Display columns of a line at the default size: a full-width character takes
// two, an ASCII one one (19 pixels against about 9.5).
int columnsOf(const std::string& line) {
    // Reads each UTF-8 lead byte for the character's length: below 0x80 one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four. Three- and four-byte characters count two columns, the
    // rest one. A line of five three-byte characters is 15 bytes and 10 columns.
    int columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        int bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        columns += bytes >= 3 ? 2 : 1;
        i += static_cast<std::size_t>(bytes);
    }
    return columns;
}

// Walks storyFileShapes(), every section the file must hold, so it also covers "ending", which
// kDialogues does not list.
TEST_F(StoryShippedDataTest, EveryLineFitsItsBoxAndNoPageWaitsForText) {
    // The dialogue box is 790 pixels wide (about 41 full-width characters at
    // size 19) and nothing is wrapped; the ending page spans 1024 pixels.
    for (const DialogueShape& shape : storyFileShapes()) {
        const StoryDialogue* d = storyBook().find(shape.name);
        ASSERT_NE(d, nullptr) << shape.name;
        // 82 columns is the 41 full-width characters of the box at two columns each; the wider
        // ending page gets 106.
        const int limit = std::string(shape.name) == "ending" ? 106 : 82;
        for (std::size_t i = 0; i < d->pages.size(); ++i)
            for (const std::string& line : d->pages[i].lines) {
                EXPECT_LE(columnsOf(line), limit) << shape.name << " page " << i << ": " << line;
                // A line still holding the placeholder marker means its page was never written.
                EXPECT_EQ(line.find("本文準備中"), std::string::npos)
                    << shape.name << " page " << i << " still waits for its text";
            }
    }
}

TEST_F(StoryShippedDataTest, TheCrackHeadArrivalIsComplete) {
    // Unlike the table above, this compares every line of every page, not only the first.
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
        {"Duzu001", {"何だ……この巨大ウイルスは……"}},
        {"Duzu002", {"たぶんこのあたりのウイルスを統率してるプログラムだと思う。"}},
        {"Duzu001", {"なるほど。つまり、ここを荒らしていた奴らのボスか。", "それでこんな巨大容量なのか。"}},
        {"Duzu002",
         {"待って、まだほかの場所にこいつよりも重いプログラムの反応がある。",
          "たぶんそっちのほうがこのウイルス達を統括してるプログラムだと思う。"}},
        {"Duzu001", {"なんだ……。", "まあいいか、救援も来ないし仕方ない。", "さっさとこいつを削除しよう。"}},
        {"Duzu002", {"じゃあ僕はもう一つの大きなプログラムの位置を解析してるよ。"}},
        {"巨大ウイルス", {"Bord.m003-CrackHead Ver1.67", "異物混入ヲ確認", "邪魔者ト判断、削除ヲ開始スル"}},
        {"Duzu001",
         {"危険度レベルを３へ昇格。", "対ウイルス用マインドプログラムを実行。",
          "最優先事項を対象ウイルスの削除に設定。", "削除執行！"}},
    };
    const StoryDialogue* d = storyBook().find("dialogueStage1Boss");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pages.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(d->pages[i].speaker, pages[i].first) << "page " << i;
        EXPECT_EQ(d->pages[i].lines, pages[i].second) << "page " << i;
    }
}

// ------------------------------------------------------------ faulty text

// A story in which every dialogue is well formed, with one section replaced.
std::string storyWith(const std::string& name, const std::string& section,
                      std::string text = numberedStory()) {
    // Replaces from the section's header up to the newline before the next header, so the next
    // header stays at the start of its line. With "[a]\n* X\n[b]\n" and name "a", from is 0 and to
    // is 6, so seven characters go and "[b]\n" stays. The last section is replaced through the end
    // of the text. The named section must exist, or replace throws out_of_range. A replacement
    // should end in a newline to keep the next header on a line of its own.
    std::string head = "[" + name + "]\n";
    std::size_t from = text.find(head);
    std::size_t to = text.find("\n[", from + head.size());
    text.replace(from, to == std::string::npos ? std::string::npos : to + 1 - from, section);
    return text;
}

// The number of the first line that starts with needle (never the first line).
int lineOf(const std::string& text, const std::string& needle) {
    // Searching for a newline plus the needle makes the match start a line. The count of newlines
    // before that newline, plus one for 1-based numbering, plus one for the line after it, gives
    // the number. With "a\nb\n" and needle "b", at is 1 with no newline before it, so the answer
    // is 2.
    std::size_t at = text.find("\n" + needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return 2 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Each case replaces the three-text-page section [dialogueStage4Boss]. A case passes when some
// message starts with the file name and the faulty line's number and contains the expected text,
// and only the faulty page is unreadable. Page-count faults are named at the header line with
// every page left readable. A stray line before the first page is reported but spoils no page.
// When the section is missing or renamed, the dialogue is not found, so its readable list is
// empty.
TEST(StoryParseTest, FaultsAreNamedByLineAndSpoilOnlyTheirPages) {
    struct Case {
        const char* what;
        std::string section;     // replaces [dialogueStage4Boss] (three text pages)
        std::string faultyLine;  // the line the message must name ("" = the file)
        std::string message;     // part of the message
        std::vector<bool> readable;  // of the section's pages
    };
    // Seven text lines on one page. The seventh is the first over the six-line limit and is the
    // line the message must name.
    const std::string seven = "| 1\n| 2\n| 3\n| 4\n| 5\n| 6\n| seventh\n";
    const Case cases[] = {
        {"seven lines on a page",
         "[dialogueStage4Boss]\n* A\n| a\n* B\n" + seven + "* C\n| c\n", "| seventh",
         "more than 6 lines", {true, false, true}},
        {"an unknown kind of line", "[dialogueStage4Boss]\n* A\n| a\n* B\nb\n* C\n| c\n", "b",
         "cannot read this line", {true, false, true}},
        {"a text line without its space", "[dialogueStage4Boss]\n* A\n|a\n* B\n| b\n* C\n| c\n",
         "|a", "\"| TEXT\"", {false, true, true}},
        {"a page without a speaker", "[dialogueStage4Boss]\n* A\n| a\n*\n| b\n* C\n| c\n", "*\n",
         "\"* SPEAKER\"", {true, false, true}},
        {"a page without lines", "[dialogueStage4Boss]\n* A\n* B\n| b\n* C\n| c\n", "* A",
         "at least one", {false, true, true}},
        {"text before any page", "[dialogueStage4Boss]\n| lost\n* A\n| a\n* B\n| b\n* C\n| c\n",
         "| lost", "outside a text page", {true, true, true}},
        {"broken UTF-8", "[dialogueStage4Boss]\n* A\n| a\n* B\n| \xE3\x81\n* C\n| c\n",
         "| \xE3\x81", "UTF-8", {true, false, true}},
        {"an overlong line", "[dialogueStage4Boss]\n* A\n| a\n* B\n| " + std::string(1200, 'x') +
         "\n* C\n| c\n", "| xxxx", "longer than", {true, false, true}},
        {"an unknown cue", "[dialogueStage4Boss]\n* A\n| a\n! boom\n* C\n| c\n", "! boom",
         "a cue is", {true, false, true}},
        {"a cue where the game has text", "[dialogueStage4Boss]\n* A\n| a\n! flash\n* C\n| c\n",
         "! flash", "is a flash cue; the game has a text page", {true, false, true}},
        {"a page too few", "[dialogueStage4Boss]\n* A\n| a\n* B\n| b\n", "[dialogueStage4Boss]",
         "has 2 pages; the game shows 3", {true, true}},
        {"a page too many", "[dialogueStage4Boss]\n* A\n| a\n* B\n| b\n* C\n| c\n* D\n| d\n",
         "[dialogueStage4Boss]", "has 4 pages; the game shows 3", {true, true, true, true}},
        {"a missing section", "", "", "no section [dialogueStage4Boss]", {}},
        {"an unknown section", "[dialogueStage13Boss]\n* A\n| a\n", "[dialogueStage13Boss]",
         "no dialogue is named", {}},
        {"a header without its bracket", "[dialogueStage4Boss\n* A\n| a\n", "[dialogueStage4Boss",
         "section header", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = storyWith("dialogueStage4Boss", c.section);
        StoryBook book = parseStory(text, "data/story.txt", storyFileShapes());
        // An empty faulty line means a whole-file fault, named with no line number.
        std::string where = c.faultyLine.empty()
                                ? "data/story.txt: "
                                : "data/story.txt:" + std::to_string(lineOf(text, c.faultyLine)) + ": ";
        bool named = false;
        for (const std::string& e : book.errors)
            if (e.rfind(where, 0) == 0 && e.find(c.message) != std::string::npos) named = true;
        EXPECT_TRUE(named) << "wanted " << where << "..." << c.message << "; got "
                           << (book.errors.empty() ? "nothing" : book.errors.front());
        const StoryDialogue* d = book.find("dialogueStage4Boss");
        std::vector<bool> readable;
        if (d)
            for (const StoryPage& p : d->pages) readable.push_back(p.readable);
        EXPECT_EQ(readable, c.readable);
        // The other dialogues are untouched.
        const StoryDialogue* other = book.find("dialogueStage4Clear");
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->pages.front().readable);
    }
}

TEST(StoryParseTest, DuplicatesAndOverfullSectionsAreRefused) {
    // Appends a second [dialogueStage3Clear]. Exactly one error is expected, and the first section
    // is kept: its first speaker stays the numbered story's "P0", not "X".
    std::string text = numberedStory() + "[dialogueStage3Clear]\n* X\n| again\n";
    StoryBook book = parseStory(text, "s.txt", storyFileShapes());
    ASSERT_EQ(book.errors.size(), 1u);
    EXPECT_NE(book.errors[0].find("second section [dialogueStage3Clear]"), std::string::npos);
    EXPECT_EQ(book.find("dialogueStage3Clear")->pages.front().speaker, "P0");

    // The counter is read as a signed byte: no section takes a 128th page.
    std::string big = "[dialogueStage3Clear]\n";
    // 130 two-line pages, three past what the section can hold.
    for (int i = 0; i < 130; ++i) big += "* S\n| line\n";
    text = storyWith("dialogueStage3Clear", big);
    book = parseStory(text, "s.txt", storyFileShapes());
    EXPECT_EQ(book.find("dialogueStage3Clear")->pages.size(), 127u);
    // Each page takes two lines, so pages 1 to 127 fill the 254 lines after the header, and the
    // 128th page's speaker line is header + 255.
    int line128 = 1 + lineOf(text, "[dialogueStage3Clear]") + 127 * 2;
    bool named = false;
    for (const std::string& e : book.errors)
        if (e.rfind("s.txt:" + std::to_string(line128) + ": ", 0) == 0 &&
            e.find("more than 127 pages") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

TEST(StoryParseTest, AFloodOfFaultsInOneSectionIsSummed) {
    // 10,000 surplus lines after the last page of one section, and a few
    // faults in the next: the first section's flood is cut to five messages
    // and a count, the next section keeps its own messages.
    std::string flood = "[dialogueStage3Clear]\n* S\n| line\n";
    // Ten thousand surplus lines make ten thousand faults: five are shown and 9995 are counted,
    // which adds back to 10000.
    for (int i = 0; i < 10000; ++i) flood += "surplus\n";
    std::string text = storyWith("dialogueStage3Clear", flood);
    // Passes the already flooded text as the base, so both replacements stand in one file.
    text = storyWith("dialogueStage4Clear", "[dialogueStage4Clear]\n* S\nbad\n| line\n", text);
    StoryBook book = parseStory(text, "s.txt", storyFileShapes());
    // Header at L, speaker at L+1, text at L+2 and surplus lines at L+3 to L+10002. The count
    // message carries the last surplus line's number.
    const int last = lineOf(text, "[dialogueStage3Clear]") + 2 + 10000;
    int floodMessages = 0;
    bool summed = false, nextNamed = false;
    for (const std::string& e : book.errors) {
        // The fault in the next section is told apart from the flood by its own line number.
        if (e.find("cannot read this line") != std::string::npos &&
            e.rfind("s.txt:" + std::to_string(lineOf(text, "bad")) + ":", 0) == 0)
            nextNamed = true;
        else if (e.find("cannot read this line") != std::string::npos)
            ++floodMessages;
        if (e == "s.txt:" + std::to_string(last) + ": and 9995 more in this section")
            summed = true;
    }
    EXPECT_EQ(floodMessages, 5);
    EXPECT_TRUE(summed) << book.errors.size() << " messages";
    EXPECT_TRUE(nextNamed);
    // Five flood messages, one count and the next section's own messages stay well under 20.
    EXPECT_LT(book.errors.size(), 20u);
}

// Per section, faults stay under the allowance, so only the file-wide cap can hold the message
// count down. At most 21 messages are kept, and the last one must be the count of those not shown.
TEST(StoryParseTest, AFloodOfFaultsAcrossTheFileIsCutToAFewMessagesAndACount) {
    // Faults spread over many sections, each under its own section's
    // allowance: the file as a whole says a handful of them, then how many
    // more there were.
    struct Case {
        const char* what;
        std::string text;
        long faultsAtLeast;
    };
    std::string unknownSections, badPagesEverywhere;
    for (int i = 0; i < 50000; ++i) unknownSections += "[nothing" + std::to_string(i) + "]\n";
    // Each unknown section gives at least one fault, so 3000 sections give at least 3000.
    for (int i = 0; i < 3000; ++i) badPagesEverywhere += "[x" + std::to_string(i) + "]\nbad\nbad\n";
    const Case cases[] = {
        {"50,000 unknown section headers", unknownSections, 50000},
        {"3,000 unknown sections with bad lines", badPagesEverywhere, 3000},
        {"unknown sections after a whole story", storyWith("dialogueStage3Clear",
                                                           "[dialogueStage3Clear]\n* S\n| line\n") +
                                                     unknownSections,
         50000},
    };
    for (const Case& c : cases) {
        const StoryBook book = parseStory(c.text, "s.txt", storyFileShapes());
        ASSERT_LE(book.errors.size(), 21u) << c.what;
        ASSERT_FALSE(book.errors.empty()) << c.what;
        const std::string& last = book.errors.back();
        EXPECT_TRUE(last.starts_with("s.txt: and ") && last.ends_with(" more messages not shown"))
            << c.what << ": " << last;
        // Every fault is either shown or counted.
        const long counted = std::atol(last.c_str() + std::string("s.txt: and ").size());
        // Shown messages, less the final count line, plus the count must reach the number of
        // faults. For example, 20 shown plus 49980 counted makes 50000.
        EXPECT_GE(counted + static_cast<long>(book.errors.size()) - 1, c.faultsAtLeast) << c.what;
    }
}

// The reader must drop the byte-order mark, carriage returns, comment lines and blank lines. A
// space after the speaker is kept. After "|" exactly one space is removed, so further leading
// spaces, a backslash and "%d" come through as written. A bare "|" is an empty line, while "|a"
// with no space is a fault.
TEST(StoryParseTest, LinesAreKeptExactly) {
    // A byte-order mark, Windows line ends, blank lines and comments.
    std::string text = "\xEF\xBB\xBF# the story\r\n" +
                       storyWith("dialogueStage5Clear",
                                 "# comment\r\n\r\n[dialogueStage5Clear]\r\n"
                                 "* 霧生教授 \r\n|   leading spaces, a \\ and %d\r\n|\r\n");
    StoryBook book = parseStory(text, "s.txt", storyFileShapes());
    const StoryDialogue* d = book.find("dialogueStage5Clear");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(book.errors, std::vector<std::string>{});
    ASSERT_EQ(d->pages.size(), 1u);
    EXPECT_EQ(d->pages[0].speaker, "霧生教授 ");
    EXPECT_EQ(d->pages[0].lines, (std::vector<std::string>{"  leading spaces, a \\ and %d", ""}));
}

// ------------------------------------------------- the game goes on regardless

class StoryLoadTest : public DialogueTest {};

// The path lies inside a folder the test never creates, so the file cannot be opened. The dialogue
// must still run page by page, taking every press, with the box drawn and no text in it.
TEST_F(StoryLoadTest, AMissingFileIsNamedAndEveryPageShowsEmpty) {
    const std::string path = tempPath("no_such_dir") + "/story.txt";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadStoryFile(path));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path + ": cannot be read"), std::string::npos) << err;

    start(pressEveryOtherFrame());
    ASSERT_TRUE(run(dialogueStage1Boss));
    EXPECT_EQ(platform::framesPresented(), 15) << "all eight pages still take their presses";
    EXPECT_TRUE(worldtest::callsOf("DrawTextLine").empty());
    EXPECT_EQ(worldtest::countCalls("DrawRect(0, 618, 791, 769"), 16) << "the box is still shown";
}

// Page P2 has seven lines, so only that page is spoiled. loadStoryFile still returns true, and the
// fault goes to stderr with the file's line number.
TEST_F(StoryLoadTest, AMalformedFileIsNamedByLineAndTheRestIsShown) {
    std::string text = storyWith("dialogueStage1Boss",
                                 "[dialogueStage1Boss]\n* P0\n| a\n* P1\n| b\n* P2\n| 1\n| 2\n| 3\n"
                                 "| 4\n| 5\n| 6\n| 7\n* P3\n| d\n* P4\n| e\n* P5\n| f\n* P6\n| g\n"
                                 "* P7\n| h\n");
    const std::string path = writeFile("bad_story.txt", text);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(loadStoryFile(path));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path + ":" + std::to_string(lineOf(text, "| 7")) + ": more than 6 lines"),
              std::string::npos)
        << err;

    start(pressEveryOtherFrame());
    ASSERT_TRUE(run(dialogueStage1Boss));
    std::vector<int> pages = pagesByFrame();
    // The page shown on each frame. The unreadable page 2 shows -1 for its two frames, and every
    // other page still shows.
    std::vector<int> expected = {0, 1, 1, -1, -1, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    EXPECT_EQ(pages, expected);
}

// A story.txt in the given folder wins. A folder without one falls back to defaultStoryPath(), as
// does the call with no folder, and neither prints anything.
TEST_F(StoryLoadTest, TheDataFolderComesFirst) {
    const std::string dir = tempPath("data_dir");
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the file is written out before loadStory reads it.
        std::ofstream(dir + "/story.txt") << numberedStory();
    }
    testing::internal::CaptureStderr();
    loadStory(dir);
    EXPECT_EQ(storyBook().fileName, dir + "/story.txt");
    loadStory(tempPath("empty_data_dir"));
    EXPECT_EQ(storyBook().fileName, defaultStoryPath());
    loadStory();
    EXPECT_EQ(storyBook().fileName, defaultStoryPath());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    // The global book is left holding the default file, since that was loaded last.
    std::filesystem::remove_all(dir);
}

}  // namespace
