// The second connect cutters (CCtwo family, "png\ConnectCutter2.png"): big
// cutters that throw fans of braking shots which stop and fall back, and
// fire thorns up and down from their arms.
#pragma once

#include <cstdint>

#include "enemies/connect_cutter.h"

class CCtwo : public ConnectCutter {
public:
    CCtwo(std::int16_t x, std::int16_t y, float vx, float vy);
    ~CCtwo() override = default;

protected:
    CCtwo(std::int16_t x, std::int16_t y, float vx, float vy, std::int32_t life);
    // Moves for 40 frames of every 80.
    void move() override;
    // The braking fans at the start of each 80 frames, thorns while it stands.
    void fire() override;
};

// Keeps moving; thorns to both sides and, every 10 frames, a ring of six
// orbiting shots that drifts off in a random direction.
class CCtwo2 : public CCtwo {
public:
    CCtwo2(std::int16_t x, std::int16_t y, float vx, float vy);
    ~CCtwo2() override = default;

protected:
    void move() override;
    void fire() override;
};

// Flies in for 50 frames and stays: a stream swinging from side to side,
// then aimed sheaves from both arms, over 300-frame cycles; five more items.
class CCtwo3 : public CCtwo {
public:
    CCtwo3(std::int16_t x, std::int16_t y, float vx, float vy);
    ~CCtwo3() override;

protected:
    void move() override;
    void fire() override;
};
