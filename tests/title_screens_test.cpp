// The title's practice menu, music room and settings screen, driven through
// the test double with scripted keys, and what the title does around them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/menu_screen.h"
#include "app/music_room.h"
#include "app/practice.h"
#include "app/settings_screen.h"
#include "app/title.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "assets/language.h"
#include "assets/tunes.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "stage_sights.h"
#include "story/story_data.h"
#include "world_fixture.h"

namespace {

using worldtest::callsOf;
using worldtest::firstCallWith;

// A script of presses: each key name held for one frame, let go the next,
// from frame `from` on; returns the frame after the last release.
long presses(std::ostringstream& script, long from, const std::vector<std::string>& keys) {
    long frame = from;
    for (const std::string& key : keys) {
        script << frame << ' ' << key << '\n' << frame + 1 << " -\n";
        frame += 2;
    }
    return frame;
}

// The frame a trace line was written in.
long frameOf(const std::string& line) { return std::stol(line); }

// A path as the trace quotes it: each backslash doubled.
std::string backslashesDoubled(const std::string& path) {
    std::string out;
    for (const char c : path) {
        out += c;
        if (c == '\\') out += c;
    }
    return out;
}

class ScreenTest : public ::testing::Test {
protected:
    platform::RecordingBackend* rec = nullptr;

    // A screen run on its own: the platform up, the colours made.
    void start(const std::string& script, long frameLimit = 2000) {
        userData() = {};
        install(script, frameLimit);
        PlatformInit();
        makeColours();
        platform::clearRecordedCalls();
    }
    void install(const std::string& script, long frameLimit,
                 std::set<std::string> traceOnly = {}) {
        std::fill(std::begin(imageTable), std::end(imageTable), 0);
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.frameLimit = frameLimit;
        o.traceOnly = std::move(traceOnly);
        o.input = platform::InputScript::parse(script, "screen script");
        rec = &platform::installTestDouble(o);
    }
    void SetUp() override {
        userData() = {};
        developerOptions = {};
    }
    void TearDown() override {
        userData() = {};
        developerOptions = {};
    }
};

// ------------------------------------------------------------- the cursor

TEST(MenuCursorTest, StepsWrapAndPassOverWhatCannotBeChosen) {
    const auto onlyEven = [](int i) { return i % 2 == 0; };
    const auto onlyThree = [](int i) { return i == 3; };
    const auto all = [](int) { return true; };
    EXPECT_EQ(stepCursor(0, +1, 5, all), 1);
    EXPECT_EQ(stepCursor(4, +1, 5, all), 0);  // down on the last wraps to the first
    EXPECT_EQ(stepCursor(0, -1, 5, all), 4);  // up on the first wraps to the last
    EXPECT_EQ(stepCursor(0, +1, 6, onlyEven), 2);
    EXPECT_EQ(stepCursor(4, +1, 6, onlyEven), 0);  // 5 passed over, then the wrap
    EXPECT_EQ(stepCursor(0, -1, 6, onlyEven), 4);
    EXPECT_EQ(stepCursor(3, +1, 6, onlyThree), 3);  // nothing else: it stays
    EXPECT_EQ(stepCursor(3, -1, 6, onlyThree), 3);
}

// --------------------------------------------------------------- practice

// The stage the practice cursor was drawn at in frame `frame` (0 when it
// was not drawn then). Two columns of six rows, 254 and 54 px apart.
int practiceCursorAt(long frame) {
    for (const std::string& line : platform::recordedCalls()) {
        long at = 0;
        int x = 0, y = 0, end = 0;
        if (std::sscanf(line.c_str(), "%ld DrawImageRotated(%d, %d, 0.8,%n", &at, &x, &y, &end) ==
                3 &&
            end > 0 && at == frame) {
            const int column = (x - 258) / 254;
            const int row = (y - 402) / 54;
            return column * 6 + row + 1;
        }
    }
    return 0;
}

// The colour each stage's number was drawn in, in the first frame.
std::vector<std::string> stageNumberColours() {
    std::vector<std::string> colours(13);
    for (const std::string& line : platform::recordedCalls()) {
        long at = -1;
        int x = 0, y = 0, font = 0, stage = 0, end = 0;
        unsigned long colour = 0;
        if (std::sscanf(line.c_str(), "%ld DrawTextLineFontFormat(%d, %d, %lu, %d, \"%%d\") -> \"%d\"%n",
                        &at, &x, &y, &colour, &font, &stage, &end) == 6 &&
            end > 0 && at == 0)
            colours.at(stage) = std::to_string(colour);
    }
    return colours;
}

TEST_F(ScreenTest, PracticeOffersStageOneAndOnlyTheStagesReached) {
    struct Case {
        const char* name;
        std::vector<int> reached;
        std::vector<std::string> keys;
        std::vector<int> stops;  // the stage under the cursor after each press
    };
    const Case cases[] = {
        {"a new player has stage 1 alone", {}, {"Down", "Up", "Down"}, {1, 1, 1}},
        {"the first three stages", {2, 3}, {"Down", "Down", "Down", "Up"}, {2, 3, 1, 3}},
        {"gaps are passed over both ways",
         {5, 12},
         {"Down", "Down", "Down", "Up", "Up"},
         {5, 12, 1, 12, 5}},
        {"every stage: down the first column into the second",
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
          "Down", "Up"},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 12}},
        {"up and down together move nothing", {2}, {"Up,Down", "Down"}, {1, 2}},
        {"left and right cross to the same row of the other column",
         {2, 7, 8},
         {"Right", "Left", "Down", "Left", "Right"},
         {7, 1, 2, 8, 2}},
        {"a column crossing to a stage not reached stays", {3}, {"Right", "Down", "Left"}, {1, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream script;
        script << "0 -\n";
        const long end = presses(script, 1, c.keys);
        script << end << " X\n";
        start(script.str());
        userData() = {};
        for (int stage : c.reached) userData().progress.reachedStages |= 1u << (stage - 1);

        EXPECT_FALSE(runPracticeMenu()) << "X goes back without playing";
        std::vector<int> stops;
        for (long frame = 1; frame < end; frame += 2) stops.push_back(practiceCursorAt(frame));
        EXPECT_EQ(stops, c.stops);
        // Stage 1 and the stages reached are drawn alike, the others dimmed.
        const std::vector<std::string> colours = stageNumberColours();
        for (int stage = 2; stage <= 12; ++stage) {
            const bool reached =
                std::find(c.reached.begin(), c.reached.end(), stage) != c.reached.end();
            EXPECT_EQ(colours[stage] == colours[1], reached) << "stage " << stage;
        }
        EXPECT_TRUE(callsOf("StopMusicFile").empty());
    }
}

TEST_F(ScreenTest, AConfirmKeyHeldAsTheScreenOpensDoesNothingUntilPressedAgain) {
    // Each screen opens with Z or Return still down from the title's choice:
    // holding it starts, plays or changes nothing; X then goes back.
    struct Case {
        const char* name;
        void (*run)();
    };
    const Case cases[] = {
        {"practice", [] { runPracticeMenu(); }},
        {"music room", runMusicRoom},
        {"settings", runSettingsScreen},
    };
    for (const Case& c : cases) {
        for (const char* key : {"Z", "Return"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + key);
            start(std::string("0 ") + key + "\n30 X\n");
            c.run();
            EXPECT_EQ(platform::framesPresented(), 31);
            EXPECT_TRUE(callsOf("PlayMusicFile").empty());
            EXPECT_TRUE(callsOf("NewlyPressedKey").empty());
            EXPECT_EQ(userData(), UserData{});
        }
    }
}

class PracticeRunTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        worldtest::resetWorld();
        loadStory();
    }
    void TearDown() override {
        releaseAllPools();
        player = nullptr;
        ScreenTest::TearDown();
    }
};

TEST_F(PracticeRunTest, AGameOverInAPracticeStageReturnsToTheTitle) {
    // Stage 5 reached: the title's second entry, two Downs to stage 5, Z;
    // then Z on every other frame (the boss's dialogue pages), and the ship
    // left where it is until it is lost.
    // Stages 1, 2 and 5 reached, as a user folder's file says.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("qs_practice_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.ini") << "[progress]\nreached = 1,2,5\n";
    developerOptions.atBoss = true;
    std::ostringstream script;
    script << "0 -\n";
    const long f = presses(script, 1, {"Down", "Z", "Down", "Down", "Z"});
    presses(script, f, std::vector<std::string>(1200, "Z"));
    install(script.str(), 3000);
    EXPECT_EQ(gameMain("", folder.string()), 0);  // the frame limit
    std::filesystem::remove_all(folder);
    const long stageTune = firstCallWith("PlayMusicFile(\"BGM\\\\決戦への道のり.mid\", 3)");
    ASSERT_GE(stageTune, 0) << "stage 5 should have started";
    EXPECT_EQ(frameOf(platform::recordedCalls()[stageTune]), f - 2);
    const long fade = firstCallWith(" CreateRenderImage(", stageTune);
    ASSERT_GE(fade, 0) << "the ship should have been lost";
    const long titleTune = firstCallWith("PlayMusicFile(\"BGM\\\\Chaos Start.mid\", 3)", fade);
    ASSERT_GE(titleTune, 0);
    // Back on the title, its cursor still on the practice entry.
    EXPECT_GE(firstCallWith("DrawImage(258, 474, ", titleTune), 0);
    // No scene and no stage after it: a practice plays one stage.
    EXPECT_LT(firstCallWith("最終帝国防衛皇都.mid"), fade) << "the boss of stage 5 came in";
    EXPECT_LT(firstCallWith("暗黒探索.mid"), 0);
}

TEST_F(PracticeRunTest, AClearedPracticeStageComesBackToTheTitleWithAFreshGame) {
    // Stage 1 from its boss, the ship invincible, fire held and let go for
    // one frame in 20 so that the dialogue pages move on. X on those frames
    // (a bomb in the stage) sends the practice menu back when the title,
    // seeing Z held, opens it again after the stage.
    developerOptions.atBoss = true;
    developerOptions.invincible = true;
    std::ostringstream script;
    script << "0 -\n";
    const long start = presses(script, 1, {"Down", "Z"});
    for (long f = start + 1; f + 20 <= 11400; f += 20) script << f << " Z\n" << f + 19 << " X\n";
    // The window is closed at the end: the forced exit releases nothing, so
    // the state left for the next game can be looked at.
    script << "11400 -\n11590 close\n";
    install(script.str(), 11600,
            {"PlayMusicFile", "StopMusicFile", "DrawImage", "CreateRenderImage"});
    try {
        gameMain();
        ADD_FAILURE() << "the run should end with the window closed";
    } catch (const platform::ProcessExit& e) {
        EXPECT_EQ(e.status & 0xFF, 255);
    }
    const long stageTune = firstCallWith("PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3)");
    ASSERT_GE(stageTune, 0);
    const long titleTune = firstCallWith("PlayMusicFile(\"BGM\\\\Chaos Start.mid\", 3)", stageTune);
    ASSERT_GE(titleTune, 0) << "the stage did not end within the run";
    EXPECT_LT(firstCallWith(" CreateRenderImage("), 0) << "no game over";
    // The stage's tune was stopped for the title's; the title is drawn again.
    EXPECT_NE(platform::recordedCalls()[titleTune - 1].find("StopMusicFile()"), std::string::npos);
    EXPECT_GE(firstCallWith("DrawImage(258, 474, ", titleTune), 0);
    // Nothing of the campaign after stage 1.
    EXPECT_LT(firstCallWith("悲しみの館.mid"), 0);
    // The game left for the next one: the score of the practice is gone.
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(bombs, 6);
    EXPECT_EQ(playerSlot->life, 4);
}

// ------------------------------------------------------------ music room

TEST_F(ScreenTest, TheMusicRoomPlaysTheChosenTuneLoopingAndShowsItsTitle) {
    struct Case {
        std::vector<std::string> keys;  // before Z
        int tune;
    };
    const Case cases[] = {
        {{}, 0},
        {{"Down", "Down"}, 2},
        {{"Up", "Up"}, 18},  // up on the first wraps to the replays row, then the last tune
        {{"Down", "Down", "Down", "Up"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kTunes[c.tune].title);
        std::ostringstream script;
        script << "0 -\n";
        long f = presses(script, 1, c.keys);
        f = presses(script, f, {"Z"});
        const long playedAt = f - 2;
        script << f + 10 << " X\n";
        start(script.str());
        rec->musicPlaying = true;  // the title tune, as the room opens
        runMusicRoom();
        const auto music = callsOf("PlayMusicFile");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0],
                  std::string("PlayMusicFile(\"") +
                      backslashesDoubled(kTunes[c.tune].file) +
                      "\", 3) = 0");
        // The right side names what plays: the title tune as the room
        // opens, the chosen one from the frame it starts in, nothing once X
        // has stopped it.
        const auto shownAt = [](long frame) {
            const std::string shown = std::to_string(frame) + " DrawTextLineFont(640, 340, \"";
            for (const std::string& line : platform::recordedCalls()) {
                if (line.rfind(shown, 0) == 0)
                    return line.substr(shown.size(), line.find('"', shown.size()) - shown.size());
            }
            return std::string("(nothing drawn)");
        };
        EXPECT_EQ(shownAt(0), "Chaos Start");
        EXPECT_EQ(shownAt(playedAt - 1), "Chaos Start");
        EXPECT_EQ(shownAt(playedAt), kTunes[c.tune].title);
        EXPECT_EQ(shownAt(playedAt + 9), kTunes[c.tune].title);
        EXPECT_EQ(shownAt(playedAt + 12), "-");
        EXPECT_EQ(callsOf("StopMusicFile").size(), 1u);
        EXPECT_FALSE(rec->musicPlaying);
    }
}

// -------------------------------------------------------------- settings

TEST(SettingsValuesTest, StepsStayOnTheGridAndInRange) {
    struct Case {
        SettingsRow row;
        int before;
        int direction;
        int after;
        bool changed;
    };
    const Case cases[] = {
        {SettingsRow::MusicVolume, 100, +1, 100, false},
        {SettingsRow::MusicVolume, 100, -1, 90, true},
        {SettingsRow::MusicVolume, 0, -1, 0, false},
        {SettingsRow::SoundVolume, 0, +1, 10, true},
        {SettingsRow::SoundVolume, 35, +1, 40, true},  // a value off the grid meets it
        {SettingsRow::SoundVolume, 35, -1, 30, true},
        {SettingsRow::DeadZone, 49, +1, 50, true},  // the first step from the default
        {SettingsRow::DeadZone, 49, -1, 45, true},
        {SettingsRow::DeadZone, 5, -1, 5, false},
        {SettingsRow::DeadZone, 95, +1, 95, false},
        {SettingsRow::DeadZone, 90, +1, 95, true},
        {SettingsRow::KeyFire, 0, +1, 0, false},
        {SettingsRow::Back, 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        Settings s;
        int* value = c.row == SettingsRow::MusicVolume   ? &s.musicVolume
                     : c.row == SettingsRow::SoundVolume ? &s.soundVolume
                     : c.row == SettingsRow::DeadZone    ? &s.padDeadZone
                                                         : nullptr;
        if (value) *value = c.before;
        const Settings before = s;
        EXPECT_EQ(stepSetting(s, c.row, c.direction), c.changed)
            << static_cast<int>(c.row) << " from " << c.before;
        if (value) {
            EXPECT_EQ(*value, c.after) << static_cast<int>(c.row) << " from " << c.before;
        }
        if (!c.changed) {
            EXPECT_EQ(s, before);
        }
    }
    Settings s;
    EXPECT_TRUE(stepSetting(s, SettingsRow::Screen, -1));
    EXPECT_FALSE(s.fullScreen);
    EXPECT_TRUE(stepSetting(s, SettingsRow::Screen, -1));
    EXPECT_TRUE(s.fullScreen);
}

TEST(SettingsValuesTest, AKeyTakenByAnotherActionSwapsWithIt) {
    struct Case {
        const char* name;
        Action action;
        int key;
        std::array<int, kActionCount> keys;
    };
    const Case cases[] = {
        {"a free key",
         Action::Fire,
         KEY_C,
         {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_C, KEY_X, KEY_LSHIFT}},
        {"bomb's key: bomb takes fire's",
         Action::Fire,
         KEY_X,
         {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_X, KEY_Z, KEY_LSHIFT}},
        {"its own key: nothing moves", Action::Up, KEY_UP, kActionGameKeys},
        {"an arrow for slow",
         Action::Slow,
         KEY_DOWN,
         {KEY_UP, KEY_LSHIFT, KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_X, KEY_DOWN}},
    };
    for (const Case& c : cases) {
        Settings s;
        bindActionKey(s, c.action, c.key);
        EXPECT_EQ(s.keys, c.keys) << c.name;
    }
}

// The settings screen from its first row: the presses, then X.
std::string settingsScript(const std::vector<std::string>& keys, long* end = nullptr) {
    std::ostringstream script;
    script << "0 -\n";
    const long f = presses(script, 1, keys);
    script << f << " X\n";
    if (end) *end = f;
    return script.str();
}

TEST_F(ScreenTest, SettingsChangesReachTheUserDataAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        void (*expect)(const Settings&);
    };
    const Case cases[] = {
        {"Z on the screen row: a window",
         {"Z"},
         [](const Settings& s) { EXPECT_FALSE(s.fullScreen); }},
        {"right flips it back",
         {"Z", "Right"},
         [](const Settings& s) { EXPECT_TRUE(s.fullScreen); }},
        {"music down twice, up past 100 does nothing",
         {"Down", "Left", "Left", "Right", "Right", "Right"},
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 100); }},
        {"music to 70",
         {"Down", "Left", "Left", "Left"},
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 70);
             EXPECT_EQ(s.soundVolume, 100);
         }},
        {"sound to 90",
         {"Down", "Down", "Left"},
         [](const Settings& s) {
             EXPECT_EQ(s.soundVolume, 90);
             EXPECT_EQ(s.musicVolume, 100);
         }},
        {"up from the top wraps to back, then the language, then pause on focus loss",
         {"Up", "Up", "Up", "Right"},
         [](const Settings& s) { EXPECT_FALSE(s.pauseOnFocusLoss); }},
        {"vsync above it, by Z",
         {"Up", "Up", "Up", "Up", "Z"},
         [](const Settings& s) { EXPECT_TRUE(s.vsync); }},
        {"the window size above that: a size not chosen yet steps to 1x",
         {"Up", "Up", "Up", "Up", "Up", "Right"},
         [](const Settings& s) { EXPECT_EQ(s.windowSize, WindowSize::Single); }},
        {"the dead zone above the window rows",
         {"Up", "Up", "Up", "Up", "Up", "Up", "Right"},
         [](const Settings& s) { EXPECT_EQ(s.padDeadZone, 50); }},
        {"left and right on a key row change nothing",
         {"Down", "Down", "Down", "Left", "Right"},
         [](const Settings& s) { EXPECT_EQ(s, Settings{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(settingsScript(c.keys));
        runSettingsScreen();
        c.expect(userData().settings);
        EXPECT_EQ(userData().progress, Progress{});
    }
}

TEST_F(ScreenTest, TheLanguageRowSwitchesTheLanguageAtOnceAndKeepsIt) {
    // Up twice from the first row: back, then the language, drawn at y 630.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int shown;
        std::string kept;
        std::string drawn;
    };
    const Case cases[] = {
        {"right: English", {"Up", "Up", "Right"}, kEnglish, "en", "English"},
        {"left goes round the list as well", {"Up", "Up", "Left"}, kEnglish, "en", "English"},
        {"Z switches it like the screen row", {"Up", "Up", "Z"}, kEnglish, "en", "English"},
        {"twice: Japanese again", {"Up", "Up", "Right", "Right"}, kJapanese, "ja", "日本語"},
        {"another row leaves it alone", {"Down", "Left"}, kJapanese, "", "日本語"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCurrentLanguage(kJapanese);
        start(settingsScript(c.keys));
        runSettingsScreen();
        EXPECT_EQ(currentLanguage(), c.shown);
        EXPECT_EQ(userData().settings.language, c.kept);
        const std::vector<std::string> values = callsOf("DrawTextLineFont");
        std::string last;
        for (const std::string& v : values)
            if (v.rfind("DrawTextLineFont(520, 630, ", 0) == 0) last = v;
        EXPECT_NE(last.find("\"" + c.drawn + "\""), std::string::npos) << last;
        EXPECT_GE(firstCallWith("\"LANGUAGE\""), 0);
    }
    setCurrentLanguage(kJapanese);
}

// The music room lists the tunes by the titles of the language shown.
TEST_F(ScreenTest, TheMusicRoomNamesTheTunesInTheLanguageShown) {
    for (int language : {kJapanese, kEnglish}) {
        SCOPED_TRACE(kLanguages[static_cast<std::size_t>(language)].code);
        setCurrentLanguage(language);
        start("0 -\n1 Down\n2 -\n3 Z\n4 -\n5 X\n6 -\n");
        runMusicRoom();
        const auto& titles = kLanguages[static_cast<std::size_t>(language)].tuneTitles;
        for (std::size_t i = 0; i < titles.size(); ++i)
            EXPECT_GE(firstCallWith(", " + std::to_string(118 + 32 * static_cast<int>(i) + 4) +
                                    ", \"" + titles[i] + "\""),
                      0)
                << titles[i];
        // The second tune, chosen and playing, under NOW PLAYING.
        EXPECT_GE(firstCallWith("DrawTextLineFont(640, 340, \"" + std::string(titles[1]) + "\""), 0);
    }
    setCurrentLanguage(kJapanese);
}

TEST_F(ScreenTest, EachSoundVolumeStepSoundsItsSample) {
    start(settingsScript({"Down", "Down", "Left", "Left", "Right", "Right", "Right"}));
    loadSounds();
    platform::clearRecordedCalls();
    runSettingsScreen();
    EXPECT_EQ(userData().settings.soundVolume, 100);
    // Four steps changed the volume; the last Right at 100 changed nothing.
    EXPECT_EQ(worldtest::soundPlays(6), 4);
    EXPECT_EQ(callsOf("PlaySoundHandle").size(), 4u);
}

TEST_F(ScreenTest, DefaultKeysPutEveryActionBackOnItsOwnKey) {
    // Down ten times to "default keys".
    std::vector<std::string> keys(10, "Down");
    keys.push_back("Z");
    start(settingsScript(keys));
    userData().settings.keys = {KEY_C, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_X, KEY_Z, KEY_UP};
    userData().settings.musicVolume = 30;
    runSettingsScreen();
    EXPECT_EQ(userData().settings.keys, kActionGameKeys);
    EXPECT_EQ(userData().settings.musicVolume, 30);
}

TEST_F(ScreenTest, BackWithZWaitsUntilTheKeyIsLetGo) {
    // The title takes a held Z as a choice: the screen stays until it is up.
    start("0 -\n1 Up\n2 -\n3 Z\n40 -\n");
    runSettingsScreen();
    EXPECT_EQ(platform::framesPresented(), 40);
}

TEST_F(ScreenTest, SettingsChangesReachThePlatform) {
    start(settingsScript({"Down", "Left", "Down", "Left", "Up", "Up", "Z"}));
    runSettingsScreen();
    EXPECT_EQ(callsOf("SetMusicVolume").back(), "SetMusicVolume(90)");
    EXPECT_EQ(callsOf("SetSoundVolume").back(), "SetSoundVolume(90)");
    EXPECT_EQ(callsOf("SetWindowed").back(), "SetWindowed(1)");
}

TEST_F(ScreenTest, AKeyCaptureBindsTheNextKeyPressedAndSwapsATakenOne) {
    // Z on "fire" (the eighth row), then X, bomb's key: fire takes X and
    // bomb takes Z.
    std::vector<std::string> keys(7, "Down");
    keys.push_back("Z");
    keys.push_back("X");
    long end = 0;
    std::string script = settingsScript(keys, &end);
    // X is taken by the capture, so a second X leaves.
    script += std::to_string(end + 1) + " -\n" + std::to_string(end + 2) + " X\n";
    start(script, 400);
    try {
        runSettingsScreen();
    } catch (const platform::ProcessExit&) {
    }
    EXPECT_EQ(userData().settings.keys[static_cast<int>(Action::Fire)], KEY_X);
    EXPECT_EQ(userData().settings.keys[static_cast<int>(Action::Bomb)], KEY_Z);
    // The screen waited for the key with "press a key" on the fire row.
    EXPECT_GE(firstCallWith("\"press a key\""), 0);
}

// --------------------------------------------------- the title around them

TEST_F(ScreenTest, EachScreenGoesBackToTheTitleWhoseLastEntryStillQuits) {
    // Open the entry, X back, then down to the fifth entry and Z: the run
    // ends with status 0 and the title tune is what plays.
    struct Case {
        const char* name;
        int entry;  // 1..3
    };
    const Case cases[] = {{"practice", 1}, {"music room", 2}, {"settings", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream script;
        script << "0 -\n";
        long f = presses(script, 1, std::vector<std::string>(c.entry, "Down"));
        f = presses(script, f, {"Z"});
        const long opened = f - 2;
        // In the music room a tune is played first, so the title's must come back.
        if (c.entry == 2) f = presses(script, f + 2, {"Down", "Z"});
        f = presses(script, f + 2, {"X"});
        const long closed = f - 2;
        f = presses(script, f + 2, std::vector<std::string>(4 - c.entry, "Down"));
        script << f + 2 << " Z\n";
        install(script.str(), 600);
        EXPECT_EQ(gameMain(), 0);
        EXPECT_EQ(callsOf("PlatformShutdown").size(), 1u);
        EXPECT_LT(platform::framesPresented(), 600) << "the fifth entry quits, not the limit";
        EXPECT_NE(rec->musicPath.find("Chaos Start.mid"), std::string::npos) << rec->musicPath;
        EXPECT_TRUE(rec->musicPlaying);
        EXPECT_TRUE(rec->musicLooping);
        // The screen was up between the choice and X; the title after it.
        EXPECT_GE(firstCallWith("DrawImage(258, 413, "), 0);
        const std::string titleCursor =
            "DrawImage(258, " + std::to_string(413 + 61 * c.entry) + ", ";
        const auto& calls = platform::recordedCalls();
        const auto titleDrawnAt = [&](long frame) {
            return std::any_of(calls.begin(), calls.end(), [&](const std::string& line) {
                return frameOf(line) == frame && line.find(titleCursor) != std::string::npos;
            });
        };
        EXPECT_TRUE(titleDrawnAt(opened));  // the pass that chose the entry
        for (long frame = opened + 1; frame <= closed; ++frame)
            EXPECT_FALSE(titleDrawnAt(frame)) << "the screen is up in frame " << frame;
        EXPECT_TRUE(titleDrawnAt(closed + 1));
        EXPECT_GE(firstCallWith("DrawImage(258, 657, "), 0);
        EXPECT_EQ(userData(), UserData{});
    }
}

}  // namespace
