/*
 * Adds a random sideways step to x each frame after the normal move, collision and bounds check,
 * then lets the bomb clear the shot; a shot ended by that check takes no step. emshot4 gets its
 * aim from emshot2's constructor, and emshot6 and emshot6to1 get their velocity from emshot5.
 */
#include "shots/emshot_jitter.h"

#include "platform/platform.h"
#include "world/random.h"

namespace {
constexpr ShotBounds kJitter3Bounds{-100.0f, 890.0f, -200.0f, 818.0f};
constexpr ShotBounds kJitter4Bounds{-100.0f, 890.0f, -100.0f, 818.0f};
}  // namespace

emshot3::emshot3(std::int16_t x, std::int16_t y, float vx, float vy, Bullet image)
    : emshot(x, y, vx, vy, image) {}

void emshot3::update() {
    if (!moveCollideAndBound(kJitter3Bounds)) return;
    x += static_cast<float>(2 * (RandomUpTo(2) - 1));  // -2, 0 or +2
    clearOnBomb();
}

emshot4::emshot4(std::int16_t x, std::int16_t y, float speed, Bullet image)
    : emshot2(x, y, speed, image) {}

emshot4* emshot4::create(std::int16_t x, std::int16_t y, float speed, Bullet image) {
    return keepIfAimed(new emshot4(x, y, speed, image));
}

void emshot4::update() {
    if (!moveCollideAndBound(kJitter4Bounds)) return;
    x += static_cast<float>(RandomUpTo(2) - 1);  // -1, 0 or +1
    clearOnBomb();
}

emshot6::emshot6(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image)
    : emshot5(x, y, speed, angle, image) {}

void emshot6::update() {
    if (!moveCollideAndBound(kWideShotBounds)) return;
    x += static_cast<float>(3 * (lfsrRandom(2) - 1));  // -3, 0 or +3
    clearOnBomb();
}

emshot6to1::emshot6to1(std::int16_t x, std::int16_t y, float speed, float angle,
                       std::int8_t amplitude, Bullet image)
    : emshot6(x, y, speed, angle, image), amplitude(amplitude) {}

void emshot6to1::update() {
    if (!moveCollideAndBound(kWideShotBounds)) return;
    // The amplitude is widened to int before doubling; for example, amplitude 3 gives
    // RandomUpTo(6) - 3, a step of -3 to +3.
    const int a = amplitude;
    x += static_cast<float>(RandomUpTo(2 * a) - a);  // -a..+a
    clearOnBomb();
}
