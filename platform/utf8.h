// Checking text from files for UTF-8.
#pragma once

#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// (A NUL byte is valid UTF-8; callers that mind it look for it themselves.)
bool isValidUtf8(std::string_view s);

}  // namespace platform
