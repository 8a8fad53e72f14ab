// The game in another language: the language a run shows (--lang, the
// settings file, the locale on a first start), the story file of each
// language, the English story itself (its shape, its script, every line
// measured with the game's font), English runs of every dialogue and the
// ending, and the other words a player reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/options.h"
#include "app/title.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "assets/hud.h"
#include "assets/language.h"
#include "assets/tunes.h"
#include "frame/developer_options.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_text.h"
#include "story/ending_text.h"
#include "story/page_engine.h"
#include "story/story_data.h"
#include "tests/dialogue_fixture.h"

namespace {

using namespace dialoguetest;

// ------------------------------------------------------------ helpers

// The code points of a UTF-8 text (the story loader has checked it).
std::vector<char32_t> codePoints(const std::string& s) {
    // Decodes by the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
    // four. The lead's payload bits are masked and each continuation byte adds six bits. For E3 81
    // 82: 0xE3 & 0x0F = 3, then (3 << 6) | 1 = 0xC1, then (0xC1 << 6) | 2 = 0x3042.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // The bound on i + k keeps a character cut off by the end of the string from reading past
        // it; what was read so far is still pushed.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Kana, CJK ideographs, their punctuation (、。「」…) and full-width forms.
bool isJapanese(char32_t c) {
    // The 0xFF00 to 0xFFEF block also holds the half-width katakana, so they count as Japanese.
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool hasJapanese(const std::string& s) {
    // True on the first such code point; an empty string has none.
    for (char32_t c : codePoints(s))
        if (isJapanese(c)) return true;
    return false;
}

std::string readText(const std::string& path) {
    // Read in binary so the bytes reach the parser exactly, line endings included; a file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string sourceStory(int language) {
    // QS_SOURCE_DIR points at the source tree, so this is the story as kept in its data folder,
    // not the pack copy packStory names.
    return std::string(QS_SOURCE_DIR) + "/data/" +
           kLanguages[static_cast<std::size_t>(language)].storyFile;
}

// Where the game reads a language's story when no data folder has it: the
// copy in the content pack the build made beside the program.
std::string packStory(int language) {
    return platform::defaultDataFolder() + "/" +
           kLanguages[static_cast<std::size_t>(language)].storyFile;
}

StoryBook bookOf(int language) {
    // Parsed against the dialogue shapes the game expects; problems land in the book's errors,
    // which the tests check.
    const std::string path = sourceStory(language);
    return parseStory(readText(path), path, storyFileShapes());
}

// Every test leaves the game in Japanese, as a run without --lang starts.
class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both the current language and appOptions are reset after every test.
        setCurrentLanguage(kJapanese);
        appOptions = {};
    }
};

// ------------------------------------------------- the language of a run

TEST_F(LanguageTest, TheLocaleDecidesOnlyAFirstStartWithAUserFolder) {
    struct Env {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
    };
    struct Case {
        const char* name;
        std::string option;  // --lang
        std::string kept;    // the settings file's language
        bool haveUserFolder;
        Env env;
        int expected;
    };
    // Only LANG differs between these two; LC_ALL and LC_MESSAGES are unset.
    const Env japanese{nullptr, nullptr, "ja_JP.UTF-8"};
    const Env english{nullptr, nullptr, "en_GB.UTF-8"};
    // --lang wins over the settings file, and the file wins over the locale. The locale speaks
    // only on a start with a user folder: LC_ALL comes before LC_MESSAGES, which comes before
    // LANG, and an empty variable counts as unset. Any locale not Japanese, including C and none,
    // gives English. Without a user folder the run is Japanese unless --lang says otherwise.
    const Case cases[] = {
        {"a first start in a Japanese locale", "", "", true, japanese, kJapanese},
        {"a first start in an English locale", "", "", true, english, kEnglish},
        {"a first start in another locale",
         "",
         "",
         true,
         {nullptr, nullptr, "de_DE.UTF-8"},
         kEnglish},
        {"the C locale", "", "", true, {nullptr, nullptr, "C"}, kEnglish},
        {"no locale at all", "", "", true, {nullptr, nullptr, nullptr}, kEnglish},
        {"LC_MESSAGES before LANG",
         "",
         "",
         true,
         {nullptr, "ja_JP.UTF-8", "en_US.UTF-8"},
         kJapanese},
        {"LC_ALL before both",
         "",
         "",
         true,
         {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"},
         kEnglish},
        {"an empty variable counts as unset", "", "", true, {"", "", "ja_JP"}, kJapanese},
        {"the kept language wins over the locale", "", "ja", true, english, kJapanese},
        {"the kept English in a Japanese locale", "", "en", true, japanese, kEnglish},
        {"--lang wins over the kept language", "en", "ja", true, japanese, kEnglish},
        {"--lang ja over a kept English", "ja", "en", true, english, kJapanese},
        {"headless without --config: Japanese whatever the locale", "", "", false, english,
         kJapanese},
        {"headless without --config, --lang en", "en", "", false, japanese, kEnglish},
        {"an unknown kept language is no choice", "", "fr", true, japanese, kJapanese},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    // The three variables are saved first and put back after the loop, so the test leaves the
    // environment as it found it.
    for (const char* n : names)
        saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[] = {c.env.lcAll, c.env.lcMessages, c.env.lang};
        for (int i = 0; i < 3; ++i) {
            // A null value unsets the variable, so each case runs with exactly its own three
            // values.
            if (values[i])
                ::setenv(names[i], values[i], 1);
            else
                ::unsetenv(names[i]);
        }
        Settings s;
        s.language = c.kept;
        // languageForRun gets --lang, the settings and whether there is a user folder; the locale
        // comes from the environment just set.
        EXPECT_EQ(languageForRun(c.option, s, c.haveUserFolder), c.expected);
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

TEST_F(LanguageTest, LangOnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        ParseResult result;
        std::string language;
        std::string errorHolds;
    };
    // Only lower-case ja and en are accepted, and the error names the bad value. Where errorHolds
    // is empty the find always succeeds, so those cases check no message at all.
    const Case cases[] = {
        {{"--lang", "en"}, ParseResult::Run, "en", ""},
        {{"--lang", "ja"}, ParseResult::Run, "ja", ""},
        {{"--lang", "EN"}, ParseResult::Error, "", "--lang needs ja or en, not 'EN'"},
        {{"--lang", "english"}, ParseResult::Error, "", "--lang needs ja or en"},
        {{"--lang", ""}, ParseResult::Error, "", "--lang needs ja or en"},
        {{"--lang"}, ParseResult::Error, "", "--lang needs a value"},
        {{"--headless"}, ParseResult::Run, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.back());
        appOptions = {};
        // The program name goes first as argv[0]; argv points into words, which must stay alive
        // until parsing ends.
        std::vector<std::string> words = {"quillspire"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // Since C++17, data() on a non-const string gives the char* that argv needs.
        for (std::string& w : words) argv.push_back(w.data());
        platform::RunOptions options;
        std::string error;
        EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.result);
        // A failed parse leaves the language empty, as does a run without --lang.
        EXPECT_EQ(appOptions.language, c.language);
        EXPECT_NE(error.find(c.errorHolds), std::string::npos) << error;
    }
    // The usage text must mention the option.
    EXPECT_NE(std::string(kUsage).find("--lang"), std::string::npos);
}

TEST_F(LanguageTest, TheSettingsFileKeepsTheLanguage) {
    struct Case {
        const char* name;
        std::string text;
        std::string language;
        std::vector<std::string> problems;
    };
    // The key is language in the [game] section, with or without spaces round the equals sign. A
    // bad value or a second setting is reported as file:line with a message; on a repeat, the
    // first value stays.
    const Case cases[] = {
        {"English", "[game]\nlanguage = en\n", "en", {}},
        {"Japanese", "[game]\nlanguage=ja\n", "ja", {}},
        {"none yet", "[pad]\ndead_zone = 20\n", "", {}},
        {"an unknown language",
         "[game]\nlanguage = fr\n",
         "",
         {"s.ini:2: language must be ja or en, not 'fr'"}},
        {"set twice: the first holds",
         "[game]\nlanguage = en\nlanguage = ja\n",
         "en",
         {"s.ini:3: language is set again (first on line 2); this line is ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const UserData data = parseUserFile(c.text, "s.ini", problems);
        EXPECT_EQ(data.settings.language, c.language);
        EXPECT_EQ(problems, c.problems);
        // Written and read back: the same, and nothing written for no choice.
        const std::string written = formatUserFile(data);
        std::vector<std::string> again;
        EXPECT_EQ(parseUserFile(written, "s.ini", again), data);
        EXPECT_TRUE(again.empty());
        EXPECT_EQ(written.find("language") != std::string::npos, !c.language.empty()) << written;
    }
}

// A start with no language in the file takes the locale's; neither it nor
// --lang's is written to the file (only the settings screen chooses one).
TEST_F(LanguageTest, AFirstStartKeepsTheLocalesLanguageAndLangIsNotKept) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(tempPath("language_home"));
    const char* oldLang = std::getenv("LANG");
    const std::string savedLang = oldLang ? oldLang : "";
    struct Case {
        const char* name;
        std::string fileBefore;
        std::string locale;
        std::string option;
        int shown;
        std::string keptAfter;
    };
    const Case cases[] = {
        {"first start in English", "", "en_US.UTF-8", "", kEnglish, ""},
        {"first start in Japanese", "", "ja_JP.UTF-8", "", kJapanese, ""},
        {"kept Japanese, English locale", "[game]\nlanguage = ja\n", "en_US.UTF-8", "", kJapanese,
         "ja"},
        {"--lang en over a kept Japanese", "[game]\nlanguage = ja\n", "ja_JP.UTF-8", "en", kEnglish,
         "ja"},
        {"--lang ja on a first start", "", "en_US.UTF-8", "ja", kJapanese, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, with a settings.ini only when the case gives one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!c.fileBefore.empty()) std::ofstream(folder / "settings.ini") << c.fileBefore;
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", c.locale.c_str(), 1);
        // The locale is set through LANG alone, the other two cleared; appOptions and
        // developerOptions start fresh, holding only the case's --lang.
        appOptions = {};
        appOptions.language = c.option;
        developerOptions = {};
        platform::RunOptions o;
        // The run is a test double of three frames with the given input script, treating files as
        // present.
        o.pretendFilesExist = true;
        o.frameLimit = 3;
        o.input = platform::InputScript::parse("0 -\n", "test");
        platform::installTestDouble(o);
        // The temporary folder is passed as the second argument and the first is left empty; the
        // run must return 0.
        EXPECT_EQ(gameMain("", folder.string()), 0);
        EXPECT_EQ(currentLanguage(), c.shown);
        // The story read is the language's.
        EXPECT_EQ(storyBook().fileName, packStory(c.shown));
        // What the next save writes.
        saveUserData();
        // The file read back after the save holds a language only if it held one before. Neither
        // the locale's choice nor --lang reaches it, and a kept ja survives a run shown in
        // English.
        std::vector<std::string> problems;
        const UserData kept =
            parseUserFile(readText((folder / "settings.ini").string()), "settings.ini", problems);
        EXPECT_EQ(kept.settings.language, c.keptAfter);
    }
    // The folder is removed and LANG restored; userData is then reset and loaded again with an
    // empty argument.
    fs::remove_all(folder);
    if (oldLang)
        ::setenv("LANG", savedLang.c_str(), 1);
    else
        ::unsetenv("LANG");
    userData() = {};
    loadUserData("");
}

// ------------------------------------------------ the story file to read

TEST_F(LanguageTest, EachLanguageReadsItsOwnStoryFile) {
    namespace fs = std::filesystem;
    // One folder holds both story files, the other only the Japanese one. Every file has the same
    // numberedStory text, so only the file name tells which was read.
    const fs::path withBoth = fs::path(tempPath("lang_both"));
    const fs::path withJapanese = fs::path(tempPath("lang_ja_only"));
    fs::remove_all(withBoth);
    fs::remove_all(withJapanese);
    fs::create_directories(withBoth);
    fs::create_directories(withJapanese);
    std::ofstream(withBoth / "story.txt") << numberedStory();
    std::ofstream(withBoth / "story.en.txt") << numberedStory();
    std::ofstream(withJapanese / "story.txt") << numberedStory();
    struct Case {
        const char* name;
        std::string dataDir;
        int language;
        std::string expected;
    };
    // When the data folder lacks the language's file, or there is no data folder, the story comes
    // from the pack instead. The Japanese file never stands in for English.
    const Case cases[] = {
        {"Japanese from the data folder", withBoth.string(), kJapanese,
         (withBoth / "story.txt").string()},
        {"English from the data folder", withBoth.string(), kEnglish,
         (withBoth / "story.en.txt").string()},
        {"English from the pack when the folder has only Japanese", withJapanese.string(),
         kEnglish, packStory(kEnglish)},
        {"English without a data folder", "", kEnglish, packStory(kEnglish)},
        {"Japanese without a data folder", "", kJapanese, packStory(kJapanese)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storyPathFor(c.dataDir, c.language), c.expected);
        setCurrentLanguage(c.language);
        loadStory(c.dataDir);
        EXPECT_EQ(storyBook().fileName, c.expected);
        // Each book read must parse without errors.
        EXPECT_TRUE(storyBook().errors.empty());
    }
    // A change of language reads the other book for the next dialogue.
    setCurrentLanguage(kJapanese);
    // After a load from withBoth, changing the language alone switches storyBook to the other
    // language's file in the same folder, with no further loadStory.
    loadStory(withBoth.string());
    setCurrentLanguage(kEnglish);
    EXPECT_EQ(storyBook().fileName, (withBoth / "story.en.txt").string());
    EXPECT_NE(storyPage("dialogueStage1Boss", 0), nullptr);
    setCurrentLanguage(kJapanese);
    EXPECT_EQ(storyBook().fileName, (withBoth / "story.txt").string());
    // A book read from a named file stays, whatever the language.
    ASSERT_TRUE(loadStoryFile(sourceStory(kJapanese)));
    setCurrentLanguage(kEnglish);
    EXPECT_EQ(storyBook().fileName, sourceStory(kJapanese));
    fs::remove_all(withBoth);
    fs::remove_all(withJapanese);
}

// ------------------------------------------------------ the English story

// Every translation (English and any added later) against the Japanese story.
TEST_F(LanguageTest, EveryTranslationHasEveryPageOfTheJapaneseStory) {
    // The Japanese book is the reference and must parse cleanly. The loop starts at 1, treating
    // kLanguages entry 0 as Japanese and comparing each later entry with it.
    const StoryBook ja = bookOf(kJapanese);
    ASSERT_EQ(ja.errors, std::vector<std::string>{});
    for (int language = 1; language < static_cast<int>(kLanguages.size()); ++language) {
        SCOPED_TRACE(kLanguages[static_cast<std::size_t>(language)].storyFile);
        const StoryBook en = bookOf(language);
        EXPECT_EQ(en.errors, std::vector<std::string>{});
        // Each speaker has one name in the translation, and two speakers never
        // share one.
        std::map<std::string, std::string> nameOf;
        std::map<std::string, std::string> speakerOf;
        for (const DialogueShape& shape : storyFileShapes()) {
            SCOPED_TRACE(shape.name);
            // Every dialogue shape must exist in both books, with as many pages.
            const StoryDialogue* j = ja.find(shape.name);
            const StoryDialogue* e = en.find(shape.name);
            ASSERT_NE(j, nullptr);
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->pages.size(), j->pages.size());
            for (std::size_t i = 0; i < j->pages.size(); ++i) {
                const StoryPage& jp = j->pages[i];
                const StoryPage& ep = e->pages[i];
                EXPECT_EQ(ep.cue, jp.cue) << "page " << i;
                EXPECT_TRUE(ep.readable) << "page " << i;
                // Line for line: a page that builds on the one before stays in
                // step, and nothing of the Japanese page is left out.
                EXPECT_EQ(ep.lines.size(), jp.lines.size()) << "page " << i;
                // Pages with a cue are checked only for cue, readability and line count; the
                // speaker checks below apply to the rest.
                if (jp.cue != CueKind::None) continue;
                // Program names are the same in both languages.
                if (!hasJapanese(jp.speaker)) {
                    EXPECT_EQ(ep.speaker, jp.speaker) << "page " << i;
                }
                // emplace keeps the first pairing seen, so a later page naming the same Japanese
                // speaker differently fails here. The reverse map catches two Japanese speakers
                // sharing one translated name.
                auto [at, fresh] = nameOf.emplace(jp.speaker, ep.speaker);
                EXPECT_EQ(at->second, ep.speaker)
                    << "page " << i << ": " << jp.speaker << " is named two ways";
                auto [back, freshBack] = speakerOf.emplace(ep.speaker, jp.speaker);
                EXPECT_EQ(back->second, jp.speaker)
                    << "page " << i << ": two speakers are " << ep.speaker;
            }
        }
        // For English, two speakers' names are pinned outright.
        if (language == kEnglish) {
            EXPECT_EQ(nameOf.at("霧生教授"), "Professor Kiryu");
            EXPECT_EQ(nameOf.at("谷村"), "Tanimura");
        }
    }
}

TEST_F(LanguageTest, EnglishStoryHoldsNoJapaneseCharacter) {
    // Every speaker and every line of every page in the English book.
    const StoryBook en = bookOf(kEnglish);
    ASSERT_FALSE(en.dialogues.empty());
    for (const StoryDialogue& d : en.dialogues)
        for (std::size_t i = 0; i < d.pages.size(); ++i) {
            const StoryPage& p = d.pages[i];
            EXPECT_FALSE(hasJapanese(p.speaker)) << d.name << " page " << i << ": " << p.speaker;
            for (const std::string& line : p.lines)
                EXPECT_FALSE(hasJapanese(line)) << d.name << " page " << i << ": " << line;
        }
}

TEST_F(LanguageTest, EnglishEndingKeepsItsLayoutAndLastLine) {
    // Six ending pages, five of six lines and one of three, make 33 lines, which endingLines must
    // also give. The last three, at 30, 31 and 32, are two blank lines and the closing line, the
    // same in both languages.
    const std::vector<int> linesPerPage = {6, 6, 6, 6, 6, 3};
    for (int language : {kJapanese, kEnglish}) {
        SCOPED_TRACE(kLanguages[static_cast<std::size_t>(language)].code);
        setCurrentLanguage(language);
        // With no argument, loadStory reads the book for the language just set.
        loadStory();
        const StoryDialogue* ending = storyBook().find("ending");
        ASSERT_NE(ending, nullptr);
        std::vector<int> counts;
        for (const StoryPage& p : ending->pages) counts.push_back(static_cast<int>(p.lines.size()));
        EXPECT_EQ(counts, linesPerPage);
        const std::vector<std::string> lines = endingLines();
        ASSERT_EQ(lines.size(), 33u);
        EXPECT_EQ(lines.back(), "To Be Continued...");
        EXPECT_EQ(lines[30], "");
        EXPECT_EQ(lines[31], "");
    }
}

// Every line of every language, measured with the font the game draws with:
// the dialogue box is 791 pixels wide, the opening's 1025, and the ending's
// epilogue spans the 1024-pixel screen. Text is never wrapped, so a line
// that does not fit runs out of the box.
TEST_F(LanguageTest, EveryStoryLineFitsItsBoxInTheGamesFont) {
    platform::sdl::Canvas canvas;
    platform::sdl::TextRenderer text{canvas};
    // The renderer must start, which needs the game's font; without it the test fails rather than
    // skips.
    ASSERT_TRUE(text.start()) << "the game's font (IPA Gothic) is not installed";
    constexpr int kPageFontSize = 19;
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        SCOPED_TRACE(kLanguages[language].code);
        const StoryBook book = bookOf(static_cast<int>(language));
        for (const StoryDialogue& d : book.dialogues) {
            // sceneOpening gets 1025 pixels, the ending 1024, and every other dialogue 791.
            const int width = d.name == "sceneOpening" ? 1025 : d.name == "ending" ? 1024 : 791;
            for (std::size_t i = 0; i < d.pages.size(); ++i) {
                std::vector<std::string> texts = d.pages[i].lines;
                // The speaker's name is measured as well, except in the ending.
                if (d.name != "ending") texts.push_back(d.pages[i].speaker);
                for (const std::string& line : texts) {
                    // Every line is measured at size 19, and the width must never be negative.
                    const int w = text.lineWidth(line, kPageFontSize);
                    EXPECT_GE(w, 0);
                    EXPECT_LE(w, width) << d.name << " page " << i << " (" << w << " px): " << line;
                }
            }
        }
    }
    text.stop();
}

// The tune titles of every language fit where they are drawn: the side panel
// (x 800 to the screen's edge at font size 15) and the music room's box of
// the tune playing (x 640 to 1004 at size 20).
TEST_F(LanguageTest, EveryTuneTitleFitsThePanelAndTheMusicRoom) {
    platform::sdl::Canvas canvas;
    platform::sdl::TextRenderer text{canvas};
    ASSERT_TRUE(text.start()) << "the game's font (IPA Gothic) is not installed";
    for (const LanguageWords& w : kLanguages)
        for (const char* title : w.tuneTitles) {
            // The panel allows 1024 − 800 = 224 pixels at size 15; the music room allows 1004 −
            // 640 = 364 at size 20.
            EXPECT_LE(text.lineWidth(title, 15), 1024 - 800) << w.code << ": " << title;
            EXPECT_LE(text.lineWidth(title, 20), 1004 - 640) << w.code << ": " << title;
        }
    text.stop();
}

// ----------------------------------------------------- English runs

// What a dialogue run shows, language apart: how many frames, which of them
// show a page of text, and every sound, picture and music call with its
// frame.
struct RunShape {
    long frames = 0;
    // One entry per frame, true where a speaker name shows.
    std::vector<bool> textFrames;
    // Whole recorded lines, frame included, so both runs must make the same calls on the same
    // frames.
    std::vector<std::string> cues;
    // The defaulted comparison covers all three fields, so one == compares a whole run.
    bool operator==(const RunShape&) const = default;
};

RunShape shapeOfRun() {
    RunShape r;
    r.frames = platform::framesPresented();
    // A frame counts as showing text when speakersByFrame gives it a non-empty name.
    for (const std::string& s : speakersByFrame()) r.textFrames.push_back(!s.empty());
    // Only the listed calls are kept. The leading space and the opening bracket make each name
    // match only as a whole word after the frame at the start of the line.
    for (const std::string& line : platform::recordedCalls())
        for (const char* op : {" PlayWaveFile(", " PlaySoundHandle(", " LoadImageFile(",
                               " StopMusicFile(", " WaitMs("})
            if (line.find(op) != std::string::npos) r.cues.push_back(line);
    return r;
}

// The text calls of the run that hold a Japanese character.
std::vector<std::string> japaneseTextDrawn() {
    std::vector<std::string> out;
    // Any DrawTextLine variant, DrawTextLineFontFormat included, whose recorded line holds a
    // Japanese character.
    for (const std::string& line : platform::recordedCalls())
        if (line.find(" DrawTextLine") != std::string::npos && hasJapanese(line))
            out.push_back(line);
    return out;
}

// The dialogue a run below shows (a plain function runs it).
const DialogueScript* scriptUnderTest = nullptr;
void runScriptUnderTest() { runDialogue(*scriptUnderTest); }

class EnglishRunTest : public DialogueTest {
protected:
    void TearDown() override {
        // After the fixture's own teardown, Japanese is set and its story reloaded for the tests
        // that follow.
        DialogueTest::TearDown();
        setCurrentLanguage(kJapanese);
        loadStory();
    }
};

TEST_F(EnglishRunTest, EveryDialogueDrawsEnglishOnlyWithTheSamePagesAndCues) {
    for (const DialogueScript& script : dialogueScripts()) {
        SCOPED_TRACE(script.shape.name);
        // Indexed by language, which relies on kJapanese and kEnglish being 0 and 1.
        RunShape shapes[2];
        for (int language : {kJapanese, kEnglish}) {
            setCurrentLanguage(language);
            loadStory();
            ASSERT_TRUE(storyBook().errors.empty());
            // Both languages get the same input, a press every other frame, and the same 2000.
            start(pressEveryOtherFrame(), 2000);
            scriptUnderTest = &script;
            ASSERT_TRUE(run(runScriptUnderTest));
            shapes[language] = shapeOfRun();
            const std::vector<std::string> japanese = japaneseTextDrawn();
            if (language == kEnglish)
                EXPECT_EQ(japanese, std::vector<std::string>{});
            else
                EXPECT_FALSE(japanese.empty()) << "the Japanese run shows its own text";
            // Pools are cleared and player dropped so the second language starts from the same
            // state as the first.
            releaseAllPools();
            player = nullptr;
        }
        // Frame count, text frames and cues must match exactly between languages, and the run must
        // present frames.
        EXPECT_EQ(shapes[kEnglish], shapes[kJapanese]);
        EXPECT_GT(shapes[kEnglish].frames, 0);
    }
}

TEST_F(EnglishRunTest, TheEndingShowsTheEnglishEpilogueLineForLine) {
    std::vector<std::vector<std::string>> drawn(2);
    for (int language : {kJapanese, kEnglish}) {
        setCurrentLanguage(language);
        loadStory();
        start(pressesOn({5}), 2000);
        runEnding();
        // Only DrawTextLine calls whose first argument is 0 and that were recorded on frame 2 are
        // kept. The frame is the number leading each recorded line, read by stol, so the result is
        // the page as one frame shows it.
        for (const std::string& line : platform::recordedCalls())
            if (line.find(" DrawTextLine(0, ") != std::string::npos &&
                std::stol(line) == 2)  // one frame of the page
                drawn[static_cast<std::size_t>(language)].push_back(line);
        if (language == kEnglish) {
            EXPECT_EQ(japaneseTextDrawn(), std::vector<std::string>{});
        }
    }
    // Both languages draw all 33 lines in that frame. The last holds the closing line in quotes
    // and is drawn identically in both.
    ASSERT_EQ(drawn[kEnglish].size(), 33u);
    ASSERT_EQ(drawn[kJapanese].size(), 33u);
    EXPECT_NE(drawn[kEnglish].back().find("\"To Be Continued...\""), std::string::npos);
    EXPECT_EQ(drawn[kEnglish].back(), drawn[kJapanese].back());
}

// ------------------------------------------------------ the other words

TEST_F(EnglishRunTest, TheBootTextAndThePanelsTuneTitleSpeakTheLanguage) {
    struct Case {
        int language;
        std::string starting, loading, panelTitle;
    };
    const Case cases[] = {
        {kJapanese, "Duzu001.exeを起動します...", "ロード中です...", "悪夢の戦い"},
        {kEnglish, "Starting Duzu001.exe...", "Loading...", "Nightmare Battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starting);
        setCurrentLanguage(c.language);
        // A one-frame start, then the boot sequence: the starting line must be drawn once at (0,
        // 0) and the loading line once at (0, 211).
        start("0 -\n", 1);
        runBootSequence();
        EXPECT_EQ(worldtest::countCalls("DrawTextLine(0, 0, \"" + c.starting + "\""), 1);
        EXPECT_EQ(worldtest::countCalls("DrawTextLine(0, 211, \"" + c.loading + "\""), 1);

        // The game stores the Japanese title; the panel shows the language's.
        const std::string panel = "DrawTextLineFontFormat(800, 480, " +
                                  std::to_string(gameState.white) + ", " + std::to_string(font15) +
                                  ", \"%s\") -> \"";
        // The title is set in Japanese for both languages; the English run must still draw its own
        // title at (800, 480), in white with font15.
        setMusicTitle("悪夢の戦い");
        platform::clearRecordedCalls();
        drawHud();
        EXPECT_EQ(worldtest::countCalls(panel + c.panelTitle + "\""), 1)
            << ::testing::PrintToString(worldtest::callsOf("DrawTextLineFontFormat"));
        // A title no tune has (none the game sets) is shown as it is.
        setMusicTitle("Untitled");
        // A title with no translation is drawn as given.
        platform::clearRecordedCalls();
        drawHud();
        EXPECT_EQ(worldtest::countCalls(panel + "Untitled\""), 1);
    }
}

}  // namespace
