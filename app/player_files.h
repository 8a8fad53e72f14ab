// Writing the files the game keeps for the player (the settings, the
// replays): folders only the player can read, and files that are either
// whole or not there at all.
#pragma once

#include <string>

// A folder of the player's by the XDG rules: $XDG_VARIABLE/below when that
// variable is an absolute path, else $HOME/homeBelow when HOME is one; ""
// when neither is. A relative path is never used: it would depend on the
// folder the game was started from.
std::string xdgFolder(const char* xdgVariable, const std::string& below,
                      const std::string& homeBelow);

// Makes the folder and every missing folder above it, each mode 0700. ""
// when the folder is there, else what went wrong.
std::string makeFolders(const std::string& folder);

// Writes `text` to a new file in `folder`, named from `pattern` (a name
// ending in XXXXXX, which is made unique), mode 0600, flushed to the disk.
// Its path goes to `path`. "" when it was written, else what went wrong, and
// then no file is left behind.
std::string writeNewFile(const std::string& folder, const std::string& pattern,
                         const std::string& text, std::string& path);
