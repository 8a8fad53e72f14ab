// Replays: the keys of a window run, kept so that the run can be watched
// again with --input.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

// A campaign or practice run has just ended (the ending, a game over, the end
// of a practice stage): keeps the recording so far as a replay. Does nothing
// in a run that records no replay (headless).
void keepReplay();

// How many replays the folder keeps: the newest.
inline constexpr std::size_t kKeptReplays = 20;
// The most old replays one save removes: a folder holding thousands is
// thinned out over several games rather than all at once.
inline constexpr std::size_t kMaxRemovedPerSave = 200;
// A kept replay's name ends so.
inline constexpr const char* kReplayExtension = ".qsr";

// A replay's place in time, read from its name
// (replay-YYYYMMDD-HHMMSS[-N].qsr, or .txt as kept before; no suffix counts
// as 1).
struct ReplayName {
    std::string name;
    std::string stamp;
    unsigned long number = 1;
    bool operator<(const ReplayName& o) const {
        return stamp != o.stamp ? stamp < o.stamp : number < o.number;
    }
};
// The name read, or none for a name that is not a replay's.
std::optional<ReplayName> readReplayName(const std::string& name);

// The folder replays go to: DIR/replays with --config DIR, else
// $XDG_DATA_HOME/quillspire/replays, else $HOME/.local/share/quillspire/replays;
// "" when none of them is known.
std::string replayFolder(const std::string& configOption);

// Where keepReplay keeps replays from now on ("" = nowhere, as in headless
// runs and the tests). The folder is made (0700) when the first replay is kept.
void keepReplaysIn(const std::string& folder);

// Writes `script` into `folder` (made, 0700, when missing) as
// replay-YYYYMMDD-HHMMSS.qsr for the local time `when`, -2, -3, ... added when
// the name is taken: through a temporary file renamed into place, so a replay
// is whole or absent. Then removes the oldest replays beyond the newest
// `keep` (at most kMaxRemovedPerSave of them), never the one just written
// nor any file not named like a replay.
// Returns the path written, or "" with the reason in `error` (which also
// names an old replay that could not be removed).
std::string saveReplay(const std::string& folder, const std::string& script, std::time_t when,
                       std::size_t keep, std::string& error);
