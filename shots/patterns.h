// The pattern kit: the shapes of fire that enemies and bosses share. Each
// shot is made and handed to the enemy pool at once, in the order written,
// so the random draws and the pool order stay those of a hand-written loop.
//
// A pattern fires from one spawn position (world/spawn.h) and takes a shot
// maker: what to fire along a direction. The makers below cover the shot
// kinds that fly by angle; an aimed maker makes its shot through the shot's
// create() factory, so a shot with no direction to fly in is never made.
//
//   ring(spawnAt(*this, kMuzzle), 10, crtRandom(36), straight(4.3f, Bullet::SmallRed));
//   fan(at, {30, 0, -30}, aimedWithOffset(4.0f, Bullet::SmallGreenReversed));
//   fanRadians(at, {0.174533f, -0.174533f}, aimedWithOffset(5.0f, Bullet::SmallGreen));
//   spray(at, 1, 0, 360, straight(5.0f, Bullet::SmallRed));
//   aimed(at, 5.0f, Bullet::SmallRed);
#pragma once

#include <initializer_list>

#include "platform/platform.h"
#include "shots/shots.h"
#include "world/spawn.h"

namespace pattern {

// ---- shot makers: (spawn position, angle in radians) -> a new shot or null

// emshot5: straight at the angle.
inline auto straight(float speed, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot5(at.x, at.y, speed, angle, image);
    };
}
// emshot6: straight, stepping -3, 0 or +3 sideways every frame.
inline auto jittering(float speed, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot6(at.x, at.y, speed, angle, image);
    };
}
// emshot6to1: straight, stepping up to `amplitude` sideways every frame.
inline auto jittering(float speed, std::int8_t amplitude, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot6to1(at.x, at.y, speed, angle, amplitude, image);
    };
}
// emshot7: along the angle at a new random speed, 0..maximum, every frame.
inline auto randomSpeed(float maximumSpeed, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot7(at.x, at.y, maximumSpeed, angle, image);
    };
}
// emshot5free: straight, with its own hit radius, drawn turned along its flight.
inline auto turned(float speed, std::int32_t radius, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot5free(at.x, at.y, speed, angle, radius, image);
    };
}
// emshot8: at the ship, turned by the angle.
inline auto aimedWithOffset(float speed, Bullet image) {
    return [=](SpawnPoint at, float offset) -> EnemyBase* {
        return emshot8::create(at.x, at.y, speed, offset, image);
    };
}
// emshot8free: at the ship, turned by the angle, with its own hit radius,
// drawn turned along its flight.
inline auto aimedTurned(float speed, std::int32_t radius, Bullet image) {
    return [=](SpawnPoint at, float offset) -> EnemyBase* {
        return emshot8free::create(at.x, at.y, speed, offset, radius, image);
    };
}
// emshot10: at a point, turned by the angle.
inline auto atPointWithOffset(float speed, float targetX, float targetY, Bullet image) {
    return [=](SpawnPoint at, float offset) -> EnemyBase* {
        return emshot10::create(at.x, at.y, speed, targetX, targetY, offset, image);
    };
}

// ---- patterns

// `count` shots spread evenly round a full turn, the first at startDegrees:
// shot k flies at startDegrees + k * 360 / count whole degrees (the division
// rounds toward zero, as the patterns write it).
template <class Make>
void ring(SpawnPoint at, int count, int startDegrees, Make make) {
    for (int k = 0; k < count; ++k) addShot(make(at, degrees(startDegrees + k * 360 / count)));
}

// One shot at each of the given angles in degrees, in order (a list in
// braces or an array of angles).
template <class Angles, class Make>
void fan(SpawnPoint at, const Angles& anglesInDegrees, Make make) {
    for (const auto d : anglesInDegrees) addShot(make(at, degrees(d)));
}
template <class Angle, class Make>
void fan(SpawnPoint at, std::initializer_list<Angle> anglesInDegrees, Make make) {
    for (const Angle d : anglesInDegrees) addShot(make(at, degrees(d)));
}

// One shot at each of the given angles in radians, in order: for the
// patterns whose angles are written out as radians (0.785398, ...), which a
// conversion from whole degrees would not give bit for bit.
template <class Angles, class Make>
void fanRadians(SpawnPoint at, const Angles& angles, Make make) {
    for (const float a : angles) addShot(make(at, a));
}
template <class Make>
void fanRadians(SpawnPoint at, std::initializer_list<float> angles, Make make) {
    for (const float a : angles) addShot(make(at, a));
}

// `count` shots, each at lowDegrees + draw(spanDegrees) whole degrees, drawn
// anew for every shot (RandomUpTo unless another source is given).
template <class Make>
void spray(SpawnPoint at, int count, int lowDegrees, int spanDegrees, Make make,
           int (*draw)(int) = RandomUpTo) {
    for (int i = 0; i < count; ++i) addShot(make(at, degrees(lowDegrees + draw(spanDegrees))));
}

// One emshot2 at the ship.
inline void aimed(SpawnPoint at, float speed, Bullet image) {
    addShot(emshot2::create(at.x, at.y, speed, image));
}

// A line of emshot2 at the ship from one point, one at each speed in turn.
inline void aimedBurst(SpawnPoint at, std::initializer_list<float> speeds, Bullet image) {
    for (float speed : speeds) aimed(at, speed, image);
}

}  // namespace pattern
