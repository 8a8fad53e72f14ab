#include "shots/emshot_orbit.h"

#include <cmath>

#include "world/pools.h"
#include "world/spawn.h"

namespace {
constexpr ShotBounds kOrbitShotBounds{-500.0f, 1290.0f, -500.0f, 1268.0f};
constexpr std::int16_t kDefaultOrbitLifetime = 720;

// A start or centre the shot can be placed at: a finite number that an int
// holds. Anything else makes no shot.
bool validSpawn(float v) {
    std::int16_t out = 0;
    return toInt16(v, out);
}

// The spawn position of a start, or 0 for one that is not valid (the shot is
// then ended before it takes part).
std::int16_t spawnOrZero(float v) { return validSpawn(v) ? spawnCoord(v) : 0; }
}  // namespace

// ---- emshot13 ----

emshot13::emshot13(std::int16_t centreX, std::int16_t centreY, float centreVx, float centreVy,
                   float orbitRadius, float startAngle, float angleStep, float radius,
                   std::int16_t lifetime, Bullet image)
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
                         Bullet image)
    : emshot13str(startX, startY, speed, angle, driftVx, driftVy, angleStep, straightFrames,
                  7.0f, static_cast<float>(kDefaultOrbitLifetime), image) {}

emshot13str::emshot13str(float startX, float startY, float speed, float angle, float driftVx,
                         float driftVy, float angleStep, std::int32_t straightFrames,
                         float radius, float orbitLifetime, Bullet image)
    : emshot5(spawnOrZero(startX), spawnOrZero(startY), speed, angle, image),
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
    const float centreX = startX + frames * driftVx;
    const float centreY = startY + frames * driftVy;
    if (!validSpawn(centreX) || !validSpawn(centreY)) return;
    addShot(new emshot13(spawnCoord(centreX), spawnCoord(centreY), driftVx, driftVy, frames * speed,
                         angle, angleStep, radius, orbitLifetime, static_cast<Bullet>(image)));
}
