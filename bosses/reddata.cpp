#include "bosses/reddata.h"

#include "enemies/enemy_kit.h"
#include "shots/emshot_two_group.h"
#include "story/dialogue.h"

namespace {

// Right along y = 200, a pause, left along y = 600, then it drops from
// above to y = 240; only the player's shots are checked.
constexpr EntranceLeg kSweeps[] = {
    {.until = 119, .dx = 10.0f},
    {.until = 140},
    {.until = 259, .dx = -10.0f, .atY = 600.0f},
    {.until = 300, .atX = 395.0f, .atY = -200.0f},
    {.until = 355, .dy = 8.0f},
};
constexpr BossPhase kRedDataPhases[] = {
    {.name = "shape.exe",
     .attack = bossPattern<&RedData::shape>,
     .band = {9050, 9999},
     .bar = {9050, 950, 0},
     .timeLimit = 2000,
     .timeoutLife = 9000,
     .next = {{8950, 9049}, 9000, 8949, 200}},
    {.name = "virus_walls.exe",
     .attack = bossPattern<&RedData::virusWalls>,
     .band = {8050, 8949},
     .bar = {8050, 900},
     .timeLimit = 2400,
     .timeoutLife = 8000,
     .next = {{7950, 8049}, 8000, 7949, 200}},
    {.name = "random_laser",
     .attack = bossPattern<&RedData::randomLaser>,
     .band = {7050, 7949},
     .bar = {7050, 900},
     .timeLimit = 2200,
     .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "create_TestBall_typeC.exe",
     .attack = bossPattern<&RedData::createTestBallTypeC>,
     .band = {6050, 6949},
     .bar = {6050, 900},
     .timeLimit = 1900,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "create_TestBall_typeD.exe",
     .attack = bossPattern<&RedData::createTestBallTypeD>,
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2000,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 500}},
    {.name = "circlar_circle.exe",
     .attack = bossPattern<&RedData::circlarCircle>,
     .band = {4050, 4949},
     .bar = {4050, 900, 500},
     .timeLimit = 2500,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "frozen.exe",
     .attack = bossPattern<&RedData::frozen>,
     .band = {3050, 3949},
     .bar = {3050, 900},
     .timeLimit = 1700,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200,
              {.evenFrameStep = {0.0f, 1.0f}, .pinnedReset = bossReset<&twoGroupCycle, 0>}}},
    {.name = "dual_whirl.exe",
     .attack = bossPattern<&RedData::dualWhirl>,
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2100,
     .timeoutLife = 2000,
     .next = {{1950, 2049}, 2000, 1949, 200, {.evenFrameStep = {0.0f, -1.0f}}}},
    {.name = "Demise.inf",
     .attack = bossPattern<&RedData::demise>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 3000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kRedDataPhases);

constexpr BossPicture kRedDataPictures[] = {
    {101, "png\\レッドデータ.png"},
    {102, "png\\レッドオプション.png"},
};

constexpr BossProfile kRedDataProfile{
    .startX = -200.0f,
    .startY = 200.0f,
    .radius = 200.0f,
    .fullLife = 10000,
    .pictures = kRedDataPictures,
    .palette = 1,
    .nameColour = NameColour::Black,
    .musicPath = "BGM\\最終帝国防衛皇都.mid",
    .musicName = "最終帝国防衛皇都",
    .arrivalDialogue = dialogueStage5Boss,
    .entrance = {.length = 355,
                 .legs = kSweeps,
                 .checks = EntranceChecks::Shots,
                 .stopsStageMusic = true,
                 .waitBeforeMusicMs = 500},
    .afterCountLimit = 500,
    .phases = kRedDataPhases,
};

}  // namespace

RedData::RedData() : BossBase(kRedDataProfile) {
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
}

void RedData::shape() {}

void RedData::virusWalls() {}

void RedData::randomLaser() {}

void RedData::createTestBallTypeC() {}

void RedData::createTestBallTypeD() {}

void RedData::circlarCircle() {}

void RedData::frozen() {}

void RedData::dualWhirl() {}

void RedData::demise() {}
