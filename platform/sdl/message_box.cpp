#include <SDL.h>

#include "platform/backend.h"

namespace platform {

void showSdlMessageBox(const char* text, const char* caption) {
    // Works without SDL_Init; fails quietly when there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}

}  // namespace platform
