#include "bosses/iv.h"

#include "story/dialogue.h"

namespace {

// Up and right, right, then down and left into (395, 120); only the
// player's shots are checked.
constexpr EntranceLeg kFlightIn[] = {
    {.until = 50, .dx = 5.0f, .dy = -5.0f},
    {.until = 120, .dx = 7.0f},
    {.until = 155, .dx = -7.0f, .dy = 2.0f},
};

// The body turns 15 degrees every frame; each pause turns it more, in every
// frame of its band, exit frame included, and the angle is kept.
constexpr float kSpin = 0.2617993877991494f;
constexpr TransitionTurn kKept = TransitionTurn::WholeBandKept;
constexpr BossPhase kIVPhases[] = {
    {.name = "AllRifrection.fnc",
     .attack = bossPattern<&IV::allRifrection>,
     .band = {4850, 5499},
     .bar = {4850, 650, 0},
     .timeLimit = 2500,
     .timeoutLife = 4500,
     .next = {{4450, 4849}, 4500, 4449, 200,
              {.turnPerFrame = 0.03490658503988659f, .turn = kKept, .clearShotsAt = 100}}},
    {.name = "CounterStop.fnc",
     .attack = bossPattern<&IV::counterStop>,
     .band = {3550, 4449},
     .bar = {3550, 900},
     .timeLimit = 2500,
     .timeoutLife = 3500,
     .next = {{3450, 3549}, 3500, 3449, 200,
              {.turnPerFrame = 0.08726646259971647f, .turn = kKept, .clearShotsAt = 100}}},
    {.name = "TornadoLabyrinth.fnc",
     .attack = bossPattern<&IV::tornadoLabyrinth>,
     .band = {2550, 3449},
     .bar = {2550, 900},
     .timeLimit = 2500,
     .timeoutLife = 2500,
     .next =
         {{2450, 2549}, 2500, 2449, 200, {.turnPerFrame = 0.13962634015954636f, .turn = kKept}}},
    {.name = "VirtualOverdrive.fnc",
     .attack = bossPattern<&IV::virtualOverdrive>,
     .band = {1950, 2449},
     .bar = {1950, 500},
     .timeLimit = 2500,
     .timeoutLife = 1500,
     .next = {{1450, 1949}, 1500, 1449, 200,
              {.glide = {395.0f, 100.0f},
               .turnPerFrame = 0.22689280275926285f,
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

IV::IV() : BossBase(kIVProfile) {}

void IV::allRifrection() {}

void IV::counterStop() {}

void IV::tornadoLabyrinth() {}

void IV::virtualOverdrive() {}

void IV::disorderlyCircle() {}
