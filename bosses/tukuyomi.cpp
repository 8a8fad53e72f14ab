#include "bosses/tukuyomi.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "story/dialogue.h"

namespace {

// It drops in while its silhouette fades in.
constexpr EntranceLeg kDrop[] = {{.until = 70, .dy = 5.0f}};

// Phase 1's bar is 1450 wide from 5000 against a band from 5050: a full
// bar runs past the field's edge under the side panel, as the boss always
// drew it.
constexpr BossPhase kTukuyomiPhases[] = {
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase1>,
     .band = {5050, 6499},
     .bar = {5000, 1450, 0},
     .timeLimit = 3000,
     .timeoutLife = 4500,
     .next = {{4950, 5049}, 5000, 4949, 200, {.clearShotsAt = 100}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase2>,
     .band = {3550, 4949},
     .bar = {3550, 1400},
     .timeLimit = 3500,
     .timeoutLife = 3500,
     .next = {{3450, 3549}, 3500, 3449, 200, {.phaseCue = 3}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase3>,
     .band = {2050, 3449},
     .bar = {2050, 1400},
     .timeLimit = 3500,
     .timeoutLife = 2500,
     .next = {{1950, 2049}, 2000, 1949, 200,
              {.glide = {395.0f, 250.0f},
               .clearShotsAt = 100,
               .phaseCue = 4,
               .glideStopsAtExit = true}}},
    {.name = "",
     .attack = bossPattern<&Tukuyomi::phase4>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 4800,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kTukuyomiPhases);

constexpr BossPicture kTukuyomiPictures[] = {
    {101, "png\\制御情報保存運用機――創世観.png"},
    {102, "png\\創世観　黒.png"},
    {103, "png\\ウィングオプション　灰.png"},
};

constexpr BossProfile kTukuyomiProfile{
    .startX = 395.0f,
    .startY = -100.0f,
    .radius = 40.0f,
    .fullLife = 6500,
    .pictures = kTukuyomiPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\ブラッド・ゲート.mid",
    .musicName = "ブラッド・ゲート",
    .arrivalDialogue = dialogueStage9Boss,
    .entrance = entrance::silhouetteDrop(kDrop),
    .afterCountLimit = 500,
    .phases = kTukuyomiPhases,
    .resetsPhaseCue = true,
};

}  // namespace

Tukuyomi::Tukuyomi() : BossBase(kTukuyomiProfile) {
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
}

void Tukuyomi::phase1() {}

void Tukuyomi::phase2() {}

void Tukuyomi::phase3() {}

void Tukuyomi::phase4() {}
