#include "app/options.h"

#include "frame/developer_options.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/paths.h"
#include "platform/trace.h"

#ifndef QS_DEFAULT_DATA_DIR
#define QS_DEFAULT_DATA_DIR "pack"
#endif

namespace {

// Text from the command line, cut short and with control bytes escaped, for
// quoting in a message.
std::string printable(const std::string& text) { return platform::quotable(text); }

bool parseNumber(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

ParseResult parseCommandLine(int argc, char** argv, platform::RunOptions& options,
                             std::string& error) {
    options.config.dataDir = QS_DEFAULT_DATA_DIR;
    std::string inputFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](long long& out, long long min) {
            std::string text;
            if (!value(text)) return false;
            if (!parseNumber(text, out) || out < min) {
                error = arg + " needs a whole number, not '" + printable(text) + "'";
                return false;
            }
            return true;
        };
        std::string text;
        long long n = 0;
        if (arg == "--help" || arg == "-h") return ParseResult::Help;
        if (arg == "--windowed") {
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
        } else if (arg == "--seed") {
            if (!number(n, 0)) return ParseResult::Error;
            options.seed = static_cast<std::uint64_t>(n);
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
        } else if (arg == "--stage") {
            if (!value(text)) return ParseResult::Error;
            if (!parseNumber(text, n) || n < 1 || n > DeveloperOptions::kLastStage) {
                error = "--stage needs a stage 1–" + std::to_string(DeveloperOptions::kLastStage) +
                        ", not '" + printable(text) + "'";
                return ParseResult::Error;
            }
            developerOptions.startStage = static_cast<int>(n);
        } else if (arg == "--invincible") {
            developerOptions.invincible = true;
        } else if (arg == "--at-boss") {
            developerOptions.atBoss = true;
        } else {
            error = "unknown option " + printable(arg);
            return ParseResult::Error;
        }
    }
    if (developerOptions.atBoss && developerOptions.startStage == 0) {
        error = "--at-boss needs --stage N";
        return ParseResult::Error;
    }
    if (!options.traceFile.empty()) {
        // Opened here once, so that a trace that cannot be written stops the
        // program before the game starts rather than after it.
        std::FILE* f = std::fopen(options.traceFile.c_str(), "w");
        if (!f) {
            error = "--trace: cannot write " + options.traceFile + " (" + std::strerror(errno) + ")";
            return ParseResult::Error;
        }
        std::fclose(f);
    }
    if (!inputFile.empty()) {
        try {
            options.input = platform::InputScript::load(inputFile);
        } catch (const platform::ScriptError& e) {
            error = e.what();
            return ParseResult::Error;
        }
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
           "does it) and give its folder with --data, by default build/pack";
}
