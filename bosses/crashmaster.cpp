/*
 * Defines CrashMaster's profile and the attacks that its eight phase rows name. A slow entrance
 * descent, eight life bands, eight bars and seven pause rows feed BossBase through the profile.
 * Each attack method runs once a frame while its row is active, and phase 7 also runs drift as its
 * motion. spiralA, spiralB, ringOffset, fireMode and driftDir carry over between frames.
 * ringOffset is shared by phases 3, 4 and 8, and each of those sets or moves it in its own way.
 */
#include "bosses/crashmaster.h"

#include "shots/patterns.h"
#include "story/dialogue.h"

using namespace pattern;

namespace {

// The two muzzles at the top of the body, and the spiral's full turn.
constexpr Offset kTopMuzzle{4.0f, -28.0f};
constexpr Offset kSideMuzzle{2.0f, -28.0f};
// Both foldDegrees and turnSpiral use this turn, so spiral angles and folded angles stay in the
// same 0..359 range.
constexpr int kFullTurn = 360;

// An angle in whole degrees folded into 0..359.
int foldDegrees(int d) { return ((d % kFullTurn) + kFullTurn) % kFullTurn; }

// One degree on, back to 0 on reaching a full turn.
void turnSpiral(std::int16_t& angle) {
    // Pre-increment before the test: 359 becomes 360 and is reset to 0 in the same call, so 360 is
    // never stored.
    if (++angle >= kFullTurn) angle = 0;
}

// Down 1 pixel a frame to y = 275; it hurts and takes shots on the way.
constexpr EntranceLeg kDescent[] = {{.until = 475, .dy = 1.0f}};

// After-count 500 against pauses of 200 (400 into phase 4): a phase emptied
// early shortens or skips the next pause.
constexpr BossPhase kCrashMasterPhases[] = {
    {.name = "有害物破壊命令.exe",
     .attack = bossPattern<&CrashMaster::harmfulMatterDestruction>,
     .band = {10950, 11999},
     .bar = {10950, 1050, 0},
     .timeLimit = 2812,
     .timeoutLife = 10700,
     .next = {{10650, 10949}, 10700, 10649, 200}},
    {.name = "高圧電力使用式指定情報領域破壊.exe",
     .attack = bossPattern<&CrashMaster::highVoltageAreaDestruction>,
     .band = {9850, 10649},
     .bar = {9850, 800},
     .timeLimit = 3125,
     .timeoutLife = 9400,
     .next = {{9350, 9849}, 9400, 9349, 200}},
    {.name = "全領域掃討指令.exe",
     .attack = bossPattern<&CrashMaster::wholeAreaSweep>,
     .band = {8450, 9349},
     .bar = {8450, 900},
     .timeLimit = 3125,
     .timeoutLife = 8100,
     .next = {{8050, 8449}, 8100, 8049, 400}},
    {.name = "二種混合方式同時削除.exe",
     .attack = bossPattern<&CrashMaster::twoKindDeletion>,
     .band = {7050, 8049},
     .bar = {7050, 1000, 400},
     .timeLimit = 2812,
     .timeoutLife = 6800,
     .next = {{6750, 7049}, 6800, 6749, 200}},
    {.name = "指定領域情報無差別削除.exe",
     .attack = bossPattern<&CrashMaster::indiscriminateDeletion>,
     .band = {6050, 6749},
     .bar = {6050, 700},
     .timeLimit = 2500,
     .timeoutLife = 5500,
     .next = {{5450, 6049}, 5500, 5449, 200}},
    {.name = "広域破壊重点式処理命令.exe",
     .attack = bossPattern<&CrashMaster::wideAreaDestruction>,
     .band = {4850, 5449},
     .bar = {4850, 600},
     .timeLimit = 2812,
     .timeoutLife = 4200,
     .next = {{4150, 4849}, 4200, 4149, 200}},
    {.name = "第二次指定領域情報無差別削除.exe",
     .motion = bossPattern<&CrashMaster::drift>,
     .attack = bossPattern<&CrashMaster::secondIndiscriminateDeletion>,
     .band = {3450, 4149},
     .bar = {3450, 700},
     .timeLimit = 2812,
     .timeoutLife = 2900,
     .next = {{2850, 3449}, 2900, 2049, 200,
              {.glide = {.x = 395.0f}, .pinnedReset = bossReset<&CrashMaster::spiralA, 0>}}},
    {.name = "クラッシュマスター最終防衛機能.inf",
     .attack = bossPattern<&CrashMaster::lastDefence>,
     .band = {1, 2049},
     .bar = {0, 2050},
     .timeLimit = 6500,
     .timeoutLife = 0},
};
// Runs QS_CHECK_PHASES over the whole phase table at the point where the table is defined.
QS_CHECK_PHASES(kCrashMasterPhases);

constexpr BossPicture kCrashMasterPictures[] = {
    {101, "png\\クラッシュマスター.png"},
};

constexpr BossProfile kCrashMasterProfile{
    .startX = 395.0f,
    .startY = -200.0f,
    .radius = 180.0f,
    .fullLife = 12000,
    .pictures = kCrashMasterPictures,
    .palette = 0,
    .nameColour = NameColour::White,
    .musicPath = "BGM\\鬱の下の世界.mid",
    .musicName = "鬱の下の世界",
    .arrivalDialogue = dialogueStage2Boss,
    .entrance = {.length = 475, .legs = kDescent},
    .afterCountLimit = 500,
    .phases = kCrashMasterPhases,
};

}  // namespace

// The constructor builds from this same object, so bossProfile() and every instance share one
// table.
const BossProfile& CrashMaster::bossProfile() { return kCrashMasterProfile; }

CrashMaster::CrashMaster() : BossBase(kCrashMasterProfile) {}

void CrashMaster::harmfulMatterDestruction() {
    const int f = frameCount;
    const SpawnPoint top = spawnAt(*this, kTopMuzzle);
    // Shots 1 to 25 of a ring of 14.4 degrees: the first at 14.4, the last
    // at 360.
    if (f % 45 == 0)
        for (int i = 1; i <= 25; ++i)
            addShot(randomSpeed(8.0f, Bullet::SmallBlack)(top, degrees(i * 14.4)));
    // Every 8 frames it adds a single spray shot with the range 0 to 360, on top of the 45-frame
    // ring.
    if (f % 8 == 0) spray(top, 1, 0, 360, straight(3.0f, Bullet::SmallRed));
}

void CrashMaster::highVoltageAreaDestruction() {
    const int f = frameCount;
    // Fires on the even frames among the first 50 of each 120, so 25 needles fall (frames 0, 2, …,
    // 48) and then 70 frames stay quiet.
    if (f % 120 < 50 && f % 2 == 0) fallingNeedle();
    if (f % 150 == 0) {
        for (int i = 0; i < 20; ++i) {
            // Each of the 20 points takes its own two draws: x is 200 plus RandomUpTo(400), and y
            // is RandomUpTo(450).
            const int px = 200 + RandomUpTo(400);
            const int py = RandomUpTo(450);
            aimed(spawnAt(static_cast<float>(px), static_cast<float>(py)), 5.0f,
                  Bullet::SmallYellow);
        }
    }
}

void CrashMaster::wholeAreaSweep() {
    if (frameCount % 60 != 0) return;
    const SpawnPoint top = spawnAt(*this, kTopMuzzle);
    // 0 and 360 degrees both fire; the turn is added as whole radians.
    for (int k = 0; k <= 45; ++k)
        addShot(straight(1.0f, Bullet::SmallBlack)(top, static_cast<float>(k * 8 * kDegree +
                                                                           ringOffset)));
    // The ring's turn is a random walk that is never reset here, so each volley starts from the
    // previous turn plus RandomUpTo(10) - 5.
    ringOffset += RandomUpTo(10) - 5;
}

void CrashMaster::twoKindDeletion() {
    const int f = frameCount;
    if (f % 30 == 0) {
        // The six shots are 60 degrees apart, so a draw of 0..59 covers exactly one spacing.
        ringOffset = RandomUpTo(59);
        ring(spawnAt(*this, kSideMuzzle), 6, ringOffset, straight(2.0f, Bullet::SmallBlue));
    }
    // The burst from below turns with the last six-way volley.
    if (f % 180 < 40) {
        const SpawnPoint low = spawnAt(*this, {4.0f, 195.0f});
        addShot(straight(4.0f, Bullet::SmallRed)(low, degrees(ringOffset)));
        fan(low, {ringOffset + 90, ringOffset + 180, ringOffset + 270},
            straight(2.0f, Bullet::SmallRed));
    }
}

void CrashMaster::indiscriminateDeletion() {
    const int f = frameCount;
    if (f % 14 == 0) {
        const SpawnPoint side = spawnAt(*this, kSideMuzzle);
        const int a = spiralA;
        const auto red = straight(3.0f, Bullet::SmallRed);
        const auto green = straight(3.0f, Bullet::SmallGreen);
        // The four shots mirror one another. For a = 10 the directions are 10, 350, 190 and 170.
        addShot(red(side, degrees(a)));
        addShot(green(side, degrees(360 - a)));
        // The modulo keeps a + 180 inside 0..359. With a = 300 it gives 120 rather than 480.
        addShot(red(side, degrees((a + 180) % 360)));
        addShot(green(side, degrees(180 - a)));
    }
    if (f % 2 == 0) {
        fallingNeedle();
        // The spiral turns one degree on each even frame, so successive 14-frame volleys are 7
        // degrees apart.
        turnSpiral(spiralA);
    }
}

void CrashMaster::wideAreaDestruction() {
    const int f = frameCount;
    // Each ring turned by a random fraction of its own spacing.
    if (f % 15 == 0)
        ring(spawnAt(*this, kSideMuzzle), 15, RandomUpTo(23), straight(3.0f, Bullet::SmallPink));
    if (f % 18 == 0)
        ring(spawnAt(*this, kSideMuzzle), 18, RandomUpTo(19),
             jittering(3.0f, 1, Bullet::SmallAqua));
}

void CrashMaster::drift() {
    if (frameCount % 100 == 0) {
        // The random choice is drawn first and then overridden near the edges. Between checks the
        // body can still travel 100 pixels past 150 or 645.
        driftDir = static_cast<std::uint8_t>(RandomUpTo(1));
        // Back towards the centre near the field's edges.
        if (x < 150.0f) driftDir = 0;
        if (x > 645.0f) driftDir = 1;
    }
    x += driftDir == 0 ? 1.0f : -1.0f;
}

void CrashMaster::secondIndiscriminateDeletion() {
    const int f = frameCount;
    if (f % 20 == 0) {
        const SpawnPoint side = spawnAt(*this, kSideMuzzle);
        for (int k = 0; k < 4; ++k)
            addShot(
                randomSpeed(8.0f, Bullet::SmallPink)(side, degrees(foldDegrees(spiralA + k * 90))));
        for (int k = 0; k < 4; ++k)
            addShot(
                randomSpeed(8.0f, Bullet::SmallRed)(side, degrees(foldDegrees(spiralB + k * 90))));
    }
    // The two crosses turn at different speeds, 1 degree per 4 frames and 1 per 3, so they slide
    // against each other: over 20 frames that is 5 degrees against about 6 or 7.
    if (f % 4 == 0) turnSpiral(spiralA);
    if (f % 3 == 0) turnSpiral(spiralB);
}

void CrashMaster::lastDefence() {
    const int f = frameCount;
    if (f % 45 == 0)
        fan(spawnAt(*this, {4.0f, 190.0f}), {30, 0, -30},
            aimedWithOffset(4.0f, Bullet::SmallGreenReversed));
    if (f % 100 == 0) {
        // The mode and a fresh ringOffset of 0..359 are drawn on the same frame. Mode 1 keeps that
        // ringOffset for its whole 100 frames.
        fireMode = static_cast<std::uint8_t>(RandomUpTo(2));
        ringOffset = RandomUpTo(359);
    }
    switch (fireMode) {
        case 0:
            if (f % 40 == 0) {
                // Mode 0 overwrites the 100-frame draw every 40 frames with a value inside the
                // 60-degree ring spacing.
                ringOffset = RandomUpTo(59);
                ring(spawnAt(*this, {-65.0f, 78.0f}), 6, ringOffset,
                     straight(4.0f, Bullet::SmallPurpleReversed));
            }
            break;
        case 1:
            // Bursts of 49 frames in every 100.
            if (spiralA % 100 > 50)
                fan(spawnAt(*this, {2.0f, 84.0f}),
                    {foldDegrees(ringOffset), foldDegrees(ringOffset + 30),
                     foldDegrees(ringOffset - 30)},
                    straight(5.0f, Bullet::SmallAquaReversed));
            break;
        default:
            // Mode 2 fires one random-speed shot every 8 frames, with the range 0 to 359.
            if (f % 8 == 0)
                spray(spawnAt(*this, {71.0f, 78.0f}), 1, 0, 359,
                      randomSpeed(8.0f, Bullet::SmallBlueReversed));
            break;
    }
    ++spiralA;  // no wrap in this phase
}

void CrashMaster::fallingNeedle() {
    const SpawnPoint low = spawnAt(*this, {4.0f, 190.0f});
    addShot(new emshot(low.x, low.y, 0.0f, 5.0f, Bullet::Needle));
}
