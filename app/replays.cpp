#include "app/replays.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/player_files.h"
#include "app/replay_checks.h"
#include "platform/runtime.h"

namespace {

std::string keptFolder;

std::string lastError() { return std::strerror(errno); }

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<ReplayName> readReplayName(const std::string& name) {
    // "replay-" 8 digits "-" 6 digits, then ".qsr" or "-N.qsr" (".txt" for
    // the replays kept before they had their own extension).
    constexpr std::size_t kStampEnd = 7 + 8 + 1 + 6;
    if (name.size() < kStampEnd + 4 || !name.starts_with("replay-") ||
        !(name.ends_with(kReplayExtension) || name.ends_with(".txt")))
        return std::nullopt;
    const std::string stamp = name.substr(7, 15);
    if (!allDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !allDigits(stamp.substr(9)))
        return std::nullopt;
    ReplayName r{name, stamp};
    const std::string rest = name.substr(kStampEnd, name.size() - 4 - kStampEnd);
    if (rest.empty()) return r;
    const std::string number = rest.substr(1);
    if (rest[0] != '-' || !allDigits(number) || number.size() > 9 || number[0] == '0')
        return std::nullopt;
    r.number = std::stoul(number);
    return r;
}

namespace {

// Removes the oldest replays beyond the newest `keep`, at most
// kMaxRemovedPerSave of them (a folder that holds thousands is thinned out a
// few hundred at a time rather than stalling the game); `spared` (the one
// just written) stays whatever its name says. The folder is listed once.
void pruneReplays(const std::string& folder, std::size_t keep, const std::string& spared,
                  std::string& error) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        error = "cannot list " + folder + " (" + lastError() + ")";
        return;
    }
    std::vector<ReplayName> replays;
    while (const dirent* entry = ::readdir(dir)) {
        // Only plain files: a link or a folder so named is not ours.
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        auto replay = readReplayName(entry->d_name);
        if (!replay || replay->name == spared) continue;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            const std::string path = folder + "/" + replay->name;
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        replays.push_back(std::move(*replay));
    }
    ::closedir(dir);
    if (keep > 0) --keep;  // the spared one counts
    if (replays.size() <= keep) return;
    // The oldest beyond the newest `keep`, and of those the oldest first.
    const std::size_t excess = replays.size() - keep;
    const std::size_t removed = std::min(excess, kMaxRemovedPerSave);
    std::nth_element(replays.begin(), replays.begin() + (excess - 1), replays.end());
    std::partial_sort(replays.begin(), replays.begin() + removed, replays.begin() + excess);
    for (std::size_t i = 0; i < removed; ++i) {
        const std::string path = folder + "/" + replays[i].name;
        if (::unlink(path.c_str()) != 0 && error.empty())
            error = "cannot remove the old replay " + path + " (" + lastError() + ")";
    }
}

}  // namespace

std::string replayFolder(const std::string& configOption) {
    if (!configOption.empty()) return configOption + "/replays";
    // The same rule as the settings' folder: a relative path is not used.
    return xdgFolder("XDG_DATA_HOME", "quillspire/replays", ".local/share/quillspire/replays");
}

void keepReplaysIn(const std::string& folder) { keptFolder = folder; }

std::string saveReplay(const std::string& folder, const std::string& script, std::time_t when,
                       std::size_t keep, std::string& error) {
    error.clear();
    if (folder.empty()) {
        error = "no folder for replays";
        return "";
    }
    error = makeFolders(folder);
    if (!error.empty()) return "";
    std::string temp;
    error = writeNewFile(folder, ".replay-XXXXXX", script, temp);
    if (!error.empty()) return "";

    std::tm local{};
    char stamp[32] = "";
    ::localtime_r(&when, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = folder + "/replay-" + stamp;
    std::string path;
    for (int n = 1; n < 1000 && path.empty(); ++n) {
        std::string name = base;
        if (n > 1) name.append("-").append(std::to_string(n));
        name += kReplayExtension;
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) continue;
        if (::rename(temp.c_str(), name.c_str()) != 0) {
            error = "cannot rename " + temp + " to " + name + " (" + lastError() + ")";
            ::unlink(temp.c_str());
            return "";
        }
        path = name;
    }
    if (path.empty()) {
        error = "every name for a replay of " + std::string(stamp) + " is taken";
        ::unlink(temp.c_str());
        return "";
    }
    pruneReplays(folder, keep, path.substr(folder.size() + 1), error);
    return path;
}

void keepReplay() {
    noteGameResult();
    if (keptFolder.empty()) return;
    const std::string script = platform::replaySoFar();
    if (script.empty()) return;
    std::string error;
    saveReplay(keptFolder, script, std::time(nullptr), kKeptReplays, error);
    // Losing a replay is worth a line, never the game.
    if (!error.empty())
        std::fprintf(stderr, "quillspire: replays in %s: %s\n", keptFolder.c_str(),
                     error.c_str());
}
