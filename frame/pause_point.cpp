/*
 * Stores one pause handler and runs it only on a frame in which a pause key went down.
 */
#include "frame/pause_point.h"

#include "platform/platform.h"

namespace {

constinit PauseHandler installedHandler = nullptr;

}  // namespace

void setPauseHandler(PauseHandler handler) { installedHandler = handler; }

void pausePoint() {
    if (installedHandler && PauseKeyPressed() == 1) installedHandler();
}
