#include "bosses/duzu002.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/aim.h"
#include "world/random.h"

using namespace pattern;

namespace {

// Its turned shots hit within 9 pixels.
constexpr int kShotRadius = 9;
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// sin of an angle in degrees, as the wobbling patterns take it.
double sinDegrees(double d) { return std::sin(d * kDegree); }

// emshot15, the wave shot: along the angle, swaying sideways at `rate`
// degrees per frame with the given amplitude.
auto wave(float speed, float rate, float amplitude, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot15(at.x, at.y, speed, angle, rate, amplitude, image);
    };
}

// Phase 2 steps this far towards the ship in every frame.
constexpr float kChaseStep = 1.4f;

// Phase 3's streams enter 50 pixels beyond the left or the right edge.
constexpr float kLeftEntry = -50.0f;
constexpr float kRightEntry = 840.0f;
constexpr int kRowCycle = 180;  // rows drawn anew every 180 frames
constexpr int kRowsFire = 150;  // and fired for the first 150 of them

// Phase 6's lattice: seven lines each way, 100 pixels apart, latched every
// 360 frames.
constexpr int kLatticeCycle = 360;
constexpr int kLatticeLines = 7;
constexpr float kLatticeSpacing = 100.0f;
constexpr float kLatticeEntry = -50.0f;

// Phase 4's three wobbling rings: every `every` frames, `count` shots spread
// evenly round the turn at wobble * sin(wobbleRate * f) + turnRate * f
// degrees.
struct Spinner {
    int every;
    int count;
    double wobble, wobbleRate, turnRate;
    float speed;
    Bullet image;
};
constexpr Spinner kSpinners[] = {
    {5, 4, 9, 8, 1.8, 4.2f, Bullet::MediumRed},
    {7, 3, 11, 7, -2.4, 3.9f, Bullet::MediumBlue},
    {4, 2, 13, 9, -3.6, 4.35f, Bullet::MediumYellow},
};
consteval tablecheck::Fault spinnerFault(std::span<const Spinner> spinners) {
    for (std::size_t i = 0; i < spinners.size(); ++i) {
        const Spinner& s = spinners[i];
        if (s.every <= 0) return {static_cast<int>(i), "a ring with no cadence"};
        if (s.count <= 0 || 360 % s.count != 0)
            return {static_cast<int>(i), "a ring whose shots do not split the turn in whole degrees"};
    }
    return {};
}
QS_CHECK_TABLE(spinnerFault, kSpinners);

// Phase 7 roams in straight legs of 150 frames after a rest of 30, within
// this rectangle.
constexpr int kLegCycle = 180;
constexpr int kLegRest = 30;
constexpr float kRoamLeft = 20.0f, kRoamRight = 770.0f;
constexpr float kRoamTop = 20.0f, kRoamBottom = 748.0f;
constexpr float kRoamSpeed = 1.4142135623730951f;

// Phase 8: the falling columns every 120 frames, and the two alternating
// patterns, 800 frames each.
constexpr int kColumnCycle = 120;
constexpr int kAlternation = 1600;

// It drops in while its silhouette fades in.
constexpr EntranceLeg kDrop[] = {{.until = 70, .dy = 6.0f}};

// Phase 5's bar starts at 5550 with a span of 1450 against a band that
// ends at 6949: it is never full.
constexpr BossPhase kDuzu002Phases[] = {
    {.name = "",
     .motion = bossPattern<&Duzu002::bob>,
     .attack = bossPattern<&Duzu002::phase1>,
     .band = {12250, 12999},
     .bar = {12250, 750, 0},
     .timeLimit = 1800,
     .timeoutLife = 11500,
     .next = {{11450, 12249}, 11500, 11449, 200, {.glide = {395.0f, 200.0f}}}},
    {.name = "",
     .motion = bossPattern<&Duzu002::chase>,
     .attack = bossPattern<&Duzu002::phase2>,
     .band = {10050, 11449},
     .bar = {10050, 1400},
     .timeLimit = 2600,
     .timeoutLife = 10000,
     .next = {{9950, 10049}, 10000, 9949, 200, {.glide = {395.0f, 250.0f}}}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase3>,
     .band = {8550, 9949},
     .bar = {8550, 1400},
     .timeLimit = 2100,
     .timeoutLife = 8500,
     .next = {{8450, 8549}, 8500, 8449, 200}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase4>,
     .band = {7050, 8449},
     .bar = {7050, 1400},
     .timeLimit = 1700,
     .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase5>,
     .band = {5550, 6949},
     .bar = {5550, 1450, 0},
     .timeLimit = 2000,
     .timeoutLife = 5500,
     .next = {{5450, 5549}, 5500, 5449, 200},
     .drawnAsFirst = true},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase6>,
     .band = {4050, 5449},
     .bar = {4050, 1400},
     .timeLimit = 2000,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "",
     .motion = bossPattern<&Duzu002::roam>,
     .attack = bossPattern<&Duzu002::phase7>,
     .band = {2550, 3949},
     .bar = {2550, 1400},
     .timeLimit = 2500,
     .timeoutLife = 2500,
     .next = {{2450, 2549}, 2500, 2449, 200, {.glide = {395.0f, 250.0f}}}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase8>,
     .band = {0, 2449},
     .bar = {0, 2450},
     .timeLimit = 5000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kDuzu002Phases);

constexpr BossPicture kDuzu002Pictures[] = {
    {101, "png\\Duzu002.png"},
};

constexpr BossProfile kDuzu002Profile{
    .startX = 395.0f,
    .startY = -100.0f,
    .radius = 40.0f,
    .fullLife = 13000,
    .pictures = kDuzu002Pictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\悪夢の戦い.mid",
    .musicName = "悪夢の戦い",
    .arrivalDialogue = dialogueStage12Boss,
    .entrance = entrance::silhouetteDrop(kDrop),
    .afterCountLimit = 500,
    .phases = kDuzu002Phases,
    .resetsPhaseCue = true,
};

}  // namespace

const BossProfile& Duzu002::bossProfile() { return kDuzu002Profile; }

Duzu002::Duzu002() : BossBase(kDuzu002Profile) {
    seenPlayer = enemykit::shipPosition().value_or(Vector2D{});
    aimPoint = seenPlayer;
    for (std::uint8_t& side : rowSide) side = crtRandom(1) != 0 ? 1 : 0;
    for (std::int32_t& rowHeight : rowY) rowHeight = lfsrRandom(790);
    offsetA = crtRandom(360);
}

void Duzu002::bob() { y += static_cast<float>(1.8 * sinDegrees(4 * phaseTimer)); }

void Duzu002::chase() {
    // Standing exactly on the ship there is no direction to step in: the
    // boss then stays where it is.
    const auto d = directionTo(x, y, seenPlayer.x, seenPlayer.y);
    if (!d) return;
    playerDistance = d->length;
    x += d->dx * kChaseStep;
    y += d->dy * kChaseStep;
}

void Duzu002::roam() {
    const int leg = phaseTimer % kLegCycle;
    if (leg == kLegRest - 1) {
        // The drawn whole number is taken as an angle in radians.
        offsetA = RandomUpTo(359);
        glideStep = {kRoamSpeed * std::cos(static_cast<float>(offsetA)),
                     kRoamSpeed * std::sin(static_cast<float>(offsetA))};
    }
    if (leg >= kLegRest) {
        x = std::clamp(x + glideStep.x, kRoamLeft, kRoamRight);
        y = std::clamp(y + glideStep.y, kRoamTop, kRoamBottom);
    }
}

SpawnPoint Duzu002::here() const { return spawnAt(*this); }

void Duzu002::phase1() {
    const int f = frameCount;
    if (f % 2 == 0) {
        const double s = 7.1 * sinDegrees(6 * f) + f / 4;
        const auto make = turned(5.1f, kShotRadius, Bullet::MediumChaos);
        for (int i = 0; i < 6; ++i) addShot(make(here(), degrees(s + 60 * i)));
    }
    if (f % 7 == 0) {
        const double s = 8 * sinDegrees(6 * f);
        const double a = 2.374 * f;
        fan(here(), {s + a, s + a + 180}, turned(4.36f, kShotRadius, Bullet::MediumSea));
        fan(here(), {s - a, s - a + 180}, turned(4.36f, kShotRadius, Bullet::MediumCherry));
    }
}

void Duzu002::phase2() {
    const int f = frameCount;
    // Five streams turning slowly round the aim line; none at the ship.
    const double sway = 4.3 * sinDegrees(6 * f);
    const auto spray = aimedTurned(6.3f, kShotRadius, Bullet::MediumEmerald);
    for (int i = 0; i < 5; ++i) addShot(spray(here(), degrees(sway + 72 * i + 36)));
    if (f % 80 == 0) {
        // Five aimed lines of eight speeds, the middle one at the ship.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 8; ++j)
                addShot(aimedWithOffset(3.5f + 0.2f * j, Bullet::SmallYellow)(here(),
                                                                             degrees(34 * i - 68)));
    }
    if (f % 160 == 40) {
        const auto make = aimedTurned(4.1f, kShotRadius, Bullet::MediumRed);
        for (int i = 0; i < 10; ++i) addShot(make(here(), degrees(36 * i + 18)));
    }
}

void Duzu002::phase3() {
    const int t = phaseTimer;
    const int f = frameCount;
    if (t % kRowCycle == 0) {
        for (int i = 0; i < 5; ++i) {
            rowSide[i] = crtRandom(1) != 0 ? 1 : 0;
            rowY[i] = crtRandom(790);
        }
    }
    if (t % kRowCycle < kRowsFire) {
        const auto make = wave(4.6f, 6.0f, 1.8f, Bullet::MediumSky);
        for (int i = 0; i < 5; ++i) {
            const float fromX = rowSide[i] == 1 ? kLeftEntry : kRightEntry;
            const float angle = rowSide[i] == 1 ? 0.0f : kHalfTurn;
            addShot(make(spawnAt(fromX, static_cast<float>(rowY[i])), angle));
        }
    }
    if (f % 80 == 0) {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 8; ++j)
                addShot(aimedWithOffset(static_cast<float>(3.4 + j * 0.18518518518518517),
                                        Bullet::SmallRed)(here(), degrees(30 * i)));
    }
    if (f % 65 == 0) {
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 6; ++j)
                addShot(aimedWithOffset(static_cast<float>(3.7 + j * 0.20833333333333334),
                                        Bullet::SmallBlue)(here(), degrees(36 * i + 18)));
    }
}

void Duzu002::phase4() {
    const int f = frameCount;
    // Three wobbling rings turning at their own rates, and an aimed spray.
    for (const Spinner& s : kSpinners) {
        if (f % s.every != 0) continue;
        const double base = s.wobble * sinDegrees(s.wobbleRate * f) + s.turnRate * f;
        const auto make = turned(s.speed, kShotRadius, s.image);
        for (int i = 0; i < s.count; ++i) addShot(make(here(), degrees(base + 360 / s.count * i)));
    }
    const double sway = 4.6 * sinDegrees(5.8 * f);
    const auto spray = aimedTurned(6.7f, kShotRadius, Bullet::MediumViolet);
    for (int i = 0; i < 6; ++i) addShot(spray(here(), degrees(sway + 60 * i + 30)));
}

void Duzu002::phase5() {
    const int t = phaseTimer;
    const int f = frameCount;
    if (t % 60 == 0) offsetA = crtRandom(60);
    if (f % 2 == 0) {
        const double s = 6.4 * sinDegrees(7.3 * f) + offsetA;
        const auto make = turned(5.3f, kShotRadius, Bullet::MediumSteel);
        for (int i = 0; i < 6; ++i) addShot(make(here(), degrees(s + 60 * i)));
    }
    if (f % 10 == 0) {
        // Shots braked from behind: they stop and come back the way they came.
        const SpawnPoint at = here();
        constexpr Bullet kImages[] = {Bullet::SmallRed, Bullet::SmallBlue, Bullet::SmallRed,
                                      Bullet::SmallBlue};
        for (const double a : {0.81 * f, -0.81 * f})
            for (int k = 0; k < 4; ++k) {
                const double d = a + 90 * k;
                addShot(new emshot14(at.x, at.y, 4.3f, degrees(d), 0.05f, degrees(d + 180),
                                     kImages[k]));
            }
    }
}

void Duzu002::phase6() {
    const int t = phaseTimer;
    const int f = frameCount;
    if (t % kLatticeCycle == 10) aimPoint = seenPlayer;
    if (f % 4 == 0 && t % kLatticeCycle > 60) {
        // A lattice of wavy lines round the latched position, from the left
        // edge and from the top.
        const auto make = wave(3.8f, 2.8f, 1.4f, Bullet::SmallWhite);
        for (int i = 0; i < kLatticeLines; ++i) {
            const float o = kLatticeSpacing * i;
            addShot(make(spawnAt(kLatticeEntry, aimPoint.y + o), 0.0f));
            addShot(make(spawnAt(kLatticeEntry, aimPoint.y - o), 0.0f));
            addShot(make(spawnAt(aimPoint.x + o, kLatticeEntry), kStraightDown));
            addShot(make(spawnAt(aimPoint.x - o, kLatticeEntry), kStraightDown));
        }
    }
    if (f % 80 == 0) {
        for (int i = 0; i < 20; ++i)
            addShot(aimedWithOffset(2.0f, Bullet::SmallBlue)(here(), degrees(18 * i)));
    } else if (f % 80 == 40) {
        const int r = crtRandom(30);
        const auto make = turned(2.0f, kShotRadius, Bullet::MediumLight);
        for (int i = 0; i < 12; ++i) addShot(make(here(), degrees(r + 30 * i)));
    }
}

void Duzu002::phase7() {
    const int f = frameCount;
    if (f % 9 == 0) {
        const double s = 4.2 * sinDegrees(4.7 * f);
        const auto make = wave(5.2f, 2.22f, 1.34f, Bullet::SmallGold);
        for (int i = 0; i < 8; ++i) addShot(make(here(), degrees(s + 45 * i)));
    }
    if (RandomUpTo(4) == 0) {
        const int s = lfsrRandom(1);
        const int angle = crtRandom(359);
        addShot(wave(4.6f, s == 1 ? 2.5f : -2.5f, 2.1f, Bullet::MediumCloud)(here(), degrees(angle)));
    }
}

void Duzu002::phase8() {
    const int t = phaseTimer;
    const int f = frameCount;
    if (t % kColumnCycle == 10) offsetA = RandomUpTo(150);
    if (t % kColumnCycle > 60) {
        // Six falling wavy columns 150 pixels apart.
        const auto make = wave(3.8f, 2.4f, 1.72f, Bullet::SmallEmerald);
        for (int i = 0; i < 6; ++i)
            addShot(make(spawnAt(static_cast<float>(150 * i + offsetA - 55), -50.0f), kStraightDown));
    }
    if (t % kAlternation >= kAlternation / 2) {
        // Fifteen-way rings of paired shots that weave round each other.
        if (t % 100 == 0) rowY[0] = RandomUpTo(24);
        if (t % 3 == 0 && t % 100 > 30) {
            const auto one = wave(5.84f, 11.7f, 3.46f, Bullet::SmallRedReversed);
            const auto other = wave(5.84f, 11.7f, -3.46f, Bullet::SmallBlueReversed);
            for (int i = 0; i < 15; ++i) {
                const float angle = degrees(24 * i + rowY[0]);
                addShot(one(here(), angle));
                addShot(other(here(), angle));
            }
        }
    } else if (f % 8 == 0) {
        // Crossing four-way waves.
        const double a = 1.3 * f;
        fan(here(), {a, a + 90, a + 180, a + 270}, wave(4.2f, 2.3f, 1.4f, Bullet::SmallYellowReversed));
        fan(here(), {-a, -a + 90, -a + 180, -a + 270},
            wave(4.2f, 2.3f, -1.4f, Bullet::SmallGreenReversed));
    }
}
