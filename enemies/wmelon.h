// RedData's minions ("png\レッドオプション.png", slot 102): the orbiting
// wmelon, which releases wmelon2 balls, and wmelonblt, which fires triads
// instead; the wmelon2 balls fly off and burst into orbiting shots. All three
// are projectiles for the pool (kind 0): drawn over the bodies, and cleared
// with the shots.
//
// An orbiting minion lives as long as its boss: it reads the boss's flag
// (bossAlive) and is gone the frame after the flag drops.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

// Circles its centre at 230 pixels, a degree a frame. Its life is 100 again
// every frame, so only 100 damage in one frame destroys it. From its 121st
// frame it grazes the ship for 15 points (with a sound every time), rams it
// without being spent, and takes the player's shots: a kill scores 5000, and
// the bomb does not touch it. Every 180 frames it releases three wmelon2.
class wmelon : public Enemy {
public:
    float angle = 0.0f;  // on the orbit, radians
    float centreX = 0.0f;
    float centreY = 0.0f;

    // bossFlag: the flag that stays non-zero while its boss lives.
    wmelon(float centreX, float centreY, float startAngle, const std::uint8_t* bossFlag);
    ~wmelon() override = default;
    // Faded in with alpha 2t over its first 128 frames.
    void draw() override;

protected:
    // Onto the orbit, with its life back at 100.
    void move() override;
    // Its own release, then a degree on along the orbit; once the boss is
    // gone it vanishes instead.
    void fire() final;
    // Three wmelon2 every 180 frames.
    virtual void release();

private:
    const std::uint8_t* bossFlag;
};

// A wmelon that fires three emshot5 every 13 frames from its 121st, turning
// by 1.3 degrees a frame, instead of releasing wmelon2.
class wmelonblt : public wmelon {
public:
    using wmelon::wmelon;
    ~wmelonblt() override = default;

protected:
    void release() override;
};

// Flies off at 3 pixels a frame in its direction (radians); at frame 20 it
// bursts into six shots that fly on and then circle, drifting along its
// path. Shot down it leaves a burst of light.
class wmelon2 : public Enemy {
public:
    float vx = 0.0f;
    float vy = 0.0f;

    wmelon2(float x, float y, float direction);
    ~wmelon2() override;

protected:
    void move() override;
    void fire() override;
};
