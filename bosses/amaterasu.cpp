/*
 * Drives a five-phase boss: kAmaterasuPhases ties each life band to one of the phaseN methods
 * through bossPattern, and kAmaterasuProfile hands that table, the picture, music, dialogue and
 * entrance to BossBase. Each phase method runs once per frame, picks a window from phaseTimer
 * modulo its cycle, and fires on frameCount or phaseTimer modulos. Shots start from five emitter
 * offsets, turned into field positions by at(). offsetA and aimPoint are shared between frames and
 * refreshed at fixed ticks, so a pattern keeps one direction or target for a whole burst. The
 * fountain layers and the phase table are checked during compilation.
 */
#include "bosses/amaterasu.h"

#include <cmath>
#include <span>

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/random.h"

using namespace pattern;

namespace {

// Its turned shots hit within 9 pixels.
constexpr int kShotRadius = 9;

// The five emitters, relative to the body: the wings, below and above the
// body, and its centre.
constexpr Offset kLeftWing{-73.0f, 40.0f};
constexpr Offset kRightWing{73.0f, 40.0f};
constexpr Offset kBelow{0.0f, 153.0f};
constexpr Offset kAbove{0.0f, -60.0f};
constexpr Offset kCentre{0.0f, 0.0f};

// The cycles of phases 1 to 4 and the windows of the final phase.
constexpr int kCycle1 = 1400;
constexpr int kCycle2 = 2100;
constexpr int kCycle3 = 2400;
constexpr int kCycle4 = 2700;
constexpr int kCycle5 = 1000;

// emshot14 pulled straight down: the fountains, thrown upwards and falling
// back across the field.
auto falling(float speed, float pull, Bullet image) {
    // Captures speed, pull and picture by value, so the returned factory can be passed to addShot
    // or fan after this call returns.
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot14(at.x, at.y, speed, angle, pull, kStraightDown, image);
    };
}

// Phase 4's three nested fountains, fired together from above the body:
// count shots at first + step * i degrees, each layer with its own pull.
struct FountainLayer {
    int count;
    double first;
    double step;
    float pull;
};
// Worked ends: layer 0 reaches 227.5 + 4.5 * 19 = 313 degrees, layers 1 and 2 reach 210 + 5 * 24 =
// 330 and 210 + 4 * 30 = 330; pulls fall 0.035, 0.032, 0.029, so every rule below holds.
constexpr FountainLayer kNestedFountains[] = {
    {20, 227.5, 4.5, 0.035f},
    {25, 210.0, 5.0, 0.032f},
    {31, 210.0, 4.0, 0.029f},
};
// Each layer spans part of the upper half-turn (180..360 degrees), inner
// layers narrower and pulled harder.
consteval tablecheck::Fault fountainFault(std::span<const FountainLayer> layers) {
    // consteval, so the loop runs during compilation and returns the first faulty layer's index
    // with its reason, or an empty Fault when all pass.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const FountainLayer& l = layers[i];
        if (l.count <= 0 || l.step <= 0) return {static_cast<int>(i), "an empty layer"};
        if (l.first < 180 || l.first + l.step * (l.count - 1) > 360)
            return {static_cast<int>(i), "a layer reaches below the level of its emitter"};
        if (i > 0 && !(l.pull < layers[i - 1].pull))
            return {static_cast<int>(i), "an outer layer pulls harder than the one inside it"};
    }
    return {};
}
QS_CHECK_TABLE(fountainFault, kNestedFountains);

// Phase 4's aimed line: 3 + 3 / i for i = 1 .. 5. The member i = 0 of the
// pattern would fly at an infinite speed and die unseen in its first frame,
// so it is not made.
constexpr float kLineSpeeds[] = {6.0f, 4.5f, 4.0f, 3.75f, 3.6f};

// Bands run downward without overlap, and the gap between two bands, such as 8950..9049 between
// phase 1's 9050 and phase 2's 8949, is the first pair of the earlier phase's .next; the last
// phase's band ends at 0 and it has no .next.
constexpr BossPhase kAmaterasuPhases[] = {
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase1>,
     .band = {9050, 10999},
     .bar = {9050, 1950, 0},
     .timeLimit = 4000,
     .timeoutLife = 0,
     .next = {{8950, 9049}, 9000, 8949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase2>,
     .band = {7050, 8949},
     .bar = {7050, 1900},
     .timeLimit = 4600,
     .timeoutLife = 5000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase3>,
     .band = {5050, 6949},
     .bar = {5050, 1900},
     .timeLimit = 4000,
     .timeoutLife = 0,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase4>,
     .band = {3050, 4949},
     .bar = {3050, 1900},
     .timeLimit = 4500,
     .timeoutLife = 0,
     .next = {{2950, 3049}, 3000, 2549, 200,
              {.glide = {.y = 300.0f}, .clearShotsAt = 100, .glideStopsAtExit = true}}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase5>,
     .band = {0, 2549},
     .bar = {0, 2550},
     .timeLimit = 7200,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kAmaterasuPhases);

constexpr BossPicture kAmaterasuPictures[] = {
    {101, "png\\大量情報展開特化型最終決戦用巨大爆撃機――剩堆瘰主.png"},
};

// fullLife 11000 sits just above phase 1's band top of 10999, so the fight opens in phase 1.
constexpr BossProfile kAmaterasuProfile{
    .startX = 395.0f,
    .startY = 200.0f,
    .radius = 63.4f,
    .fullLife = 11000,
    .pictures = kAmaterasuPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\カオス・ゲート.mid",
    .musicName = "カオス・ゲート",
    .arrivalDialogue = dialogueStage11Boss,
    .entrance = entrance::fadingInThrough(makeEntranceEffect<Amaterasustr>),
    .afterCountLimit = 500,
    .phases = kAmaterasuPhases,
    .resetsPhaseCue = true,
};

}  // namespace

// The same static profile the constructor passes to BossBase.
const BossProfile& Amaterasu::bossProfile() { return kAmaterasuProfile; }

Amaterasu::Amaterasu() : BossBase(kAmaterasuProfile) {
    // Without a ship position aimPoint starts at the zero vector; later refreshes keep the old
    // point instead.
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
    offsetA = lfsrRandom(72);
}

// Adds the offset to the body's current position, so emitters follow the boss as it moves.
SpawnPoint Amaterasu::at(Offset p) const { return spawnAt(*this, p); }

void Amaterasu::phase1() {
    // Firing windows 0..599 and 701..1299 of the 1400-frame cycle, leaving 600..700 and 1300..1399
    // quiet.
    const int w = phaseTimer % kCycle1;
    const int t = phaseTimer;
    const int f = frameCount;
    if (w < 600) {
        if (f % 17 == 0) {
            // Four rings that fly out slowly while their centres drift apart
            // along four turning directions, then circle.
            const double a = 2.37 * f;
            // The four drifts mirror one another across both axes, and with 24 shots 15 degrees
            // apart each ring is full: 96 shots every 17 frames.
            const double drifts[] = {a, 180 - a, 180 + a, -a};
            for (const double d : drifts) {
                const float drift = degrees(d);
                const float dvx = 4.2f * std::cos(drift);
                const float dvy = 4.2f * std::sin(drift);
                for (int i = 0; i < 24; ++i)
                    addShot(new emshot13str(x + kBelow.dx, y + kBelow.dy, 1.5f, degrees(15 * i), dvx,
                                            dvy, 0.022689281031489372f, 25,
                                            static_cast<float>(kShotRadius), 1000.0f,
                                            Bullet::MediumPurple));
            }
        }
        if (f % 40 == 0) {
            const auto make = aimedTurned(3.8f, kShotRadius, Bullet::MediumCherry);
            fan(at(kLeftWing), {-30, 0, 30}, make);
            fan(at(kRightWing), {-30, 0, 30}, make);
        }
    } else if (w > 700 && w < 1300 && t % 100 > 25 && t % 100 < 76) {
        // Aimed streams whose shots grow faster through each 50 frames.
        const float speed = static_cast<float>(3.1 + (t % 100) / 11.0);
        const auto make = aimedTurned(speed, kShotRadius, Bullet::MediumNavy);
        fan(at(kLeftWing), {-30, 0, 30}, make);
        fan(at(kRightWing), {-30, 0, 30}, make);
    }
}

void Amaterasu::phase2() {
    const int w = phaseTimer % kCycle2;
    const int t = phaseTimer;
    const int f = frameCount;
    if (w < 600) {
        // Twelve straight streams that hold their directions for 40 frames.
        if (t % 120 == 119) offsetA = lfsrRandom(60);
        if (t % 120 < 40) {
            const auto make = turned(4.6f, kShotRadius, Bullet::MediumSky);
            for (int i = 0; i < 6; ++i) addShot(make(at(kLeftWing), degrees(60 * i + offsetA)));
            // The right wing subtracts offsetA, so the two wings' streams mirror each other.
            for (int i = 0; i < 6; ++i) addShot(make(at(kRightWing), degrees(60 * i - offsetA)));
        }
        if (f % 27 == 0) {
            const auto make = aimedTurned(4.89f, kShotRadius, Bullet::MediumPlum);
            // i from 0 to 16 gives offsets 8 down to -8 degrees: a 16-degree fan centred on the
            // aim.
            for (int i = 0; i < 17; ++i) addShot(make(at(kBelow), degrees(8 - i)));
        }
    } else if (w > 700 && w < 1300) {
        if (f % 9 == 0) {
            const double a = 1.2 * f;
            const auto make = turned(4.2f, kShotRadius, Bullet::MediumSteel);
            // Each wing fires two pairs 40 degrees apart on opposite sides, turning by 1.2 degrees
            // per frame; the left wing turns the other way.
            fan(at(kRightWing), {a - 20, a + 20, a + 160, a + 200}, make);
            fan(at(kLeftWing), {-a - 20, -a + 20, -a + 160, -a + 200}, make);
        }
    } else if (w > 1400 && w < 2000) {
        // The target is frozen every 60 frames, so the 25 firing frames that follow aim at where
        // the ship was, not where it is.
        if (t % 60 == 0) aimPoint = enemykit::shipPosition().value_or(aimPoint);
        if (t % 60 < 25)
            fan(at(kBelow), {-40, 0, 40},
                atPointWithOffset(3.6f, aimPoint.x, aimPoint.y, Bullet::SmallRed));
    }
    // This window overlaps the end of the 701..1299 window and the start of 1401..1999, so the
    // fountain is added on top of both; f % 3 != 0 fires on two frames in three.
    if (w > 1180 && w < 1780 && f % 3 != 0) {
        // A fountain from above the body.
        const auto make = falling(4.0f, 0.025f, Bullet::SmallGreen);
        for (int i = 0; i < 2; ++i) addShot(make(at(kAbove), degrees(210 + crtRandom(120))));
    }
}

void Amaterasu::phase3() {
    const int w = phaseTimer % kCycle3;
    const int t = phaseTimer;
    const int f = frameCount;
    if (w < 700) {
        if (f % 3 != 0) {
            // A random shot from each wing, its picture, direction and speed
            // drawn in that order.
            for (const Offset& wing : {kRightWing, kLeftWing}) {
                // Each wing draws three random numbers in this fixed order; changing the order or
                // the generator would change which shots come out of the same seed.
                const Bullet image = bulletAfter(Bullet::MediumPurple, crtRandom(3));
                const int angle = RandomUpTo(360);
                const float speed = 3.2f + 0.1f * static_cast<float>(crtRandom(10));
                addShot(turned(speed, kShotRadius, image)(at(wing), degrees(angle)));
            }
        }
    } else if (w > 800 && w < 1500) {
        struct RingBeat {
            Offset from;
            Bullet image;
        };
        static constexpr RingBeat kBeats[] = {
            {kAbove, Bullet::MediumRed},
            {kRightWing, Bullet::MediumGreen},
            {kBelow, Bullet::MediumYellow},
            {kLeftWing, Bullet::MediumBlue},
        };
        if (t % 20 == 0) {
            // A ring of 20 to 30 shots, going round backwards from 360.
            const RingBeat& beat = kBeats[(t % 80) / 20];
            const int n = RandomUpTo(10) + 20;
            const auto make = turned(4.3f, kShotRadius, beat.image);
            // Integer division: with n = 24, m from 24 down to 1 gives 360, 345, ... 15 degrees.
            for (int m = n; m >= 1; --m) addShot(make(at(beat.from), degrees(360 * m / n)));
        }
    } else if (w > 1600 && w < 2300) {
        // One shot every frame from the centre, as the fountain below also fires every frame with
        // no frame test.
        const Bullet image = bulletAfter(Bullet::MediumChaos, crtRandom(4));
        const int angle = crtRandom(360);
        addShot(turned(3.4f, kShotRadius, image)(at(kCentre), degrees(angle)));
    }
    if (w > 1380 && w < 2080) {
        // A fountain of four colours from above the body.
        const Bullet image = bulletAfter(Bullet::MediumLight, RandomUpTo(4));
        const int angle = 210 + crtRandom(120);
        addShot(falling(4.0f, 0.025f, image)(at(kAbove), degrees(angle)));
    }
}

void Amaterasu::phase4() {
    const int w = phaseTimer % kCycle4;
    const int t = phaseTimer;
    const int f = frameCount;
    if (w < 800) {
        // The three beats at 0, 30 and 70 of each 100 frames are exclusive, so only one pattern
        // fires in a frame.
        if (t % 100 == 0) {
            // Half-rings from both wings, covering the lower half-circle.
            const auto make = turned(3.8f, kShotRadius, Bullet::MediumLight);
            for (int i = 0; i < 15; ++i) {
                addShot(make(at(kLeftWing), degrees(12 * i)));
                addShot(make(at(kRightWing), degrees(12 * i)));
            }
        } else if (t % 100 == 30) {
            const auto make = turned(3.8f, kShotRadius, Bullet::MediumRed);
            // 24 shots 7.5 degrees apart span 0 to 172.5 degrees.
            for (int i = 0; i < 24; ++i) addShot(make(at(kCentre), degrees(7.5 * i)));
        } else if (t % 100 == 70) {
            // All five go along the same aimed direction at different speeds, so they spread into
            // a line as they fly.
            for (const float speed : kLineSpeeds)
                addShot(aimedTurned(speed, kShotRadius, Bullet::MediumGreen)(at(kBelow), 0.0f));
        }
    } else if (w > 900 && w < 1700) {
        if (f % 9 == 0) {
            const double a = 1.154 * f;
            constexpr Bullet kImages[] = {Bullet::MediumRed, Bullet::MediumBlue, Bullet::MediumGreen,
                                          Bullet::MediumYellow};
            for (int k = 0; k < 4; ++k) {
                const auto make = turned(4.8f, kShotRadius, kImages[k]);
                // Four colours 90 degrees apart, turning by 1.154 degrees per frame, the right
                // wing turning the other way.
                addShot(make(at(kLeftWing), degrees(a + 90 * k)));
                addShot(make(at(kRightWing), degrees(-a + 90 * k)));
            }
        }
    } else if (w > 1800 && w < 2600) {
        if (f % 30 == 0) {
            // Every 30 frames all three layers fire together: 20 + 25 + 31 = 76 shots from above
            // the body.
            for (const FountainLayer& layer : kNestedFountains) {
                const auto make = falling(4.44f, layer.pull, Bullet::SmallAqua);
                for (int i = 0; i < layer.count; ++i)
                    addShot(make(at(kAbove), degrees(layer.first + layer.step * i)));
            }
        }
    }
}

void Amaterasu::phase5() {
    const int w = phaseTimer % kCycle5;
    const int t = phaseTimer;
    const int f = frameCount;
    // Runs before the window tests, so these four shots fire every third frame through the whole
    // cycle.
    if (f % 3 == 0)
        fan(at(kCentre), {0, 90, 180, 270}, aimedWithOffset(4.0f, Bullet::SmallGreenReversed));
    // Four 250-frame windows fill the 1000-frame cycle with no quiet gap.
    if (w < 250) {
        if (t % 100 == 99) offsetA = RandomUpTo(60);
        if (t % 100 < 50) {
            const auto make = straight(4.5f, Bullet::MediumPlum);
            for (int i = 0; i < 6; ++i) addShot(make(at(kLeftWing), degrees(60 * i + offsetA)));
            // Unlike phase 2, both wings add offsetA here, so their streams point the same way.
            for (int i = 0; i < 6; ++i) addShot(make(at(kRightWing), degrees(60 * i + offsetA)));
        }
    } else if (w < 500) {
        // The target is set at t % 100 == 50 and used for the 50 frames that follow.
        if (t % 100 == 50) aimPoint = enemykit::shipPosition().value_or(aimPoint);
        if (t % 100 >= 50) {
            const auto make = atPointWithOffset(4.5f, aimPoint.x, aimPoint.y, Bullet::MediumMud);
            fan(at(kLeftWing), {35, 0, -35}, make);
            fan(at(kRightWing), {35, 0, -35}, make);
        }
    } else if (w < 750) {
        if (f % 60 == 0) ring(at(kBelow), 24, 0, straight(3.1f, Bullet::MediumLeaf));
    } else if (f % 19 == 0) {
        // Four straight shots 90 degrees apart, their directions taken from frameCount so the
        // cross turns from one volley to the next.
        fan(at(kBelow), {f, f + 90, f + 180, f + 270}, straight(3.4f, Bullet::MediumChaos));
    }
}
