#include "shots/emshot_orbit.h"

#include <cmath>

#include "world/pools.h"

namespace {
constexpr ShotBounds kOrbitShotBounds{-500.0f, 1290.0f, -500.0f, 1268.0f};
constexpr std::int16_t kDefaultOrbitLifetime = 720;

// A spawn coordinate, or 0 when the value cannot be one (the caller then
// ends the shot before it takes part).
std::int16_t spawnCoordinate(float v) {
    std::int16_t out = 0;
    toInt16(v, out);
    return out;
}

bool validSpawn(float v) {
    std::int16_t out = 0;
    return toInt16(v, out);
}
}  // namespace

// ---- emshot13 ----

emshot13::emshot13(std::int16_t centreX, std::int16_t centreY, float centreVx, float centreVy,
                   float orbitRadius, float startAngle, float angleStep, float radius,
                   std::int16_t lifetime, std::int16_t image)
    : emshot(centreX, centreY, 0.0f, 0.0f, image),
      centreX(static_cast<float>(centreX)),
      centreY(static_cast<float>(centreY)),
      centreVx(centreVx),
      centreVy(centreVy),
      angleStep(angleStep),
      angle(startAngle),
      orbitRadius(orbitRadius),
      lifetime(lifetime) {
    this->radius = radius;
    x = this->centreX + orbitRadius * std::cos(startAngle);
    y = this->centreY + orbitRadius * std::sin(startAngle);
}

void emshot13::update() {
    centreX += centreVx;
    centreY += centreVy;
    x = centreX + orbitRadius * std::cos(angle);
    y = centreY + orbitRadius * std::sin(angle);
    if (!collideAndBound(kOrbitShotBounds)) return;
    if (age > lifetime) {
        life = 0;
        alive = 0;  // the update goes on
    }
    clearOnBomb();
    angle += angleStep;
    ++age;
}

// ---- emshot13str ----

emshot13str::emshot13str(float startX, float startY, float speed, float angle, float driftVx,
                         float driftVy, float angleStep, std::int32_t straightFrames,
                         std::int16_t image)
    : emshot13str(startX, startY, speed, angle, driftVx, driftVy, angleStep, straightFrames,
                  7.0f, static_cast<float>(kDefaultOrbitLifetime), image) {}

emshot13str::emshot13str(float startX, float startY, float speed, float angle, float driftVx,
                         float driftVy, float angleStep, std::int32_t straightFrames,
                         float radius, float orbitLifetime, std::int16_t image)
    : emshot5(spawnCoordinate(startX), spawnCoordinate(startY), speed, angle, image),
      straightFrames(straightFrames),
      startX(startX),
      startY(startY),
      driftVx(driftVx),
      driftVy(driftVy),
      speed(speed),
      angle(angle),
      angleStep(angleStep) {
    this->radius = radius;
    // A start or a lifetime that is not a number makes no shot at all.
    if (!validSpawn(startX) || !validSpawn(startY) || !toInt16(orbitLifetime, this->orbitLifetime))
        alive = 0;
}

void emshot13str::update() {
    x += vx;
    y += vy;
    x += driftVx;
    y += driftVy;
    if (!collideAndBound(kOrbitShotBounds)) return;
    if (age >= straightFrames) {
        life = -1;  // hands over to its orbit
        alive = 0;
        return;
    }
    clearOnBomb();
    ++age;
}

emshot13str::~emshot13str() {
    // Only a shot that ran out its straight phase or was killed with the pool
    // hands over; one refused by the pool never took part.
    if (discarded || life > 0) return;
    const float frames = static_cast<float>(straightFrames);
    std::int16_t centreX = 0, centreY = 0;
    if (!toInt16(startX + frames * driftVx, centreX) || !toInt16(startY + frames * driftVy, centreY))
        return;
    addShot(new emshot13(centreX, centreY, driftVx, driftVy, frames * speed, angle, angleStep,
                         radius, orbitLifetime, image));
}
