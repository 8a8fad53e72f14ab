// What the game remembers of how a player did, and the boss-phase practice
// built on it: best practice and campaign scores, the boss phases seen, and
// attempts and clears per phase, in the progress file (read leniently, the
// better of two kept); a phase practised from the practice screen's second
// page. Also the settings rows for the window and the pause.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/phase_practice.h"
#include "app/settings_screen.h"
#include "app/title.h"
#include "app/user_files.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "story/story_data.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

using worldtest::firstCallWith;

// Reads the whole file in binary mode, so the bytes come back exactly as written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------- the file's text

TEST(ProgressRecords, AFileOfThePreviousVersionReadsWithoutLoss) {
    // A file as the game wrote it before the records and the window rows.
    const std::string old =
        "# Quillspire's settings and progress, kept by the game. A line it cannot\n"
        "# use is named on standard error and ignored.\n\n"
        "[screen]\nfull_screen = no\n\n"
        "[sound]\nmusic_volume = 40\nsound_volume = 70\n\n"
        "[keys]\nup = W\ndown = S\nleft = A\nright = D\nfire = J\nbomb = K\nslow = Space\n\n"
        "[pad]\ndead_zone = 25\n\n"
        "[progress]\nreached = 1,2,5\n";
    std::vector<std::string> problems;
    const UserData d = parseUserFile(old, "settings.ini", problems);
    // The message after << is built only when the check fails, so front() is read only when
    // problems is not empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(d.settings.fullScreen);
    EXPECT_EQ(d.settings.musicVolume, 40);
    EXPECT_EQ(d.settings.soundVolume, 70);
    EXPECT_EQ(d.settings.keys, (std::array<int, kActionCount>{17, 31, 30, 32, 36, 37, 57}));
    EXPECT_EQ(d.settings.padDeadZone, 25);
    // Stages are bits from the lowest, stage 1 first: stages 1, 2 and 5 give 0b10011.
    EXPECT_EQ(d.progress.reachedStages, 0b10011);
    // What the old file could not say starts as a new player's.
    EXPECT_EQ(d.settings.windowSize, WindowSize::Auto);
    EXPECT_FALSE(d.settings.vsync);
    EXPECT_TRUE(d.settings.pauseOnFocusLoss);
    EXPECT_EQ(d.progress.practiceBest, (std::array<std::int64_t, kStageCount>{}));
    EXPECT_EQ(d.progress.campaignBestStage, 0);
    EXPECT_EQ(d.progress.phasesSeen, (std::array<std::uint16_t, kStageCount>{}));
    // Written again, it reads back the same.
    std::vector<std::string> again;
    // Formatting the parsed data and parsing it again must give equal data and no problems.
    EXPECT_EQ(parseUserFile(formatUserFile(d), "settings.ini", again), d);
    EXPECT_TRUE(again.empty());
}

// Arrays count stages and phases from 0 while the file counts from 1: practiceBest[11] is written
// as "12:", bit 7 of phasesSeen[11] as "12.8", and phaseRecords[0][2] = {5, 2} as "1.3:5:2", its
// attempts then its clears.
TEST(ProgressRecords, EveryRecordReadsBackAsWritten) {
    UserData d;
    d.settings.windowSize = WindowSize::OneAndHalf;
    d.settings.vsync = true;
    d.settings.pauseOnFocusLoss = false;
    d.progress.practiceBest[0] = 52340;
    d.progress.practiceBest[11] = 9'876'543'210LL;  // beyond 32 bits
    d.progress.campaignBest = 523400;
    d.progress.campaignBestStage = kCampaignEndingStage;
    d.progress.phasesSeen[0] = 0b111;
    d.progress.phasesSeen[11] = 0b1000'0000;
    d.progress.phaseRecords[0][2] = {5, 2};
    d.progress.phaseRecords[11][7] = {10, 0};
    // Each window size must survive the round trip on its own.
    for (WindowSize size : {WindowSize::Single, WindowSize::Double, WindowSize::Fit}) {
        d.settings.windowSize = size;
        std::vector<std::string> problems;
        const std::string text = formatUserFile(d);
        EXPECT_EQ(parseUserFile(text, "settings.ini", problems), d) << text;
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    const std::string text = formatUserFile(d);
    // Only the stages with a score appear, so stages 2 to 11 are left out.
    EXPECT_NE(text.find("practice_best = 1:52340,12:9876543210\n"), std::string::npos) << text;
    EXPECT_NE(text.find("campaign_best = 523400,13\n"), std::string::npos) << text;
    EXPECT_NE(text.find("phases_seen = 1.1,1.2,1.3,12.8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("phase_practice = 1.3:5:2,12.8:10:0\n"), std::string::npos) << text;
}

// In each line the bad items are dropped and the good ones kept, and the line is named as "f:3: "
// because it is the third line of the text.
TEST(ProgressRecords, DamagedRecordsKeepTheirGoodItemsAndNameTheBadOnes) {
    struct Case {
        const char* line;
        bool named;  // the line is named on standard error
        void (*check)(const Progress&);
    };
    // "13:5" is past the last stage, "2:x" is not a number, "1:-5" is negative; a campaign score
    // needs a stage within range; "0.2", "1.17" and the empty last item are dropped from
    // phases_seen; "1.4:2:3" has more clears than attempts, while "3.2:7:7" is kept.
    const Case cases[] = {
        {"practice_best = 1:100,13:5,2:x,3:300", true,
         [](const Progress& p) {
             EXPECT_EQ(p.practiceBest[0], 100);
             EXPECT_EQ(p.practiceBest[1], 0);
             EXPECT_EQ(p.practiceBest[2], 300);
         }},
        {"practice_best = 1:-5", true, [](const Progress& p) { EXPECT_EQ(p.practiceBest[0], 0); }},
        {"campaign_best = 100,14", true,
         [](const Progress& p) { EXPECT_EQ(p.campaignBestStage, 0); }},
        {"campaign_best = 100", true, [](const Progress& p) { EXPECT_EQ(p.campaignBest, 0); }},
        {"campaign_best = 700,12", false,
         [](const Progress& p) {
             EXPECT_EQ(p.campaignBest, 700);
             EXPECT_EQ(p.campaignBestStage, 12);
         }},
        {"phases_seen = 1.1,0.2,1.17,2.3,", true,
         [](const Progress& p) {
             EXPECT_TRUE(p.seen(1, 1));
             EXPECT_TRUE(p.seen(2, 3));
             EXPECT_EQ(p.phasesSeen[0], 1);
         }},
        {"phase_practice = 1.3:5:2,1.4:2:3,2.1:x:0,3.2:7:7", true,
         [](const Progress& p) {
             EXPECT_EQ(p.phaseRecords[0][2], (PhaseRecord{5, 2}));
             EXPECT_EQ(p.phaseRecords[0][3], PhaseRecord{}) << "more clears than attempts";
             EXPECT_EQ(p.phaseRecords[1][0], PhaseRecord{});
             EXPECT_EQ(p.phaseRecords[2][1], (PhaseRecord{7, 7}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> problems;
        const UserData d = parseUserFile(
            std::string("[progress]\nreached = 1,4\n") + c.line + "\n", "f", problems);
        EXPECT_EQ(!problems.empty(), c.named);
        if (!problems.empty()) {
            EXPECT_EQ(problems.front().rfind("f:3: ", 0), 0u) << problems.front();
        }
        // "reached = 1,4" gives bits 0 and 3, 0b1001, however the line after it fares.
        EXPECT_EQ(d.progress.reachedStages, 0b1001) << "the rest of the progress is kept";
        c.check(d.progress);
    }
    // The window rows are read as strictly as the others.
    std::vector<std::string> problems;
    const UserData d = parseUserFile("[screen]\nwindow_size = 3x\nvsync = maybe\n", "f", problems);
    // Each bad row is one problem, and each leaves its setting at the new player's default.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(d.settings.windowSize, WindowSize::Auto);
    EXPECT_FALSE(d.settings.vsync);
}

// Stages reached and phases seen are merged bit by bit; each practice best, and the attempts and
// clears of each phase, take the larger value; of two campaign records the higher score wins, and
// of equal scores the further stage.
TEST(ProgressRecords, TheBetterOfTwoIsKeptRecordByRecord) {
    Progress mine;
    mine.reachedStages = 0b101;
    mine.practiceBest[0] = 500;
    mine.practiceBest[1] = 10;
    mine.campaignBest = 900;
    mine.campaignBestStage = 4;
    mine.phasesSeen[0] = 0b011;
    mine.phaseRecords[0][0] = {3, 1};
    Progress theirs;
    theirs.reachedStages = 0b011;
    theirs.practiceBest[0] = 400;
    theirs.practiceBest[1] = 20;
    theirs.campaignBest = 900;
    theirs.campaignBestStage = 6;  // the same score, further
    theirs.phasesSeen[0] = 0b110;
    theirs.phaseRecords[0][0] = {2, 2};
    Progress kept = mine;
    keepTheBetter(kept, theirs);
    // 0b101 with 0b011 gives 0b111, the same for the phases seen; {3, 1} and {2, 2} give {3, 2}.
    EXPECT_EQ(kept.reachedStages, 0b111);
    EXPECT_EQ(kept.practiceBest[0], 500);
    EXPECT_EQ(kept.practiceBest[1], 20);
    EXPECT_EQ(kept.campaignBest, 900);
    EXPECT_EQ(kept.campaignBestStage, 6);
    EXPECT_EQ(kept.phasesSeen[0], 0b111);
    EXPECT_EQ(kept.phaseRecords[0][0], (PhaseRecord{3, 2}));
    // A higher score wins whatever stage it reached.
    Progress higher;
    higher.campaignBest = 901;
    higher.campaignBestStage = 1;
    keepTheBetter(kept, higher);
    EXPECT_EQ(kept.campaignBest, 901);
    EXPECT_EQ(kept.campaignBestStage, 1);
    // Either way round, the same.
    Progress other = theirs;
    keepTheBetter(other, mine);
    keepTheBetter(other, higher);
    // Merging in the other order gives the same result.
    EXPECT_EQ(other, kept);
}

// ------------------------------------------------------- kept on the disk

class RecordsOnDisk : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process and test, and loadUserData points the game's
    // user files at it.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qs_records_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        loadUserData(dir.string());
    }
    void TearDown() override {
        // The game's user files are pointed away from the folder before it is removed.
        loadUserData("");
        fs::remove_all(dir);
    }
    // Parses the file on disk each time, so each check sees what was actually written rather than
    // what the game holds.
    Progress onDisk() {
        std::vector<std::string> problems;
        return parseUserFile(readFile(dir / kSettingsFileName), "f", problems).progress;
    }
    fs::path dir;
};

// Stage numbers run from 1 here, so stage 3 lands in practiceBest[2]; a lower score never replaces
// a best, and a further stage replaces one only with an equal or higher score.
TEST_F(RecordsOnDisk, ABestScoreIsKeptOnlyWhenItBeatsTheOneBefore) {
    keepPracticeScore(3, 1000);
    keepPracticeScore(3, 900);
    EXPECT_EQ(onDisk().practiceBest[2], 1000);
    keepPracticeScore(3, 1001);
    EXPECT_EQ(onDisk().practiceBest[2], 1001);
    keepCampaignScore(5000, 4);
    keepCampaignScore(4000, 9);  // further, but a lower score
    EXPECT_EQ(onDisk().campaignBest, 5000);
    EXPECT_EQ(onDisk().campaignBestStage, 4);
    keepCampaignScore(5000, kCampaignEndingStage);
    EXPECT_EQ(onDisk().campaignBestStage, kCampaignEndingStage);
    markPhaseSeen(7, 2);
    countPhaseAttempt(7, 2);
    countPhaseAttempt(7, 2);
    countPhaseClear(7, 2);
    EXPECT_TRUE(onDisk().seen(7, 2));
    // Two attempts and one clear of stage 7's second phase give phaseRecords[6][1] = {2, 1}.
    EXPECT_EQ(onDisk().phaseRecords[6][1], (PhaseRecord{2, 1}));
    // Numbers outside the stages and phases are never kept.
    const std::string before = readFile(dir / kSettingsFileName);
    keepPracticeScore(13, 1);
    keepCampaignScore(1, 14);
    markPhaseSeen(0, 1);
    countPhaseAttempt(1, 17);
    // The file's bytes must not change at all for numbers outside the stages and phases.
    EXPECT_EQ(readFile(dir / kSettingsFileName), before);
}

// --------------------------------------------------------- the settings rows

TEST(PlaySettingsRows, TheWindowAndPauseRowsStepAsTheScreenSays) {
    // Each row is stepped by -1 or +1; stepSetting returns true when the step was taken.
    struct Case {
        SettingsRow row;
        WindowSize sizeBefore;
        int direction;
        WindowSize sizeAfter;
    };
    // 1x, 1.5x, 2x, fit, round and round; a size not chosen yet counts as fit.
    const Case sizes[] = {
        {SettingsRow::WindowSize, WindowSize::Auto, +1, WindowSize::Single},
        {SettingsRow::WindowSize, WindowSize::Auto, -1, WindowSize::Double},
        {SettingsRow::WindowSize, WindowSize::Single, +1, WindowSize::OneAndHalf},
        {SettingsRow::WindowSize, WindowSize::Single, -1, WindowSize::Fit},
        {SettingsRow::WindowSize, WindowSize::Fit, +1, WindowSize::Single},
        {SettingsRow::WindowSize, WindowSize::Double, +1, WindowSize::Fit},
    };
    // Auto counts as Fit: +1 gives Single, as from Fit, and -1 gives Double, the size before Fit.
    for (const Case& c : sizes) {
        Settings s;
        s.windowSize = c.sizeBefore;
        EXPECT_TRUE(stepSetting(s, c.row, c.direction));
        EXPECT_EQ(s.windowSize, c.sizeAfter)
            << static_cast<int>(c.sizeBefore) << " by " << c.direction;
    }
    // The two on-off rows flip whichever way they are stepped: one step changes the settings and a
    // second brings them back.
    for (SettingsRow row : {SettingsRow::VSync, SettingsRow::PauseOnFocusLoss}) {
        Settings s;
        const Settings before = s;
        EXPECT_TRUE(stepSetting(s, row, -1));
        EXPECT_NE(s, before);
        EXPECT_TRUE(stepSetting(s, row, +1));
        EXPECT_EQ(s, before);
    }
    // The platform is told each of them.
    platform::RunOptions o;
    auto& rec = platform::installTestDouble(o);
    Settings s;
    s.windowSize = WindowSize::OneAndHalf;
    s.vsync = true;
    s.pauseOnFocusLoss = false;
    s.fullScreen = false;
    PlatformInit();
    // applySettings passes the window size to the platform as a zoom: 150 for one and a half.
    applySettings(s);
    EXPECT_EQ(rec.windowZoom, 150);
    EXPECT_TRUE(rec.vsync);
    EXPECT_GE(firstCallWith("SetPauseOnFocusLoss(0)"), 0);
    // The other sizes map to 100, 200 and the two special zoom values.
    for (const auto& [size, zoom] : {std::pair{WindowSize::Single, 100},
                                     std::pair{WindowSize::Double, 200},
                                     std::pair{WindowSize::Fit, kWindowFit},
                                     std::pair{WindowSize::Auto, kWindowAuto}}) {
        s.windowSize = size;
        applySettings(s);
        EXPECT_EQ(rec.windowZoom, zoom);
    }
}

// ---------------------------------------------------- boss-phase practice

class PhasePracticeTest : public ::testing::Test {
protected:
    // The world, the developer options and the user data are reset and the story is loaded before
    // each test, with a folder of its own.
    void SetUp() override {
        worldtest::resetWorld();
        developerOptions = {};
        userData() = {};
        loadStory();
        dir = fs::temp_directory_path() /
              ("qs_phases_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Releasing the pools and clearing the player keep one test's world from reaching the next.
    void TearDown() override {
        developerOptions = {};
        loadUserData("");
        releaseAllPools();
        player = nullptr;
        fs::remove_all(dir);
    }
    fs::path dir;
};

// A phase with a name is shown by its name, otherwise as "phase N"; stage 1 has 6 phases, so phase
// 7 has no label, and stage 13 has none either.
TEST_F(PhasePracticeTest, TheListShowsThePhasesSeenByNameOrNumber) {
    EXPECT_EQ(phaseLabel(1, 3), "爆散電波妨害.exe");
    EXPECT_EQ(phaseLabel(12, phaseCount(12)), "phase " + std::to_string(phaseCount(12)));
    EXPECT_EQ(phaseCount(1), 6);
    EXPECT_EQ(phaseLabel(1, 7), "");
    EXPECT_EQ(phaseLabel(13, 1), "");

    // Only stage 1's third phase and stage 12's eighth count as seen.
    std::ofstream(dir / kSettingsFileName) << "[progress]\nphases_seen = 1.3,12.8\n";
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.frameLimit = 20;
    o.traceOnly = {"DrawTextLineFont", "DrawTextLineFontFormat", "DrawImageRotated"};
    // The title's second entry, then C: the second page.
    o.input = platform::InputScript::parse("0 -\n1 Down\n2 -\n3 Z\n4 -\n6 C\n7 -\n", "list");
    platform::installTestDouble(o);
    // The frame limit of 20 bounds the run, and gameMain returns 0.
    EXPECT_EQ(gameMain("", dir.string()), 0);
    // The bosses in stage order, each with the phases seen, the cursor on
    // the first phase.
    const long first = firstCallWith("\"STAGE %d  %s\") -> \"STAGE 1  CrackHead\"");
    ASSERT_GE(first, 0);
    const long name = firstCallWith("\"爆散電波妨害.exe\"", first);
    const long second = firstCallWith("-> \"STAGE 12  Duzu002\"", first);
    const long number = firstCallWith("\"phase 8\"", first);
    EXPECT_LT(first, name);
    EXPECT_LT(name, second);
    EXPECT_LT(second, number);
    // Stage 1's second phase was not in the file, so its name must not be drawn.
    EXPECT_LT(firstCallWith("\"広域暴走削除.exe\"", first), 0) << "phase 2 was never seen";
}

// Each case starts stage 1's third phase or stage 12's eighth from the practice list and checks
// the fight's first frame, the result shown and the counts kept.
TEST_F(PhasePracticeTest, AnAttemptStartsAtThePhaseAndEndsWithItsResultCounted) {
    struct Case {
        const char* name;
        int stage;
        int phase;
        bool invincible;
        bool fire;             // Z on every other frame, a bomb every 220
        const char* shown;     // the phase's name at the top left ("" none)
        const char* result;    // nullptr: still fighting at the end
        const char* counted;   // the counts the result shows (or the file's record)
    };
    const Case cases[] = {
        {"a life lost fails", 1, 3, false, false, "爆散電波妨害.exe", "FAILED",
         "CLEARED 0 OF 1 ATTEMPTS"},
        {"time running out", 1, 3, true, false, "爆散電波妨害.exe", "TIMED OUT",
         "CLEARED 0 OF 1 ATTEMPTS"},
        {"the band emptied clears", 1, 3, true, true, "爆散電波妨害.exe", "CLEARED",
         "CLEARED 1 OF 1 ATTEMPTS"},
        {"Duzu002's last phase", 12, 8, true, false, nullptr, nullptr,
         "phase_practice = 12.8:1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldtest::resetWorld();
        developerOptions = {};
        developerOptions.invincible = c.invincible;
        std::ofstream(dir / kSettingsFileName) << "[progress]\nphases_seen = 1.3,12.8\n";
        std::ostringstream script;
        // The same menu path as in the list test; for stage 12 a Down moves to the second boss's
        // entry, and Z at frame 10 starts the attempt.
        script << "0 -\n1 Down\n2 -\n3 Z\n4 -\n6 C\n7 -\n";
        if (c.stage == 12) script << "8 Down\n9 -\n";
        script << "10 Z\n11 -\n";
        // From frame 12 Z is pressed on even frames and released on odd ones, with X added where
        // (f - 12) % 220 is 0: frames 12, 232, 452 and so on.
        if (c.fire)
            for (long f = 12; f < 2000; f += 2)
                script << f << ((f - 12) % 220 == 0 ? " Z,X\n" : " Z\n") << f + 1 << " -\n";
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.seed = 1;
        o.frameLimit = 2700;
        o.traceOnly = {"DrawTextLineFont", "DrawTextLineFontFormat", "DrawTextLineFormat",
                       "DrawRect", "PlayMusicFile"};
        o.input = platform::InputScript::parse(script.str(), c.name);
        platform::installTestDouble(o);
        EXPECT_EQ(gameMain("", dir.string()), 0);

        // The fight at the phase, in the frame after the choice: the boss's
        // music, its full bar, 4 lives and 6 bombs in the side panel.
        const long music = firstCallWith(c.stage == 1 ? "悪夢の戦い.mid" : "PlayMusicFile(\"BGM\\\\");
        ASSERT_GE(music, 0);
        const long bar = firstCallWith("DrawRect(0, 26, 789, 33, ", music);
        ASSERT_GE(bar, 0) << "the bar stands full at the top of the band";
        // std::stol reads the frame number at the start of the trace line, so the full bar is
        // drawn in frame 10.
        EXPECT_EQ(std::stol(platform::recordedCalls()[bar]), 10);
        // The lives count comes after the bar and the bombs count after the lives.
        const long lives = firstCallWith("\"%02d\") -> \"04\"", bar);
        EXPECT_GE(lives, 0);
        EXPECT_GE(firstCallWith("\"%02d\") -> \"06\"", lives), 0);
        if (c.shown) {
            // The phase's name is drawn at 0, 0 in that same frame.
            const long named = firstCallWith(std::string("DrawTextLineFont(0, 0, \"") + c.shown);
            ASSERT_GE(named, 0);
            EXPECT_EQ(std::stol(platform::recordedCalls()[named]), 10);
        }
        if (c.result) {
            const long result = firstCallWith(std::string("\"") + c.result + "\"", bar);
            ASSERT_GE(result, 0) << "no result shown";
            for (const char* other : {"\"CLEARED\"", "\"TIMED OUT\"", "\"FAILED\""}) {
                if (std::string("\"") + c.result + "\"" != other) {
                    EXPECT_LT(firstCallWith(other, bar), result) << other;
                }
            }
            // The counts as the first result shows them, the attempt's own among them.
            const long counts = firstCallWith("ATTEMPTS\") -> ", result);
            ASSERT_GE(counts, 0);
            EXPECT_NE(platform::recordedCalls()[counts].find(std::string("-> \"") + c.counted),
                      std::string::npos)
                << platform::recordedCalls()[counts];
        } else {
            // Stage 12's last phase outlasts the 2700 frames, so no result is shown, yet the file
            // already records one attempt with no clear.
            EXPECT_LT(firstCallWith("ATTEMPTS"), 0) << "the phase lasts longer than the run";
            const std::string file = readFile(dir / kSettingsFileName);
            EXPECT_NE(file.find(std::string(c.counted) + "\n"), std::string::npos) << file;
        }
    }
}

}  // namespace
