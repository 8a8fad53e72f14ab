#include "bosses/iv.h"

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "bosses/iv_cells.h"
#include "shots/patterns.h"
#include "shots/shot_support.h"
#include "story/dialogue.h"
#include "world/pools.h"
#include "world/random.h"

using namespace pattern;

namespace {

// Up and right, right, then down and left into (395, 120); only the
// player's shots are checked.
constexpr EntranceLeg kFlightIn[] = {
    {.until = 50, .dx = 5.0f, .dy = -5.0f},
    {.until = 120, .dx = 7.0f},
    {.until = 155, .dx = -7.0f, .dy = 2.0f},
};

// The body turns 15 degrees every frame; phases 2 to 5 and the pauses into
// them turn it 2, 5, 8 and 13 degrees more (a pause in every frame of its
// band, exit frame included), and the angle is kept.
constexpr float kSpin = 0.2617993877991494f;
constexpr float kTurn2 = 0.03490658503988659f;
constexpr float kTurn3 = 0.08726646259971647f;
constexpr float kTurn4 = 0.13962634015954636f;
constexpr float kTurn5 = 0.22689280275926285f;
constexpr TransitionTurn kKept = TransitionTurn::WholeBandKept;
constexpr BossPhase kIVPhases[] = {
    {.name = "AllRifrection.fnc",
     .attack = bossPattern<&IV::allRifrection>,
     .band = {4850, 5499},
     .bar = {4850, 650, 0},
     .timeLimit = 2500,
     .timeoutLife = 4500,
     .next = {{4450, 4849},
              4500,
              4449,
              200,
              {.turnPerFrame = kTurn2, .turn = kKept, .clearShotsAt = 100}}},
    {.name = "CounterStop.fnc",
     .attack = bossPattern<&IV::counterStop>,
     .band = {3550, 4449},
     .bar = {3550, 900},
     .timeLimit = 2500,
     .timeoutLife = 3500,
     .next = {{3450, 3549},
              3500,
              3449,
              200,
              {.turnPerFrame = kTurn3, .turn = kKept, .clearShotsAt = 100}}},
    {.name = "TornadoLabyrinth.fnc",
     .attack = bossPattern<&IV::tornadoLabyrinth>,
     .band = {2550, 3449},
     .bar = {2550, 900},
     .timeLimit = 2500,
     .timeoutLife = 2500,
     .next = {{2450, 2549}, 2500, 2449, 200, {.turnPerFrame = kTurn4, .turn = kKept}}},
    {.name = "VirtualOverdrive.fnc",
     .motion = bossPattern<&IV::roam>,
     .attack = bossPattern<&IV::virtualOverdrive>,
     .band = {1950, 2449},
     .bar = {1950, 500},
     .timeLimit = 2500,
     .timeoutLife = 1500,
     .next = {{1450, 1949},
              1500,
              1449,
              200,
              {.glide = {395.0f, 100.0f},
               .turnPerFrame = kTurn5,
               .turn = kKept,
               .phaseTimerAtExit = true}}},
    {.name = "DisorderlyCircle.exe",
     .attack = bossPattern<&IV::disorderlyCircle>,
     .band = {1, 1449},
     .bar = {0, 1450},
     .timeLimit = 6000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kIVPhases);

constexpr BossPicture kIVPictures[] = {
    {101, "png\\IntellegenceVessel.png"},
    {102, "png\\レジスタオプション.PNG"},
};

constexpr BossProfile kIVProfile{
    .startX = -100.0f,
    .startY = 300.0f,
    .radius = 70.0f,
    .fullLife = 5500,
    .pictures = kIVPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\ブラッド・ゲート.mid",
    .musicName = "ブラッド・ゲート",
    .arrivalDialogue = dialogueStage6Boss,
    .entrance = {.length = 155,
                 .legs = kFlightIn,
                 .checks = EntranceChecks::Shots,
                 .look = BodyLook::Rotated,
                 .frameCountAtFight = 400,
                 .restartsPhaseTimer = true},
    .afterCountLimit = 500,
    .phases = kIVPhases,
    .turnEveryFrame = kSpin,
};

}  // namespace

const BossProfile& IV::bossProfile() { return kIVProfile; }

IV::IV() : BossBase(kIVProfile) {}

namespace {

// The roaming of phase 4 keeps the body inside this box.
constexpr float kRoamLeft = 50.0f, kRoamRight = 740.0f;
constexpr float kRoamTop = 50.0f, kRoamBottom = 718.0f;
constexpr float kRoamSpeed = 4.3f;

// emshot11: straight, turning its horizontal flight round now and then.
auto reversing(float speed, Bullet image) {
    return [=](SpawnPoint at, float angle) -> EnemyBase* {
        return new emshot11(at.x, at.y, speed, angle, image);
    };
}

// A shot at speed 5 flying out at `outward` degrees under a constant
// `acceleration` towards `toward` degrees: pointed almost straight back, it
// brakes to a stop and returns; pointed almost along its flight, it speeds on.
void accelerating(SpawnPoint at, double outward, float acceleration, double toward, Bullet image) {
    addShot(new emshot14(at.x, at.y, 5.0f, degrees(outward), acceleration, degrees(toward), image));
}

}  // namespace

void IV::allRifrection() {
    const int f = frameCount;
    const int w = f % 400;
    const SpawnPoint at = spawnAt(*this);
    // Two streams that start straight up and turn apart.
    if (w <= 119 && f % 8 == 0)
        fan(at, {3 * w - 90, -3 * w - 90}, reversing(5.0f, Bullet::SmallYellow));
    if (w == 300) ring(at, 12, 0, jittering(4.0f, 6, Bullet::SmallRed));
}

void IV::counterStop() {
    const int t = phaseTimer;
    const int v = t % 110;
    if (v < 40 && t % 7 == 0) {
        const SpawnPoint at = spawnAt(*this);
        const double half = v / 2.0;
        for (int j = 0; j < 8; ++j) {
            // One draw for each shot, in the order they are made.
            accelerating(at, 45 * j + half, 0.025f, crtRandom(4) + 45 * j + 178 + half,
                         Bullet::SmallRed);
            accelerating(at, 45 * j + 20 - half, 0.025f, crtRandom(4) + 45 * j + 198 - half,
                         Bullet::SmallBlue);
        }
    }
    bodyAngle += kTurn2;
}

void IV::tornadoLabyrinth() {
    if (frameCount % 9 == 0) {
        const float orbit = static_cast<float>(crtRandom(790) + 20);
        const Bullet image = bulletAfter(Bullet::BigYellow, crtRandom(4));
        addShot(new emshot13(395, 0, 0.0f, 0.0f, orbit, -0.1745329201221466f, 0.010471975430846214f,
                             11.0f, 350, image));
    }
    bodyAngle += kTurn3;
}

void IV::roam() {
    if (frameCount % 50 == 0) {
        const float e = degrees(RandomUpTo(360));
        roamVelocity.x = kRoamSpeed * std::cos(e);
        roamVelocity.y = kRoamSpeed * std::sin(e);
    }
    x = std::clamp(x + roamVelocity.x, kRoamLeft, kRoamRight);
    y = std::clamp(y + roamVelocity.y, kRoamTop, kRoamBottom);
}

void IV::virtualOverdrive() {
    const int f = frameCount;
    const int w = f % 200;
    const SpawnPoint at = spawnAt(*this);
    if (w == 25) {
        // Three rings of eight, each circling a centre that drifts its own way.
        for (const int a : {0, 120, 240}) {
            const float driftX = 3.0f * std::cos(degrees(a));
            const float driftY = 3.0f * std::sin(degrees(a));
            for (int k = 0; k < 8; ++k)
                addShot(new emshot13str(x, y, 3.0f, degrees(45 * k), driftX, driftY,
                                        0.05235987901687622f, 20, Bullet::SmallOrange));
        }
    }
    if (w == 170) ring(at, 12, 0, randomSpeed(9.0f, Bullet::SmallAqua));
    if (80 < w && w < 120 && f % 10 == 0) {
        const double half = w / 2.0;
        for (int l = 0; l < 4; ++l) {
            accelerating(at, 90 * l + half, 0.045f, crtRandom(10) + 90 * l - 5 + half,
                         Bullet::SmallRed);
            accelerating(at, 90 * l + 20 - half, 0.045f, crtRandom(10) + 90 * l + 13 - half,
                         Bullet::SmallGreen);
        }
    }
    bodyAngle += kTurn4;
}

void IV::disorderlyCircle() {
    const int t = phaseTimer;
    if (t == 10) {
        addEffect(new bcellstr(x, y, degrees(60)));
        addEffect(new bcellstr(x, y, degrees(120)));
    }
    if (t % 340 == 298) circlingVolley(x, y, volleyDrift, Bullet::SmallGreenReversed);
    bodyAngle += kTurn5;
}

void IV::drawBody() {
    float px = x, py = y;
    // The final phase shakes the drawn body only; the y offset is drawn first.
    if (phase == 5) {
        py += static_cast<float>(lfsrRandom(40) - 20);
        px += static_cast<float>(lfsrRandom(40) - 20);
    }
    int ix = 0, iy = 0;
    if (toScreenPoint(px, py, ix, iy)) drawImageRotated(101, ix, iy, bodyAngle);
}
