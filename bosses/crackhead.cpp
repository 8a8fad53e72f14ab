#include "bosses/crackhead.h"

#include "assets/assets.h"
#include "shots/shots.h"
#include "story/dialogue.h"

namespace {

constexpr double kDegree = 0.017453292519943295;

// Every pause lasts 200 frames, as long as the after-count: each one runs in
// full.
constexpr BossPhase kCrackHeadPhases[] = {
    {.name = "防衛機能.exe",
     .band = {6050, 7000},
     .bar = {6050, 950},
     .timeLimit = 2500,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "広域暴走削除.exe",
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2900,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "爆散電波妨害.exe",
     .band = {4050, 4949},
     .bar = {4050, 900},
     .timeLimit = 2500,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "全域情報破壊工作.exe",
     .band = {3050, 3949},
     .bar = {3050, 900},
     .timeLimit = 2500,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200}},
    {.name = "包囲型狭域特殊作戦.exe",
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2500,
     .timeoutLife = 2000,
     .next = {{1950, 2049}, 2000, 1949, 200}},
    {.name = "クラックヘッド最終情報防衛機能.inf",
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 6250,
     .timeoutLife = 0},
};

constexpr BossProfile kCrackHeadProfile{
    .fullLife = 7000,
    .entranceLength = 330,
    .afterCountLimit = 200,
    .phases = kCrackHeadPhases,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\悪夢の戦い.mid",
    .musicName = "悪夢の戦い",
    .arrivalDialogue = dialogueStage1Boss,
};

// Where the phase-3 rings come from, relative to the body, for draws 1 to 5.
struct Offset {
    float dx, dy;
};
constexpr Offset kScatterPoints[] = {
    {-138, 122}, {-30, 127}, {143, 109}, {-14, 141}, {-137, 9},
};

// The muzzle sits 83 pixels above the centre.
constexpr float kMuzzleRise = 83.0f;

// The glide before the final phase ends at this x.
constexpr float kCentreX = 395.0f;

}  // namespace

CrackHead::CrackHead() : BossBase(kCrackHeadProfile) {
    x = 395.0f;
    y = -155.0f;
    radius = 115.0f;
    life = 7000;
    loadImage(101, "png\\クラックヘッド.png");
    setBarPalette(0);
}

void CrackHead::entranceMove() {
    y += 1.0f;  // comes to rest at y = 175
}

void CrackHead::ringFrom(float fromX, float fromY, int count, float speed, int image) {
    const std::int16_t sx = spawnCoord(fromX);
    const std::int16_t sy = spawnCoord(fromY);
    for (int k = 0; k < count; ++k) {
        const float angle = static_cast<float>(k * 360 / count * kDegree);
        addShot(new emshot5(sx, sy, speed, angle, static_cast<std::int16_t>(image)));
    }
}

void CrackHead::aimedFrom(float fromX, float fromY, float speed, int image) {
    addShot(new emshot2(spawnCoord(fromX), spawnCoord(fromY), speed,
                        static_cast<std::int16_t>(image)));
}

void CrackHead::firePhase(int number) {
    const int f = frameCount;
    const float muzzleY = y - kMuzzleRise;
    switch (number) {
        case 1:
            if (f % 20 == 0) ringFrom(x, muzzleY, 10, 5.0f, 23);
            if (f % 120 == 0) aimedFrom(x - 61.0f, y + 123.0f, 5.0f, 21);
            if (f % 120 == 60) aimedFrom(x + 108.0f, y + 135.0f, 5.0f, 21);
            break;
        case 2:
            // Fifteen jittering shots, 24 degrees apart.
            if (f % 30 == 0) {
                const std::int16_t sx = spawnCoord(x), sy = spawnCoord(muzzleY);
                for (int i = 0; i < 15; ++i)
                    addShot(new emshot6(sx, sy, 5.0f, static_cast<float>(i * 24 * kDegree), 23));
            }
            break;
        case 3:
            // A ring from one of five points in five draws out of seven.
            if (f % 18 == 0) {
                const int r = RandomUpTo(6);
                if (r >= 1 && r <= 5) {
                    const Offset& p = kScatterPoints[r - 1];
                    ringFrom(x + p.dx, y + p.dy, 6, 5.0f, 21);
                }
            }
            if (f % 60 == 0) aimedFrom(x, muzzleY, 5.0f, 22);
            break;
        case 4: {
            // One shot a frame in a random whole-degree direction, 0 to 360.
            const int degrees = RandomUpTo(360);
            addShot(new emshot5(spawnCoord(x), spawnCoord(muzzleY), 5.0f,
                                static_cast<float>(degrees * kDegree), 21));
            break;
        }
        case 5: {
            // Right 180, left 360, right 180: one sweep every 360 frames.
            const int t = phaseTimer % 360;
            if (t < 90 || t >= 270)
                x += 2.0f;
            else
                x -= 2.0f;
            const float fromY = y - kMuzzleRise;
            if (f % 30 == 0) ringFrom(x, fromY, 6, 5.0f, 18);
            if (f % 60 == 0) aimedFrom(x, fromY, 6.0f, 21);
            break;
        }
        case 6:
            if (f % 2 == 0) {
                const std::int16_t sx = spawnCoord(x), sy = spawnCoord(muzzleY);
                addShot(new emshot(sx, sy, 4.0f, 1.0f, 39));
                addShot(new emshot(sx, sy, -4.0f, 1.0f, 39));
            }
            // Aimed pairs from the field's two edges, once the phase has run
            // 120 frames.
            if (f % 120 > 60 && f % 5 == 0 && phaseTimer > 120) {
                addShot(new emshot2(0, 400, 4.0f, 39));
                addShot(new emshot2(790, 400, 4.0f, 39));
            }
            if (f % 60 > 40 && f % 3 == 0) ringFrom(x, muzzleY, 10, 5.0f, 47);
            break;
        default:
            break;
    }
}

void CrackHead::transitionWork(int into, bool exitFrame) {
    if (into != 6) return;
    // Back to the centre during the pause, and the final phase's cadences
    // start from a fresh count.
    if (transitionTimer == 0) glideStep = static_cast<float>((kCentreX - x) * 0.005);
    if (!exitFrame) {
        x += glideStep;
        frameCount = 0;
    }
}
