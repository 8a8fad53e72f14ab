// Command line and platform set-up, then the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay_screen.h"
#include "app/replays.h"
#include "app/title.h"
#include "app/user_files.h"
#include "platform/runtime.h"
#include "platform/version.h"

int main(int argc, char** argv) {
    platform::RunOptions options;
    std::string error;
    switch (parseCommandLine(argc, argv, options, error)) {
        case ParseResult::Run:
            break;
        case ParseResult::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case ParseResult::Version:
            std::printf("quillspire %s\n", platform::gameVersion());
            return 0;
        case ParseResult::Error:
            std::fprintf(stderr, "quillspire: %s\n\n%s", error.c_str(), kUsage);
            return 2;
        case ParseResult::FileError:
            std::fprintf(stderr, "quillspire: %s\nquillspire --help lists the options\n",
                         error.c_str());
            return 2;
    }
    const std::string dataDir = options.config.dataDir;
    const bool windowed = options.config.windowed;
    // Headless runs keep no settings unless --config names a folder.
    const std::string folder = userFolder(appOptions.configDir, options.config.headless);
    // Checked before any window opens: without its pictures, sounds and tunes
    // the game would run blind.
    if (std::string problem = dataFolderProblem(dataDir); !problem.empty()) {
        std::fprintf(stderr, "quillspire: %s\n", problem.c_str());
        return 2;
    }
    options.messageBox = platform::showSdlMessageBox;
    // A window run keeps its keys, and each game it plays becomes a replay.
    if (!options.config.headless) {
        options.keepKeysForReplays = true;
        keepReplaysIn(replayFolder(appOptions.configDir));
    }
    // The replay screen lists them; a headless run only with --config.
    if (!options.config.headless || !appOptions.configDir.empty())
        listReplaysIn(replayFolder(appOptions.configDir));
    // Headless without a screenshot nobody sees a pixel: draw none.
    options.config.drawPixels = !(options.config.headless && options.screenshots.empty());
    platform::catchTerminationSignals();
    platform::install(platform::makeSdlBackend(), std::move(options));
    int status = gameMain(dataDir, folder, windowed);
    if (status == -1)
        std::fputs("quillspire: the display could not be opened (try --headless)\n", stderr);
    // A screenshot, trace or recording asked for and not written whole is a
    // failed run, not a clean one.
    const std::vector<std::string> problems = platform::finishOutputs();
    for (const std::string& problem : problems) std::fprintf(stderr, "quillspire: %s\n", problem.c_str());
    if (status == 0 && !problems.empty()) status = 1;
    if (status == 0 && !appOptions.verifyFile.empty()) {
        std::string message;
        status = verifyVerdict(message);
        std::fprintf(status == 0 ? stdout : stderr, "quillspire: %s\n", message.c_str());
    }
    return status & 0xFF;
}
