/*
 * Runs the ninth-stage boss fight: four phase rows hand each life band to phase1 to phase4, one
 * frame per call. Each phase cuts phaseTimer by its own cycle into windows and uses frameCount for
 * the cadence; most shots leave from muzzle(). Phases 3 and 4 move x and y directly, setting
 * glideStep on one frame and adding it on the following ones, and aimPoint keeps a latched ship
 * position for phase 2. Phase 1 releases tukuyomiopt1 wings and phase 3 two tukuyomiopt2 turrets
 * as enemies.
 */
#include "bosses/tukuyomi.h"

#include <cmath>

#include "bosses/entrances.h"
#include "bosses/tukuyomi_wings.h"
#include "enemies/enemy_kit.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/pools.h"
#include "world/random.h"

using namespace pattern;

namespace {

// Its shots leave from just below its centre.
constexpr Offset kMuzzle{0.0f, 11.0f};
// The medium shots it fires hit within 9 pixels.
constexpr int kShotRadius = 9;
// Where it rests between its moves.
constexpr float kHomeX = 395.0f;

// Phase 1: a 900-frame cycle of wings, then counter-rotating rings.
constexpr int kCycle1 = 900;
// A wing leaves whenever f % 17 is 0 while w is 0 to 299: 17 or 18 per cycle.
constexpr int kWingsUntil = 299;
constexpr int kWingEvery = 17;
constexpr float kWingSpeed = 5.0f;
constexpr int kRingsFrom = 361, kRingsUntil = 799;

// Phase 2: a 1400-frame cycle of aimed triads, a turning spray and
// alternating rings.
constexpr int kCycle2 = 1400;
// The ship is latched on beat 79, and beats 0 to 39 then fire on even frames, so each beat's
// triads head for one point.
constexpr int kAimBeat = 80;

// Phase 3: a 1300-frame cycle: a sweep with two rows of emitters, a climb to
// (395, 50) where two turrets leave, a descent to y 250 and aimed fans.
constexpr int kCycle3 = 1300;
// Each beat fires a slow row (3.5) at 0 and a fast one (6.0) at 27.
constexpr int kRowBeat = 54;
// The turrets fly off at 42 and 138 degrees.
constexpr float kTurretSpeed = 3.0f;
constexpr float kTurretRight = 0.733038f;
constexpr float kTurretLeft = 2.408554f;
constexpr Offset kRightCannon{30.5f, 28.0f};
constexpr Offset kLeftCannon{-30.5f, 28.0f};

// Phase 4: a 2000-frame cycle that ends with 100 quiet frames.
constexpr int kCycle4 = 2000;
constexpr Offset kLeftHand{-90.0f, 31.0f};
constexpr Offset kRightHand{90.0f, 31.0f};
// The four rings of the sweep, one drawn every 20 frames.
constexpr int kSweepRings[] = {20, 24, 27, 30};

// It drops in while its silhouette fades in.
constexpr EntranceLeg kDrop[] = {{.until = 70, .dy = 5.0f}};

// Phase 1's bar is 1450 wide from 5000 against a band from 5050: a full
// bar runs past the field's edge under the side panel, as the boss always
// drew it.
constexpr BossPhase kTukuyomiPhases[] = {
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase1>,
     .band = {5050, 6499},
     .bar = {5000, 1450, 0},
     .timeLimit = 3000,
     .timeoutLife = 4500,
     .next = {{4950, 5049}, 5000, 4949, 200, {.clearShotsAt = 100}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase2>,
     .band = {3550, 4949},
     .bar = {3550, 1400},
     .timeLimit = 3500,
     .timeoutLife = 3500,
     .next = {{3450, 3549}, 3500, 3449, 200, {.phaseCue = 3}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase3>,
     .band = {2050, 3449},
     .bar = {2050, 1400},
     .timeLimit = 3500,
     .timeoutLife = 2500,
     .next = {{1950, 2049}, 2000, 1949, 200,
              {.glide = {395.0f, 250.0f},
               .clearShotsAt = 100,
               .phaseCue = 4,
               .glideStopsAtExit = true}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase4>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 4800,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kTukuyomiPhases);

constexpr BossPicture kTukuyomiPictures[] = {
    {101, "png\\制御情報保存運用機――創世観.png"},
    {102, "png\\創世観　黒.png"},
    {103, "png\\ウィングオプション　灰.png"},
};

constexpr BossProfile kTukuyomiProfile{
    .startX = 395.0f,
    .startY = -100.0f,
    .radius = 40.0f,
    .fullLife = 6500,
    .pictures = kTukuyomiPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\ブラッド・ゲート.mid",
    .musicName = "ブラッド・ゲート",
    .arrivalDialogue = dialogueStage9Boss,
    .entrance = entrance::silhouetteDrop(kDrop),
    .afterCountLimit = 500,
    .phases = kTukuyomiPhases,
    .resetsPhaseCue = true,
};

}  // namespace

const BossProfile& Tukuyomi::bossProfile() { return kTukuyomiProfile; }

// aimPoint starts at the ship, or at (0, 0) when there is none.
Tukuyomi::Tukuyomi() : BossBase(kTukuyomiProfile) {
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
}

SpawnPoint Tukuyomi::muzzle() const { return spawnAt(*this, kMuzzle); }

void Tukuyomi::phase1() {
    const int w = phaseTimer % kCycle1;
    const int f = frameCount;
    if (w <= kWingsUntil && f % kWingEvery == 0) {
        const SpawnPoint at = spawnAt(*this);
        addEnemy(new tukuyomiopt1(at.x, at.y, kWingSpeed, degrees(RandomUpTo(360))));
    }
    // Fires on even frames whose f % 23 is below 9, so in bursts; each sends nine pairs 40 degrees
    // apart, two rings turning oppositely one degree per frame: 18 shots.
    if (w >= kRingsFrom && w <= kRingsUntil && f % 2 == 0 && f % 23 < 9) {
        for (int k = 0; k < 9; ++k)
            fan(muzzle(), {f + 40 * k, 40 * k - f}, straight(4.1f, Bullet::SmallYellow));
    }
}

void Tukuyomi::phase2() {
    // Windows of the 1400-frame cycle: aimed triads to 399, turning spray 451 to 849, alternating
    // rings from 951, quiet between.
    const int w = phaseTimer % kCycle2;
    const int f = frameCount;
    const int beat = phaseTimer % kAimBeat;
    if (w <= 399) {
        if (beat == kAimBeat - 1) aimPoint = enemykit::shipPosition().value_or(aimPoint);
        if (f % 2 == 0 && beat < kAimBeat / 2) {
            // Speed grows 0.1 per beat frame, from 4.0 at beat 0 to 7.9 at beat 39.
            const float speed = static_cast<float>(4.0 + 0.1 * beat);
            fan(muzzle(), {30, 0, -30},
                atPointWithOffset(speed, aimPoint.x, aimPoint.y, Bullet::SmallBlue));
        }
    } else if (w >= 451 && w <= 849) {
        if (f % 3 == 0) {
            // Two three-shot fans back to back, turning 1.2 degrees per frame.
            const double a = 1.2 * f;
            fan(muzzle(), {a + 30, a, a - 30, a + 210, a + 180, a + 150},
                turned(4.2f, kShotRadius, Bullet::MediumViolet));
        }
    } else if (w >= 951) {
        const SpawnPoint at = muzzle();
        // Rings alternate every 25 frames: 25 shots 14.4 degrees apart from a random start, then
        // 30 aimed shots 12 degrees apart.
        if (f % 50 == 25) {
            const int r = crtRandom(14);
            const auto make = turned(8.5f, kShotRadius, Bullet::MediumGreen);
            for (int j = 0; j < 25; ++j) addShot(make(at, degrees(14.4 * j + r)));
        }
        if (f % 50 == 0) {
            const auto make = aimedTurned(8.5f, kShotRadius, Bullet::MediumBlue);
            for (int i = 0; i < 30; ++i) addShot(make(at, degrees(12 * i)));
        }
    }
}

void Tukuyomi::phase3() {
    const int w = phaseTimer % kCycle3;
    const int f = frameCount;
    if (w <= 349) {
        // x sways by 9·cos(2w degrees); at w 350 the glide to (395, 50) is split into 100 steps
        // that end at w 450.
        x += static_cast<float>(9 * std::cos(2 * w * kDegree));
        const int beat = f % kRowBeat;
        if (beat == 0 || beat == kRowBeat / 2) {
            const float speed = beat == 0 ? 3.5f : 6.0f;
            for (int k = 0; k < 12; ++k) {
                // Twelve emitters 15 pixels apart from -90 to +75 at y 39, each firing pink along
                // kStraightDown and aqua along its negation.
                const SpawnPoint at = spawnAt(*this, {-90.0f + 15.0f * k, 39.0f});
                addShot(new emshot5free(at.x, at.y, speed, kStraightDown, kShotRadius,
                                        Bullet::MediumPink));
                addShot(new emshot5free(at.x, at.y, speed, -kStraightDown, kShotRadius,
                                        Bullet::MediumAqua));
            }
        }
    } else if (w == 350) {
        glideStep.x = (kHomeX - x) * 0.01f;
        glideStep.y = (50.0f - y) * 0.01f;
    } else if (w <= 450) {
        x += glideStep.x;
        y += glideStep.y;
    }
    if (w == 451) {
        const SpawnPoint at = spawnAt(*this);
        addEnemy(new tukuyomiopt2(at.x, at.y, kTurretSpeed, kTurretRight, 1));
        addEnemy(new tukuyomiopt2(at.x, at.y, kTurretSpeed, kTurretLeft, 0));
    }
    // A 2% step over w 951 to 1000 covers the gap in 50 frames: from y 50, 4 pixels a frame
    // reaches 250.
    if (w == 950) glideStep.y = (250.0f - y) * 0.02f;
    if (w >= 951 && w <= 1000) y += glideStep.y;
    if (w >= 1001 && w <= 1249) {
        if (f % 3 == 0) {
            const SpawnPoint at = muzzle();
            if (const auto ship = enemykit::shipPosition()) {
                // Aims from the muzzle's height to the ship; with no ship these frames fire
                // nothing. Five shots from -60 to +60 degrees.
                const double aim = std::atan2(ship->y - (y + kMuzzle.dy), ship->x - x);
                for (int m = 0; m < 5; ++m)
                    addShot(new emshot7free(at.x, at.y, 10.0f,
                                            static_cast<float>(aim + (30 * m - 60) * kDegree),
                                            kShotRadius, Bullet::MediumMud));
            }
        }
        if (f % 25 == 0) {
            // Each cannon fires three shots with angle arguments -35, 0 and 35 degrees.
            for (int n = 0; n < 3; ++n) {
                const float offset = degrees(35 * n - 35);
                const SpawnPoint right = spawnAt(*this, kRightCannon);
                const SpawnPoint left = spawnAt(*this, kLeftCannon);
                addShot(emshot8free::create(right.x, right.y, 5.05f, offset, kShotRadius,
                                            Bullet::MediumLight));
                addShot(emshot8free::create(left.x, left.y, 5.05f, offset, kShotRadius,
                                            Bullet::MediumSea));
            }
        }
    }
}

void Tukuyomi::phase4() {
    // Windows of the 2000-frame cycle: rings to 399, three spirals 510 to 899, sway and rings 1000
    // to 1399, glide home 1401 to 1500, hand triads 1501 to 1899.
    const int w = phaseTimer % kCycle4;
    const int f = frameCount;
    if (w <= 399) {
        if (f % 29 == 0) {
            const auto make = turned(3.6f, kShotRadius, Bullet::MediumGreen);
            // 29 is odd, so successive rings alternate the 3.6-degree shift and fall between the
            // previous ring's shots.
            for (int d = 0; d < 50; ++d) addShot(make(muzzle(), degrees(7.2 * d + 3.6 * (f % 2))));
        }
    } else if (w >= 510 && w <= 899) {
        if (f % 7 == 0) {
            // Thorns with hit radius 2 turn 1.05 degrees per frame; the big pair below (radius 11)
            // turns 0.71, the small fivefold spray -0.9.
            const auto make = turned(4.4f, 2, Bullet::ThornRed);
            for (int k = 0; k < 8; ++k) addShot(make(muzzle(), degrees(1.05 * f + 45 * k)));
        }
        if (f % 11 == 0) {
            const double a = 0.71 * f;
            fan(muzzle(), {a, a + 180}, turned(3.8f, 11, Bullet::BigRed));
        }
        if (f % 9 == 0) {
            const auto make = straight(4.2f, Bullet::SmallRed);
            for (int k = 0; k < 5; ++k) addShot(make(muzzle(), degrees(72 * k - 0.9 * f)));
        }
    } else if (w >= 1000 && w <= 1399) {
        x += static_cast<float>(9 * std::cos(2 * (w - 1000) * kDegree));
        if (f % 20 == 0) {
            // Each ring's size is drawn from kSweepRings.
            const int count = kSweepRings[crtRandom(3)];
            ring(muzzle(), count, 0, turned(4.2f, kShotRadius, Bullet::MediumBlue));
        }
    } else if (w == 1400) {
        glideStep.x = (kHomeX - x) * 0.01f;
    } else if (w >= 1401 && w <= 1500) {
        x += glideStep.x;
    } else if (w >= 1501 && w <= 1899) {
        // The left hand fires fast triads every 3 frames turning -0.65 degrees per frame; the
        // right fires slower triads every 22 frames turning +1.0867.
        if (f % 3 == 0) {
            const double a = -0.65 * f;
            fan(spawnAt(*this, kLeftHand), {a, a + 120, a + 240},
                turned(5.0f, kShotRadius, Bullet::MediumYellow));
        }
        if (f % 22 == 0) {
            const double a = 1.0867 * f;
            fan(spawnAt(*this, kRightHand), {a, a + 120, a + 240},
                turned(3.8f, kShotRadius, Bullet::MediumOrange));
        }
    }
}
