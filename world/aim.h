// The direction from one point to another, for everything that aims.
#pragma once

#include <cmath>
#include <optional>

struct Direction {
    float dx;      // unit vector, x part
    float dy;      // unit vector, y part
    float length;  // the distance between the two points
};

// The unit vector from (fromX, fromY) towards (toX, toY), or nothing when the
// two points coincide or the distance is not a finite number: there is then no
// direction to aim in. Single precision, as all positions are.
inline std::optional<Direction> directionTo(float fromX, float fromY, float toX, float toY) {
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    return Direction{dx / length, dy / length, length};
}
