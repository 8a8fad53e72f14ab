// The game-over screen: the frame in which the last life was lost, standing
// still while the game-over picture fades in over it for eight seconds.
#include <cstdint>

#include "app/campaign.h"
#include "app/replay_checks.h"
#include "assets/assets.h"
#include "frame/pacer.h"
#include "frame/quit.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "world/pools.h"

namespace {

constexpr int kFadeFrames = 480;
constexpr int kGameOverPicture = 96;
// The stage pictures: the stage that was abandoned never freed its own.
constexpr int kFirstStagePicture = 121;
constexpr int kLastStagePicture = 124;

}  // namespace

void gameOver() {
    noteGameOver(false);
    StopMusicFile();

    // A still of the frame just drawn, side panel and all.
    const int still = CreateRenderImage(1024, 768, 0);
    CaptureScreen(0, 0, 1024, 768, still, 1);
    if (player) player->life = 0;
    PlayMusicFile("BGM\\World's End.mid", 1);

    // No key is read during the fade. A closed window or a signal ends the
    // program within a frame, as in every other loop (and keeps no replay).
    for (int i = 0; i < kFadeFrames; ++i) {
        paceFrame();  // its readout is wiped by the clear below
        if (QuitRequested()) checkQuit();
        const int alpha = i * 255 / kFadeFrames;
        ClearScreen();
        SetBlendMode(0, 255);
        DrawImage(0, 0, still, 0);
        SetBlendMode(1, alpha);
        drawImageAt(kGameOverPicture, 0, 0);
        SetBlendMode(0, 255);
        FlipScreen();
    }
    SetBlendMode(0, 255);

    // The clean-up the abandoned stage would have done: the still, the
    // stage's pictures and every pooled object.
    DeleteImage(still, 0);
    for (int n = kFirstStagePicture; n <= kLastStagePicture; ++n) freeImage(n);
    keepRunScore();
    clearGameForNextRun();

    throw GameOver{};
}

void installGameOver() { setShipLostHandler(gameOver); }
