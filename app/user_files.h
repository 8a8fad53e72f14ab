// What the game keeps for the player between runs: the settings (screen,
// volumes, keys, the controller's dead zone) and which stages a campaign has
// reached, in one small text file, settings.ini, in the user folder:
// --config DIR, else $XDG_CONFIG_HOME/quillspire (or ~/.config/quillspire).
// Headless runs (and so the tests) have no user folder unless given --config:
// they read and write nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// The game keys a player can move to other keys, in the order the settings
// screen lists them.
enum class Action : int { Up, Down, Left, Right, Fire, Bomb, Slow };
inline constexpr int kActionCount = 7;
// The game key each action is read as.
inline constexpr std::array<int, kActionCount> kActionGameKeys = {
    KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_X, KEY_LSHIFT};

// The size of the window (full screen fills the screen whatever it says).
enum class WindowSize : int {
    Auto,        // not chosen: the largest whole multiple that fits the desktop, else Fit
    Single,      // 1024 x 768
    OneAndHalf,  // 1536 x 1152
    Double,      // 2048 x 1536
    Fit,         // the largest 4:3 window that fits the desktop's usable area
};
inline constexpr int kWindowSizes = 5;

struct Settings {
    bool fullScreen = true;
    WindowSize windowSize = WindowSize::Auto;
    bool vsync = false;             // present in step with the display's refresh
    bool pauseOnFocusLoss = true;   // a window that loses the focus pauses the game
    int musicVolume = 100;  // percent
    int soundVolume = 100;  // percent
    // The physical key of each action (a KeyCode naming a key position).
    std::array<int, kActionCount> keys = kActionGameKeys;
    int padDeadZone = 49;  // percent of the stick's travel
    // The language's code ("ja", "en"); "" until one is chosen in the settings
    // screen: each start then follows the locale.
    std::string language;
    bool operator==(const Settings&) const = default;
};

inline constexpr int kStageCount = 12;
// The most phases a boss has, with room to spare.
inline constexpr int kMaxBossPhases = 16;
// The stage number a campaign that reached the ending is kept with.
inline constexpr int kCampaignEndingStage = 13;

// How often a boss phase was practised, and how often it was cleared.
struct PhaseRecord {
    int attempts = 0;
    int clears = 0;
    bool operator==(const PhaseRecord&) const = default;
};

struct Progress {
    // Bit n-1 set: a campaign has reached stage n. Stage 1 is always open.
    std::uint16_t reachedStages = 1;
    // The best score of each practice stage (index stage - 1; 0: none yet).
    std::array<std::int64_t, kStageCount> practiceBest{};
    // The best campaign score and the stage it reached (1..12, 13 for the
    // ending; 0: no campaign yet).
    std::int64_t campaignBest = 0;
    int campaignBestStage = 0;
    // The boss phases seen in any run: bit p-1 of entry stage - 1 for phase p
    // of that stage's boss.
    std::array<std::uint16_t, kStageCount> phasesSeen{};
    // Boss-phase practice, by stage and phase (index phase - 1).
    std::array<std::array<PhaseRecord, kMaxBossPhases>, kStageCount> phaseRecords{};

    bool reached(int stage) const {
        return stage >= 1 && stage <= 12 && (reachedStages >> (stage - 1) & 1) != 0;
    }
    bool seen(int stage, int phase) const {
        return stage >= 1 && stage <= kStageCount && phase >= 1 && phase <= kMaxBossPhases &&
               (phasesSeen[stage - 1] >> (phase - 1) & 1) != 0;
    }
    bool operator==(const Progress&) const = default;
};

// Keeps in `into` the better of each record of the two: every stage reached
// and phase seen by either, the higher best scores (a campaign's with the
// stage it reached; the further stage on a tie), the higher attempt and
// clear counts. Two runs of the game writing one file lose nothing.
void keepTheBetter(Progress& into, const Progress& other);

struct UserData {
    Settings settings;
    Progress progress;
    bool operator==(const UserData&) const = default;
};

// The settings file's name in the user folder.
inline constexpr const char* kSettingsFileName = "settings.ini";
// The most of the settings file that is read (a real one is well under 1 KB).
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// The text of a settings file read leniently: defaults for whatever is
// missing or bad; each bad line is ignored and adds "NAME:LINE: what is
// wrong" to `problems`.
UserData parseUserFile(std::string_view text, const std::string& name,
                       std::vector<std::string>& problems);
// The text of a settings file holding `data`; parseUserFile reads it back.
std::string formatUserFile(const UserData& data);

// The user folder for this run: `configOption` (--config) when given, else
// none for a headless run, else $XDG_CONFIG_HOME/quillspire or
// $HOME/.config/quillspire. "" means none: nothing is read or written.
std::string userFolder(const std::string& configOption, bool headless);

// What two games' progress on one folder adds up to, field by field: the
// better of the two is kept (a stage either has reached is reached). A save
// merges the file's progress into the game's this way, so that a game never
// takes back what another game on the same folder saved.
Progress mergedProgress(const Progress& mine, const Progress& theirs);

// The data the game runs with (defaults until loadUserData).
UserData& userData();
// Reads settings.ini from the folder (defaults for whatever is missing or
// bad; every bad line is reported on standard error) and makes it the data
// the game runs with. Remembers the folder for saveUserData. "" reads nothing.
// Temporary files a killed game left beside settings.ini are removed.
void loadUserData(const std::string& folder);
// Writes the data the game runs with to the remembered folder, atomically,
// under an advisory lock on the folder: the file's progress is read back and
// merged in first (mergedProgress), the settings are this game's. False
// (with a line on standard error) when it could not be written; the old file
// is then left whole. A file that was there but could not be read at
// start-up is never replaced: the first save says once that the settings
// are not kept this run. Without a folder it writes nothing.
bool saveUserData();
// The language a run shows: --lang when given (`option`, a known code), else
// the settings' language, else, for a run with a user folder, the locale's
// (LC_ALL, LC_MESSAGES, LANG), else Japanese (headless runs without --config).
int languageForRun(const std::string& option, const Settings& settings, bool haveUserFolder);
// Hands the settings to the platform: volumes, keys, dead zone, pause on
// focus loss, vsync, window size, screen mode.
void applySettings(const Settings& settings);
// The platform's window zoom (SetWindowZoom) for a window size.
int windowZoomFor(WindowSize size);
// A replay runs with the stages its recording's practice offered: the run
// sees `progress`; the file goes on keeping the player's own.
void useProgressForReplay(const Progress& progress);
// The replay is over: the run sees the player's own progress again.
void endProgressForReplay();
// A campaign has reached `stage`: kept at once.
void markStageReached(int stage);
// A practice of `stage` ended with `score`: kept at once when it is the best.
void keepPracticeScore(int stage, std::int64_t score);
// A campaign ended with `score` at `stage` (13: the ending): kept at once when
// it is the best.
void keepCampaignScore(std::int64_t score, int stage);
// Phase `phase` of the boss of `stage` began in some run: kept at once the
// first time.
void markPhaseSeen(int stage, int phase);
// A practice of that phase began: counted and kept at once.
void countPhaseAttempt(int stage, int phase);
// A practice of that phase was cleared: counted and kept at once.
void countPhaseClear(int stage, int phase);
