#include "app/user_files.h"

// Placeholder until the file is read and written: defaults, nothing kept.

namespace {
UserData current;
}  // namespace

std::string userFolder(const std::string& configOption, bool headless) {
    return headless ? configOption : configOption;
}

UserData& userData() { return current; }

void loadUserData(const std::string&) { current = {}; }

bool saveUserData() { return true; }

void applySettings(const Settings&) {}

void markStageReached(int stage) {
    if (stage >= 1 && stage <= 12) current.progress.reachedStages |= 1u << (stage - 1);
}
