#include "app/options.h"

#include "assets/language.h"
#include "frame/developer_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/paths.h"
#include "platform/trace.h"
#include "platform/version.h"

namespace {

// Text from the command line, cut short and with control bytes escaped, for
// quoting in a message.
std::string printable(const std::string& text) { return platform::quotable(text); }

// A path from the command line, quoted whole (control bytes escaped).
std::string quotedPath(const std::string& path) {
    std::string out = "'";
    out.append(platform::quotable(path, 4096)).append("'");
    return out;
}

// What keeps a file from being an output of the run: "" for a regular file
// or a name that is not taken yet.
std::string outputFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    return quotedPath(path) + " is not a regular file (an output is written to a file or a new one)";
}

// Names one file however it is written ("t.txt", "./t.txt", a link to it):
// an existing file by its device and inode, a new one by its folder's and
// its name.
std::string fileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (::stat(folder.c_str(), &st) == 0)
        return "new " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" + name;
    return "path " + path;
}

bool parseNumber(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// The options that shape a run: the command line's, or those of a recorded
// run's first line.
struct RunShape {
    std::optional<std::uint64_t> seed;
    int stage = 0;
    bool atBoss = false;
    bool invincible = false;

    bool anyButSeed() const { return stage != 0 || atBoss || invincible; }
    // As they are written on a recording's first line, the seed left out.
    std::string wordsButSeed() const {
        std::string words;
        auto add = [&](const std::string& w) { words += (words.empty() ? "" : " ") + w; };
        if (stage != 0) add("--stage " + std::to_string(stage));
        if (atBoss) add("--at-boss");
        if (invincible) add("--invincible");
        return words;
    }
};

enum class Took { No, Yes, Bad };

// Takes words[i] (and the value after it) when it is one of the options that
// shape a run; Bad with `error` set when its value is not allowed.
Took takeShapeOption(const std::vector<std::string>& words, std::size_t& i, RunShape& shape,
                     std::string& error) {
    const std::string& word = words[i];
    if (word == "--invincible") {
        shape.invincible = true;
        return Took::Yes;
    }
    if (word == "--at-boss") {
        shape.atBoss = true;
        return Took::Yes;
    }
    if (word != "--seed" && word != "--stage") return Took::No;
    if (i + 1 >= words.size()) {
        error = word + " needs a value";
        return Took::Bad;
    }
    const std::string& text = words[++i];
    long long n = 0;
    if (word == "--seed") {
        if (!parseNumber(text, n) || n < 0) {
            error = word + " needs a whole number, not '" + printable(text) + "'";
            return Took::Bad;
        }
        shape.seed = static_cast<std::uint64_t>(n);
        return Took::Yes;
    }
    if (!parseNumber(text, n) || n < 1 || n > DeveloperOptions::kLastStage) {
        error = "--stage needs a stage 1–" + std::to_string(DeveloperOptions::kLastStage) +
                ", not '" + printable(text) + "'";
        return Took::Bad;
    }
    shape.stage = static_cast<int>(n);
    return Took::Yes;
}

// The rule that holds for the options taken together.
bool checkShape(const RunShape& shape, std::string& error) {
    if (shape.atBoss && shape.stage == 0) {
        error = "--at-boss needs --stage N";
        return false;
    }
    return true;
}

// A recorded run's first line: "# quillspire replay:" and nothing but the
// options that shape a run (a script never chooses files, traces or
// anything else).
bool parseReplayLine(const std::string& words, const std::string& source, RunShape& shape,
                     std::string& error) {
    std::vector<std::string> list;
    std::istringstream in(words);
    for (std::string w; in >> w;) list.push_back(w);
    std::string why;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Took took = takeShapeOption(list, i, shape, why);
        if (took == Took::Yes) continue;
        if (took == Took::No)
            why = "a replay's first line names only --seed, --stage, --at-boss and "
                  "--invincible, not '" + printable(list[i]) + "'";
        break;
    }
    if (why.empty() && checkShape(shape, why)) return true;
    error = source + ":1: " + why;
    return false;
}

// --verify: the replay must be one (its first line), name checkpoints and
// its end; the run ends there, or where the recorded window was closed.
ParseResult prepareVerify(const std::string& file, platform::RunOptions& options,
                          std::string& error) {
    const platform::InputScript& script = *options.input;
    if (!script.replayOptions()) {
        error = file + ": not a replay (its first line is no '" +
                std::string(platform::kReplayFirstLine) + "')";
        return ParseResult::FileError;
    }
    if (script.checkpoints().empty()) {
        error = file + ": holds no checkpoints (recorded before replays had them): nothing to "
                       "verify; --input plays it";
        return ParseResult::FileError;
    }
    const auto end = script.replayNote("end");
    long long last = 0;
    if (!end || !parseNumber(*end, last) || last < 1 || last > 999'999'999) {
        error = file + ": has no '# end: FRAME' line: cut short before the recording ended";
        return ParseResult::FileError;
    }
    if (script.checkpoints().back().frame > last) {
        error = file + ": a checkpoint lies after the end (" + printable(*end) + ")";
        return ParseResult::FileError;
    }
    long limit = static_cast<long>(last);
    if (const auto& closed = script.closeFrame()) limit = std::min(limit, std::max(*closed, 1L));
    options.frameLimit = limit;
    appOptions.verifyVersion = script.replayNote("version").value_or("(none)");
    appOptions.verifyCheckpoints = 0;
    for (const auto& c : script.checkpoints())
        if (c.frame <= limit) ++appOptions.verifyCheckpoints;
    return ParseResult::Run;
}

}  // namespace

bool readReplayShape(const std::string& words, const std::string& source, ReplayShape& shape,
                     std::string& error) {
    RunShape run;
    if (!parseReplayLine(words, source, run, error)) return false;
    shape.hasSeed = run.seed.has_value();
    shape.seed = run.seed.value_or(0);
    shape.stage = run.stage;
    shape.atBoss = run.atBoss;
    shape.invincible = run.invincible;
    return true;
}

int verifyVerdict(std::string& message) {
    const std::string& file = appOptions.verifyFile;
    std::string versions;
    if (appOptions.verifyVersion != platform::gameVersion())
        versions = " (recorded by version " + printable(appOptions.verifyVersion) +
                   ", played by " + platform::gameVersion() + ")";
    if (const auto& m = platform::replayMismatch()) {
        message = file + ": " + platform::describeMismatch(*m) + versions;
        return 1;
    }
    const long met = platform::replayCheckpointsMet();
    if (met < static_cast<long>(appOptions.verifyCheckpoints)) {
        message = file + ": the run ended after " + std::to_string(platform::framesPresented()) +
                  " frames, having met " + std::to_string(met) + " of " +
                  std::to_string(appOptions.verifyCheckpoints) + " checkpoints" + versions;
        return 1;
    }
    message = file + ": all " + std::to_string(met) + " checkpoints over " +
              std::to_string(platform::framesPresented()) + " frames match" + versions;
    return 0;
}

ParseResult parseCommandLine(int argc, char** argv, platform::RunOptions& options,
                             std::string& error) {
    options.config.dataDir = platform::defaultDataFolder();
    std::string inputFile;
    std::vector<std::string> args(argv + 1, argv + argc);
    // A lone argument that is no option is a replay to play, as with --input:
    // what a file manager passes when a replay file is opened with the game.
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-')
        args.insert(args.begin(), "--input");
    RunShape shape;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        long long n = 0;
        if (arg == "--help" || arg == "-h") return ParseResult::Help;
        if (arg == "--version") return ParseResult::Version;
        if (const Took took = takeShapeOption(args, i, shape, error); took != Took::No) {
            if (took == Took::Bad) return ParseResult::Error;
        } else if (arg == "--windowed") {
            options.config.windowed = true;
        } else if (arg == "--headless") {
            options.config.headless = true;
            options.virtualClock = true;
        } else if (arg == "--data") {
            if (!value(options.config.dataDir)) return ParseResult::Error;
        } else if (arg == "--renderer") {
            if (!value(text)) return ParseResult::Error;
            if (text == "auto") {
                options.config.renderer = platform::RendererChoice::Auto;
            } else if (text == "accelerated") {
                options.config.renderer = platform::RendererChoice::Accelerated;
            } else if (text == "software") {
                options.config.renderer = platform::RendererChoice::Software;
            } else {
                error = "--renderer needs auto, accelerated or software, not '" + text + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--soundfont") {
            if (!value(options.config.soundFont)) return ParseResult::Error;
        } else if (arg == "--input") {
            if (!value(inputFile)) return ParseResult::Error;
        } else if (arg == "--verify") {
            if (!value(appOptions.verifyFile)) return ParseResult::Error;
        } else if (arg == "--record") {
            if (!value(options.recordFile)) return ParseResult::Error;
        } else if (arg == "--frames") {
            // 0 would end the program before its first frame: leave the
            // option out to run without a limit.
            if (!value(text)) return ParseResult::Error;
            if (!parseNumber(text, n) || n < 1) {
                error = "--frames needs a whole number from 1, not '" + printable(text) +
                        "' (leave --frames out for no limit)";
                return ParseResult::Error;
            }
            options.frameLimit = static_cast<long>(n);
        } else if (arg == "--trace") {
            if (!value(options.traceFile)) return ParseResult::Error;
        } else if (arg == "--trace-only") {
            if (!value(text)) return ParseResult::Error;
            std::stringstream list(text);
            std::string op;
            while (std::getline(list, op, ',')) {
                if (op.empty()) continue;
                if (!platform::isTracedOperation(op)) {
                    error = "--trace-only: no operation is named '" + printable(op) +
                            "'; the names are:";
                    for (const char* name : platform::tracedOperations())
                        error += std::string(" ") + name;
                    return ParseResult::Error;
                }
                options.traceOnly.insert(op);
            }
        } else if (arg == "--screenshot") {
            if (!value(text)) return ParseResult::Error;
            std::size_t colon = text.find(':');
            if (colon == std::string::npos || !parseNumber(text.substr(0, colon), n) || n < 1 ||
                colon + 1 >= text.size()) {
                error = "--screenshot needs N:FILE.png with N from 1, not '" + text + "'";
                return ParseResult::Error;
            }
            options.screenshots.emplace_back(static_cast<long>(n), text.substr(colon + 1));
        } else if (arg == "--config") {
            if (!value(appOptions.configDir)) return ParseResult::Error;
            if (appOptions.configDir.empty()) {
                error = "--config needs a folder";
                return ParseResult::Error;
            }
        } else if (arg == "--lang") {
            if (!value(text)) return ParseResult::Error;
            if (languageWithCode(text) < 0) {
                error = "--lang needs " + languageCodes() + ", not '" + printable(text) + "'";
                return ParseResult::Error;
            }
            appOptions.language = text;
        } else {
            error = "unknown option " + printable(arg);
            return ParseResult::Error;
        }
    }
    if (!checkShape(shape, error)) return ParseResult::Error;
    if (!appOptions.verifyFile.empty()) {
        if (!inputFile.empty()) {
            error = "--verify plays its own replay: leave --input out";
            return ParseResult::Error;
        }
        // As fast as the logic runs, nothing drawn, no user folder.
        inputFile = appOptions.verifyFile;
        options.config.headless = true;
        options.virtualClock = true;
        options.stopAtReplayMismatch = true;
    }
    if (!inputFile.empty()) {
        try {
            options.input = platform::InputScript::load(inputFile);
        } catch (const platform::ScriptError& e) {
            error = e.what();
            return ParseResult::FileError;
        }
        // A recorded run: its seed unless the command line gives one, its
        // stage, --at-boss and --invincible unless it gives any of them.
        if (const auto& words = options.input->replayOptions()) {
            RunShape recorded;
            if (!parseReplayLine(*words, inputFile, recorded, error))
                return ParseResult::FileError;
            if (!shape.seed) shape.seed = recorded.seed;
            if (!shape.anyButSeed()) {
                shape.stage = recorded.stage;
                shape.atBoss = recorded.atBoss;
                shape.invincible = recorded.invincible;
            }
        }
    }
    if (!appOptions.verifyFile.empty()) {
        if (const ParseResult r = prepareVerify(appOptions.verifyFile, options, error);
            r != ParseResult::Run)
            return r;
    }
    if (shape.seed) options.seed = shape.seed;
    if (shape.stage != 0) developerOptions.startStage = shape.stage;
    if (shape.atBoss) developerOptions.atBoss = true;
    if (shape.invincible) developerOptions.invincible = true;
    options.replayOptions = shape.wordsButSeed();
    // Every file the run writes: a regular file or a new one (a FIFO would
    // hold the game up before it starts, a device would swallow the output),
    // each written by one output only. Checked before anything is written.
    std::vector<std::pair<std::string, std::string>> outputs;  // option, file
    if (!options.recordFile.empty()) outputs.emplace_back("--record", options.recordFile);
    if (!options.traceFile.empty()) outputs.emplace_back("--trace", options.traceFile);
    for (const auto& [frame, file] : options.screenshots) outputs.emplace_back("--screenshot", file);
    std::vector<std::string> identities;
    for (const auto& [option, file] : outputs) {
        if (std::string problem = outputFileProblem(file); !problem.empty()) {
            error = option + ": " + problem;
            return ParseResult::FileError;
        }
        identities.push_back(fileIdentity(file));
        for (std::size_t j = 0; j + 1 < identities.size(); ++j) {
            if (identities[j] != identities.back()) continue;
            error = outputs[j].first + " and " + option + " both write " + quotedPath(file) +
                    "; give each its own file";
            return ParseResult::FileError;
        }
    }
    options.replayMode =
        shape.stage != 0 ? "campaign-from-" + std::to_string(shape.stage) : "title";
    // Opened here once, so that a recording or trace that cannot be written
    // stops the program before the game starts rather than after it (and
    // after the input was read, which may be the same file).
    for (const auto& [file, option] : {std::pair{&options.recordFile, "--record"},
                                       std::pair{&options.traceFile, "--trace"}}) {
        if (file->empty()) continue;
        const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
                              0666);
        if (fd < 0) {
            error = std::string(option) + ": cannot write " + *file + " (" +
                    std::strerror(errno) + ")";
            return ParseResult::FileError;
        }
        ::close(fd);
    }
    return ParseResult::Run;
}

std::string dataFolderProblem(const std::string& dataDir) {
    std::vector<std::string> missing = platform::missingDataFolders(dataDir);
    if (missing.empty()) return "";
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i)
        list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i] + "/";
    return "the data folder " + dataDir + " has no " + list +
           "; make the content pack with 'cmake --build build --target pack' (./quill play "
           "does it) and give its folder with --data; without --data the game looks in pack/ beside "
           "itself, then in share/games/quillspire under its install prefix";
}
