#include "bosses/mdiops.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "bosses/entrances.h"
#include "bosses/mdiops_options.h"
#include "player/duzu.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/pools.h"

namespace {

constexpr float kTurn = 0.25132741228718347f;  // 14.4 degrees a frame
constexpr float kTurn20 = 0.3490658503988659f;

// Phases 5 and 6 start at 3051 and 1851: a life of exactly 3050 or 1850
// lies in no band, and the boss idles until it is hit again.
constexpr BossPhase kMDIOPSPhases[] = {
    {.name = "TechnicalMaster.fnc",
     .attack = bossPattern<&MDIOPS::technicalMaster>,
     .band = {7850, 8999},
     .bar = {7850, 1150, 0},
     .timeLimit = 2500,
     .timeoutLife = 7800,
     .next = {{7750, 7849}, 7800, 7749, 200, {.turnPerFrame = kTurn20}}},
    {.name = "ChaoticCross.fnc",
     .attack = bossPattern<&MDIOPS::chaoticCross>,
     .band = {6650, 7749},
     .bar = {6650, 1100},
     .timeLimit = 2500,
     .timeoutLife = 6600,
     .next = {{6550, 6649}, 6600, 6549, 200, {.turnPerFrame = kTurn20}}},
    {.name = "SurprisalWall.fnc",
     .attack = bossPattern<&MDIOPS::surprisalWall>,
     .band = {5450, 6549},
     .bar = {5450, 1100},
     .timeLimit = 2500,
     .timeoutLife = 5400,
     .next = {{5350, 5449}, 5400, 5349, 200, {.turnPerFrame = 0.9424777960769379f}}},
    {.name = "ExplosionFunnel.fnc",
     .attack = bossPattern<&MDIOPS::explosionFunnel>,
     .band = {4250, 5349},
     .bar = {4250, 1100},
     .timeLimit = 2500,
     .timeoutLife = 4200,
     .next = {{4150, 4249}, 4200, 4149, 200, {.turnPerFrame = kTurn}}},
    {.name = "IncrementBarrage.fnc",
     .attack = bossPattern<&MDIOPS::incrementBarrage>,
     .band = {3051, 4149},
     .bar = {3050, 1100},
     .timeLimit = 2500,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200, {.turnPerFrame = kTurn, .phaseCue = 0}}},
    {.name = "ExceedCyclone.fnc",
     .attack = bossPattern<&MDIOPS::exceedCyclone>,
     .band = {1851, 2949},
     .bar = {1850, 1100},
     .timeLimit = 2500,
     .timeoutLife = 1800,
     .next = {{1750, 1849}, 1800, 1749, 200, {.turnPerFrame = kTurn, .phaseCue = 0}}},
    {.name = "OmnidirectionalShutdown.exe",
     .attack = bossPattern<&MDIOPS::omnidirectionalShutdown>,
     .band = {1, 1749},
     .bar = {0, 1750},
     .timeLimit = 4300,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kMDIOPSPhases);

constexpr BossPicture kMDIOPSPictures[] = {
    {101, "png\\MultipleDataInOutPreserveSystem.png"},
    {102, "png\\MDIOPSバレット.png"},
    {103, "png\\MDIOPSボールオプション.png"},
    {104, "png\\MDIOPSオプションボール.png"},
    {105, "png\\端子オプション.png"},
    {106, "png\\MDIOPS専用大弾.png"},
    {107, "png\\MDIOPS専用大弾　影.png"},
};

constexpr BossProfile kMDIOPSProfile{
    .startX = 395.0f,
    .startY = 200.0f,
    .radius = 150.0f,
    .fullLife = 9000,
    .pictures = kMDIOPSPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\カオス・ゲート.mid",
    .musicName = "カオス・ゲート",
    .arrivalDialogue = dialogueStage8Boss,
    .entrance = entrance::kSpinningFadeIn,
    .afterCountLimit = 500,
    .phases = kMDIOPSPhases,
    .resetsPhaseCue = true,
};

}  // namespace

const BossProfile& MDIOPS::bossProfile() { return kMDIOPSProfile; }

MDIOPS::MDIOPS() : BossBase(kMDIOPSProfile) {}

void MDIOPS::technicalMaster() {
    // Every 60 frames four blocks round the body, each three emitters 33
    // pixels apart firing three directions 30 degrees apart at five top
    // speeds; the blocks turn with the clock, half a degree a frame.
    struct Block {
        float x0, y0;  // the first emitter
        float ex, ey;  // from one emitter to the next
        int turn;      // degrees added to the block's directions
        Bullet image;
    };
    static constexpr Block kBlocks[] = {
        {-33.0f, -150.0f, 33.0f, 0.0f, -120, Bullet::SmallGreen},
        {150.0f, -33.0f, 0.0f, 33.0f, -30, Bullet::SmallYellow},
        {-33.0f, 150.0f, 33.0f, 0.0f, 60, Bullet::SmallRed},
        {-150.0f, -33.0f, 0.0f, 33.0f, 150, Bullet::SmallBlue},
    };
    if (phaseTimer % 60 == 1) {
        const int h = frameCount / 2;
        for (const Block& b : kBlocks)
            for (int i = 0; i < 3; ++i) {
                const SpawnPoint at = spawnAt(*this, {b.x0 + b.ex * i, b.y0 + b.ey * i});
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 5; ++k)
                        addShot(new emshot7(at.x, at.y, static_cast<float>((0.5 * k + 2) * 2.5),
                                            degrees(h + 30 * j + b.turn), b.image));
            }
    }
    bodyAngle += 3.0f;
}

void MDIOPS::chaoticCross() {
    // Every 9 frames a cross turning 0.8 degrees a frame, each arm pulled a
    // little off its line.
    static constexpr Bullet kArms[] = {Bullet::SmallYellow, Bullet::SmallGreen, Bullet::SmallBlue,
                                       Bullet::SmallRed};
    const int f = frameCount;
    if (f % 9 == 0) {
        const double a = 0.8 * f;
        const SpawnPoint at = spawnAt(*this);
        for (int k = 0; k < 4; ++k) {
            const int pull = RandomUpTo(8);
            addShot(new emshot14(at.x, at.y, 5.0f, degrees(a + 90 * k), 0.06f,
                                 degrees(pull + a + 86 + 90 * k), kArms[k]));
        }
    }
    bodyAngle += 7.0f;
}

namespace {

// One wall of big shots across the field: 27 columns 30 pixels apart,
// shifted right by 0..30 pixels, with up to four gaps (fewer when gap
// columns coincide).
void wallOfBigShots(float y, float angle, Bullet image) {
    constexpr int kColumns = 27;
    const int shift = RandomUpTo(30);
    int gaps[4];
    for (int& g : gaps) g = RandomUpTo(26);
    for (int k = 0; k < kColumns; ++k) {
        if (std::find(std::begin(gaps), std::end(gaps), k) != std::end(gaps)) continue;
        addShot(pattern::turned(2.5f, 11,
                                image)(spawnAt(static_cast<float>(30 * k - 25 + shift), y), angle));
    }
}

constexpr float kStraightUp = static_cast<float>(3.0 * kQuarterTurn);

}  // namespace

void MDIOPS::surprisalWall() {
    // A wall falls every 300 frames and another rises half way between.
    const int f = frameCount;
    if (f % 300 == 0) wallOfBigShots(-50.0f, kStraightDown, Bullet::BigGreen);
    if (f % 300 == 150) wallOfBigShots(818.0f, kStraightUp, Bullet::BigBlue);
    bodyAngle += 0.19198621771937624f;
}

void MDIOPS::explosionFunnel() {
    const int f = frameCount;
    const SpawnPoint at = spawnAt(*this);
    if (f % 2 == 0)
        pattern::fanRadians(at,
                            {0.767944872379303f, 0.3839724361896515f, -0.3839724361896515f,
                             -0.767944872379303f},
                            pattern::aimedWithOffset(24.0f, Bullet::SmallRed));
    if (f % 150 == 0)
        for (const int offset : {0, 120, 240})
            addShot(emshotMDIOPS::create(at.x, at.y, 3.0f, degrees(offset)));
    bodyAngle += 0.22689280275926285f;
}

void MDIOPS::incrementBarrage() {
    bossPhaseCue = 5;
    if (phaseTimer == 10) {
        // Five turrets fanned out round the body's lower half: a base speed
        // (one more on a draw of 20) and a direction 0..20 degrees past the
        // lower bound.
        struct Turret {
            float speed;
            int lowDegrees;
        };
        static constexpr Turret kTurrets[] = {
            {1.01f, -10}, {1.5f, 40}, {2.1f, 80}, {1.5f, 140}, {1.01f, 170}};
        const SpawnPoint at = spawnAt(*this);
        for (const Turret& t : kTurrets) {
            const int extra = RandomUpTo(20) / 20;
            const float direction = degrees(t.lowDegrees + RandomUpTo(20));
            addEnemy(new tornadeopt(at.x, at.y, t.speed + static_cast<float>(extra), direction));
        }
    }
    bodyAngle += spinRate;
    spinRate += 0.00013962634015954637f;
}

namespace {

// A terminal sent out from the body.
struct Terminal {
    float speed;
    int directionDegrees;
    float facing;
    std::uint8_t stream, side;
};

constexpr float kFaceDown = kStraightDown;
constexpr float kFaceUp = kStraightUp;

void sendTerminals(const MDIOPS& boss, std::span<const Terminal> terminals, std::int32_t spread) {
    const SpawnPoint at = spawnAt(boss);
    for (const Terminal& t : terminals)
        addEnemy(new termiopt(at.x, at.y, t.speed, degrees(t.directionDegrees), t.facing, t.stream,
                              t.side, spread));
}

}  // namespace

void MDIOPS::exceedCyclone() {
    bossPhaseCue = 6;
    // One terminal to the right, orbiting shots round the right edge; one to
    // the left, streaming from its right.
    static constexpr Terminal kTerminals[] = {{3.05f, 25, kFaceDown, 0, 1},
                                              {3.05f, 155, kFaceUp, 1, 0}};
    if (phaseTimer == 10) sendTerminals(*this, kTerminals, 35);
    bodyAngle += 0.13962634015954636f;
}

void MDIOPS::omnidirectionalShutdown() {
    bossPhaseCue = 7;
    static constexpr Terminal kTerminals[] = {{3.05f, -20, kFaceDown, 1, 1},
                                              {5.25f, 55, kFaceDown, 1, 1},
                                              {5.25f, 125, kFaceUp, 1, 0},
                                              {3.05f, 200, kFaceUp, 1, 0}};
    if (phaseTimer == 10) sendTerminals(*this, kTerminals, 40);
    if (phaseTimer % 80 == 0) {
        // Two big shots from one edge, each at its own random point along
        // it, flying across the field: from 250 pixels above the top, from
        // 250 pixels left of the left edge, or from just right of the screen.
        struct Edge {
            float x, y;   // the fixed coordinate (the other one is drawn)
            bool alongX;  // the drawn coordinate is x
            int span;     // drawn from 0..span
            float angle;
        };
        static constexpr Edge kEdges[] = {
            {0.0f, -250.0f, true, 790, kStraightDown},
            {-250.0f, 0.0f, false, 768, 0.0f},
            {1040.0f, 0.0f, false, 768, static_cast<float>(2.0 * kQuarterTurn)},
        };
        const Edge& e = kEdges[RandomUpTo(2)];
        for (int n = 0; n < 2; ++n) {
            const float drawn = static_cast<float>(RandomUpTo(e.span));
            const SpawnPoint at = spawnAt(e.alongX ? drawn : e.x, e.alongX ? e.y : drawn);
            addShot(new bigshotMDIOPS(at.x, at.y, 10.0f, e.angle));
        }
    }
    bodyAngle += spinRate;
    spinRate += 0.0005235987755982988f;
}
