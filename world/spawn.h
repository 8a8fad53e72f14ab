// Where new objects appear and which way they fly: the degree, offsets from
// an object's position, and the one conversion of a float position to the
// 16-bit spawn position that every enemy, shot and item constructor takes.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

#include "world/objects.h"

// One degree in radians: patterns are written in degrees.
inline constexpr double kDegree = 0.017453292519943295;
// A quarter turn in radians; as a direction, straight down.
inline constexpr double kQuarterTurn = 1.5707963267948966;
inline constexpr float kStraightDown = static_cast<float>(kQuarterTurn);
// An angle in degrees as a shot takes it: radians, computed in double and
// then narrowed to float, as every pattern does.
constexpr float degrees(double d) { return static_cast<float>(d * kDegree); }

// A point relative to an object's position (a muzzle, an emitter).
struct Offset {
    float dx = 0.0f;
    float dy = 0.0f;
};

// A position handed to a new object: truncated toward zero to 16 bits. A
// value beyond the 16-bit range is held at its end, so a far-off position
// stays far off (it never wraps round onto the screen).
inline std::int16_t spawnCoord(float v) {
    assert(std::isfinite(v) && "a spawn position must be a finite number");
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32767.0f)) return 32767;
    return static_cast<std::int16_t>(static_cast<int>(v));
}

// A spawn position: the two 16-bit values a constructor takes.
struct SpawnPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

inline SpawnPoint spawnAt(float x, float y) { return SpawnPoint{spawnCoord(x), spawnCoord(y)}; }
// The point `at` relative to an object, as a spawn position.
inline SpawnPoint spawnAt(const Vector2D& from, Offset at = {}) {
    return spawnAt(from.x + at.dx, from.y + at.dy);
}
