#include "bosses/duzu002.h"

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "story/dialogue.h"
#include "world/random.h"

namespace {

// It drops in while its silhouette fades in.
constexpr EntranceLeg kDrop[] = {{.until = 70, .dy = 6.0f}};

// Phase 5's bar starts at 5550 with a span of 1450 against a band that
// ends at 6949: it is never full.
constexpr BossPhase kDuzu002Phases[] = {
    {.name = "",
     .attack = bossPattern<&Duzu002::phase1>,
     .band = {12250, 12999},
     .bar = {12250, 750, 0},
     .timeLimit = 1800,
     .timeoutLife = 11500,
     .next = {{11450, 12249}, 11500, 11449, 200, {.glide = {395.0f, 200.0f}}}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase2>,
     .band = {10050, 11449},
     .bar = {10050, 1400},
     .timeLimit = 2600,
     .timeoutLife = 10000,
     .next = {{9950, 10049}, 10000, 9949, 200, {.glide = {395.0f, 250.0f}}}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase3>,
     .band = {8550, 9949},
     .bar = {8550, 1400},
     .timeLimit = 2100,
     .timeoutLife = 8500,
     .next = {{8450, 8549}, 8500, 8449, 200}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase4>,
     .band = {7050, 8449},
     .bar = {7050, 1400},
     .timeLimit = 1700,
     .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase5>,
     .band = {5550, 6949},
     .bar = {5550, 1450, 0},
     .timeLimit = 2000,
     .timeoutLife = 5500,
     .next = {{5450, 5549}, 5500, 5449, 200},
     .drawnAsFirst = true},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase6>,
     .band = {4050, 5449},
     .bar = {4050, 1400},
     .timeLimit = 2000,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase7>,
     .band = {2550, 3949},
     .bar = {2550, 1400},
     .timeLimit = 2500,
     .timeoutLife = 2500,
     .next = {{2450, 2549}, 2500, 2449, 200, {.glide = {395.0f, 250.0f}}}},
    {.name = "",
     .attack = bossPattern<&Duzu002::phase8>,
     .band = {0, 2449},
     .bar = {0, 2450},
     .timeLimit = 5000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kDuzu002Phases);

constexpr BossPicture kDuzu002Pictures[] = {
    {101, "png\\Duzu002.png"},
};

constexpr BossProfile kDuzu002Profile{
    .startX = 395.0f,
    .startY = -100.0f,
    .radius = 40.0f,
    .fullLife = 13000,
    .pictures = kDuzu002Pictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\悪夢の戦い.mid",
    .musicName = "悪夢の戦い",
    .arrivalDialogue = dialogueStage12Boss,
    .entrance = entrance::silhouetteDrop(kDrop),
    .afterCountLimit = 500,
    .phases = kDuzu002Phases,
    .resetsPhaseCue = true,
};

}  // namespace

Duzu002::Duzu002() : BossBase(kDuzu002Profile) {
    seenPlayer = enemykit::shipPosition().value_or(Vector2D{});
    aimPoint = seenPlayer;
    for (std::uint8_t& side : rowSide) side = crtRandom(1) != 0 ? 1 : 0;
    for (std::int32_t& rowHeight : rowY) rowHeight = lfsrRandom(790);
    offsetA = crtRandom(360);
}

void Duzu002::phase1() {}

void Duzu002::phase2() {}

void Duzu002::phase3() {}

void Duzu002::phase4() {}

void Duzu002::phase5() {}

void Duzu002::phase6() {}

void Duzu002::phase7() {}

void Duzu002::phase8() {}
