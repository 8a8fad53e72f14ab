/*
 * emshot14's update adds a constant acceleration to the velocity after each move.
 */
#include "shots/emshot_accel.h"

#include <cmath>

emshot14::emshot14(std::int16_t x, std::int16_t y, float speed, float angle, float acceleration,
                   float accelerationAngle, Bullet image)
    : emshot5(x, y, speed, angle, image),
      accelerationX(acceleration * std::cos(accelerationAngle)),
      accelerationY(acceleration * std::sin(accelerationAngle)) {}

// The move uses the velocity from before this frame's acceleration. For speed 2 at angle 0 with
// acceleration 0.1 at pi/2, x first moves by 2 and then vy becomes 0.1.
void emshot14::update() {
    x += vx;
    y += vy;
    vx += accelerationX;
    vy += accelerationY;
    if (!collideAndBound(kAcceleratingShotBounds)) return;
    clearOnBomb();
}
