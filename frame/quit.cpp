#include "frame/quit.h"

#include "platform/platform.h"

void checkQuit() {
    if (PumpMessages() != -1) return;
    PlatformShutdown();
    ShowMessageBox("Quillspire.exeを強制終了しました。", "Quillspireを終了しました");
    // No game object is released on this path: the process ends here.
    ExitProcess(-1);
}
