// The command-line options of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime.h"

// Error: the command line itself is wrong (the usage follows the message);
// FileError: a file it names cannot be used (the message alone says why).
enum class ParseResult { Run, Help, Error, FileError };

inline constexpr const char* kUsage =
    "usage: quillspire [options]\n"
    "  --windowed             play in a 1024x768 window instead of full screen\n"
    "  --headless             no window and no sound; frames cost no real time\n"
    "  --renderer KIND        auto, accelerated or software: what draws the window\n"
    "  --data DIR             the folder holding png/, sound/ and BGM/\n"
    "  --soundfont FILE       the General MIDI soundfont for the music\n"
    "  --input FILE           scripted keys: lines of 'FRAME KEYS' (see README); a\n"
    "                         recording's seed and options are used unless given\n"
    "  --record FILE          write the keys of this run to FILE, for --input\n"
    "  --frames N             end after N presented frames (N from 1; default no limit)\n"
    "  --seed N               seed every random source with N (default: the time)\n"
    "  --trace FILE           write one line per platform call to FILE\n"
    "  --trace-only OP,OP,... trace only these operations\n"
    "  --screenshot N:FILE    save the frame presented at flip N as a PNG (repeatable)\n"
    "  --config DIR           the folder of settings.ini (default ~/.config/quillspire;\n"
    "                         headless runs read and write none without it)\n"
    "  --stage N              start a game at stage N (1-12) at once, then the title\n"
    "  --invincible           the ship loses no lives (hits happen as usual)\n"
    "  --at-boss              with --stage: begin that stage where its boss comes in\n"
    "  --help                 this text\n";

// What start-up takes from the command line besides the platform's options.
struct AppOptions {
    std::string configDir;  // --config: the user folder ("" : the usual one, none headless)
};
inline AppOptions appOptions;

// Fills `options` from the command line (and appOptions for --config,
// developerOptions for --stage, --invincible and --at-boss); on Error,
// `error` says what is wrong.
// A malformed input script is an error that names its line. An input script
// recorded by --record brings its seed (unless --seed is given) and its
// --stage, --at-boss and --invincible (unless any of the three is given);
// its first line may name nothing else.
ParseResult parseCommandLine(int argc, char** argv, platform::RunOptions& options,
                             std::string& error);

// The options a recording's first line names (the words after
// "# quillspire replay:").
struct ReplayHeader {
    std::optional<std::uint64_t> seed;
    int stage = 0;  // 0: none
    bool atBoss = false;
    bool invincible = false;
};
// Reads those words as --input does: only --seed, --stage, --at-boss and
// --invincible, each checked as on the command line. False with `error`
// naming `source` and line 1 when they say anything else.
bool parseReplayHeader(const std::string& words, const std::string& source, ReplayHeader& header,
                       std::string& error);

// What is wrong with the data folder, or "" when it holds png/, sound/ and BGM/.
std::string dataFolderProblem(const std::string& dataDir);
