#include "bosses/susanoo.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "story/dialogue.h"

namespace {

constexpr BossPhase kSusanooPhases[] = {
    {.name = "",
     .attack = bossPattern<&Susanoo::phase1>,
     .band = {7050, 8999},
     .bar = {7050, 1950, 0},
     .timeLimit = 4600,
     .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "",
     .attack = bossPattern<&Susanoo::phase2>,
     .band = {5050, 6949},
     .bar = {5050, 1900},
     .timeLimit = 4600,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "",
     .attack = bossPattern<&Susanoo::phase3>,
     .band = {3050, 4949},
     .bar = {3050, 1900},
     .timeLimit = 5000,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200,
              {.clearShotsAt = 100, .phaseCue = 4, .glideStopsAtExit = true}}},
    {.name = "",
     .attack = bossPattern<&Susanoo::phase4>,
     .band = {0, 2949},
     .bar = {0, 2950},
     .timeLimit = 4000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kSusanooPhases);

constexpr BossPicture kSusanooPictures[] = {
    {101, "png\\対外部攻撃防御用要塞機――守鎖之老.png"},
};

constexpr BossProfile kSusanooProfile{
    .startX = 395.0f,
    .startY = 200.0f,
    .radius = 129.0f,
    .fullLife = 9000,
    .pictures = kSusanooPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\シャイニング・ゲート.mid",
    .musicName = "シャイニング・ゲート",
    .arrivalDialogue = dialogueStage10Boss,
    .entrance = entrance::fadingInThrough(makeEntranceEffect<Susanoostr>),
    .afterCountLimit = 500,
    .phases = kSusanooPhases,
    .resetsPhaseCue = true,
};

}  // namespace

Susanoo::Susanoo() : BossBase(kSusanooProfile) {
    seenPlayer = enemykit::shipPosition().value_or(Vector2D{});
}

void Susanoo::phase1() {}

void Susanoo::phase2() {}

void Susanoo::phase3() {}

void Susanoo::phase4() {}
