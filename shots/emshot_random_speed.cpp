/*
 * Gives a shot a fixed direction and a new random speed every frame. RandomSpeed keeps the cosine
 * and sine of the angle, and in redraw it writes a fresh velocity that the update then moves by.
 * The speed passed to emshot5 only sets the first velocity, which redraw replaces before the first
 * move.
 */
#include "shots/emshot_random_speed.h"

#include <cmath>

#include "platform/platform.h"

RandomSpeed::RandomSpeed(float maximumSpeed, float angle)
    : maximumSpeed(maximumSpeed), cosine(std::cos(angle)), sine(std::sin(angle)) {}

void RandomSpeed::redraw(float& vx, float& vy) {
    // The maximum in whole pixels (a maximum below 1 never moves the shot).
    int whole = 0;
    // A float that is not finite or lies outside int range cannot be converted to int without
    // undefined behaviour, so such a maximum gives a speed of 0; a maximum of 3.7 becomes 3.
    if (std::isfinite(maximumSpeed) && maximumSpeed > -2147483648.0f &&
        maximumSpeed < 2147483648.0f)
        whole = static_cast<int>(maximumSpeed);
    currentSpeed = static_cast<float>(RandomUpTo(whole));
    vx = currentSpeed * cosine;
    vy = currentSpeed * sine;
}

emshot7::emshot7(std::int16_t x, std::int16_t y, float maximumSpeed, float angle,
                 Bullet image)
    : emshot5(x, y, maximumSpeed, angle, image), speed(maximumSpeed, angle) {}

void emshot7::update() {
    speed.redraw(vx, vy);
    if (!moveCollideAndBound(kWideShotBounds)) return;
    clearOnBomb();
}

emshot7free::emshot7free(std::int16_t x, std::int16_t y, float maximumSpeed, float angle,
                         std::int32_t radius, Bullet image)
    : emshot5free(x, y, maximumSpeed, angle, radius, image), speed(maximumSpeed, angle) {}

void emshot7free::update() {
    speed.redraw(vx, vy);
    if (!moveCollideAndBound(kWideShotBounds)) return;
    clearOnBomb();
}
