// The ending page: the ending picture, darkened, under the epilogue, until
// the player presses Z.
#include <cstdint>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "assets/assets.h"
#include "frame/pacer.h"
#include "frame/quit.h"
#include "platform/platform.h"
#include "story/ending_text.h"
#include "world/pools.h"

namespace {

constexpr int kEndingPicture = 16;
constexpr int kLineHeight = 20;

}  // namespace

void runEnding() {
    prepareNextGame();
    StopMusicFile();
    ClearScreen();
    loadImage(kEndingPicture, "png\\エンディング.png");
    std::uint8_t keyLatch = 0;
    enemyPause = 1;
    StopMusicFile();
    const std::vector<std::string> epilogue = endingLines();

    // A press already under way (Z is also the fire key) is not counted: the
    // player lets go and presses again.
    std::uint8_t pressCount = KeyDown(KEY_Z) == 1 ? 255 : 0;
    for (;;) {
        SetDrawTarget(SCREEN_BACK);
        paceFrame();  // its readout is wiped by the clear
        ClearScreen();
        checkQuit();
        drawImageAt(kEndingPicture, 0, 0);
        SetBlendMode(1, 160);
        DrawRect(0, 0, 1025, 769, gameState.black, 1);
        SetBlendMode(0, 0);

        if (KeyDown(KEY_Z) == 1) {
            if (keyLatch == 0) {
                pressCount = static_cast<std::uint8_t>(pressCount + 1);
                keyLatch = 1;
            }
        } else {
            keyLatch = 0;
        }
        if (pressCount >= 1) break;

        for (std::size_t k = 0; k < epilogue.size(); ++k)
            DrawTextLine(0, kLineHeight * static_cast<int>(k), epilogue[k].c_str(),
                         gameState.white, 0);
        FlipScreen();
    }
    enemyPause = 0;
    // The page closes on a fresh press, so Z is down here: there is nothing
    // left to wait for (a wait for Z without the quit check could swallow a
    // closed window).
}
