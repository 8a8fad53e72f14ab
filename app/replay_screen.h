// The replay screen, a row under the music room's list: the kept replays,
// newest first, and watching one in the game's own view.
#pragma once

#include <string>
#include <vector>

// Where the screen looks for replays ("" : nowhere; headless runs without
// --config). Start-up sets it.
void listReplaysIn(const std::string& folder);

// One kept replay as the screen lists it.
struct ReplayRow {
    std::string path;
    std::string date;    // from its name: "2026-12-14 19:30"
    std::string mode;    // "CAMPAIGN", "PRACTICE 7", "FROM STAGE 3", or "-"
    std::string stage;   // the stage reached, or "-"
    std::string score;   // or "-"
    std::string length;  // "12:05" (minutes and seconds of play)
};
// The newest `most` replays of the folder (kept ones, named replay-*.qsr or
// the older replay-*.txt), newest first; one that cannot be read is listed
// as "DAMAGED".
std::vector<ReplayRow> readReplayRows(const std::string& folder, std::size_t most);

// Watches the replay at `path`: the program as it was recorded, from
// start-up, in the game's view with a REPLAY mark; the fire key held plays
// it four times as fast; X, its end or its own quit entry ends it. Returns ""
// then, else the one line to show (a checkpoint that differs, a file that
// cannot be used).
std::string watchReplay(const std::string& path);

// The screen: Z watches the replay under the cursor, X goes back. True when
// a replay was watched (the music it left is stopped).
bool runReplayScreen();
