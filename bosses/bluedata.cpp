#include "bosses/bluedata.h"

#include "bosses/entrances.h"
#include "story/dialogue.h"

namespace {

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

BlueData::BlueData() : BossBase(kBlueDataProfile) {}

void BlueData::circling1() {}

void BlueData::virusWall() {}

void BlueData::createTestBallTypeA() {}

void BlueData::frontDirection() {}

void BlueData::trinity() {}

void BlueData::last() {}
