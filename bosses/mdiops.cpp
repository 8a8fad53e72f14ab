#include "bosses/mdiops.h"

#include "bosses/entrances.h"
#include "story/dialogue.h"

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

MDIOPS::MDIOPS() : BossBase(kMDIOPSProfile) {}

void MDIOPS::technicalMaster() {}

void MDIOPS::chaoticCross() {}

void MDIOPS::surprisalWall() {}

void MDIOPS::explosionFunnel() {}

void MDIOPS::incrementBarrage() {}

void MDIOPS::exceedCyclone() {}

void MDIOPS::omnidirectionalShutdown() {}
