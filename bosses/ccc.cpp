#include "bosses/ccc.h"

#include "bosses/entrances.h"
#include "story/dialogue.h"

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
     .attack = bossPattern<&CCC::wholeregionAccelerate>,
     .band = {3050, 3749},
     .bar = {3050, 700},
     .timeLimit = 1700,
     .timeoutLife = 2500,
     .next = {{2650, 3049}, 2700, 2649, 200,
              {.glide = {.y = 200.0f}, .turnPerFrame = 0.9075712110370514f}}},
    {.name = "ConfusingPowerlaser.fnc",
     .attack = bossPattern<&CCC::confusingPowerlaser>,
     .band = {1850, 2649},
     .bar = {1850, 800},
     .timeLimit = 1800,
     .timeoutLife = 1500,
     .next = {{1550, 1849}, 1600, 699, 200,
              {.glide = {395.0f, 0.0f},
               .turnPerFrame = kTurn,
               // The orbit of the final phase starts slowly.
               .exitReset = bossReset<&CCC::spinRate, 0.02617993950843811f>}}},
    {.name = "EternalRevolution.exe",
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

CCC::CCC() : BossBase(kCCCProfile) {}

void CCC::floatCloud() {}

void CCC::smallareaAnnihilation() {}

void CCC::wholeregionAccelerate() {}

void CCC::confusingPowerlaser() {}

void CCC::eternalRevolution() {}
