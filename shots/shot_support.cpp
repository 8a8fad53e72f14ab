#include "shots/shot_support.h"

#include <cmath>

#include "world/objects.h"
#include "world/pools.h"

namespace {
// Every float strictly between these truncates to a value an int holds.
constexpr float kIntLow = -2147483648.0f;
constexpr float kIntHigh = 2147483648.0f;

bool fitsInt(float v) { return std::isfinite(v) && v >= kIntLow && v < kIntHigh; }
}  // namespace

bool toScreenPoint(float px, float py, int& ix, int& iy) {
    if (!fitsInt(px) || !fitsInt(py)) return false;
    ix = static_cast<int>(px);
    iy = static_cast<int>(py);
    return true;
}

bool toInt16(float value, std::int16_t& out) {
    if (!fitsInt(value)) return false;
    out = static_cast<std::int16_t>(static_cast<std::int32_t>(value));
    return true;
}

EnemyBase** addShot(EnemyBase* shot) {
    if (shot == nullptr) return nullptr;
    if (shot->alive == 0) {
        // Born dead (no direction to fly in): it never enters the game.
        shot->discarded = true;
        delete shot;
        return nullptr;
    }
    return addEnemy(shot);
}
