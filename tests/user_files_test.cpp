// The player's settings and progress file: read leniently (a damaged file
// gives defaults and names its bad lines), written atomically (a failed write
// leaves the old file whole), kept in the right folder, and never touched by
// a run that has no user folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/user_files.h"
#include "platform/runtime.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Every setting away from its default, and some stages reached.
UserData nonDefaultData() {
    UserData d;
    d.settings.fullScreen = false;
    d.settings.musicVolume = 0;
    d.settings.soundVolume = 35;
    d.settings.keys = {17, 31, 30, 32, 36, 37, 57};  // W S A D J K Space
    d.settings.padDeadZone = 95;
    d.progress.reachedStages = 0b1000'0100'0101;  // stages 1, 3, 7 and 12
    d.settings.windowSize = WindowSize::Fit;
    d.settings.vsync = true;
    d.settings.pauseOnFocusLoss = false;
    d.progress.practiceBest[6] = 123456;
    d.progress.campaignBest = 654321;
    d.progress.campaignBestStage = 7;
    d.progress.phasesSeen[6] = 0b101;
    d.progress.phaseRecords[6][2] = {4, 1};
    return d;
}

// The line numbers the problems name, in order ("NAME:LINE: ...").
std::vector<int> problemLines(const std::vector<std::string>& problems, const std::string& name) {
    std::vector<int> lines;
    for (const std::string& p : problems) {
        if (p.rfind(name + ":", 0) != 0) {
            lines.push_back(-1);
            continue;
        }
        lines.push_back(std::atoi(p.c_str() + name.size() + 1));
    }
    return lines;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder (and below it), for "nothing else was left there".
std::vector<std::string> contents(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string settingsFileName() { return kSettingsFileName; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ------------------------------------------------------------ the text

TEST(UserFileText, WhatIsWrittenReadsBackTheSame) {
    for (const UserData& data : {nonDefaultData(), UserData{}}) {
        std::vector<std::string> problems;
        const std::string text = formatUserFile(data);
        EXPECT_EQ(parseUserFile(text, "settings.ini", problems), data) << text;
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(UserFileText, EveryKeyTheGameCanBindReadsBackAsItself) {
    // Each key code is written by name; a name missing or shared by two keys
    // would read back as another key (or as the default).
    int named = 0;
    for (int code = 1; code < 256; ++code) {
        UserData data;
        data.settings.keys[static_cast<int>(Action::Up)] = code;
        const std::string text = formatUserFile(data);
        if (text.find("\nup = ") == std::string::npos) continue;  // no name: not bindable
        ++named;
        std::vector<std::string> problems;
        const UserData back = parseUserFile(text, "settings.ini", problems);
        if (code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_Z ||
            code == KEY_X || code == KEY_LSHIFT) {
            // Another action's key: the file is refused as a whole, keys as they come.
            EXPECT_EQ(back.settings.keys, kActionGameKeys) << code;
            EXPECT_EQ(problems.size(), 1u) << code;
        } else {
            EXPECT_EQ(back, data) << "key code " << code << "\n" << text;
            EXPECT_TRUE(problems.empty()) << code;
        }
    }
    // The arrows, letters, digits, function keys and the rest of a keyboard.
    EXPECT_GE(named, 80);
}

TEST(UserFileText, DamagedFilesGiveDefaultsForWhatTheySpoilAndNameEachBadLine) {
    struct Case {
        const char* what;
        std::string text;
        void (*expected)(UserData&);  // what differs from the defaults
        std::vector<int> badLines;
    };
    const auto none = [](UserData&) {};
    const Case cases[] = {
        {"truncated in the middle of a line",
         "[sound]\nmusic_volume = 40\nsound_vol",
         [](UserData& d) { d.settings.musicVolume = 40; },
         {3}},
        {"truncated in a section header",
         "[screen]\nfull_screen = no\n[so",
         [](UserData& d) { d.settings.fullScreen = false; },
         {3}},
        {"binary garbage with NUL bytes",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0\n\xff\xfe\x01\x02=\x80\n[sound]\n"
         "music_volume = 7\n\0\0\0\0\n"s,
         [](UserData& d) { d.settings.musicVolume = 7; },
         {1, 2, 5}},
        {"a NUL byte inside a value",
         "[sound]\nmusic_volume = 5\0"
         "0\n"s,
         none,
         {2}},
        {"bytes that are not UTF-8",
         "[keys]\nfire = Z\xC3\x28\nbomb = \xED\xA0\x80\n",
         none,
         {2, 3}},
        {"unknown sections and keys",
         "[video]\nwidth = 640\nheight = 480\n[sound]\nvolume = 3\nmusic_volume = 20\n",
         [](UserData& d) { d.settings.musicVolume = 20; },
         {1, 5}},
        {"out-of-range numbers",
         "[sound]\nmusic_volume = 101\nsound_volume = -1\n[pad]\ndead_zone = 4\n"
         "dead_zone = 96\n",
         none,
         {2, 3, 5, 6}},
        {"the ends of each range are allowed",
         "[sound]\nmusic_volume = 0\nsound_volume = 100\n[pad]\ndead_zone = 95\n",
         [](UserData& d) {
             d.settings.musicVolume = 0;
             d.settings.padDeadZone = 95;
         },
         {}},
        {"values that are not numbers or yes/no",
         "[sound]\nmusic_volume = loud\nsound_volume = 50%\n[pad]\ndead_zone = 5.5\n"
         "[screen]\nfull_screen = maybe\n[sound]\nmusic_volume =\n",
         none,
         {2, 3, 5, 7, 9}},
        {"a number too big for any integer",
         "[sound]\nmusic_volume = 99999999999999999999\n",
         none,
         {2}},
        {"a duplicate key: the first one holds",
         "[sound]\nmusic_volume = 30\nmusic_volume = 90\n",
         [](UserData& d) { d.settings.musicVolume = 30; },
         {3}},
        {"CRLF line ends",
         "[screen]\r\nfull_screen = no\r\n[keys]\r\nfire = A\r\n",
         [](UserData& d) {
             d.settings.fullScreen = false;
             d.settings.keys[static_cast<int>(Action::Fire)] = 30;
         },
         {}},
        {"a UTF-8 byte-order mark",
         "\xEF\xBB\xBF[sound]\nmusic_volume = 10\n",
         [](UserData& d) { d.settings.musicVolume = 10; },
         {}},
        {"comments, blank lines, tabs and spaces",
         "# mine\n\n   # indented\n[ sound ]\n\tmusic_volume\t=\t60  \n",
         [](UserData& d) { d.settings.musicVolume = 60; },
         {}},
        {"a setting before any section and a line without =",
         "music_volume = 10\n[sound]\nmusic_volume 50\n[]\nsound_volume = 1\n",
         none,
         {1, 3, 4}},
        {"key names: unknown ones refused, any letter case read",
         "[keys]\nfire = Banana\nbomb = space\n",
         [](UserData& d) { d.settings.keys[static_cast<int>(Action::Bomb)] = 57; },
         {2}},
        {"two actions on one key put every key back",
         "[keys]\nup = W\nfire = Z\nbomb = W\n",
         none,
         {4}},
        {"bad stage numbers: the good ones are kept",
         "[progress]\nreached = 1, 4,x,13,7,0\n",
         [](UserData& d) { d.progress.reachedStages = 0b100'1001; },
         {2}},
        {"a list of stages that ends in a comma",
         "[progress]\nreached = 2,\n",
         [](UserData& d) { d.progress.reachedStages = 0b11; },
         {2}},
        {"stage 1 is open even when the list leaves it out",
         "[progress]\nreached = 5\n",
         [](UserData& d) { d.progress.reachedStages = 0b1'0001; },
         {}},
    };
    for (const Case& c : cases) {
        UserData expected;
        c.expected(expected);
        std::vector<std::string> problems;
        const UserData got = parseUserFile(c.text, "settings.ini", problems);
        EXPECT_EQ(got, expected) << c.what;
        EXPECT_EQ(problemLines(problems, "settings.ini"), c.badLines) << c.what;
        for (const std::string& p : problems) {
            // Quoted bytes from the file are escaped: nothing raw reaches a terminal.
            for (unsigned char ch : p) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.what << ": " << p;
        }
    }
}

// ------------------------------------------------------------ the file

// An empty folder of the test's own under the temporary folder.
fs::path freshFolder(const std::string& prefix) {
    const fs::path dir = fs::temp_directory_path() /
                         (prefix + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class UserFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { dir = freshFolder("qs_user_"); }
    void TearDown() override {
        loadUserData("");  // the next test starts with no folder and defaults
        fs::remove_all(dir);
    }

    // Loads the folder and returns what it wrote on standard error.
    std::string load(const fs::path& folder) {
        ::testing::internal::CaptureStderr();
        loadUserData(folder.string());
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path dir;
};

TEST_F(UserFileOnDisk, SavedDataLoadsBackAndMissingFoldersAreMadeForThePlayerAlone) {
    const fs::path folder = dir / "config" / "quillspire";
    EXPECT_EQ(load(folder), "") << "a missing file is no problem";
    EXPECT_EQ(userData(), UserData{});
    EXPECT_FALSE(fs::exists(dir / "config")) << "reading makes no folder";

    userData() = nonDefaultData();
    ASSERT_TRUE(saveUserData());
    for (const fs::path& f : {dir / "config", folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
    }
    EXPECT_EQ(contents(folder), std::vector<std::string>{"settings.ini"});

    userData() = {};
    EXPECT_EQ(load(folder), "");
    EXPECT_EQ(userData(), nonDefaultData());
}

TEST_F(UserFileOnDisk, ManyBadLinesAreNamedAHandfulThenCounted) {
    std::string text = "[sound]\n";
    for (int i = 0; i < 12; ++i) text += "nonsense " + std::to_string(i) + "\n";
    text += "music_volume = 25\n";
    writeFile(dir / "settings.ini", text);
    const std::vector<std::string> lines = linesOf(load(dir));
    ASSERT_EQ(lines.size(), 6u);
    const std::string path = (dir / "settings.ini").string();
    EXPECT_EQ(lines[0], "quillspire: " + path + ":2: not a 'key = value' line: 'nonsense 0'");
    EXPECT_EQ(lines[4].rfind("quillspire: " + path + ":6: ", 0), 0u) << lines[4];
    EXPECT_NE(lines[5].find("7 more"), std::string::npos) << lines[5];
    EXPECT_EQ(userData().settings.musicVolume, 25);
}

TEST_F(UserFileOnDisk, AHugeFileIsReadOnlyUpToItsLimit) {
    // The settings, then comments past the limit, with a line cut by it and a
    // setting after it.
    std::string text = "[sound]\nmusic_volume = 30\n";
    const std::size_t cut = kMaxSettingsFileBytes - "sound_volume = 1"s.size();
    while (text.size() + 30 < cut) text += "# padding padding padding\n";
    text += "#" + std::string(cut - text.size() - 2, 'p') + "\n";
    ASSERT_EQ(text.size(), cut);
    text += "sound_volume = 100\n";  // cut at the limit: "sound_volume = 1" must not be read
    text += "[pad]\ndead_zone = 10\n";
    text += std::string(1 << 20, 'x');
    writeFile(dir / "settings.ini", text);
    const std::vector<std::string> lines = linesOf(load(dir));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("longer than 65536 bytes"), std::string::npos) << lines[0];
    UserData expected;
    expected.settings.musicVolume = 30;
    EXPECT_EQ(userData(), expected);
}

TEST_F(UserFileOnDisk, ASettingsFileThatIsNoFileGivesDefaultsAndOneLine) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        // Opened without waiting for a writer that never comes.
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        const fs::path folder = dir / c.what;
        fs::create_directories(folder);
        c.make(folder / "settings.ini");
        const std::vector<std::string> lines = linesOf(load(folder));
        EXPECT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(userData(), UserData{}) << c.what;
    }
}

TEST_F(UserFileOnDisk, AFailedWriteLeavesTheOldFileByteForByte) {
    // The disk fills up in the middle of the new file (a file-size limit
    // stands in for it; root ignores permissions, not this).
    const std::string old = "# the player's own file\n[sound]\nmusic_volume = 3\n\xff junk\n";
    writeFile(dir / "settings.ini", old);
    load(dir);
    userData() = nonDefaultData();
    bool saved = true;
    {
        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        struct rlimit small = before;
        small.rlim_cur = 64;
        auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = saveUserData();
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(dir / "settings.ini"), old);
    EXPECT_EQ(contents(dir), std::vector<std::string>{"settings.ini"}) << "the new file is removed";
}

TEST_F(UserFileOnDisk, AWriteThatCannotBeginOrEndReportsAndChangesNothing) {
    struct Case {
        const char* what;
        std::string folder;  // below dir
        void (*make)(const fs::path& dir);
        const char* says;  // the end of the one line
    };
    const Case cases[] = {
        {"settings.ini is taken by a folder", "cfg",
         [](const fs::path& d) { fs::create_directories(d / "cfg" / "settings.ini" / "inside"); },
         "cfg/settings.ini is as it was"},
        {"the folder is a file", "cfg",
         [](const fs::path& d) { writeFile(d / "cfg", "not a folder"); },
         "cfg is a file, not a folder); nothing was kept"},
        {"a folder above it is a file", "cfg/quillspire",
         [](const fs::path& d) { writeFile(d / "cfg", "not a folder"); }, "nothing was kept"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir);
        const std::vector<std::string> before = contents(dir);
        load(dir / c.folder);
        userData() = nonDefaultData();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(saveUserData()) << c.what;
        const std::vector<std::string> lines = linesOf(::testing::internal::GetCapturedStderr());
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_TRUE(lines[0].ends_with(c.says)) << c.what << ": " << lines[0];
        EXPECT_EQ(contents(dir), before) << c.what;
        if (fs::is_regular_file(dir / "cfg")) {
            EXPECT_EQ(readFile(dir / "cfg"), "not a folder") << c.what;
        }
    }
}

TEST_F(UserFileOnDisk, AStageIsKeptOnlyWhenItIsReachedTheFirstTime) {
    load(dir);
    const fs::path file = dir / "settings.ini";
    markStageReached(1);  // always open: nothing to keep
    EXPECT_FALSE(fs::exists(file));
    markStageReached(3);
    ASSERT_TRUE(fs::exists(file));
    std::vector<std::string> problems;
    EXPECT_EQ(parseUserFile(readFile(file), "f", problems).progress.reachedStages, 0b101);

    // Nothing new: the file is not written again (a changed file shows it).
    writeFile(file, "mine");
    for (int stage : {3, 1, 0, 13, -1}) markStageReached(stage);
    EXPECT_EQ(readFile(file), "mine");

    markStageReached(12);
    EXPECT_EQ(parseUserFile(readFile(file), "f", problems).progress.reachedStages,
              0b1000'0000'0101);
    EXPECT_TRUE(problems.empty());
}

TEST_F(UserFileOnDisk, WithoutAFolderNothingIsReadOrWritten) {
    // Not even in the working folder.
    const fs::path workingFolder = fs::current_path();
    fs::current_path(dir);
    const std::string mine = "[sound]\nmusic_volume = 1\n";
    writeFile(settingsFileName(), mine);
    EXPECT_EQ(load(""), "");
    EXPECT_EQ(userData(), UserData{});
    markStageReached(4);
    EXPECT_TRUE(userData().progress.reached(4)) << "kept for the run, in memory";
    EXPECT_TRUE(saveUserData());
    EXPECT_EQ(contents(dir), std::vector<std::string>{settingsFileName()});
    EXPECT_EQ(readFile(settingsFileName()), mine);
    fs::current_path(workingFolder);
}

// ------------------------------------------------------------ two games, one folder

TEST_F(UserFileOnDisk, ACampaignsProgressSurvivesAnotherGamesSettingsChange) {
    // Game B starts first and reads stage 1 only.
    load(dir);
    // Game A, started later on the same folder, finishes the campaign.
    UserData finished;
    finished.progress.reachedStages = 0b1111'1111'1111;
    finished.settings.soundVolume = 70;
    writeFile(dir / "settings.ini", formatUserFile(finished));
    // Game B changes a setting: what A reached stays; the settings are B's.
    userData().settings.musicVolume = 10;
    ASSERT_TRUE(saveUserData());
    std::vector<std::string> problems;
    const UserData kept = parseUserFile(readFile(dir / "settings.ini"), "f", problems);
    for (int stage = 1; stage <= 12; ++stage) EXPECT_TRUE(kept.progress.reached(stage)) << stage;
    EXPECT_EQ(kept.settings.musicVolume, 10);
    EXPECT_EQ(kept.settings.soundVolume, 100) << "the last writer's settings, whole";
    EXPECT_EQ(userData().progress, kept.progress) << "game B now knows the stages too";
}

TEST_F(UserFileOnDisk, GamesSavingAtOnceOnOneFolderLoseNoStage) {
    // Several games read the folder at the same moment, then each reaches
    // stages of its own, saving after each; they take turns under the
    // folder's lock, and every stage any of them reached is in the file.
    load(dir);
    const int stagesOf[][4] = {{2, 5, 8, 11}, {3, 6, 9, 12}, {4, 7, 10, 2}};
    std::vector<pid_t> children;
    for (const auto& stages : stagesOf) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            loadUserData(dir.string());
            for (int round = 0; round < 5; ++round)
                for (int stage : stages) {
                    userData().progress.reachedStages = 1;  // as if it had read the file long ago
                    markStageReached(stage);
                }
            std::_Exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> problems;
    const UserData kept = parseUserFile(readFile(dir / "settings.ini"), "f", problems);
    EXPECT_EQ(kept.progress.reachedStages, 0b1111'1111'1111);
    EXPECT_EQ(contents(dir), std::vector<std::string>{"settings.ini"});
}

// ------------------------------------------------------------ files that cannot be kept

TEST_F(UserFileOnDisk, AFileThatCouldNotBeReadIsNeverReplaced) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        bool needsNonRoot;  // permissions do not stop root
    };
    const Case cases[] = {
        {"no permission to read it",
         [](const fs::path& p) {
             writeFile(p, "[sound]\nmusic_volume = 3\n[progress]\nreached = 1,2,3,4,5\n");
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"a folder in its place", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a FIFO in its place", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         false},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        const fs::path folder = dir / c.what;
        fs::create_directories(folder);
        const fs::path file = folder / "settings.ini";
        c.make(file);
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        EXPECT_EQ(linesOf(load(folder)).size(), 1u) << c.what << ": the file is named";

        userData().settings.musicVolume = 50;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(saveUserData()) << c.what;
        markStageReached(6);
        userData().settings.soundVolume = 20;
        EXPECT_FALSE(saveUserData()) << c.what;
        const std::vector<std::string> said = linesOf(::testing::internal::GetCapturedStderr());
        ASSERT_EQ(said.size(), 1u) << c.what << ": said once";
        EXPECT_NE(said[0].find("will not be kept this run"), std::string::npos) << said[0];

        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": the same file, not a new one";
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        for (const std::string& name : contents(folder))
            EXPECT_TRUE(name.rfind("settings.ini", 0) == 0 && name.find(".tmp-") == std::string::npos)
                << c.what << ": " << name;
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(UserFileOnDisk, TemporaryFilesOfAKilledGameAreClearedAtTheNextStart) {
    const std::string mine = "[sound]\nmusic_volume = 3\n";
    writeFile(dir / "settings.ini", mine);
    writeFile(dir / "settings.ini.tmp-Ab12Cd", "[sound]\nmusic_vol");  // cut by the kill
    writeFile(dir / "settings.ini.tmp-zzzzzz", "");
    // Not ours: other names, and a folder so named.
    writeFile(dir / "settings.ini.tmp-longer1", "x");
    writeFile(dir / "notes.tmp-Ab12Cd", "x");
    fs::create_directory(dir / "settings.ini.tmp-folder");
    EXPECT_EQ(load(dir), "");
    EXPECT_EQ(userData().settings.musicVolume, 3);
    EXPECT_EQ(contents(dir), (std::vector<std::string>{"notes.tmp-Ab12Cd", "settings.ini",
                                                       "settings.ini.tmp-folder",
                                                       "settings.ini.tmp-longer1"}));
    EXPECT_EQ(readFile(dir / "settings.ini"), mine);
}

TEST_F(UserFileOnDisk, AFileSizeLimitMakesASaveFailInsteadOfKillingTheGame) {
    // In a process of its own, as the game starts: the file-size signal at
    // its default (which ends the process), then the game's start-up.
    const std::string old = "[sound]\nmusic_volume = 3\n";
    writeFile(dir / "settings.ini", old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        platform::catchTerminationSignals();
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
        loadUserData(dir.string());
        userData() = nonDefaultData();
        std::_Exit(saveUserData() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save fails and says so";
    EXPECT_EQ(readFile(dir / "settings.ini"), old);
    EXPECT_EQ(contents(dir), std::vector<std::string>{"settings.ini"});
}

TEST_F(UserFileOnDisk, ALinkToAnotherFileQuotesOnlyShortPiecesOfIt) {
    // settings.ini linked to a private file: each bad line is named by its
    // number with a few escaped characters, never the line itself.
    const std::string secrets[] = {
        "-----BEGIN OPENSSH PRIVATE KEY-----",
        "b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW",
        "[QyNTUxOQAAACBGVmPeCWrCCs9qRNS4EPkeR9ZaLgsD3pGZ4cbWb3bW8tAAAAJg]",
        "password = correct horse battery staple",
    };
    std::string text;
    for (const std::string& line : secrets) text += line + "\n";
    writeFile(dir / "private", text);
    const fs::path folder = dir / "cfg";
    fs::create_directories(folder);
    fs::create_symlink(dir / "private", folder / "settings.ini");
    const std::string said = load(folder);
    // Two lines that are no "key = value" and an unknown section (whose
    // lines are skipped without a word).
    EXPECT_EQ(linesOf(said).size(), 3u) << said;
    for (std::string line : secrets) {
        // The brackets of a section are the message's own.
        if (line.front() == '[') line = line.substr(1, line.size() - 2);
        for (std::size_t at = 0; at + 17 <= line.size(); ++at)
            ASSERT_EQ(said.find(line.substr(at, 17)), std::string::npos)
                << "17 characters of the file quoted: " << line.substr(at, 17) << "\n" << said;
    }
}

// ------------------------------------------------------------ the folder

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) set(name, value);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(UserFolderTest, ConfigOptionThenXdgThenHomeAndNoneHeadless) {
    using O = std::optional<std::string>;
    struct Case {
        const char* what;
        std::string config;
        bool headless;
        O xdg, home;
        std::string folder;
    };
    const Case cases[] = {
        {"--config wins", "my/cfg", false, "/xdg", "/home/p", "my/cfg"},
        {"--config headless", "/cfg", true, "/xdg", "/home/p", "/cfg"},
        {"headless without --config: none", "", true, "/xdg", "/home/p", ""},
        {"XDG_CONFIG_HOME", "", false, "/xdg", "/home/p", "/xdg/quillspire"},
        {"XDG_CONFIG_HOME with a slash at its end", "", false, "/xdg/", "/home/p",
         "/xdg/quillspire"},
        {"a relative XDG_CONFIG_HOME is ignored", "", false, "xdg", "/home/p",
         "/home/p/.config/quillspire"},
        {"an empty XDG_CONFIG_HOME is ignored", "", false, "", "/home/p",
         "/home/p/.config/quillspire"},
        {"HOME only", "", false, std::nullopt, "/home/p", "/home/p/.config/quillspire"},
        {"HOME is the root", "", false, std::nullopt, "/", "/.config/quillspire"},
        {"a relative HOME: none", "", false, std::nullopt, "p", ""},
        {"neither: none", "", false, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(userFolder(c.config, c.headless), c.folder) << c.what;
    }
}

TEST(UserFileOptions, ConfigNamesAFolder) {
    struct Case {
        std::vector<const char*> args;
        ParseResult result;
        std::string folder;
    };
    const Case cases[] = {
        {{"--config", "some/dir"}, ParseResult::Run, "some/dir"},
        {{"--config", ""}, ParseResult::Error, ""},
        {{"--config"}, ParseResult::Error, ""},
        {{"--headless"}, ParseResult::Run, ""},
    };
    for (const Case& c : cases) {
        appOptions = {};
        std::vector<char*> argv{const_cast<char*>("quillspire")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        platform::RunOptions options;
        std::string error;
        EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.result)
            << (c.args.empty() ? "" : c.args[0]) << " " << error;
        if (c.result == ParseResult::Run) {
            EXPECT_EQ(appOptions.configDir, c.folder);
        }
    }
    appOptions = {};
    EXPECT_NE(std::string(kUsage).find("--config DIR"), std::string::npos);
}

// ------------------------------------------------------------ the game

class UserFilesOfTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshFolder("qs_userbin_");
        for (const char* d : {"home", "xdg", "work"}) fs::create_directories(dir / d);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless with the player's folders pointing into `dir`,
    // from dir/work; returns the exit status, with standard error in `err`.
    int run(const std::string& args, const std::string& keys, long frames = 3000) {
        writeFile(dir / "keys.txt", keys);
        const std::string cmd =
            "cd '" + (dir / "work").string() + "' && HOME='" + (dir / "home").string() +
            "' XDG_CONFIG_HOME='" + (dir / "xdg").string() + "' XDG_DATA_HOME='" +
            (dir / "xdg").string() + "' '" + QS_GAME_BINARY + "' --headless --seed 1 --frames " +
            std::to_string(frames) + " --input '" + (dir / "keys.txt").string() + "' --trace '" +
            (dir / "trace.txt").string() + "' " + args + " 2>'" + (dir / "err.txt").string() + "'";
        const int raw = std::system(cmd.c_str());
        err = readFile(dir / "err.txt");
        trace = readFile(dir / "trace.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // The whole of the player's folders, and the working folder.
    std::vector<std::string> playerFiles() {
        std::vector<std::string> all;
        for (const char* d : {"home", "xdg", "work"})
            for (const std::string& name : contents(dir / d)) all.push_back(d + ("/" + name));
        return all;
    }

    // Four presses of Down, then Z: the title's last entry quits.
    static constexpr const char* kQuitAtOnce =
        "1 Down\n2 -\n3 Down\n4 -\n5 Down\n6 -\n7 Down\n8 -\n9 Z\n";

    fs::path dir;
    std::string err, trace;
};

TEST_F(UserFilesOfTheGame, AHeadlessRunWithoutConfigTouchesNoUserFile) {
    writeFile(dir / "xdg" / "bait", "");  // a folder that exists is still not used
    ASSERT_EQ(run("", kQuitAtOnce), 0) << err;
    EXPECT_EQ(playerFiles(), std::vector<std::string>{"xdg/bait"});
    EXPECT_EQ(trace.find("SetMusicVolume"), std::string::npos)
        << "no settings are handed over without a user folder";
    EXPECT_NE(trace.find("SetWindowed(0)"), std::string::npos);
}

TEST_F(UserFilesOfTheGame, ConfigIsReadAndAppliedButNotWrittenWhenNothingChanges) {
    const fs::path cfg = dir / "cfg";
    fs::create_directories(cfg);
    const std::string mine =
        "[screen]\nfull_screen = no\n[sound]\nmusic_volume = 35\nloudness = 11\n"
        "[keys]\nfire = J\n";
    writeFile(cfg / "settings.ini", mine);
    ASSERT_EQ(run("--config '" + cfg.string() + "'", kQuitAtOnce), 0) << err;
    EXPECT_EQ(readFile(cfg / "settings.ini"), mine) << "a run that changes nothing writes nothing";
    EXPECT_EQ(contents(cfg), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(playerFiles(), std::vector<std::string>{});
    EXPECT_NE(err.find("settings.ini:5: unknown key 'loudness' in [sound]"), std::string::npos)
        << err;
    // The window opens in the chosen mode, and the settings reach the platform.
    const std::size_t windowed = trace.find("SetWindowed(1)");
    EXPECT_LT(windowed, trace.find("PlatformInit()"));
    EXPECT_NE(trace.find("SetMusicVolume(35)"), std::string::npos) << trace.substr(0, 2000);
    EXPECT_NE(trace.find("BindKey(44, 36)"), std::string::npos);
}

TEST_F(UserFilesOfTheGame, ACampaignKeepsTheStagesItReachesInTheConfigFolder) {
    // Return starts the campaign; Z every other frame pages the scenes and
    // fires through stage 1 (invincible) until stage 2 begins, at about
    // frame 30,500.
    constexpr long kFrames = 32000;
    std::ostringstream keys;
    keys << "0 Return\n";
    for (long f = 1; f < kFrames; ++f) keys << f << (f % 2 ? " Z\n" : " -\n");
    const fs::path cfg = dir / "new" / "cfg";
    ASSERT_EQ(run("--invincible --config '" + cfg.string() + "' --trace-only PlayMusicFile",
                  keys.str(), kFrames),
              0)
        << err;
    ASSERT_TRUE(fs::exists(cfg / "settings.ini")) << err;
    std::vector<std::string> problems;
    const UserData kept = parseUserFile(readFile(cfg / "settings.ini"), "settings.ini", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(kept.progress.reached(2));
    EXPECT_EQ(kept.settings, Settings{}) << "only the progress changed";
    EXPECT_EQ(playerFiles(), std::vector<std::string>{});
}

}  // namespace
