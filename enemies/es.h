// The electric shooters (ES family, "png\エレキシューター.png"): they drop
// straight down the field at their own speed, firing bursts from three
// muzzles (left, right and bottom) and sparks upwards.
#pragma once

#include <cstdint>

#include "world/objects.h"

class ES : public EnemyBase {
public:
    std::uint8_t fired = 0;     // the one burst of ES is out
    std::uint8_t itemFlag = 1;  // leaves an item when killed
    float vy = 0.0f;

    ES(std::int16_t x, std::int16_t y, float vy);
    ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life);
    ~ES() override;
    void update() override;
    void draw() override;

protected:
    // y += vy.
    void move();
    // The bottom of the field is the only bound: true (and alive cleared)
    // once y is past 818.
    bool leftField();
    // Nine plain shots, three from each muzzle.
    void fireNineShotBurst();
    // As the nine-shot burst, with each muzzle's middle shot aimed at the ship.
    void fireAimedBurst();
    // One spark flying up from the top; randomImage picks one of images 61..63.
    void fireSpark(bool randomImage);
};

class ES2 : public ES {
public:
    std::int16_t t = 0;

    ES2(std::int16_t x, std::int16_t y, float vy);
    ~ES2() override = default;
    void update() override;
};

class ES3 : public ES {
public:
    ES3(std::int16_t x, std::int16_t y, float vy);
    ~ES3() override = default;
};

class ES4 : public ES3 {
public:
    ES4(std::int16_t x, std::int16_t y, float vy);
    ~ES4() override = default;
    void update() override;
};

class ES5 : public ES {
public:
    std::int16_t t = 0;

    ES5(std::int16_t x, std::int16_t y, float vy);
    ES5(std::int16_t x, std::int16_t y, float vy, std::int16_t life);
    ~ES5() override = default;
    void update() override;
};

class ES6 : public ES {
public:
    std::int16_t t = 0;

    ES6(std::int16_t x, std::int16_t y, float vy, std::int16_t life);
    ~ES6() override;
    void update() override;
};

class ES7 : public ES {
public:
    std::int16_t t = 0;

    ES7(std::int16_t x, std::int16_t y, float vy);
    ~ES7() override;
    void update() override;
};

class ES8 : public ES {
public:
    std::int16_t t = 0;

    ES8(std::int16_t x, std::int16_t y, float vy);
    ~ES8() override = default;
    void update() override;
};
