#include "app/options.h"

#include "frame/developer_options.h"

#include <charconv>
#include <cstring>
#include <sstream>

#ifndef QS_DEFAULT_DATA_DIR
#define QS_DEFAULT_DATA_DIR "pack"
#endif

namespace {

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
                error = arg + " needs a whole number, not '" + text + "'";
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
            if (!number(n, 0)) return ParseResult::Error;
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
            while (std::getline(list, op, ','))
                if (!op.empty()) options.traceOnly.insert(op);
        } else if (arg == "--screenshot") {
            if (!value(text)) return ParseResult::Error;
            std::size_t colon = text.find(':');
            if (colon == std::string::npos || !parseNumber(text.substr(0, colon), n) || n < 1 ||
                colon + 1 >= text.size()) {
                error = "--screenshot needs N:FILE.png with N from 1, not '" + text + "'";
                return ParseResult::Error;
            }
            options.screenshots.emplace_back(static_cast<long>(n), text.substr(colon + 1));
        } else if (arg == "--stage") {
            if (!number(n, 1)) return ParseResult::Error;
            if (n > DeveloperOptions::kLastStage) {
                error = "--stage needs a stage from 1 to 12, not '" + std::to_string(n) + "'";
                return ParseResult::Error;
            }
            developerOptions.startStage = static_cast<int>(n);
        } else if (arg == "--at-boss") {
            developerOptions.atBoss = true;
        } else if (arg == "--invincible") {
            developerOptions.invincible = true;
        } else {
            error = "unknown option " + arg;
            return ParseResult::Error;
        }
    }
    if (developerOptions.atBoss && developerOptions.startStage == 0) {
        error = "--at-boss needs --stage N";
        return ParseResult::Error;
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
