/*
 * Runs the tenth-stage fortress fight: four phase rows hand each life band to phase1 to phase4,
 * one frame per call. Each phase cuts phaseTimer by its own cycle into windows and uses frameCount
 * for the firing cadence, so a window repeats each cycle until the time limit. Emitters are
 * offsets from the body, mostly kGuns points and their mirror images, turned into spawn positions
 * by at(). Phase 1 latches aimAngle from seenPlayer, and phase 3 moves x itself through the sway
 * and the glideStep glide.
 */
#include "bosses/susanoo.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "bosses/entrances.h"
#include "enemies/enemy_kit.h"
#include "shots/patterns.h"
#include "story/dialogue.h"
#include "world/random.h"

using namespace pattern;

namespace {

// Its shots hit within 9 pixels.
constexpr int kShotRadius = 9;
// Phase 3 splits the gap to this x into 100 steps of 1% at w 700 and adds them through w 799, so
// the glide ends here.
constexpr float kHomeX = 395.0f;
// Pi in radians: subtracting it from the atan2 of the ship-to-body vector points aimAngle from the
// body at the ship; adding it back gives the opposite way.
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// The guns: thirteen mirrored pairs down the flanks, numbered from the top.
// Each entry is the right-hand point (+dx, dy); its pair is (-dx, dy).
constexpr int kGunCount = 13;
using Guns = std::array<Offset, kGunCount>;
// clang-format off
constexpr Guns kGuns{{{87, -109}, {91, -97}, {93, -83}, {97, -71}, {99, -57},
                      {103, -45}, {105, -31}, {109, -19}, {112, -5}, {115, 7},
                      {117, 23}, {121, 35}, {123, 51}}};
// clang-format on
// The all-gun volleys of phase 2 and the turning points of phase 3 fire from
// (87, -45) in place of the sixth pair.
consteval Guns volleyGuns() {
    // Copies every point and changes only index 5, which is (103, -45) in kGuns.
    Guns g = kGuns;
    g[5] = {87, -45};
    return g;
}
constexpr Guns kVolleyGuns = volleyGuns();

// Checks that each gun sits strictly lower and further out than the one before; returns the first
// index that breaks this, or a default Fault when all twelve steps hold.
consteval tablecheck::Fault gunFault(std::span<const Offset> guns) {
    for (std::size_t i = 1; i < guns.size(); ++i)
        if (!(guns[i].dy > guns[i - 1].dy) || !(guns[i].dx > guns[i - 1].dx))
            return {static_cast<int>(i), "the guns run down and outwards along the flank"};
    return {};
}
QS_CHECK_TABLE(gunFault, kGuns);

constexpr Offset mirrored(Offset p) { return {-p.dx, p.dy}; }

// The centre gun below the body and the mouth at its foot.
constexpr Offset kChest{0.0f, 45.0f};
constexpr Offset kMouth{0.0f, 128.0f};

// Phase 1 (cycle 2300): four spinning streams from the corners, then
// volleys along a latched direction with aimed triads, then rings walking
// down each flank under a random stream.
constexpr int kCycle1 = 2300;
// Phase 1 fires angle a from the first, 180 - a from its mirror, and b and 180 - b from the upper
// two, so each pair spins symmetrically.
constexpr Offset kCorners[] = {{-124, 52}, {124, 52}, {-104, -90}, {104, -90}};

// Phase 2 (cycle 2000).
constexpr int kCycle2 = 2000;

// Phase 3 (cycle 2500): the sway and its turning-point volleys, the glide
// home, the ring and fan points, then the twin fans and the chest rings.
constexpr int kCycle3 = 2500;
// Right while beat is below 50 or above 149, left from 50 to 149: +250, -500, +250 pixels, zero
// net per 200 frames.
constexpr float kSwayStep = 5.0f;
constexpr Offset kRingPoints[] = {{87, -109}, {105, -45}, {117, 23}};
// Each fan point and its mirror fire six aimed shots 20 degrees apart, 36 shots per volley.
constexpr Offset kFanPoints[] = {{91, -97}, {91, -31}, {121, 35}};
// The speeds of the turning-point volleys: 3.2 + s, with s counting 0, 0.3,
// 0.6 ... while below 6, summed in single precision: 20 speeds up to 8.9.
constexpr int kVolleySpeedCount = 20;
consteval std::array<float, kVolleySpeedCount> volleySpeeds() {
    std::array<float, kVolleySpeedCount> speeds{};
    int n = 0;
    // Because s is a float sum, rounding decides how many steps stay below 6; the throws stop the
    // build unless exactly 20 values come out.
    for (float s = 0.0f; s < 6.0f; s += 0.3f) {
        if (n == kVolleySpeedCount) throw "more speeds than the volley holds";
        speeds[n++] = 3.2f + s;
    }
    if (n != kVolleySpeedCount) throw "fewer speeds than the volley holds";
    return speeds;
}
constexpr auto kVolleySpeeds = volleySpeeds();

// Phase 4 (cycle 3000).
constexpr int kCycle4 = 3000;
constexpr Offset kShoulder{97.0f, -71.0f};
constexpr Offset kHip{97.0f, 71.0f};
// The points of the random stream, one drawn from five every 8 frames;
// (112, 5) is no gun point (gun 9 sits at (112, -5)).
constexpr Offset kStreamPoints[] = {{87, -109}, {-91, -97}, {112, 5}, {117, 23}, {-93, -83}};

// Between neighbouring bands, each next row names the 100-wide life range that no band covers,
// such as 6950 to 7049.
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

const BossProfile& Susanoo::bossProfile() { return kSusanooProfile; }

Susanoo::Susanoo() : BossBase(kSusanooProfile) {
    seenPlayer = enemykit::shipPosition().value_or(Vector2D{});
}

// Offsets are taken from the body's current x and y, so emitters follow the phase 3 sway and
// glide.
SpawnPoint Susanoo::at(Offset p) const { return spawnAt(*this, p); }

// Windows of the 2300-frame cycle: streams to 649, latched volleys and aimed triads to 1399, flank
// rings 1500 to 2199, chest stream at 1761-1884 and 2161-2284.
void Susanoo::phase1() {
    const int w = phaseTimer % kCycle1;
    const int f = frameCount;
    if (w < 650) {
        if (f % 4 == 0) {
            const double a = 3.89 * f, b = 4.13 * f;
            const double angles[] = {a, 180 - a, b, 180 - b};
            for (int i = 0; i < 4; ++i)
                addShot(turned(4.1f, kShotRadius, Bullet::MediumEmerald)(at(kCorners[i]),
                                                                         degrees(angles[i])));
        }
    } else if (w < 1400 && phaseTimer % 2200 >= 700) {
        // Reached only when phaseTimer % 2200 is at least 700: the first cycle starts volleys at w
        // 700, while the second (phaseTimer 2950, 750 modulo 2200) starts at w 650.
        if (w % 100 == 0) aimAngle = std::atan2(y - seenPlayer.y, x - seenPlayer.x) - kHalfTurn;
        // In the second half of each 100 frames, on every third frame, 26 gun points each fire one
        // shot toward aimAngle and one away: 52 shots.
        if (f % 3 == 0 && w % 100 > 50) {
            const auto both = turned(4.356f, kShotRadius, Bullet::MediumBlue);
            const float away = aimAngle + kHalfTurn;
            for (const Offset& g : kGuns)
                for (const Offset& p : {g, mirrored(g)}) {
                    addShot(both(at(p), aimAngle));
                    addShot(both(at(p), away));
                }
        }
        if (f % 3 == 0 && phaseTimer % 90 < 30) {
            // Speed follows phaseTimer % 90: 3.5 at 0, 6.5 at 27.
            const float speed = 3.5f + static_cast<float>(phaseTimer % 90) / 9.0f;
            fan(at(kChest), {30, 0, -30}, aimedTurned(speed, kShotRadius, Bullet::MediumRed));
        }
    }
    if (w >= 1500 && w < 2200) {
        // Rings walking down the left flank from 1500, the right from 1900.
        for (const int start : {1500, 1900}) {
            // One gun every 20 frames, guns 0 to 12 over 240 frames; the w < start test matters
            // because at w 1880 the right walk would get k = -1.
            const int k = (w - start) / 20;
            if (w < start || (w - start) % 20 != 0 || k >= kGunCount) continue;
            const Offset g = start == 1500 ? mirrored(kGuns[k]) : kGuns[k];
            ring(at(g), 30, 0, turned(4.5f, kShotRadius, Bullet::MediumPoison));
        }
    }
    if (((w > 1760 && w < 1885) || (w > 2160 && w < 2285)) && f % 3 == 0) {
        const int s = RandomUpTo(50);
        const int v = RandomUpTo(50);
        addShot(aimedTurned(4.5f + 0.05f * v, kShotRadius, Bullet::MediumEmerald)(at(kChest),
                                                                                  degrees(25 - s)));
    }
}

// Windows of the 2000-frame cycle: all-gun fans to 599, ring sweeps 700 to 1299, curling sweeps
// 1350 to 1930, with quiet gaps between.
void Susanoo::phase2() {
    const int w = phaseTimer % kCycle2;
    const int f = frameCount;
    if (w < 600) {
        // 26 volley points each fire a three-shot aimed fan: 78 shots; 30 frames later, 24 points
        // fire four-shot fans and the top pair three-shot ones: 102 shots.
        if (w % 60 == 0) {
            const auto make = aimedTurned(5.0f, kShotRadius, Bullet::MediumChaos);
            for (const Offset& g : kVolleyGuns)
                for (const Offset& p : {g, mirrored(g)}) fan(at(p), {-30, 0, 30}, make);
        } else if (w % 60 == 30) {
            const auto make = aimedTurned(5.0f, kShotRadius, Bullet::MediumSteel);
            for (int k = 0; k < kGunCount; ++k)
                for (const Offset& p : {kVolleyGuns[k], mirrored(kVolleyGuns[k])}) {
                    if (k == 0)
                        fan(at(p), {-45, -15, 15}, make);
                    else
                        fan(at(p), {-45, -15, 15, 45}, make);
                }
        }
    } else if (w >= 700 && w < 1300) {
        // Three sweeps of rings down both flanks, a gun every 10 frames.
        for (const int start : {700, 920, 1140}) {
            // Each sweep ends on gun 12 at start + 120 (820, 1040, 1260), before the next one
            // starts.
            const int k = (w - start) / 10;
            if (w < start || (w - start) % 10 != 0 || k >= kGunCount) continue;
            for (const Offset& p : {kGuns[k], mirrored(kGuns[k])})
                ring(at(p), 30, 0, turned(4.1f, kShotRadius, Bullet::MediumPoison));
        }
    } else if (w >= 1350 && w <= 1930) {
        // Two sweeps of curling rings, a gun every 20 frames.
        for (const int start : {1350, 1690}) {
            // Each sweep takes 240 frames, so the second reaches gun 12 on 1930, the window's last
            // frame.
            const int k = (w - start) / 20;
            if (w < start || (w - start) % 20 != 0 || k >= kGunCount) continue;
            const SpawnPoint right = at(kGuns[k]), left = at(mirrored(kGuns[k]));
            for (int m = 0; m < 10; ++m) {
                // The right side starts at 36m + f with a + 90 and the left at 36m - f with b -
                // 90, so the flanks turn as mirror images.
                const double a = 36 * m + f;
                addShot(new emshot14(right.x, right.y, 4.1f, degrees(a), 0.035f, degrees(a + 90),
                                     Bullet::SmallScarlet));
                const double b = 36 * m - f;
                addShot(new emshot14(left.x, left.y, 4.1f, degrees(b), 0.035f, degrees(b - 90),
                                     Bullet::SmallScarlet));
            }
        }
    }
}

void Susanoo::phase3() {
    const int w = phaseTimer % kCycle3;
    const int f = frameCount;
    const int t = phaseTimer;
    if (w < 700) {
        // beat counts phaseTimer, not w, so the second cycle (phaseTimer 2500, beat 100) starts
        // mid-swing; the glide at w 700 returns x to kHomeX either way.
        const int beat = t % 200;
        x += (beat < 50 || beat > 149) ? kSwayStep : -kSwayStep;
        if (beat == 50 || beat == 150) {
            // At each turning point 26 volley points fire 20 speeds of three-shot fans: 1560 shots
            // in one frame.
            for (const Offset& g : kVolleyGuns)
                for (const Offset& p : {g, mirrored(g)})
                    for (const float speed : kVolleySpeeds)
                        fan(at(p), {-30, 0, 30},
                            aimedTurned(speed, kShotRadius, Bullet::MediumNavy));
        }
    } else if (w < 800) {
        if (w == 700) glideStep.x = (kHomeX - x) * 0.01f;
        x += glideStep.x;
    } else if (w < 1600) {
        if (f % 60 == 0) {
            // One random start shared by all six 15-shot rings of this volley, shots 24 degrees
            // apart.
            const int r = RandomUpTo(24);
            for (const Offset& g : kRingPoints)
                for (const Offset& p : {g, mirrored(g)})
                    for (int m = 0; m < 15; ++m)
                        addShot(turned(3.2f, kShotRadius, Bullet::MediumMud)(at(p),
                                                                             degrees(r + 24 * m)));
            for (const Offset& g : kFanPoints)
                for (const Offset& p : {g, mirrored(g)})
                    fan(at(p), {-50, -30, -10, 10, 30, 50},
                        aimedTurned(3.8f, kShotRadius, Bullet::MediumNavy));
        }
    } else if (w >= 1700 && w < 2400) {
        // Guns at indices 2 and 9 on both flanks fire 15 aimed shots from -90 to +78 degrees while
        // phaseTimer % 300 is at most 210; chest rings fill 251 to 279.
        if (f % 30 == 0 && t % 300 <= 210) {
            for (const auto& [gun, image] : {std::pair{kGuns[2], Bullet::MediumWithered},
                                             std::pair{kGuns[9], Bullet::MediumLeaf}})
                for (const Offset& p : {gun, mirrored(gun)})
                    for (int m = 0; m < 15; ++m)
                        addShot(aimedTurned(5.0f, kShotRadius, image)(at(p), degrees(12 * m - 90)));
        } else if (t % 300 > 250 && t % 300 < 280 && f % 3 == 0) {
            ring(at(kChest), 30, 0, turned(3.87f, kShotRadius, Bullet::MediumLight));
        }
    }
}

// Windows of the 3000-frame cycle: shoulder triads and mouth rings to 649, random stream 701 to
// 1399, gun walk 1510 to 2149, hip and chest spirals 2201 to 2899.
void Susanoo::phase4() {
    const int w = phaseTimer % kCycle4;
    const int f = frameCount;
    if (w < 650) {
        if (f % 8 == 0) {
            for (const int side : {1, -1}) {
                // side flips both the shoulder's dx and the spin, so the triads mirror each other,
                // stacked at five speeds from 3.0 to 3.8.
                const double a = side * 2.732864 * f;
                const Offset p{side * kShoulder.dx, kShoulder.dy};
                for (int m = 0; m < 5; ++m)
                    fan(at(p), {a, a + 120, a + 240},
                        turned(3.0f + 0.2f * m, kShotRadius, Bullet::MediumCloud));
            }
        }
        if (f % 31 == 0) {
            const int r = RandomUpTo(36);
            ring(at(kMouth), 10, r, straight(4.1367893f, Bullet::SmallOrangeReversed));
        }
    } else if (w > 700 && w < 1400) {
        if (f % 8 == 0) {
            // Fifteen aimed shots from +7 to -7 degrees off the aim.
            const SpawnPoint p = at(kStreamPoints[RandomUpTo(4)]);
            for (int l = 0; l < 15; ++l)
                addShot(aimedTurned(4.89f, kShotRadius, Bullet::MediumOrange)(p, degrees(7 - l)));
        }
    } else if (w > 1500 && w < 2150) {
        const int step = w - 1510;
        // step % 130 / 10 walks guns 0 to 12 and restarts every 130 frames: w 1660 gives step 150,
        // gun 2.
        if (step >= 0 && step % 10 == 0) {
            // Every 130 frames a walk down the guns, one every 10 frames.
            const Offset g = kGuns[(step % 130) / 10];
            const float a = degrees(2.538 * f);
            const float b = degrees(180 - 2.538 * f);
            // Eight directions 45 degrees apart from both flank points, each with the drifts a and
            // 180 - a: 32 shots.
            for (int m = 0; m < 8; ++m)
                for (const Offset p : {g, mirrored(g)})
                    for (const float drift : {a, b})
                        addShot(new emshot13str(x + p.dx, y + p.dy, 1.5f, degrees(45 * m),
                                                4.2f * std::cos(drift), 4.2f * std::sin(drift),
                                                0.0226893f, 25, Bullet::SmallPurpleReversed));
        }
    } else if (w > 2200 && w < 2900) {
        // d runs 0 to 718 degrees; each hip fires three-shot fans around d + 90 and d + 270.
        const int d = 2 * (f % 360);
        if (f % 9 == 0) {
            for (const int side : {1, -1})
                fan(at({side * kHip.dx, kHip.dy}),
                    {d + 90, d + 75, d + 105, d + 270, d + 255, d + 285},
                    straight(4.0f, Bullet::SmallRedReversed));
        }
        if (f % 5 == 0) {
            // Four shots turning 2, 2.8, 3.4 and 4.8 degrees per frame, jumping back when f % 360
            // wraps.
            const double e = f % 360;
            fan(at(kChest), {-2 * e, -2.8 * e, -3.4 * e, -4.8 * e},
                straight(4.0f, Bullet::SmallBlueReversed));
        }
    }
}
