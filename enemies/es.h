// The electric shooters (ES family, "png\エレキシューター.png"): they drop
// straight down the field at their own speed, firing bursts from three
// muzzles (left, right and bottom) and sparks upwards. They leave the field
// only at the bottom.
#pragma once

#include <cstdint>

#include "enemies/enemy_kit.h"

class ES : public Enemy {
public:
    std::uint8_t fired = 0;     // the one burst is out
    std::uint8_t itemFlag = 1;  // leaves an item when killed
    float vy = 0.0f;

    ES(std::int16_t x, std::int16_t y, float vy);
    ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life);
    ~ES() override;

protected:
    ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life, const StepRules& rules);
    // y += vy.
    void move() override;
    // The nine-shot burst in the first update.
    void fire() override;
    // Nine plain shots, three from each muzzle.
    void fireNineShotBurst();
    // As the nine-shot burst, with each muzzle's middle shot aimed at the ship.
    void fireAimedBurst();
    // One spark flying up from the top; randomImage picks one of three thorns.
    void fireSpark(bool randomImage);
};

// The aimed burst once, ten frames in; it leaves at the bottom before the
// player's shots are tested.
class ES2 : public ES {
public:
    ES2(std::int16_t x, std::int16_t y, float vy);
    ~ES2() override = default;

protected:
    void fire() override;
};

// Three hit points and no item.
class ES3 : public ES {
public:
    ES3(std::int16_t x, std::int16_t y, float vy);
    ~ES3() override = default;
};

// An ES3 that never fires.
class ES4 : public ES3 {
public:
    ES4(std::int16_t x, std::int16_t y, float vy);
    ~ES4() override = default;

protected:
    void fire() override {}
};

// An aimed burst every 80 frames, a spark every third frame.
class ES5 : public ES {
public:
    ES5(std::int16_t x, std::int16_t y, float vy);
    ES5(std::int16_t x, std::int16_t y, float vy, std::int16_t life);
    ~ES5() override = default;

protected:
    void fire() override;
};

// A ring of ten from each muzzle every 180 frames, sparks every other frame;
// three more items.
class ES6 : public ES {
public:
    ES6(std::int16_t x, std::int16_t y, float vy, std::int16_t life);
    ~ES6() override;

protected:
    void fire() override;
};

// Halts from frame 50 to 350 and fires big shots straight down; seven more
// items.
class ES7 : public ES {
public:
    ES7(std::int16_t x, std::int16_t y, float vy);
    ~ES7() override;

protected:
    void move() override;
    void fire() override;
};

// The nine-shot burst ten frames in, sparks every other frame.
class ES8 : public ES {
public:
    ES8(std::int16_t x, std::int16_t y, float vy);
    ~ES8() override = default;

protected:
    void fire() override;
};
