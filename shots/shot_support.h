// Small pieces every enemy shot shares: the box a shot lives in, safe float
// to integer conversions for drawing and spawning, and the one way to hand a
// freshly made shot to the enemy pool.
#pragma once

#include <cstdint>

class EnemyBase;

// The box in which a shot lives; the limits themselves are inside.
struct ShotBounds {
    float left, right, top, bottom;
    bool contains(float px, float py) const {
        // Written as "not outside" so that a position that is not a number
        // counts as outside and ends the shot.
        return px >= left && px <= right && py >= top && py <= bottom;
    }
};

// Truncates a position toward zero for drawing. False when either value is
// not a finite number or does not fit an int: nothing is drawn then.
bool toScreenPoint(float px, float py, int& ix, int& iy);

// Truncates toward zero to a 16-bit spawn value (wrapping like a cast of an
// int to a short). False when the value is not finite or does not fit an int.
bool toInt16(float value, std::int16_t& out);

// Hands a shot to the enemy pool. A null shot, or one that was born dead
// because it had no direction to fly in, is not stored: it is deleted (marked
// discarded) and the result is null, as for a full pool.
EnemyBase** addShot(EnemyBase* shot);

// The create() factories of the aimed shots: the shot itself, or null (and
// the shot deleted unseen) when it was born dead for want of a direction.
template <class Shot>
Shot* keepIfAimed(Shot* shot) {
    if (shot->alive == 0) {
        shot->discarded = true;
        delete shot;
        return nullptr;
    }
    return shot;
}
