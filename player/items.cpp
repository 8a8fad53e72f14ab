#include "player/items.h"

#include "assets/assets.h"
#include "player/duzu.h"
#include "world/pools.h"

namespace {
constexpr float kFallSpeed = 1.5f;
constexpr float kBottomExit = 818.0f;
}  // namespace

Data::Data(float startX, float startY) {
    x = startX;
    y = startY;
    kind = 0;
    radius = 42.0f;
    life = 1;
}

Data::~Data() {
    if (life <= 0 && !discarded) addEnemy(new SData(x, y));
}

int Data::checkPickup() {
    if (!alive || radius < 0.0f || playerSlot == nullptr || playerSlot->radius < 0.0f) return 0;
    const float dx = playerSlot->x - x;
    const float dy = playerSlot->y - y;
    // The sum of the two squares, not the square of the sum.
    if (!(dx * dx + dy * dy < playerSlot->radius * playerSlot->radius + radius * radius))
        return 0;
    // Nothing is collected just after a hit.
    if (hitTimer >= 1 && hitTimer <= 60) return 0;
    playSound(6);
    return 1;
}

void Data::update() {
    y += kFallSpeed;
    if (checkPickup() == 1) {
        gameState.grazeCount += 100;
        gameState.score += 50;
        alive = 0;
    }
    if (bulletClear == 1) {
        life = 0;
        alive = 0;
    }
    if (y > kBottomExit)
        alive = 0;
    else
        age = static_cast<std::int16_t>(age + 1);
}

void Data::draw() {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    drawImageCentred(33, ix, iy);
    // A glow that rises and falls every 128 frames.
    const int m = age % 128;
    if (m >= 1 && m <= 64)
        drawImageCentredBlend(65, ix, iy, 1, 4 * m - 1);
    else if (m >= 65)
        drawImageCentredBlend(65, ix, iy, 1, 4 * (128 - m));
}

SData::SData(float startX, float startY) : Data(startX, startY) {}

void SData::update() {
    // Small items ignore the bomb and do not glow.
    y += kFallSpeed;
    if (checkPickup() == 1) {
        gameState.grazeCount += 10;
        gameState.score += 5;
        alive = 0;
    }
    if (y > kBottomExit) alive = 0;
}

void SData::draw() {
    drawImageCentred(34, static_cast<int>(x), static_cast<int>(y));
}
