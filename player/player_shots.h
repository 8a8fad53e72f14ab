// The ship's two shots: the homing PlayerBullet00, fired in pairs, and the
// straight PlayerBullet01.
#pragma once

#include <cstdint>

#include "world/objects.h"

class PlayerBullet00 : public PlayerBase {
public:
    std::uint8_t noTarget = 0;    // 1 when the last search found no body
    std::int32_t targetSlot = 0;  // enemy pool slot of the current target
    float vx = 0.0f;
    float vy = -12.0f;
    float angle = 0.0f;           // rotation the shot is drawn with

    PlayerBullet00(float x, float y);
    // A shot that still has its life (it hit something, or a straight shot
    // that left the top) leaves a hit ring where it ended.
    ~PlayerBullet00() override;
    void update() override;
    void draw() override;

protected:
    // Looks for the oldest living enemy body; sets targetSlot and noTarget.
    void findTarget();
};

class PlayerBullet01 : public PlayerBullet00 {
public:
    PlayerBullet01(float x, float y);
    ~PlayerBullet01() override = default;
    void update() override;
    void draw() override;
};
