// The electric shooters.
#include "enemies/es.h"

#include "shots/patterns.h"
#include "world/random.h"

using namespace enemykit;
using namespace pattern;

namespace {

constexpr int kImage = 9;
constexpr float kRadius = 32.0f;
// Sets no counterWrap, so t runs on like the other empty rules here, and a test such as t == 10 is
// met a single time.
constexpr StepRules kFalling{.bounds = kFallsOffBottom};
// ES2 leaves the field before the player's shots are tested.
constexpr StepRules kFallingBoundsFirst{.bounds = kFallsOffBottom,
                                        .boundsTest = BoundsTest::BeforeShots};

// The three muzzles, in firing order: left, right, bottom.
constexpr Offset kBottom{0.0f, 25.0f};
constexpr Offset kMuzzles[3] = {{-25.0f, 0.0f}, {25.0f, 0.0f}, kBottom};
// Sparks leave from the top.
constexpr Offset kTop{0.0f, -13.0f};

}  // namespace

// Seventeen hit points. ES3 (3), ES5 (20), ES7 (45) and ES8 (1) pass their own counts through the
// four-argument form.
ES::ES(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 17) {}

ES::ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life)
    : ES(x, y, vy, life, kFalling) {}

// This is the only constructor that takes the step rules: ES2 passes kFallingBoundsFirst, and
// every other form passes kFalling.
ES::ES(std::int16_t x, std::int16_t y, float vy, std::int32_t life, const StepRules& rules)
    : Enemy(x, y, kImage, kRadius, life, rules), vy(vy) {}

// Only a kill leaves anything: the burst, then one offset item unless itemFlag was cleared, as ES3
// and ES4 do. Subclass destructors run before this one, so the extra items of ES6 and ES7 are
// scattered before the burst.
ES::~ES() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    if (itemFlag == 1) scatterOffset(*this, 1);
}

void ES::move() { y += vy; }

// Fires on the first call whatever t is. After that, fired stays 1 and later calls do nothing.
void ES::fire() {
    if (fired == 0) {
        fireNineShotBurst();
        fired = 1;
    }
}

// Each muzzle fires down-left (-2, 6), straight down (0, 5) and down-right (2, 6), so the middle
// shot is the slowest. The left muzzle's three are added first and the bottom's last.
void ES::fireNineShotBurst() {
    for (const Offset& m : kMuzzles) {
        const SpawnPoint at = spawnAt(*this, m);
        addShot(new emshot(at.x, at.y, -2.0f, 6.0f, Bullet::SmallYellow));
        addShot(new emshot(at.x, at.y, 0.0f, 5.0f, Bullet::SmallYellow));
        addShot(new emshot(at.x, at.y, 2.0f, 6.0f, Bullet::SmallYellow));
    }
}

// The side shots match the nine-shot burst. Each muzzle's middle shot is handed to aimed at speed
// 8 instead of flying down at 5.
void ES::fireAimedBurst() {
    for (const Offset& m : kMuzzles) {
        const SpawnPoint at = spawnAt(*this, m);
        addShot(new emshot(at.x, at.y, -2.0f, 6.0f, Bullet::SmallYellow));
        aimed(at, 8.0f, Bullet::SmallYellow);
        addShot(new emshot(at.x, at.y, 2.0f, 6.0f, Bullet::SmallYellow));
    }
}

// With randomImage false every spark is a red thorn. With it set, crtRandom(2) steps the picture
// along from ThornRed.
void ES::fireSpark(bool randomImage) {
    // The picture is drawn before the direction: within 20 degrees of up.
    const Bullet image =
        randomImage ? bulletAfter(Bullet::ThornRed, crtRandom(2)) : Bullet::ThornRed;
    spray(spawnAt(*this, kTop), 1, -110, 40, turned(7.0f, 2, image));
}

// ---- ES2
ES2::ES2(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 17, kFallingBoundsFirst) {}

void ES2::fire() {
    // fired keeps this to one burst even if t comes round to 10 again.
    if (t == 10 && fired == 0) {
        fireAimedBurst();
        fired = 1;
    }
}

// ---- ES3, ES4
ES3::ES3(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 3) { itemFlag = 0; }

ES4::ES4(std::int16_t x, std::int16_t y, float vy) : ES3(x, y, vy) {}

// ---- ES5
ES5::ES5(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 20) {}
ES5::ES5(std::int16_t x, std::int16_t y, float vy, std::int16_t life) : ES(x, y, vy, life) {}

void ES5::fire() {
    // Both tests pass at t = 0, so the first frame brings an aimed burst and a spark. The next
    // frame with both is t = 240.
    if (t % 80 == 0) fireAimedBurst();
    if (t % 3 == 0) fireSpark(false);
}

// ---- ES6
ES6::ES6(std::int16_t x, std::int16_t y, float vy, std::int16_t life) : ES(x, y, vy, life) {}

// ES6 scatters three items here, then ES::~ES adds the burst and one more item: four in all.
ES6::~ES6() {
    if (wasKilled(*this)) scatterOffset(*this, 3);
}

// Rings come at t = 5, 185, 365 and so on. Three muzzles of ten make thirty shots each time.
void ES6::fire() {
    // Each muzzle's ring is turned by its own random 0..36 degrees.
    if (t % 180 == 5)
        for (const Offset& m : kMuzzles)
            ring(spawnAt(*this, m), 10, crtRandom(36), straight(4.3f, Bullet::SmallRed));
    if (t % 2 == 0) fireSpark(true);
}

// ---- ES7
ES7::ES7(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 45) {}

// ES7 scatters seven items here, then ES::~ES adds the burst and one more: eight in all.
ES7::~ES7() {
    if (wasKilled(*this)) scatterOffset(*this, 7);
}

// The box stands for frames 50 to 350 inclusive, and falls at vy before and after.
void ES7::move() {
    if (t < 50 || t > 350) ES::move();
}

void ES7::fire() {
    // Fires at frames 150, 160, ..., 300: sixteen big shots, all while it stands.
    if (t >= 150 && t <= 300 && t % 10 == 0) {
        const SpawnPoint at = spawnAt(*this, kBottom);
        addShot(new emshot5free(at.x, at.y, 4.0f, kStraightDown, 11, Bullet::BigViolet));
    }
}

// ---- ES8
ES8::ES8(std::int16_t x, std::int16_t y, float vy) : ES(x, y, vy, 1) {}

void ES8::fire() {
    if (t == 10 && fired == 0) {
        fireNineShotBurst();
        fired = 1;
    }
    // A spark with a random picture on every even frame, from t = 0.
    if (t % 2 == 0) fireSpark(true);
}
