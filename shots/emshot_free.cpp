/*
 * Gives shots their own hit radius, converted from int to float after the base constructor has
 * run, and draws them turned by a kept angle. emshot5free stores the angle it was given, while
 * emshot8free reuses emshot8's aim angle plus offset.
 */
#include "shots/emshot_free.h"

emshot5free::emshot5free(std::int16_t x, std::int16_t y, float speed, float angle,
                         std::int32_t radius, Bullet image)
    : emshot5(x, y, speed, angle, image), angle(angle) {
    this->radius = static_cast<float>(radius);
}

void emshot5free::draw() { drawRotated(angle); }

emshot8free::emshot8free(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                         std::int32_t radius, Bullet image)
    : emshot8(x, y, speed, angleOffset, image) {
    this->radius = static_cast<float>(radius);
}

void emshot8free::draw() { drawRotated(angle); }

emshot8free* emshot8free::create(std::int16_t x, std::int16_t y, float speed, float angleOffset,
                                 std::int32_t radius, Bullet image) {
    return keepIfAimed(new emshot8free(x, y, speed, angleOffset, radius, image));
}
