// Tukuyomi's wing options, both drawn with the grey wing picture (slot 103):
// tukuyomiopt1, a wing that drifts in a straight line and sheds sideways
// shots, and tukuyomiopt2, a turret that flies to its post and sprays
// turning triads while its boss signals phase 3 (bossPhaseCue 3). Both are
// bodies (kind 1) that the player can shoot down; a destroyed one leaves a
// burst with the destruction sound.
#pragma once

#include <cstdint>

#include "world/objects.h"

class tukuyomiopt1 : public EnemyBase {
public:
    std::int16_t count = 0;  // frames lived
    float direction = 0.0f;  // radians
    float vx = 0.0f;
    float vy = 0.0f;

    // Flies from (x, y) at `speed` along `direction` (radians).
    tukuyomiopt1(std::int16_t x, std::int16_t y, float speed, float direction);
    ~tukuyomiopt1() override;
    // Moves, meets the ship and the player's shots, sheds six shots sideways
    // every 30 frames while above y 668, and leaves once it is more than 200
    // pixels past the field (a leaving wing is not a kill).
    void update() override;
    void draw() override;
};

class tukuyomiopt2 : public EnemyBase {
public:
    std::uint8_t turnFlag = 0;  // 1: its triads turn clockwise on screen
    std::int16_t count = 0;     // frames lived
    float facing = 0.0f;        // radians; straight down once at its post
    float vx = 0.0f;
    float vy = 0.0f;

    tukuyomiopt2(std::int16_t x, std::int16_t y, float speed, float direction,
                 std::uint8_t turnFlag);
    ~tukuyomiopt2() override;
    // Flies for 120 frames, then faces down and fires a triad every 8
    // frames. Ramming the ship does not end it and a bomb cannot remove it;
    // it ends at frame 500 or as soon as bossPhaseCue is no longer 3.
    void update() override;
    void draw() override;
};
