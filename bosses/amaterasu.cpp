#include "bosses/amaterasu.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "story/dialogue.h"
#include "world/random.h"

namespace {

constexpr BossPhase kAmaterasuPhases[] = {
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase1>,
     .band = {9050, 10999},
     .bar = {9050, 1950, 0},
     .timeLimit = 4000,
     .timeoutLife = 0,
     .next = {{8950, 9049}, 9000, 8949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase2>,
     .band = {7050, 8949},
     .bar = {7050, 1900},
     .timeLimit = 4600,
     .timeoutLife = 5000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase3>,
     .band = {5050, 6949},
     .bar = {5050, 1900},
     .timeLimit = 4000,
     .timeoutLife = 0,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase4>,
     .band = {3050, 4949},
     .bar = {3050, 1900},
     .timeLimit = 4500,
     .timeoutLife = 0,
     .next = {{2950, 3049}, 3000, 2549, 200,
              {.glide = {.y = 300.0f}, .clearShotsAt = 100, .glideStopsAtExit = true}}},
    {.name = "",
     .attack = bossPattern<&Amaterasu::phase5>,
     .band = {0, 2549},
     .bar = {0, 2550},
     .timeLimit = 7200,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kAmaterasuPhases);

constexpr BossPicture kAmaterasuPictures[] = {
    {101, "png\\大量情報展開特化型最終決戦用巨大爆撃機――剩堆瘰主.png"},
};

constexpr BossProfile kAmaterasuProfile{
    .startX = 395.0f,
    .startY = 200.0f,
    .radius = 63.4f,
    .fullLife = 11000,
    .pictures = kAmaterasuPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\カオス・ゲート.mid",
    .musicName = "カオス・ゲート",
    .arrivalDialogue = dialogueStage11Boss,
    .entrance = entrance::fadingInThrough(makeEntranceEffect<Amaterasustr>),
    .afterCountLimit = 500,
    .phases = kAmaterasuPhases,
    .resetsPhaseCue = true,
};

}  // namespace

Amaterasu::Amaterasu() : BossBase(kAmaterasuProfile) {
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
    offsetA = lfsrRandom(72);
}

void Amaterasu::phase1() {}

void Amaterasu::phase2() {}

void Amaterasu::phase3() {}

void Amaterasu::phase4() {}

void Amaterasu::phase5() {}
