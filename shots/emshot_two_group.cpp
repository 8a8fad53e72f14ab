/*
 * Drives the two-group shots from one shared counter, twoGroupCycle. Each frame, emshot5to1 maps
 * the counter and its group to hidden, solid or blinking. It touches the ship only when solid, and
 * it draws only when solid or, while blinking, on even counter values. emshotvirtual supplies the
 * straight move, the box check and the bomb clear that these shots share.
 */
#include "shots/emshot_two_group.h"

#include <cmath>

#include "assets/assets.h"
#include "world/pools.h"

constinit std::int32_t twoGroupCycle = 0;

namespace {
constexpr std::int32_t kCycleLength = 800;
}  // namespace

// ---- emshotvirtual ----

emshotvirtual::emshotvirtual(std::int16_t x, std::int16_t y, float vx, float vy,
                             Bullet image)
    // The picture number is kept in a byte, as the class always did.
    : image(static_cast<std::int8_t>(slot(image))), vx(vx), vy(vy) {
    setPosition(x, y);
    radius = 7.0f;
    life = 1;
    kind = 0;
}

void emshotvirtual::update() {
    x += vx;
    y += vy;
    collidePlayer();
    // The ship check comes first, so a shot leaving the box can still hit on its last frame.
    if (!kVirtualShotBounds.contains(x, y)) {
        alive = 0;
        return;
    }
    if (bulletClear == 1) alive = 0;
}

void emshotvirtual::draw() {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy)) drawImageCentred(image, ix, iy);
}

emshot5virtual::emshot5virtual(std::int16_t x, std::int16_t y, float speed, float angle,
                               Bullet image)
    : emshotvirtual(x, y, speed * std::cos(angle), speed * std::sin(angle), image) {}

// ---- emshot5to1 ----

emshot5to1::emshot5to1(std::int16_t x, std::int16_t y, float speed, float angle,
                       Bullet image, std::uint8_t group)
    : emshot5virtual(x, y, speed, angle, image), group(group) {}

emshot5to1::DisplayState emshot5to1::stateFor(std::uint8_t group, std::int32_t cycle) {
    // The cycle only counts upwards from 0; a negative value is read on the
    // same 800-frame wheel.
    std::int32_t p = cycle % kCycleLength;
    // C++ % keeps the sign of the left side, so a cycle of -1 gives -1 here and 799 after this
    // step, which is Blinking.
    if (p < 0) p += kCycleLength;
    const bool first = group == 0;
    // Group 0 is hidden for 0..329 and solid for 400..729, and group 1 the other way round; both
    // blink for 330..399 and 730..799.
    if (p < 330) return first ? Hidden : Solid;
    if (p < 400) return Blinking;
    if (p < 730) return first ? Solid : Hidden;
    return Blinking;
}

void emshot5to1::update() {
    x += vx;
    y += vy;
    displayState = stateFor(group, twoGroupCycle);
    if (displayState == Solid) collidePlayer();  // only a solid shot touches the ship
    if (!kTwoGroupShotBounds.contains(x, y)) {
        alive = 0;
        return;
    }
    if (bulletClear == 1) alive = 0;
}

void emshot5to1::draw() {
    if (displayState == Solid || (displayState == Blinking && twoGroupCycle % 2 == 0))
        emshotvirtual::draw();
}
