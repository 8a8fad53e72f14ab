#include "bosses/yellowdata.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "shots/emshot_two_group.h"
#include "story/dialogue.h"

namespace {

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

void YellowData::radiationLaser() {}

void YellowData::diffusedReflection() {}

void YellowData::createTestBallTypeB() {}

void YellowData::threePhase() {}

void YellowData::upward() {}

void YellowData::termination() {}
