#include "shots/emshot_reverse.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "world/pools.h"

namespace {
constexpr int kLastAge = 1140;       // older than this, the shot ends
constexpr int kFlashLead = 40;       // the white frame comes 40 frames after...
constexpr int kReverseLead = 50;     // ...and the turn 50 frames after the last turn (+ wait)
constexpr int kMaxWait = 30;
constexpr int kWhiteImage = slot(Bullet::SmallWhite);
constexpr int kReverseSound = 9;
}  // namespace

emshot11::emshot11(std::int16_t x, std::int16_t y, float speed, float angle, Bullet image)
    : emshot5(x, y, speed, angle, image) {
    wait = static_cast<std::int8_t>(RandomUpTo(kMaxWait));
}

void emshot11::update() {
    if (!moveCollideAndBound(kWideShotBounds)) return;
    if (age > kLastAge) {
        life = 0;
        alive = 0;
        return;
    }
    clearOnBomb();  // the update goes on
    if (sinceReversal == wait + kFlashLead) flash = 1;
    if (sinceReversal == wait + kReverseLead) {
        vx = -vx;
        playSound(kReverseSound);
        sinceReversal = 0;
        wait = static_cast<std::int8_t>(RandomUpTo(kMaxWait));
    }
    ++sinceReversal;
    ++age;
}

void emshot11::draw() {
    drawPlain(flash ? kWhiteImage : image);
    flash = 0;  // white for one frame only
}
