// The electric shooters.
#include "enemies/es.h"

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "platform/platform.h"
#include "shots/shots.h"
#include "world/random.h"

using namespace enemykit;

namespace {

constexpr int kImage = 9;
constexpr float kRadius = 32.0f;
constexpr float kBottom = 818.0f;

// The three muzzles, in firing order: left, right, bottom.
struct Offset {
    float dx, dy;
};
constexpr Offset kMuzzles[3] = {{-25.0f, 0.0f}, {25.0f, 0.0f}, {0.0f, 25.0f}};

}  // namespace

ES::ES(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 17) {}

ES::ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life) : vy(vy) {
    setPosition(x, y);
    radius = kRadius;
    this->life = life;
    kind = 1;
}

ES::~ES() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    if (itemFlag == 1) scatterOffset(*this, 1);
}

void ES::move() { y += vy; }

bool ES::leftField() {
    if (y > kBottom) {
        alive = 0;
        return true;
    }
    return false;
}

void ES::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (fired == 0) {
        fireNineShotBurst();
        fired = 1;
    }
}

void ES::draw() { drawImageCentred(kImage, pixel(x), pixel(y)); }

void ES::fireNineShotBurst() {
    for (const Offset& m : kMuzzles) {
        const Muzzle at = muzzle(*this, m.dx, m.dy);
        addShot(new emshot(at.x, at.y, -2.0f, 6.0f, 18));
        addShot(new emshot(at.x, at.y, 0.0f, 5.0f, 18));
        addShot(new emshot(at.x, at.y, 2.0f, 6.0f, 18));
    }
}

void ES::fireAimedBurst() {
    for (const Offset& m : kMuzzles) {
        const Muzzle at = muzzle(*this, m.dx, m.dy);
        addShot(new emshot(at.x, at.y, -2.0f, 6.0f, 18));
        addShot(emshot2::create(at.x, at.y, 8.0f, 18));
        addShot(new emshot(at.x, at.y, 2.0f, 6.0f, 18));
    }
}

void ES::fireSpark(bool randomImage) {
    const int image = randomImage ? 61 + crtRandom(2) : 61;
    const float angle = static_cast<float>((RandomUpTo(40) - 110) * kDegree);
    const Muzzle at = muzzle(*this, 0.0f, -13.0f);
    addShot(new emshot5free(at.x, at.y, 7.0f, angle, 2, static_cast<std::int16_t>(image)));
}

// ---- ES2: the aimed burst, ten frames in; it leaves at the bottom before
// the player's shots are tested.
ES2::ES2(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy) {}

void ES2::update() {
    move();
    collidePlayer();
    if (leftField()) return;
    takePlayerShots();
    if (t == 10 && fired == 0) {
        fireAimedBurst();
        fired = 1;
    }
    ++t;
}

// ---- ES3: three hit points and no item.
ES3::ES3(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 3) { itemFlag = 0; }

// ---- ES4: an ES3 that never fires.
ES4::ES4(std::int16_t x, std::int16_t y, float vy) : ES3(x, y, vy) {}

void ES4::update() {
    move();
    collidePlayer();
    takePlayerShots();
    leftField();
}

// ---- ES5: an aimed burst every 80 frames, a spark every third frame.
ES5::ES5(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 20) {}
ES5::ES5(std::int16_t x, std::int16_t y, float vy, std::int16_t life) : ES(x, y, vy, life) {}

void ES5::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 80 == 0) fireAimedBurst();
    if (t % 3 == 0) fireSpark(false);
    ++t;
}

// ---- ES6: a ring of ten from each muzzle every 180 frames, sparks every
// other frame; three more items.
ES6::ES6(std::int16_t x, std::int16_t y, float vy, std::int16_t life) : ES(x, y, vy, life) {}

ES6::~ES6() {
    if (wasKilled(*this)) scatterOffset(*this, 3);
}

void ES6::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t % 180 == 5) {
        for (const Offset& m : kMuzzles) {
            const Muzzle at = muzzle(*this, m.dx, m.dy);
            const int a = crtRandom(36);
            for (int i = 0; i < 10; ++i)
                addShot(new emshot5(at.x, at.y, 4.3f, static_cast<float>((a + 36 * i) * kDegree),
                                    21));
        }
    }
    if (t % 2 == 0) fireSpark(true);
    ++t;
}

// ---- ES7: halts from frame 50 to 350 and fires big shots straight down;
// seven more items.
ES7::ES7(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 45) {}

ES7::~ES7() {
    if (wasKilled(*this)) scatterOffset(*this, 7);
}

void ES7::update() {
    if (t < 50 || t > 350) move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t >= 150 && t <= 300 && t % 10 == 0) {
        const Muzzle at = muzzle(*this, 0.0f, 25.0f);
        addShot(new emshot5free(at.x, at.y, 4.0f, kStraightDown, 11, 78));
    }
    ++t;
}

// ---- ES8: the nine-shot burst ten frames in, sparks every other frame.
ES8::ES8(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 1) {}

void ES8::update() {
    move();
    collidePlayer();
    takePlayerShots();
    if (leftField()) return;
    if (t == 10 && fired == 0) {
        fireNineShotBurst();
        fired = 1;
    }
    if (t % 2 == 0) fireSpark(true);
    ++t;
}
