// The options MDIOPS sends out in its last three phases. Both fly out from
// the boss for 120 frames and then stay where they are; both watch
// bossPhaseCue and end themselves (leaving a Death effect) in the first
// update in which it no longer names their phase.
//
// tornadeopt, the turret of phase 5, sprays three random-speed shots every
// 120 frames. The player's shots can destroy it, the bomb cannot.
//
// termiopt, the terminal of phases 6 and 7, flashes when it arrives and from
// then on either fires two fast streams that hug the ship (stream flag set)
// or releases a shot that orbits a point on the field's edge every 10
// frames. Nothing destroys it.
#pragma once

#include <cstdint>

#include "world/objects.h"

// Boss picture slots the options draw (loaded by MDIOPS).
inline constexpr int kTurretSlot = 103;
inline constexpr int kTerminalBallSlot = 104;
inline constexpr int kTerminalSlot = 105;

// The options' frame counts: they travel while the count is below 120 and
// keep counting as long as their phase's cue holds, which can be for ever:
// when "IncrementBarrage.fnc" times out, the boss's life lies in no band and
// it idles with its turrets still at work until it is hit again. A 16-bit
// count left to wrap would turn to -32768 after about nine minutes: the
// option would travel again, off the field, and fall silent (a negative
// count never meets count % 120 = 119). So a count past 32000 steps back by
// 31680, a whole number of every period the options use (120, 45 and 10
// frames): what it fires and how it swings go on unchanged.
namespace mdiopsopt {
inline constexpr std::int16_t kTravelFrames = 120;
std::int16_t nextCount(std::int16_t count);
}  // namespace mdiopsopt

class tornadeopt : public EnemyBase {
public:
    std::int16_t age = 0;
    float spin = 0.0f;  // drawing angle
    float vx = 0.0f;
    float vy = 0.0f;

    // direction in radians.
    tornadeopt(std::int16_t x, std::int16_t y, float speed, float direction);
    // Always a Death effect (unless the pool refused it).
    ~tornadeopt() override;
    void update() override;
    void draw() override;
};

class termiopt : public EnemyBase {
public:
    std::uint8_t stream = 0;  // 1: the two aimed streams; 0: orbiting shots
    std::uint8_t side = 0;    // 1: the streams leave 50 px to its left and orbit the right edge
    std::int16_t age = 0;
    float facing = 0.0f;  // drawing angle of the terminal picture
    float vx = 0.0f;
    float vy = 0.0f;
    std::int32_t spread = 35;  // degrees between the ship and each stream

    termiopt(std::int16_t x, std::int16_t y, float speed, float direction, float facing,
             std::uint8_t stream, std::uint8_t side, std::int32_t spread = 35);
    // Always a Death effect (unless the pool refused it).
    ~termiopt() override;
    void update() override;
    void draw() override;
};
