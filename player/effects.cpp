/*
 * Constructors and per-frame steps of the player-side effects. Each effect counts its own age or
 * radius in update and sets alive to 0 at its limit, while draw only reads that state. Death2
 * reuses the Death constructor and update and changes only the picture, so both last the same
 * number of frames.
 */
#include "player/effects.h"

#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "world/random.h"
#include "world/spawn.h"

// ---------------------------------------------------------------------- Death

Death::Death(float startX, float startY) {
    x = startX;
    y = startY;
    layer = 3;
}

Death::Death(float startX, float startY, int withSound) : Death(startX, startY) {
    if (withSound != 0) playSound(2);
}

// Alive is cleared on the update that finds age at 61, but age is still counted on that frame.
void Death::update() {
    if (age > 60) alive = 0;
    age = static_cast<std::int16_t>(age + 1);
}

// Worked values: age 5 gives 100, ages 20 to 30 give 400 and age 40 gives 270. From age 61 the
// result is negative, so draw's loop runs no times.
int Death::particleCount(int age) {
    if (age < 20) return age * 20;
    if (age < 30) return 400;
    return 400 - (age - 30) * 13;
}

void Death::draw() {
    const int count = particleCount(age);
    // Spread stops at 20, so after age 19 the random width of the particle ring stays fixed while
    // its inner radius, age + 10, keeps growing.
    const int spread = age < 20 ? age : 20;
    for (int i = 0; i < count; ++i) {
        const double theta = lfsrRandom(360) * kDegree;
        dx = static_cast<float>((lfsrRandom(spread) + age + 10) * std::cos(theta));
        dy = static_cast<float>((lfsrRandom(spread) + age + 10) * std::sin(theta));
        const float rotation = static_cast<float>(crtRandom(360) * kDegree);
        drawImageRotated(31, static_cast<int>(x + dx), static_cast<int>(y + dy), rotation);
    }
}

// --------------------------------------------------------------------- Death2

Death2::Death2(float startX, float startY) : Death(startX, startY) {}

void Death2::draw() {
    // A square centred on the ship, 41 pixels across at age 0, growing by 2
    // pixels a frame.
    drawImageStretched(51, static_cast<int>(x - age - 20), static_cast<int>(y - age - 20),
                       static_cast<int>(x + age + 21), static_cast<int>(y + age + 21));
}

// ---------------------------------------------------------------------- Graze

Graze::Graze(float startX, float startY) {
    x = startX;
    y = startY;
    layer = 1;
    life = 1;
    // Upwards, up to 45 degrees either side of vertical.
    const double theta = (RandomUpTo(90) + 225) * kDegree;
    vx = static_cast<float>(std::cos(theta) * 5);
    vy = static_cast<float>(std::sin(theta) * 5);
    // Each update takes away age times this share, so the step shrinks by 4% of the starting
    // velocity per frame; at age 10 it is 60% of that velocity.
    decayX = vx * 0.04f;
    decayY = vy * 0.04f;
}

// The spark moves on ages 0 to 10, which is eleven frames, and dies on the next update.
void Graze::update() {
    if (age > 10) {
        alive = 0;
        return;
    }
    x += vx - age * decayX;
    y += vy - age * decayY;
    x += static_cast<float>(crtRaw() % 3 - 1);  // jitter of -1, 0 or +1 pixel
    age = static_cast<std::int16_t>(age + 1);
}

void Graze::draw() {
    drawImageCentred(36, static_cast<int>(x), static_cast<int>(y));
}

// ---------------------------------------------------------------------- blhit

blhit::blhit(float startX, float startY) {
    x = startX;
    y = startY;
    layer = 2;
    life = 1;
}

// The radius grows from 0 to 11 by one pixel per update, and the update that finds it above 10
// ends the ring.
void blhit::update() {
    if (ringRadius > 10.0f)
        alive = 0;
    else
        ringRadius += 1.0f;
}

void blhit::draw() {
    DrawCircleShape(static_cast<int>(x), static_cast<int>(y), static_cast<int>(ringRadius), blue,
                    0);
}
