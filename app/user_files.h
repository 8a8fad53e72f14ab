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

struct Settings {
    bool fullScreen = true;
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

struct Progress {
    // Bit n-1 set: a campaign has reached stage n. Stage 1 is always open.
    std::uint16_t reachedStages = 1;
    bool reached(int stage) const {
        return stage >= 1 && stage <= 12 && (reachedStages >> (stage - 1) & 1) != 0;
    }
    bool operator==(const Progress&) const = default;
};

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
// Hands the settings to the platform: volumes, keys, dead zone, screen mode.
void applySettings(const Settings& settings);
// A replay runs with the stages its recording's practice offered: the run
// sees `progress`; the file goes on keeping the player's own.
void useProgressForReplay(const Progress& progress);
// The replay is over: the run sees the player's own progress again.
void endProgressForReplay();
// A campaign has reached `stage`: kept at once.
void markStageReached(int stage);
