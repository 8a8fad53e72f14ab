#include "assets/hud.h"

#include "assets/assets.h"
#include "assets/language.h"
#include "world/pools.h"

void drawHud() {
    const Colour white = gameState.white;

    drawImageAt(6, 790, 0);

    // Score and graze count are 64-bit; below 2^31 they show exactly as the
    // panel always showed them.
    DrawTextLineFormat(800, 85, white, "%09lld", static_cast<long long>(gameState.score));

    // On the frame of a game over the lives are -1; the panel shows 00.
    int lives = player != nullptr ? player->life : 0;
    if (lives < 0) lives = 0;
    DrawTextLineFontFormat(800, 195, white, font60, "%02d", lives);

    DrawTextLineFontFormat(800, 315, white, font60, "%02d", static_cast<int>(bombs));

    DrawTextLineFontFormat(800, 410, white, font20, "%07lld",
                           static_cast<long long>(gameState.grazeCount));

    DrawTextLineFontFormat(800, 480, white, font15, "%s", shownTuneTitle(musicTitle));
}
