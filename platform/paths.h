// Resolves a path as the game writes it ("png\敵通常弾　碧.png", "BGM\…mid",
// "png\Duzu開発室.png.") against the data folder:
// - a backslash separates folders, like a slash;
// - trailing dots and spaces of every name are ignored, as Windows does;
// - a name not found exactly is matched without regard to (ASCII) case;
// - "." and ".." names are refused, so a path never leaves the data folder.
// Only an existing regular file resolves; a folder or nothing yields nullopt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

std::optional<std::string> resolveGamePath(const std::string& dataDir, const std::string& gamePath);

// Which of the folders png, sound and BGM (matched like the game's paths) the
// data folder lacks: all three when it is not a folder at all.
std::vector<std::string> missingDataFolders(const std::string& dataDir);

// The folder that holds the running program, from the system's own record of
// it ("" when that cannot be read).
std::string executableFolder();

// Where the game's data lies when --data does not say: the folders tried, in
// order, for a program in `exeFolder`: `pack` beside it (a build tree), then
// `../share/games/quillspire` (an installed game, whatever its prefix).
std::vector<std::string> dataFolderCandidates(const std::string& exeFolder);

// The first candidate that holds png/, sound/ and BGM/; the first one when
// none does, so that the message about it names where a build would put it.
std::string defaultDataFolder();

}  // namespace platform
