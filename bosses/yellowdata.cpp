#include "bosses/yellowdata.h"

#include <iterator>

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "enemies/tballb.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/pools.h"

using namespace pattern;

namespace {

// The four emitters on the body: A up on the right, B low on the right, K up
// on the left, D low on the left. The last two shots of the final phase's
// left-hand volley leave one pixel right of K.
constexpr Offset kEmitterA{72.0f, -52.0f};
constexpr Offset kEmitterB{59.0f, 122.0f};
constexpr Offset kEmitterK{-60.0f, -110.0f};
constexpr Offset kEmitterD{-114.0f, 52.0f};
constexpr Offset kEmitterKNudged{-59.0f, -110.0f};

// Phase 1: the pair from K narrows in steps of 30 frames through each
// 180-frame cycle (degrees of its two shots), then opens a little again.
constexpr int kNarrowingStep = 30;
constexpr int kNarrowingPair[][2] = {
    {30, 150}, {45, 135}, {60, 120}, {75, 105}, {90, 90}, {75, 105},
};
static_assert(std::size(kNarrowingPair) * kNarrowingStep == 180,
              "one pair for every 30 frames of the 180-frame cycle");

// Phase 3: four test balls from the corners of the field, each heading in
// along its diagonal (degrees).
struct CornerBall {
    std::int16_t x, y;
    int heading;
};
constexpr CornerBall kCornerBalls[] = {
    {-50, -50, 45}, {840, -50, 135}, {840, 818, 225}, {-50, 818, 315},
};

// Phase 4: the emitters in the order a random draw of 0..3 picks them, with
// the picture of each one's two vertical streams.
struct Emitter {
    Offset at;
    Bullet streamImage;
};
constexpr Emitter kEmitters[] = {
    {kEmitterA, Bullet::SmallPurple},
    {kEmitterB, Bullet::SmallBlue},
    {kEmitterK, Bullet::SmallRed},
    {kEmitterD, Bullet::SmallGreen},
};
// The sweep turns back once past either edge of the field.
constexpr float kSweepLeft = 0.0f;
constexpr float kSweepRight = 790.0f;

// Phase 5: shots rising from the bottom edge only graze until the phase has
// run this long.
constexpr int kGrazeOnlyFrames = 121;

// Phase 6: a blinking shot of one of the two groups, straight at the angle.
auto twoGroup(float speed, Bullet image, std::uint8_t group) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot5to1(at.x, at.y, speed, angle, image, group);
    };
}

constexpr BossPhase kYellowDataPhases[] = {
    {.name = "radiation_laser.exe",
     .attack = bossPattern<&YellowData::radiationLaser>,
     .band = {6050, 6999},
     .bar = {6050, 950, 0},
     .timeLimit = 2500,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "diffused_reflection.exe",
     .attack = bossPattern<&YellowData::diffusedReflection>,
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2500,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 500}},
    {.name = "create_TestBall_typeB.exe",
     .attack = bossPattern<&YellowData::createTestBallTypeB>,
     .band = {4050, 4949},
     .bar = {4050, 900, 500},
     .timeLimit = 1200,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 400}},
    {.name = "three_phase.exe",
     .attack = bossPattern<&YellowData::threePhase>,
     .band = {3050, 3949},
     .bar = {3050, 900, 400},
     .timeLimit = 2500,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200}},
    {.name = "Upward.exe",
     .attack = bossPattern<&YellowData::upward>,
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2500,
     .timeoutLife = 2000,
     .next = {{1950, 2049}, 2000, 1949, 400, {.glide = {.x = 395.0f}}}},
    {.name = "Termination.inf",
     .attack = bossPattern<&YellowData::termination>,
     .band = {1, 1949},
     .bar = {0, 1950, 400},
     .timeLimit = 6000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kYellowDataPhases);

constexpr BossPicture kYellowDataPictures[] = {
    {101, "png\\イエローデータ.png"},
};

constexpr BossProfile kYellowDataProfile{
    .startX = 395.0f,
    .startY = -255.0f,
    .radius = 200.0f,
    .fullLife = 7000,
    .pictures = kYellowDataPictures,
    .palette = 1,
    .nameColour = NameColour::Black,
    .musicPath = "BGM\\第二次帝国防衛砦.mid",
    .musicName = "第二次帝国防衛砦",
    .arrivalDialogue = dialogueStage4Boss,
    .entrance = entrance::kVirusDescent,
    .afterCountLimit = 600,
    .phases = kYellowDataPhases,
};

}  // namespace

const BossProfile& YellowData::bossProfile() { return kYellowDataProfile; }

YellowData::YellowData() : BossBase(kYellowDataProfile) {
    // The first reversal point of the sweep is drawn now.
    turnAt = RandomUpTo(100);
    seenPlayer = enemykit::shipPosition().value_or(Vector2D{});
    aimPoint = seenPlayer;
}

YellowData::~YellowData() {
    // Its blinking shots' cycle is set back when it stands at 2 (a boss the
    // pool refused changes nothing).
    if (!discarded && twoGroupCycle == 2) twoGroupCycle = 0;
}

void YellowData::radiationLaser() {
    const int f = frameCount;
    if (f % 180 == 0) {
        aimPoint = seenPlayer;
        sprayAngle = RandomUpTo(360);
    }
    if (f % 180 > 119 && f % 3 == 0) {
        // Three lasers at the latched point, the outer two 15 degrees off.
        const SpawnPoint a = spawnAt(*this, kEmitterA);
        addShot(emshot9::create(a.x, a.y, 5.0f, aimPoint.x, aimPoint.y, Bullet::SmallYellow));
        fan(a, {-15, 15}, atPointWithOffset(5.0f, aimPoint.x, aimPoint.y, Bullet::SmallYellow));
    }
    if (f % 80 > 50 && f % 2 == 0)
        fan(spawnAt(*this, kEmitterB), {sprayAngle + 30, sprayAngle - 30, sprayAngle},
            straight(5.0f, Bullet::SmallPink));
    if (f % 4 == 0)
        fan(spawnAt(*this, kEmitterK), kNarrowingPair[f % 180 / kNarrowingStep],
            straight(4.0f, Bullet::SmallGreen));
    phase = 1;
}

void YellowData::diffusedReflection() {
    if (frameCount % 40 != 0) return;
    const SpawnPoint a = spawnAt(*this, kEmitterA);
    const SpawnPoint k = spawnAt(*this, kEmitterK);
    addShot(new emshot11(a.x, a.y, 5.0f, degrees(25), Bullet::SmallPurple));
    addShot(new emshot11(k.x, k.y, 5.0f, degrees(155), Bullet::SmallPurple));
}

void YellowData::createTestBallTypeB() {
    const int f = frameCount;
    if (f % 150 == 0)
        for (const CornerBall& c : kCornerBalls)
            addEnemy(new tballb4(c.x, c.y, 5.0f, degrees(c.heading)));
    if (f % 200 == 150) addEnemy(new tballb(395, -50, 4.87f));
}

void YellowData::threePhase() {
    const int f = frameCount;
    const int w = f % 400;
    if (w < 60 && f % 20 == 0)
        fan(spawnAt(*this, kEmitterA), {0, 22, -22}, aimedWithOffset(4.6f, Bullet::SmallBlack));
    if (w > 100 && w < 200 && f % 18 == 0)
        fan(spawnAt(*this, kEmitters[RandomUpTo(3)].at), {90, 60, 120},
            straight(4.75f, Bullet::SmallGreen));
    if (w > 230 && w < 320 && f % 3 == 0) {
        // A stream straight down and one straight up from every emitter.
        for (const Emitter& e : kEmitters) {
            const SpawnPoint at = spawnAt(*this, e.at);
            addShot(new emshot(at.x, at.y, 0.0f, 3.8f, e.streamImage));
            addShot(new emshot(at.x, at.y, 0.0f, -3.8f, e.streamImage));
        }
    }
    sweep();
}

void YellowData::sweep() {
    if (frameCount % 101 == turnAt) {
        sweepVx = -sweepVx;
        turnAt = RandomUpTo(100);
    }
    x += sweepVx;
    if (x < kSweepLeft || x > kSweepRight) sweepVx = -sweepVx;
}

void YellowData::upward() {
    const int f = frameCount;
    if (f % 8 == 0) {
        const std::int16_t px = static_cast<std::int16_t>(RandomUpTo(790));
        const Bullet image = bulletAfter(Bullet::SmallPurple, RandomUpTo(2));
        if (phaseTimer < kGrazeOnlyFrames)
            addShot(new emshot_nh(px, 780, 0.0f, -0.867f, image));
        else
            addShot(new emshot(px, 780, 0.0f, -0.867f, image));
    }
    if (f % 120 == 0) aimed(spawnAt(*this, kEmitterK), 2.3874f, Bullet::SmallAqua);
}

void YellowData::termination() {
    const int f = frameCount;
    if (f % 7 == 0) {
        // Group 0: two three-way streams turning together, opposite ways
        // out of B and K.
        const int a = f % 360 * 2;
        const auto shot = twoGroup(4.0f, Bullet::SmallRedReversed, 0);
        fan(spawnAt(*this, kEmitterB), {a + 90, a + 75, a + 105}, shot);
        fan(spawnAt(*this, kEmitterK), {a + 270}, shot);
        fan(spawnAt(*this, kEmitterKNudged), {a + 255, a + 285}, shot);
    }
    if (f % 5 == 0) {
        // Group 1: four spirals out of A, turning the other way at four rates.
        const int turn = f % 360;
        fan(spawnAt(*this, kEmitterA), {-turn * 2.0, -turn * 2.8, -turn * 3.4, -turn * 4.8},
            twoGroup(4.0f, Bullet::SmallBlueReversed, 1));
    }
    ++twoGroupCycle;
}
