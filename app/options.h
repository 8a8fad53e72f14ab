// The command-line options of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime.h"

// Error: the command line itself is wrong (the usage follows the message);
// FileError: a file it names cannot be used (the message alone says why).
enum class ParseResult { Run, Help, Version, Error, FileError };

inline constexpr const char* kUsage =
    "usage: quillspire [options]\n"
    "       quillspire REPLAY        play a recorded run (the same as --input REPLAY)\n"
    "  --windowed             play in a 1024x768 window instead of full screen\n"
    "  --headless             no window and no sound; frames cost no real time\n"
    "  --renderer KIND        auto, accelerated or software: what draws the window\n"
    "  --data DIR             the folder holding png/, sound/ and BGM/\n"
    "  --soundfont FILE       the General MIDI soundfont for the music\n"
    "  --input FILE           scripted keys: lines of 'FRAME KEYS' (see README); a\n"
    "                         recording's seed and options are used unless given\n"
    "  --record FILE          write the keys of this run to FILE, for --input\n"
    "  --verify FILE          play the replay FILE headless and check its checkpoints:\n"
    "                         status 0 all match, 1 one differs, 2 FILE is unusable\n"
    "  --frames N             end after N presented frames (N from 1; default no limit)\n"
    "  --seed N               seed every random source with N (default: the time)\n"
    "  --trace FILE           write one line per platform call to FILE\n"
    "  --trace-only OP,OP,... trace only these operations\n"
    "  --screenshot N:FILE    save the frame presented at flip N as a PNG (repeatable)\n"
    "  --config DIR           the folder of settings.ini (default ~/.config/quillspire;\n"
    "                         headless runs read and write none without it)\n"
    "  --lang CODE            ja or en: the language of this run (default: the\n"
    "                         settings', else the locale's; headless: ja)\n"
    "  --stage N              start a game at stage N (1-12) at once, then the title\n"
    "  --invincible           the ship loses no lives (hits happen as usual)\n"
    "  --at-boss              with --stage: begin that stage where its boss comes in\n"
    "  --version              the game's version\n"
    "  --help                 this text\n";

// What start-up takes from the command line besides the platform's options.
struct AppOptions {
    std::string configDir;  // --config: the user folder ("" : the usual one, none headless)
    std::string language;   // --lang: a language's code for this run ("" : not given)
    std::string verifyFile;  // --verify: the replay to check ("" : none)
    // --verify: the version and the checkpoints the replay names.
    std::string verifyVersion;
    std::size_t verifyCheckpoints = 0;
};
inline AppOptions appOptions;

// Fills `options` from the command line (and appOptions for --config and --lang,
// developerOptions for --stage, --invincible and --at-boss); on Error,
// `error` says what is wrong.
// A malformed input script is an error that names its line. An input script
// recorded by --record brings its seed (unless --seed is given) and its
// --stage, --at-boss and --invincible (unless any of the three is given);
// its first line may name nothing else.
ParseResult parseCommandLine(int argc, char** argv, platform::RunOptions& options,
                             std::string& error);

// The options a replay's first line gives its run (checked as the command
// line checks them); false with `error` naming `source` and line 1.
struct ReplayShape {
    std::uint64_t seed = 0;
    bool hasSeed = false;
    int stage = 0;
    bool atBoss = false;
    bool invincible = false;
};
bool readReplayShape(const std::string& words, const std::string& source, ReplayShape& shape,
                     std::string& error);

// After a --verify run: what to say (on standard error for a failure, on
// standard output for success) and the exit status, 0 every checkpoint met,
// 1 one differed or was never reached.
int verifyVerdict(std::string& message);

// What is wrong with the data folder, or "" when it holds png/, sound/ and BGM/.
std::string dataFolderProblem(const std::string& dataDir);
