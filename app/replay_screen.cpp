/*
 * Lists the kept replays and plays one back inside the running program. readReplayRows scans a
 * folder for replay names that are plain files, sorts them in reverse and fills one row per replay
 * from its notes. runReplayScreen draws those rows and calls watchReplay on Z. watchReplay saves
 * developerOptions, rebuilds the recorded start (options, seed, practice stages, fresh world) and
 * runs runSession while the platform replays the keys and calls watchFrame each frame. It then
 * restores this run. listFolder, set by listReplaysIn, and watch are file-scope state shared by
 * these calls.
 */
#include "app/replay_screen.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/menu_screen.h"
#include "app/options.h"
#include "app/replay_checks.h"
#include "app/replays.h"
#include "app/title.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

// Left empty, readReplayRows opens nothing and the screen shows its empty-list line.
std::string listFolder;

// The list: a row of 28 px for each replay under the column heads, the
// cursor at half size left of it.
constexpr int kHeadY = 120;
constexpr int kListTop = 156;
constexpr int kRowStep = 28;
constexpr int kCursorX = 64;
constexpr int kDateX = 104;
constexpr int kModeX = 330;
constexpr int kStageX = 560;
constexpr int kScoreX = 660;
constexpr int kLengthX = 840;
constexpr double kCursorScale = 0.5;
constexpr int kMessageY = 704;
constexpr int kKeysY = 736;
// The REPLAY mark in the side panel's free space, under the tune's title.
constexpr int kMarkX = 800;
constexpr int kMarkY = 508;
// Holding the fire key shows one frame in four.
constexpr int kFastEvery = 4;

// "campaign", "campaign-from-3", "practice-7" as the list shows them.
std::string modeLabel(const std::string& mode) {
    // The substr offsets skip the prefixes: 14 is the length of "campaign-from-" and 9 is the
    // length of "practice-". "campaign-from-3" becomes FROM STAGE 3. Any other mode goes through
    // platform::quotable with a limit of 20 and has its ASCII a to z raised to capitals by
    // subtracting 32.
    if (mode == "campaign") return "CAMPAIGN";
    if (mode.starts_with("campaign-from-")) return "FROM STAGE " + mode.substr(14);
    if (mode.starts_with("practice-")) return "PRACTICE " + mode.substr(9);
    if (mode.empty() || mode == "title") return "-";
    std::string label = platform::quotable(mode, 20);
    std::transform(label.begin(), label.end(), label.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return label;
}

// The value of NAME=VALUE among the words of a result line.
std::string resultPart(const std::string& result, const std::string& name) {
    // Splits on whitespace and returns the first word starting with NAME=. For name "stage", the
    // word "stage=4" gives "4"; with no such word the result is "".
    std::istringstream in(result);
    for (std::string word; in >> word;)
        if (word.starts_with(name + "=")) return word.substr(name.size() + 1);
    return "";
}

// Assumes 60 frames a second. For example, 43500 frames is 725 s, shown as "12:05". Negative
// counts show 0:00.
std::string minutesOf(long frames) {
    char text[32];
    const long seconds = std::max(0L, frames) / 60;
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// The frame a replay ends at: its end line, else (an older replay) the frame
// after its last line; where the recorded window was closed, if earlier.
long endOf(const platform::InputScript& script) {
    // With no usable end note, a last line at frame 999 gives 1000. The note is accepted only as 1
    // to 9 digits, so stol cannot overflow.
    long end = script.lastFrame() + 1;
    if (const auto note = script.replayNote("end"); note && !note->empty() && note->size() < 10 &&
                                                    note->find_first_not_of("0123456789") ==
                                                        std::string::npos)
        end = std::stol(*note);
    if (const auto& closed = script.closeFrame()) end = std::min(end, *closed);
    return end;
}

// ---- watching ----

struct Watch {
    long end = 0;
    // Holding Z from the press that chose the replay does not speed it up; Z must be let go once
    // first.
    bool fireLetGo = false;  // the press that chose the replay is over
} watch;

// Called once per watched frame; false ends the watch, either past the end frame or while X is
// held. The speed is set anew each frame, so letting go of Z drops back to normal speed.
bool watchFrame(long frame) {
    if (frame > watch.end || platform::watcherKeyHeld(KEY_X)) return false;
    const bool fire = platform::watcherKeyHeld(KEY_Z);
    if (!fire) watch.fireLetGo = true;
    const bool fast = fire && watch.fireLetGo;
    platform::watchFast(fast ? kFastEvery : 1);
    const MenuColours colours = makeMenuColours();
    DrawTextLineFont(kMarkX, kMarkY, fast ? "REPLAY  x4" : "REPLAY", colours.lit, font20, 0, 0);
    return true;
}

// ---- the screen ----

void drawScreen(const std::vector<ReplayRow>& rows, int cursor, const std::string& message,
                const MenuColours& colours) {
    drawMenuBackdrop(kBackdropOpacity);
    DrawTextLineFont(kDateX, 40, "REPLAYS", colours.heading, font60, 0, 0);
    const struct {
        int x;
        const char* head;
    } columns[] = {{kDateX, "DATE"}, {kModeX, "MODE"}, {kStageX, "STAGE"},
                   {kScoreX, "SCORE"}, {kLengthX, "LENGTH"}};
    for (const auto& c : columns) DrawTextLineFont(c.x, kHeadY, c.head, colours.dimmed, font15, 0, 0);
    if (rows.empty())
        DrawTextLineFont(kDateX, kListTop + 4,
                         "No replays yet: every game played in a window keeps one.", colours.text,
                         font20, 0, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReplayRow& r = rows[i];
        // Text sits 4 px below the row's top, where the cursor is drawn. No scrolling: every row
        // is drawn.
        const int y = kListTop + static_cast<int>(i) * kRowStep + 4;
        const Colour colour = static_cast<int>(i) == cursor ? colours.lit : colours.text;
        DrawTextLineFont(kDateX, y, r.date.c_str(), colour, font20, 0, 0);
        DrawTextLineFont(kModeX, y, r.mode.c_str(), colour, font20, 0, 0);
        DrawTextLineFont(kStageX, y, r.stage.c_str(), colour, font20, 0, 0);
        DrawTextLineFont(kScoreX, y, r.score.c_str(), colour, font20, 0, 0);
        DrawTextLineFont(kLengthX, y, r.length.c_str(), colour, font20, 0, 0);
    }
    if (!rows.empty()) drawMenuCursor(kCursorX, kListTop + cursor * kRowStep, kCursorScale);
    if (!message.empty())
        DrawTextLineFont(kDateX, kMessageY, message.c_str(), colours.lit, font15, 0, 0);
    DrawTextLineFont(kDateX, kKeysY, "Z: watch   hold Z: 4x   X: back", colours.dimmed, font15, 0,
                     0);
}

}  // namespace

void listReplaysIn(const std::string& folder) { listFolder = folder; }

std::vector<ReplayRow> readReplayRows(const std::string& folder, std::size_t most) {
    std::vector<ReplayName> names;
    // With an empty folder, opendir is not called and the list is empty. lstat leaves out links
    // and folders that carry a replay's name.
    if (DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            auto name = readReplayName(entry->d_name);
            struct stat st {};
            if (name && ::lstat((folder + "/" + name->name).c_str(), &st) == 0 &&
                S_ISREG(st.st_mode))
                names.push_back(*name);
        }
        ::closedir(dir);
    }
    // A reverse sort, then truncation, keeps the first `most` names of that order.
    std::sort(names.rbegin(), names.rend());
    if (names.size() > most) names.resize(most);
    std::vector<ReplayRow> rows;
    for (const ReplayName& n : names) {
        ReplayRow row;
        row.path = folder + "/" + n.name;
        // replay-YYYYMMDD-HHMMSS: the local time it was kept.
        const std::string& s = n.stamp;
        // The 15-character stamp YYYYMMDD-HHMMSS becomes YYYY-MM-DD HH:MM, skipping the dash at
        // index 8 and the seconds.
        row.date = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " +
                   s.substr(9, 2) + ":" + s.substr(11, 2);
        row.mode = row.stage = row.score = row.length = "-";
        try {
            const auto script = platform::InputScript::load(row.path);
            const auto result = script.replayNote("result");
            // The last game's mode; the run's when it played none.
            row.mode = modeLabel(result ? resultPart(*result, "mode")
                                        : script.replayNote("game").value_or(
                                              script.replayNote("mode").value_or("")));
            if (result) {
                const std::string stage = resultPart(*result, "stage");
                const std::string score = resultPart(*result, "score");
                // Stage "0" stays "-", since 0 means the game reached no stage.
                if (!stage.empty() && stage != "0") row.stage = platform::quotable(stage, 4);
                if (!score.empty()) row.score = platform::quotable(score, 20);
            }
            row.length = minutesOf(endOf(script));
        } catch (const platform::ScriptError&) {
            // The columns not yet filled when loading failed stay "-".
            row.mode = "DAMAGED";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string watchReplay(const std::string& path) {
    std::optional<platform::InputScript> script;
    try {
        script = platform::InputScript::load(path);
    } catch (const platform::ScriptError& e) {
        return "This replay cannot be read.";
    }
    ReplayShape shape;
    std::string error;
    // A replay must carry options that readReplayShape accepts; otherwise nothing in the program
    // is touched.
    if (!script->replayOptions() || !readReplayShape(*script->replayOptions(), path, shape, error))
        return "This file is no replay this game can play.";
    watch = {};
    watch.end = endOf(*script);
    std::optional<Progress> offered;
    if (const auto list = script->replayNote("progress")) offered = progressFromList(*list);

    // The program as the replay's run started it: its options, its seed,
    // the stages its practice offered, a fresh world.
    const DeveloperOptions saved = developerOptions;
    // Cleared to defaults before the recorded three fields are set, so this run's other developer
    // options do not leak into the watch.
    developerOptions = {};
    developerOptions.startStage = shape.stage;
    developerOptions.atBoss = shape.atBoss;
    developerOptions.invincible = shape.invincible;
    StopMusicFile();
    // The recorded seed, a fresh world and the recorded practice stages are all in place before
    // watching starts, so the session begins as the recorded run did.
    platform::reseedRandom(shape.seed);
    freshGameWorld();
    if (offered) useProgressForReplay(*offered);
    platform::startWatching(std::move(*script), watchFrame);

    std::string message;
    try {
        runSession();
    } catch (const platform::ReplayMismatch&) {
        if (const auto& m = platform::replayMismatch()) {
            const auto& parts = m->difference.parts;
            message = "Stopped at " + minutesOf(m->frame) + ": the replay no longer matches this "
                      "game (" + parts.front() + (parts.size() > 1 ? " and more" : "") +
                      " differ" + (parts.size() > 1 ? "" : "s") + ").";
        }
    } catch (const platform::WatchEnded&) {
    }
    // Back to this run: its keys, options and progress, a fresh world.
    platform::stopWatching();
    // Restored only after watching is stopped, with the replay's practice stages dropped if they
    // were used. The world is rebuilt again so nothing of the watched run remains.
    developerOptions = saved;
    if (offered) endProgressForReplay();
    StopMusicFile();
    freshGameWorld();
    return message;
}

// Rows are read once, on entry, so count stays fixed while the screen is open; a watch does not
// change the list. The any lambda lets the cursor stop on every row.
bool runReplayScreen() {
    const MenuColours colours = makeMenuColours();
    std::vector<ReplayRow> rows = readReplayRows(listFolder, kKeptReplays);
    MenuInput input;
    int cursor = 0;
    std::string message;
    bool watched = false;
    const auto any = [](int) { return true; };
    const int count = static_cast<int>(rows.size());
    for (;;) {
        beginMenuPass();
        const MenuKeys keys = input.read();
        if (keys.up && count > 0) cursor = stepCursor(cursor, -1, count, any);
        if (keys.down && count > 0) cursor = stepCursor(cursor, +1, count, any);
        if (keys.confirm && count > 0) {
            message = watchReplay(rows[cursor].path);
            // Set even when watchReplay returned an error line. The caller is told that music may
            // have changed.
            watched = true;
            // The keys held as the watch ends count as pressed already.
            input = MenuInput();
        }
        drawScreen(rows, cursor, message, colours);
        endMenuPass();
        // X is checked after drawing, so the frame for this pass is drawn before returning.
        if (keys.back) return watched;
    }
}
