/*
 * Swings a shot across its flight by adding a sideways step each frame along its angle turned a
 * quarter turn.
 */
#include "shots/emshot_wave.h"

#include <cmath>

#include "world/spawn.h"

emshot15::emshot15(std::int16_t x, std::int16_t y, float speed, float angle, float waveRate,
                   float waveAmplitude, Bullet image)
    : emshot5(x, y, speed, angle, image),
      waveDirection(static_cast<float>(angle + kQuarterTurn)),
      waveRate(waveRate),
      waveAmplitude(waveAmplitude) {}

void emshot15::update() {
    if (!moveCollideAndBound(kWideShotBounds)) return;
    // The sideways step of this frame, across the flight.
    waveOffset = static_cast<float>(std::cos(age * waveRate * kDegree) * waveAmplitude);
    x += std::cos(waveDirection) * waveOffset;
    y += std::sin(waveDirection) * waveOffset;
    clearOnBomb();
    ++age;
}
