#include "shots/emshot_wave.h"

#include <cmath>

namespace {
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kRadiansPerDegree = 0.017453292519943295;
}  // namespace

emshot15::emshot15(std::int16_t x, std::int16_t y, float speed, float angle, float waveRate,
                   float waveAmplitude, std::int16_t image)
    : emshot5(x, y, speed, angle, image),
      waveDirection(static_cast<float>(angle + kQuarterTurn)),
      waveRate(waveRate),
      waveAmplitude(waveAmplitude) {}

void emshot15::update() {
    if (!moveCollideAndBound(kWideShotBounds)) return;
    // The sideways step of this frame, across the flight.
    waveOffset = static_cast<float>(std::cos(age * waveRate * kRadiansPerDegree) * waveAmplitude);
    x += std::cos(waveDirection) * waveOffset;
    y += std::sin(waveDirection) * waveOffset;
    clearOnBomb();
    ++age;
}
