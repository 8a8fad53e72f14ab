#include "bosses/crackhead.h"

#include "assets/assets.h"
#include "shots/patterns.h"
#include "story/dialogue.h"

using namespace pattern;

namespace {

// Every pause lasts 200 frames, as long as the after-count: each one runs in
// full.
constexpr BossPhase kCrackHeadPhases[] = {
    {.name = "防衛機能.exe",
     .attack = bossPattern<&CrackHead::defenceRings>,
     .band = {6050, 7000},
     .bar = {6050, 950},
     .timeLimit = 2500,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "広域暴走削除.exe",
     .attack = bossPattern<&CrackHead::runawayRing>,
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2900,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "爆散電波妨害.exe",
     .attack = bossPattern<&CrackHead::scatteredRings>,
     .band = {4050, 4949},
     .bar = {4050, 900},
     .timeLimit = 2500,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "全域情報破壊工作.exe",
     .attack = bossPattern<&CrackHead::randomStream>,
     .band = {3050, 3949},
     .bar = {3050, 900},
     .timeLimit = 2500,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200}},
    {.name = "包囲型狭域特殊作戦.exe",
     .motion = bossPattern<&CrackHead::sweep>,
     .attack = bossPattern<&CrackHead::encirclingRings>,
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2500,
     .timeoutLife = 2000,
     // Back to the centre during the pause, and the final phase's cadences
     // start from a fresh count.
     .next = {{1950, 2049}, 2000, 1949, 200,
              {.glide = {.x = 395.0f}, .restartFrameCount = true}}},
    {.name = "クラックヘッド最終情報防衛機能.inf",
     .attack = bossPattern<&CrackHead::lastDefence>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 6250,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kCrackHeadPhases);

constexpr BossPicture kCrackHeadPictures[] = {{101, "png\\クラックヘッド.png"}};

// Down 1 pixel a frame, to rest at y = 175; it hurts and takes shots on
// the way.
constexpr EntranceLeg kCrackHeadDescent[] = {{.until = 330, .dy = 1.0f}};

constexpr BossProfile kCrackHeadProfile{
    .startX = 395.0f,
    .startY = -155.0f,
    .radius = 115.0f,
    .fullLife = 7000,
    .pictures = kCrackHeadPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\悪夢の戦い.mid",
    .musicName = "悪夢の戦い",
    .arrivalDialogue = dialogueStage1Boss,
    .entrance = {.length = 330, .legs = kCrackHeadDescent},
    .afterCountLimit = 200,
    .phases = kCrackHeadPhases,
};

// Where the phase-3 rings come from, relative to the body, for draws 1 to 5.
constexpr Offset kScatterPoints[] = {
    {-138, 122}, {-30, 127}, {143, 109}, {-14, 141}, {-137, 9},
};

// The muzzle sits 83 pixels above the centre.
constexpr Offset kMuzzle{0.0f, -83.0f};

}  // namespace

const BossProfile& CrackHead::bossProfile() { return kCrackHeadProfile; }

CrackHead::CrackHead() : BossBase(kCrackHeadProfile) {}

void CrackHead::defenceRings() {
    const int f = frameCount;
    if (f % 20 == 0) ring(spawnAt(*this, kMuzzle), 10, 0, straight(5.0f, Bullet::SmallAqua));
    if (f % 120 == 0) aimed(spawnAt(*this, {-61.0f, 123.0f}), 5.0f, Bullet::SmallRed);
    if (f % 120 == 60) aimed(spawnAt(*this, {108.0f, 135.0f}), 5.0f, Bullet::SmallRed);
}

void CrackHead::runawayRing() {
    // 24 degrees apart.
    if (frameCount % 30 == 0)
        ring(spawnAt(*this, kMuzzle), 15, 0, jittering(5.0f, Bullet::SmallAqua));
}

void CrackHead::scatteredRings() {
    const int f = frameCount;
    // A ring from one of five points in five draws out of seven.
    if (f % 18 == 0) {
        const int r = RandomUpTo(6);
        if (r >= 1 && r <= 5)
            ring(spawnAt(*this, kScatterPoints[r - 1]), 6, 0, straight(5.0f, Bullet::SmallRed));
    }
    if (f % 60 == 0) aimed(spawnAt(*this, kMuzzle), 5.0f, Bullet::SmallGreen);
}

void CrackHead::randomStream() {
    // A whole-degree direction from 0 to 360.
    spray(spawnAt(*this, kMuzzle), 1, 0, 360, straight(5.0f, Bullet::SmallRed));
}

void CrackHead::sweep() {
    // One sweep every 360 frames of the phase, centred on where it began.
    const int t = phaseTimer % 360;
    if (t < 90 || t >= 270)
        x += 2.0f;
    else
        x -= 2.0f;
}

void CrackHead::encirclingRings() {
    const int f = frameCount;
    const SpawnPoint muzzle = spawnAt(*this, kMuzzle);
    if (f % 30 == 0) ring(muzzle, 6, 0, straight(5.0f, Bullet::SmallYellow));
    if (f % 60 == 0) aimed(muzzle, 6.0f, Bullet::SmallRed);
}

void CrackHead::lastDefence() {
    const int f = frameCount;
    const SpawnPoint muzzle = spawnAt(*this, kMuzzle);
    if (f % 2 == 0) {
        addShot(new emshot(muzzle.x, muzzle.y, 4.0f, 1.0f, Bullet::SmallGoldReversed));
        addShot(new emshot(muzzle.x, muzzle.y, -4.0f, 1.0f, Bullet::SmallGoldReversed));
    }
    // Aimed pairs from the field's two edges, once the phase has run 120
    // frames.
    if (f % 120 > 60 && f % 5 == 0 && phaseTimer > 120) {
        aimed({0, 400}, 4.0f, Bullet::SmallGoldReversed);
        aimed({790, 400}, 4.0f, Bullet::SmallGoldReversed);
    }
    if (f % 60 > 40 && f % 3 == 0) ring(muzzle, 10, 0, straight(5.0f, Bullet::SmallGreenReversed));
}
