#include "bosses/bluedata.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "enemies/tballa.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/pools.h"

using namespace pattern;

namespace {

// The three emitters on the body: low on the left, in the middle, up on the
// right.
constexpr Offset kLeftEmitter{-65.0f, 88.0f};
constexpr Offset kMiddleEmitter{-35.0f, -43.0f};
constexpr Offset kRightEmitter{82.0f, -50.0f};

// Phase 2's walls: rows 50 pixels apart, up to 750 above and below the
// latched height, entering just outside both sides of the field.
constexpr int kWallRowStep = 50;
constexpr int kWallReach = 750;
constexpr float kWallLeftX = -50.0f;
constexpr float kWallRightX = 840.0f;
constexpr float kWallSpeed = 4.0f;
// The walls wait until the phase has run this many frames.
constexpr int kWallDelay = 100;

// Phase 5: each volley one emitter fires an aimed ring of offsets 0..360 in
// its own step (0 and 360 both fire, so the ring has a doubled shot).
struct TrinityRing {
    Offset from;
    int step;
    Bullet image;
};
constexpr TrinityRing kTrinityRings[] = {
    {kLeftEmitter, 10, Bullet::SmallBlue},
    {kMiddleEmitter, 15, Bullet::SmallRed},
    {kRightEmitter, 12, Bullet::SmallGreen},
};
consteval bool ringsCloseOnAFullTurn() {
    for (const TrinityRing& r : kTrinityRings)
        if (r.step <= 0 || 360 % r.step != 0) return false;
    return true;
}
static_assert(ringsCloseOnAFullTurn(), "every ring's step divides a full turn");

constexpr BossPhase kBlueDataPhases[] = {
    {.name = "circling1.exe",
     .attack = bossPattern<&BlueData::circling1>,
     .band = {6050, 6999},
     .bar = {6050, 950, 0},
     .timeLimit = 2500,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "virus_wall.exe",
     .attack = bossPattern<&BlueData::virusWall>,
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2500,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "create_TestBall_typeA.exe",
     .attack = bossPattern<&BlueData::createTestBallTypeA>,
     .band = {4050, 4949},
     .bar = {4050, 900},
     .timeLimit = 2500,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "front_direction.exe",
     .attack = bossPattern<&BlueData::frontDirection>,
     .band = {3050, 3949},
     .bar = {3050, 900},
     .timeLimit = 2500,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200}},
    {.name = "Trinity.exe",
     .attack = bossPattern<&BlueData::trinity>,
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2500,
     .timeoutLife = 2000,
     .next = {{1950, 2049}, 2000, 1949, 200, {.glide = {.x = 395.0f}}}},
    {.name = "Last.inf",
     .attack = bossPattern<&BlueData::last>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 6000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kBlueDataPhases);

constexpr BossPicture kBlueDataPictures[] = {
    {101, "png\\ブルーデータ.png"},
};

constexpr BossProfile kBlueDataProfile{
    .startX = 395.0f,
    .startY = -255.0f,
    .radius = 200.0f,
    .fullLife = 7000,
    .pictures = kBlueDataPictures,
    .palette = 1,
    .nameColour = NameColour::Black,
    .musicPath = "BGM\\第一次帝国防衛前線.mid",
    .musicName = "第一次帝国防衛前線",
    .arrivalDialogue = dialogueStage3Boss,
    .entrance = entrance::kVirusDescent,
    .afterCountLimit = 500,
    .phases = kBlueDataPhases,
};

}  // namespace

const BossProfile& BlueData::bossProfile() { return kBlueDataProfile; }

BlueData::BlueData() : BossBase(kBlueDataProfile) {}

void BlueData::circling1() {
    const int f = frameCount;
    if (f % 18 == 0) {
        // Two crosses turned by f degrees: 18 more every volley.
        ring(spawnAt(*this, kLeftEmitter), 4, f, straight(5.0f, Bullet::SmallBlue));
        ring(spawnAt(*this, kRightEmitter), 4, f, straight(5.0f, Bullet::SmallRed));
        phase = 1;
    }
    if (f % 60 == 0) aimed(spawnAt(*this, kMiddleEmitter), 5.0f, Bullet::SmallYellow);
}

void BlueData::virusWall() {
    const int f = frameCount;
    // Upwards, somewhere between left and right.
    spray(spawnAt(*this, kMiddleEmitter), 1, 180, 180, straight(5.0f, Bullet::SmallPurple));
    if (f % 200 == 101) aimPoint = seenPlayer;
    if (f % 200 > 100 && wallClock > kWallDelay && f % 5 == 0) {
        const auto wallShot = [](float px, float py, float vx) {
            const SpawnPoint at = spawnAt(px, py);
            addShot(new emshot(at.x, at.y, vx, 0.0f, Bullet::SmallPurple));
        };
        for (int o = 0; o <= kWallReach; o += kWallRowStep) {
            wallShot(kWallLeftX, aimPoint.y + o, kWallSpeed);
            wallShot(kWallLeftX, aimPoint.y - o, kWallSpeed);
            wallShot(kWallRightX, aimPoint.y + o, -kWallSpeed);
            wallShot(kWallRightX, aimPoint.y - o, -kWallSpeed);
        }
    }
    ++wallClock;
}

void BlueData::createTestBallTypeA() {
    if (frameCount % 50 != 0) return;
    const SpawnPoint at = spawnAt(static_cast<float>(RandomUpTo(790)), -50.0f);
    addEnemy(new tballa(at.x, at.y, 0.0f, 4.0f));
}

void BlueData::frontDirection() {
    const int f = frameCount;
    if (f % 100 == 25) aimPoint = seenPlayer;
    if (f % 100 > 50 && f % 3 == 0) {
        const SpawnPoint from = spawnAt(*this, kMiddleEmitter);
        const auto atAim = atPointWithOffset(5.0f, aimPoint.x, aimPoint.y, Bullet::SmallAqua);
        // Five pairs opening to either side of the latched point, the whole
        // fan widening by a third of a degree a frame.
        for (int o = 0; o <= 360; o += 90) {
            const int d = (o + f % 50) / 3;
            fan(from, {d, -d}, atAim);
        }
    }
}

void BlueData::trinity() {
    if (frameCount % 40 != 0) return;
    const TrinityRing& r = kTrinityRings[RandomUpTo(2)];
    const SpawnPoint from = spawnAt(*this, r.from);
    const auto aimedShot = aimedWithOffset(4.0f, r.image);
    for (int o = 0; o <= 360; o += r.step) addShot(aimedShot(from, degrees(o)));
}

void BlueData::last() {
    const int f = frameCount;
    if (f % 150 == 25) aimPoint = seenPlayer;
    if (f % 150 == 0) {
        const SpawnPoint from = spawnAt(*this, kLeftEmitter);
        for (int i = 0; i < 35; ++i) {
            const int speed = RandomUpTo(21) / 6 + 2;  // 2..5
            // Whole radians, not degrees: the spray scatters over the circle.
            const int turn = RandomUpTo(360);
            addShot(new emshot5(from.x, from.y, static_cast<float>(speed),
                                static_cast<float>(turn), Bullet::SmallRedReversed));
        }
    }
    if (f % 10 == 0 && f % 150 > 30 && f % 150 < 130) {
        // A pair closing on the latched point and opening again past it.
        const int d = f % 150 - 80;
        fan(spawnAt(*this, kMiddleEmitter), {d, -d},
            atPointWithOffset(5.8f, aimPoint.x, aimPoint.y, Bullet::SmallBlueReversed));
    }
    if (f % 4 == 0) {
        // Two streams swinging out and back about the ship every 100 frames.
        const int m = f % 100;
        const double d = m > 49 ? 60 - 0.4 * m : 0.4 * m + 20;
        fan(spawnAt(*this, kRightEmitter), {d, -d},
            aimedWithOffset(5.0f, Bullet::SmallPinkReversed));
    }
}
