/*
 * Returns the QS_VERSION string from the build; the build fails without it.
 */
#include "platform/version.h"

#ifndef QS_VERSION
#error "QS_VERSION comes from the file VERSION through CMakeLists.txt"
#endif

namespace platform {

const char* gameVersion() { return QS_VERSION; }

}  // namespace platform
