// The game's version: one string for the whole project, read from the file
// VERSION at the top of the source tree when the build is configured. Replays
// name it, --version prints it.
#pragma once

namespace platform {

const char* gameVersion();

}  // namespace platform
