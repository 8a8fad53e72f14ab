// RedData, the boss of the fifth stage: the last test virus. It sweeps
// across the screen twice before it drops into place, waits half a second
// between the stage music and its own, and fights through nine phases.
#pragma once

#include <span>
#include <string_view>

#include "bosses/boss_base.h"

class RedData : public BossBase {
public:
    std::int32_t offsetA = 0;    // random offset or angle (phases 2, 3, 4)
    std::int32_t offsetB = 0;    // second random offset (phase 2)
    std::int32_t mazeClock = 0;  // frames counted in phase 5
    Vector2D aimPoint;           // a latched ship position

    RedData();
    // The profile every RedData is made from (its phase table among it).
    static const BossProfile& bossProfile();
    ~RedData() override = default;

    // The figures of shape.exe: where its shots head for, around the emitter,
    // for the draws 1 to 4 (nothing for any other draw).
    static std::span<const Offset> shapeFigure(int draw);
    // The maze of create_TestBall_typeD.exe, a row every 40 frames: 'O' marks
    // a column that releases a ball.
    static std::span<const std::string_view> mazeRows();

    // The attacks its phase rows name, one frame each.
    // 1: a ring or a figure from one of four emitters.
    void shape();
    // 2: a lattice sweeping in from the left and the top.
    void virusWalls();
    // 3: a stepping stream, spinning pairs, aimed fans, a swinging triad.
    void randomLaser();
    // 4: test balls in two columns, rings and aimed shots.
    void createTestBallTypeC();
    // 5: the maze of falling test balls.
    void createTestBallTypeD();
    // 6: circles of shots closing on random points.
    void circlarCircle();
    // 7: the game freezes; rings and crosses.
    void frozen();
    // 8: two groups of blinking whirls.
    void dualWhirl();
    // 9: the orbiting minions.
    void demise();
};
