#include "frame/quit.h"

#include "assets/language.h"
#include "platform/platform.h"

void checkQuit() {
    if (PumpMessages() != -1) return;
    PlatformShutdown();
    ShowMessageBox(currentWords().forcedExit, currentWords().forcedExitCaption);
    // No game object is released on this path: the process ends here.
    ExitProcess(-1);
}
