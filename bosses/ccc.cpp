#include "bosses/ccc.h"

#include <cmath>

#include "bosses/entrances.h"
#include "shots/patterns.h"
#include "story/dialogue.h"

using namespace pattern;

namespace {

// The pauses turn the body 14.4 degrees a frame (52 into phase 4).
constexpr float kTurn = 0.25132741228718347f;
constexpr BossPhase kCCCPhases[] = {
    {.name = "FloatCloud.fnc",
     .attack = bossPattern<&CCC::floatCloud>,
     .band = {4950, 5999},
     .bar = {4950, 1050, 0},
     .timeLimit = 2200,
     .timeoutLife = 4500,
     .next = {{4850, 4949}, 4900, 4849, 200, {.glide = {395.0f, 200.0f}, .turnPerFrame = kTurn}}},
    {.name = "SmallareaAnnihilation.fnc",
     .attack = bossPattern<&CCC::smallareaAnnihilation>,
     .band = {3850, 4849},
     .bar = {3850, 1000},
     .timeLimit = 1800,
     .timeoutLife = 3500,
     .next = {{3750, 3849}, 3800, 3749, 200, {.glide = {395.0f, 300.0f}, .turnPerFrame = kTurn}}},
    {.name = "WholeregionAccelerate.fnc",
     .motion = bossPattern<&CCC::spinFaster>,
     .attack = bossPattern<&CCC::wholeregionAccelerate>,
     .band = {3050, 3749},
     .bar = {3050, 700},
     .timeLimit = 1700,
     .timeoutLife = 2500,
     .next = {{2650, 3049},
              2700,
              2649,
              200,
              {.glide = {.y = 200.0f}, .turnPerFrame = 0.9075712110370514f}}},
    {.name = "ConfusingPowerlaser.fnc",
     .motion = bossPattern<&CCC::wobble>,
     .attack = bossPattern<&CCC::confusingPowerlaser>,
     .band = {1850, 2649},
     .bar = {1850, 800},
     .timeLimit = 1800,
     .timeoutLife = 1500,
     .next = {{1550, 1849},
              1600,
              699,
              200,
              {.glide = {395.0f, 0.0f},
               .turnPerFrame = kTurn,
               // The orbit of the final phase starts slowly.
               .exitReset = bossReset<&CCC::spinRate, 0.02617993950843811f>}}},
    {.name = "EternalRevolution.exe",
     .motion = bossPattern<&CCC::circleTheScreen>,
     .attack = bossPattern<&CCC::eternalRevolution>,
     .band = {1, 699},
     .bar = {0, 700},
     .timeLimit = 4300,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kCCCPhases);

constexpr BossPicture kCCCPictures[] = {
    {101, "png\\CorrespondenceConnectionConverter.png"},
};

constexpr BossProfile kCCCProfile{
    .startX = 395.0f,
    .startY = 200.0f,
    .radius = 150.0f,
    .fullLife = 6000,
    .pictures = kCCCPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\シャイニング・ゲート.mid",
    .musicName = "シャイニング・ゲート",
    .arrivalDialogue = dialogueStage7Boss,
    .entrance = entrance::kSpinningFadeIn,
    .afterCountLimit = 500,
    .phases = kCCCPhases,
};

}  // namespace

const BossProfile& CCC::bossProfile() { return kCCCProfile; }

CCC::CCC() : BossBase(kCCCProfile) {}

namespace {

// The three emitters: low right, low left, and the top of the body.
constexpr Offset kE1{54.0f, 105.0f};
constexpr Offset kE2{-55.0f, 105.0f};
constexpr Offset kE3{0.0f, -28.0f};

// sin and cos of an angle in degrees.
double sinDegrees(double d) { return std::sin(d * kDegree); }
double cosDegrees(double d) { return std::cos(d * kDegree); }

// The final orbit: round (390, 384) at radius 434, wider than the field.
constexpr double kOrbitX = 390.0, kOrbitY = 384.0, kOrbitRadius = 434.0;
// It speeds up for 300 frames, then slows down for 300.
constexpr float kOrbitPull = 0.00015707963267948965f;
// Phase 3 spins the body ever faster.
constexpr float kSpinGain = 0.00017453292519943296f;
// The rim that phase 3 fires from lies 28 pixels from the centre.
constexpr double kRim = 28.0;

}  // namespace

void CCC::floatCloud() {
    const int f = frameCount;
    if (f % 200 == 0) {
        // Fifteen aimed shots in five tiers of speed.
        const SpawnPoint e1 = spawnAt(*this, kE1);
        fan(e1, {0}, aimedWithOffset(5.0f, Bullet::SmallRed));
        fan(e1, {35, -35}, aimedWithOffset(4.5f, Bullet::SmallRed));
        fan(e1, {24, 12, 0, -12, -24}, aimedWithOffset(4.0f, Bullet::SmallRed));
        fan(e1, {39, 13, -13, -39}, aimedWithOffset(3.5f, Bullet::SmallRed));
        fan(e1, {19, 0, -19}, aimedWithOffset(3.0f, Bullet::SmallRed));
    }
    if (f % 200 == 80) {
        // Four lines of five, a quarter turn apart.
        const SpawnPoint e2 = spawnAt(*this, kE2);
        const int b = RandomUpTo(90);
        for (int i = 0; i < 4; ++i)
            for (const float speed : {3.2f, 3.7f, 4.2f, 4.7f, 5.2f})
                addShot(straight(speed, Bullet::SmallBlue)(e2, degrees(b + 90 * i)));
    }
    if (f % 200 == 160) spray(spawnAt(*this, kE3), 5, 0, 360, turned(3.0f, 11, Bullet::BigYellow));
    // The body floats after firing.
    const int t = phaseTimer;
    x += static_cast<float>(6.0 * cosDegrees(2 * t));
    y += static_cast<float>(cosDegrees(4 * t));
}

void CCC::smallareaAnnihilation() {
    const int f = frameCount;
    // Two streams each from E1 and E2, swept to and fro by a sine.
    if (f % 5 == 0) {
        const double sweep = 12.0 * sinDegrees(8 * f);
        const double back = 12.0 * sinDegrees(-8 * f);
        fan(spawnAt(*this, kE1), {sweep + 25.0, back - 25.0},
            aimedWithOffset(4.0f, Bullet::SmallPink));
    }
    if (f % 3 == 0) {
        const double sweep = 14.0 * sinDegrees(17 * f);
        const double back = 14.0 * sinDegrees(-17 * f);
        fan(spawnAt(*this, kE2), {sweep + 25.0, back - 25.0},
            aimedWithOffset(4.0f, Bullet::SmallAqua));
    }
    if (f % 40 == 0)
        ring(spawnAt(*this, kE3), 40, RandomUpTo(9), straight(3.8f, Bullet::SmallWhite));
}

void CCC::spinFaster() {
    bodyAngle += spinRate;
    spinRate += kSpinGain;
}

void CCC::wholeregionAccelerate() {
    const int f = frameCount;
    if (f % 11 != 0) return;
    // The rim point on the body's turned "up".
    const double up = bodyAngle - kQuarterTurn;
    const SpawnPoint rim = spawnAt(static_cast<float>(x + kRim * std::cos(up)),
                                   static_cast<float>(y + kRim * std::sin(up)));
    const int turn = 3 * f / 2;
    // Each shot accelerates a quarter turn (or an eighth) against its flight.
    for (int i = 0; i < 4; ++i) {
        const int c = 90 * i + turn;
        addShot(new emshot14(rim.x, rim.y, 3.0f, degrees(c), 0.07f, degrees(c - 90),
                             Bullet::SmallBlue));
    }
    for (int i = 0; i < 4; ++i) {
        const int c = 90 * i + turn;
        addShot(new emshot14(rim.x, rim.y, 3.0f, degrees(c + 45), 0.07f, degrees(c - 45),
                             Bullet::SmallYellow));
    }
}

void CCC::wobble() {
    const int t = phaseTimer;
    x += static_cast<float>(7.0 * cosDegrees(2 * t) + 4.0 * cosDegrees(14 * t));
    y += static_cast<float>(2.0 * cosDegrees(4 * t) + 11.0 * cosDegrees(16 * t));
}

void CCC::confusingPowerlaser() {
    const int f = frameCount;
    // Three streams, each turned anew at its own period by an offset made
    // from the clock.
    if (f % 140 == 139) offsetA = f / 67 + f % 97;
    if (f % 2 == 0 && f % 140 < 40)
        ring(spawnAt(*this, kE1), 3, offsetA, straight(4.8f, Bullet::SmallGreen));
    if (f % 90 == 89) offsetB = f / 41 + f % 113;
    if (f % 2 == 0 && f % 90 < 30)
        ring(spawnAt(*this, kE2), 4, offsetB, straight(5.2f, Bullet::SmallRed));
    if (f % 110 == 109) offsetC = f / 79 + f % 89;
    if (f % 3 == 0 && f % 110 < 35)
        ring(spawnAt(*this, kE3), 5, offsetC, straight(4.3f, Bullet::SmallBlue));
}

void CCC::circleTheScreen() {
    if (phaseTimer % 600 < 300)
        spinRate += kOrbitPull;
    else
        spinRate -= kOrbitPull;
    orbitAngle += spinRate;
    x = static_cast<float>(kOrbitX + kOrbitRadius * std::cos(orbitAngle));
    y = static_cast<float>(kOrbitY + kOrbitRadius * std::sin(orbitAngle));
}

void CCC::eternalRevolution() {
    const int f = frameCount;
    if (f % 80 == 0) {
        const SpawnPoint e3 = spawnAt(*this, kE3);
        addShot(aimedWithOffset(2.8f, Bullet::SmallGreenReversed)(e3, degrees(30)));
        addShot(aimedWithOffset(2.8f, Bullet::SmallBlueReversed)(e3, degrees(0)));
        addShot(aimedWithOffset(2.8f, Bullet::SmallRedReversed)(e3, degrees(-30)));
    }
    if (f % 80 == 40) {
        const SpawnPoint e3 = spawnAt(*this, kE3);
        addShot(aimedWithOffset(2.8f, Bullet::SmallYellowReversed)(e3, degrees(20)));
        addShot(aimedWithOffset(2.8f, Bullet::SmallPinkReversed)(e3, degrees(-20)));
    }
}
