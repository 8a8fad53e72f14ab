// CrackHead: its entrance and arrival, which phase or pause each life
// brings, the 200-frame pauses with their pinned and exit lives, a whole
// fight left to time out, the glide back to the centre, the bars and names,
// the patterns and where they come from, the bomb's drain, and its end in
// the pool (also with the real arrival dialogue).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bosses/crackhead.h"
#include "platform/recording_backend.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// CrackHead with its dialogue skipped and the phase it fires recorded.
struct ScriptedCrackHead : CrackHead {
    // dialogues counts the skipped arrival dialogues. firedNow is cleared at each update and set
    // by firePhase, so fired gains exactly one entry per update: the phase fired, or 0.
    int dialogues = 0;
    int firedNow = 0;
    std::vector<int> fired;  // per update: the phase fired, or 0

    // firedNow is cleared before the base update and recorded after it, so a firePhase call made
    // inside that update lands in this frame's entry. If one update fired twice, only the last
    // phase would be kept.
    void update() override {
        firedNow = 0;
        CrackHead::update();
        fired.push_back(firedNow);
    }
    // The dialogue is replaced with a counter, so the fight can start without any input.
    void runArrivalDialogue() override { ++dialogues; }
    // The call is recorded and then forwarded, so the real patterns still spawn their shots.
    void firePhase(int n) override {
        firedNow = n;
        CrackHead::firePhase(n);
    }
};

class CrackHeadTest : public WorldTest {
protected:
    // The boss fights with bossAlive set and the ship placed at (395, 700), below the field's
    // middle.
    void SetUp() override {
        WorldTest::SetUp();
        bossAlive = 1;
        installShip(395.0f, 700.0f);
    }
    // This loops until the fight starts; the entrance test shows that takes 331 steps.
    static void startFight(ScriptedCrackHead& boss) {
        while (!boss.fightStarted) stepOutsidePool(boss);
    }
    // Puts a fighting boss at rest in the middle of some phase.
    static void place(ScriptedCrackHead& boss, int life, int f = 10, int t = 10) {
        boss.life = life;
        boss.frameCount = f;
        // phaseTimer is 16 bits unsigned, so the value is narrowed.
        boss.phaseTimer = static_cast<std::uint16_t>(t);
        // Clears any pause, so the next step decides from the life alone.
        boss.inTransition = 0;
        boss.transitionTimer = 0;
        boss.x = 395.0f;
        boss.y = 175.0f;
    }
    // The white colour value as decimal text, used to build expected recorded-call strings.
    static std::string white() { return std::to_string(gameState.white); }
};

TEST_F(CrackHeadTest, DescendsHoldsItsLifeThenArrives) {
    ScriptedCrackHead boss;
    EXPECT_EQ(boss.x, 395.0f);
    EXPECT_EQ(boss.y, -155.0f);
    EXPECT_EQ(boss.radius, 115.0f);
    EXPECT_EQ(boss.life, 7000);
    EXPECT_EQ(boss.damage, 1);
    EXPECT_EQ(boss.kind, 1);
    // Exactly one load of the boss picture, made by the constructor.
    EXPECT_EQ(countCalls("LoadImageFile(\"png\\\\クラックヘッド.png\", 0)"), 1);
    EXPECT_EQ(barPalette[4], MakeColor(255, 255, 255)) << "the light palette";
    EXPECT_EQ(barPalette[0], MakeColor(191, 191, 191));

    // A ship in its path is hurt during the descent; shots are absorbed.
    player->x = 395.0f;
    player->y = 0.0f;
    const int startLives = player->life;
    std::map<int, std::vector<int>> entranceBars;
    // The 330 entrance frames. The volleys at i = 0, 50, …, 300 make seven, and the life must stay
    // at 7000 throughout.
    for (int i = 0; i < 330; ++i) {
        if (i % 50 == 0) shootAt(boss.x, boss.y, 30);
        stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 7000);
        // The bar is sampled just before it appears (280), on its first frame (281), and on the
        // last entrance frame (329).
        if (i + 1 == 280 || i + 1 == 281 || i + 1 == 329) {
            platform::clearRecordedCalls();
            boss.draw();
            entranceBars[i + 1] = barWidths();
        }
    }
    EXPECT_EQ(player->life, startLives - 1) << "the descending body hits once (then the hit state)";
    // Each of the seven volleys adds 3 to the score although the life does not change.
    EXPECT_EQ(gameState.score, 7 * 3);
    EXPECT_EQ(boss.y, 175.0f);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.fightStarted, 0);
    EXPECT_EQ(entranceBars[280], std::vector<int>{});
    EXPECT_EQ(entranceBars[281], std::vector<int>{15});
    EXPECT_EQ(entranceBars[329], std::vector<int>{774});

    // The 331st step ends the entrance: one dialogue, the fight starts in phase 1, and the music
    // begins in that same step.
    platform::clearRecordedCalls();
    stepOutsidePool(boss);
    EXPECT_EQ(boss.dialogues, 1);
    EXPECT_EQ(boss.fightStarted, 1);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.y, 175.0f) << "at rest";
    EXPECT_EQ(countCalls("PlayMusicFile(\"BGM\\\\悪夢の戦い.mid\", 3)"), 1);
    EXPECT_STREQ(musicTitle, "悪夢の戦い");
    EXPECT_EQ(boss.fired.back(), 1) << "the full life lies in the first band";
}

TEST_F(CrackHeadTest, LifeChoosesThePhaseOrThePause) {
    struct Case {
        int life;
        int fires;     // phase fired, 0 for none
        int lifeAfter;
        int phaseShown;
    };
    // Each firing band is separated by a zone 100 points wide around each thousand. For example,
    // 6049 and 5950 both fire nothing, are set to 6000 and show phase 2, while 5949 fires phase 2.
    // A life above 7000, or of 0 or below, fires nothing.
    const Case cases[] = {
        {7001, 0, 7001, 1}, {7000, 1, 7000, 1}, {6050, 1, 6050, 1},
        {6049, 0, 6000, 2}, {5950, 0, 6000, 2}, {5949, 2, 5949, 1},
        {5050, 2, 5050, 1}, {5049, 0, 5000, 3}, {4950, 0, 5000, 3},
        {4949, 3, 4949, 1}, {4050, 3, 4050, 1}, {4049, 0, 4000, 4},
        {3950, 0, 4000, 4}, {3949, 4, 3949, 1}, {3050, 4, 3050, 1},
        {3049, 0, 3000, 5}, {2950, 0, 3000, 5}, {2949, 5, 2949, 1},
        {2050, 5, 2050, 1}, {2049, 0, 2000, 6}, {1950, 0, 2000, 6},
        {1949, 6, 1949, 1}, {1, 6, 1, 1},       {0, 0, 0, 1},
        {-3, 0, -3, 1},
    };
    ScriptedCrackHead boss;
    startFight(boss);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        place(boss, c.life);
        boss.phase = 1;
        stepOutsidePool(boss);
        EXPECT_EQ(boss.fired.back(), c.fires);
        EXPECT_EQ(boss.life, c.lifeAfter);
        EXPECT_EQ(boss.phase, c.phaseShown);
        // inTransition is expected exactly in the cases where nothing fired and the life was
        // changed, which are the pinned pause cases.
        EXPECT_EQ(boss.inTransition, c.fires == 0 && c.lifeAfter != c.life ? 1 : 0);
    }
}

TEST_F(CrackHeadTest, EveryPausePinsTwoHundredFramesThenReleasesTheNextPhase) {
    struct Case {
        int bandBottom;  // bottom of the emptied phase's band
        int pinned, exit, into;
    };
    const Case cases[] = {
        {6050, 6000, 5949, 2}, {5050, 5000, 4949, 3}, {4050, 4000, 3949, 4},
        {3050, 3000, 2949, 5}, {2050, 2000, 1949, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.into);
        ScriptedCrackHead boss;
        startFight(boss);
        // Starting at the band's bottom makes the first step fire the previous phase, as the
        // assertion below confirms.
        place(boss, c.bandBottom);
        stepOutsidePool(boss);
        ASSERT_EQ(boss.fired.back(), c.into - 1);
        // One more point of damage drops the life into the pause zone.
        shootAt(boss.x, boss.y, 1);  // the shot that empties the phase
        const std::int64_t scoreBefore = gameState.score;
        int shotsDuringPause = 0;
        // 200 pinned frames plus the frame that leaves the pause.
        for (int frame = 0; frame < 201; ++frame) {
            // Shots still strike during the pause and score, but the life
            // returns to the pinned value in the same frame.
            if (frame > 0 && frame % 40 == 0) {
                shootAt(boss.x, boss.y, 25);
                ++shotsDuringPause;
            }
            stepOutsidePool(boss);
            EXPECT_EQ(boss.fired.back(), 0);
            EXPECT_EQ(boss.phase, c.into);
            if (frame < 200) {
                EXPECT_EQ(boss.life, c.pinned) << "frame " << frame;
                EXPECT_EQ(boss.inTransition, 1);
                EXPECT_EQ(boss.transitionTimer, frame + 1);
                EXPECT_EQ(boss.phaseTimer, 1);
            }
        }
        // Each shot, the emptying one included, adds 3 to the score.
        EXPECT_EQ(gameState.score - scoreBefore, 3 * (1 + shotsDuringPause));
        // Leaving the pause sets the life 51 below the pinned value, for example 6000 to 5949, the
        // top of the next firing band.
        EXPECT_EQ(boss.life, c.exit);
        EXPECT_EQ(boss.inTransition, 0) << "the after-count equals the pause";
        EXPECT_EQ(boss.transitionTimer, 0);
        EXPECT_EQ(boss.phaseTimer, 2) << "the next phase first fires with phaseTimer 2";
        stepOutsidePool(boss);
        EXPECT_EQ(boss.fired.back(), c.into);
    }
}

TEST_F(CrackHeadTest, AnUnhurtBossTimesOutPhaseByPhaseAndGlidesHome) {
    ScriptedCrackHead boss;
    std::vector<int> lives;
    std::vector<float> xs;
    std::vector<int> frameCounts;
    // 21000 frames with no damage at all, enough for every phase to time out.
    for (int i = 0; i < 21000; ++i) {
        stepOutsidePool(boss);
        lives.push_back(boss.life);
        xs.push_back(boss.x);
        frameCounts.push_back(boss.frameCount);
    }
    // Runs of the same fired phase: {phase, frames}.
    std::vector<std::pair<int, int>> runs;
    std::vector<int> runEnds;  // index of each run's last frame
    for (std::size_t i = 0; i < boss.fired.size(); ++i) {
        if (runs.empty() || runs.back().first != boss.fired[i]) runs.push_back({boss.fired[i], 0});
        ++runs.back().second;
        if (i + 1 == boss.fired.size() || boss.fired[i + 1] != boss.fired[i]) runEnds.push_back(int(i));
    }
    // The entrance (330), phase 1 from phaseTimer 330 to its limit, then for
    // each phase its limit with 200 paused frames in between. Phase 2's
    // limit is 2900, the final phase's 6250.
    const std::vector<std::pair<int, int>> expected = {
        {0, 330}, {1, 2172}, {0, 200}, {2, 2900}, {0, 200}, {3, 2500}, {0, 200},
        {4, 2500}, {0, 200}, {5, 2500}, {0, 200}, {6, 6250},
    };
    // The expected runs sum to 20152 frames. The extra run required after them is the silence
    // after the final timeout.
    ASSERT_GE(runs.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[i].first) << "run " << i;
        EXPECT_EQ(runs[i].second, expected[i].second) << "run " << i;
    }
    // Each timeout sets the pinned life of the following pause.
    const int timeoutLives[] = {6000, 5000, 4000, 3000, 2000};
    for (int k = 0; k < 5; ++k) {
        // Runs 1, 3, 5, 7 and 9 are phases 1 to 5, so runEnds[1 + 2k] is the last firing frame of
        // phase k + 1.
        const int lastFiring = runEnds[1 + 2 * k];
        EXPECT_EQ(lives[lastFiring], timeoutLives[k]) << "phase " << k + 1;
        // The pause lasts 200 frames, after which the exit value is pinned minus 51, as in the
        // damage-driven pauses.
        EXPECT_EQ(lives[lastFiring + 200], timeoutLives[k] - 51) << "exit of pause " << k + 1;
    }

    // Phase 5's sweep leaves the body 40 pixels left of the centre; the last
    // pause glides it back and restarts the boss's clock.
    const int lastPauseStart = runEnds[9] + 1;
    // The timeout frame of phase 5 is the pause's first pinned frame: it
    // makes the last sweep step, then the first glide step.
    EXPECT_NEAR(xs[lastPauseStart - 1], 355.2f, 1e-3);
    // From 355.2, 199 steps of 0.2 add 39.8 and reach 395.0.
    EXPECT_NEAR(xs[lastPauseStart + 198], 395.0f, 0.01);
    EXPECT_EQ(xs[lastPauseStart + 199], xs[lastPauseStart + 198]) << "no glide in the exit frame";
    EXPECT_FLOAT_EQ(boss.glideStep.x, 0.2f);
    EXPECT_EQ(frameCounts[lastPauseStart + 198], 1);
    EXPECT_EQ(frameCounts[lastPauseStart + 199], 2) << "the final phase starts from a fresh count";

    // After the final timeout: life 0, silence, and the boss still there.
    EXPECT_EQ(runs[expected.size()].first, 0);
    EXPECT_EQ(boss.life, 0);
    EXPECT_EQ(boss.alive, 1);
    EXPECT_EQ(bossAlive, 1) << "only the deletion of the boss ends the stage";
    EXPECT_EQ(boss.phase, 6);

    // The next hit destroys it.
    shootAt(boss.x, boss.y, 1);
    const std::int64_t before = gameState.score;
    platform::clearRecordedCalls();
    stepOutsidePool(boss);
    EXPECT_EQ(boss.alive, 0);
    // Destruction scores 5003 and plays sound 3 once.
    EXPECT_EQ(gameState.score - before, 5003);
    EXPECT_EQ(soundPlays(3), 1);
}

TEST_F(CrackHeadTest, BarsAndNamesOfEveryPhase) {
    struct Case {
        int phase;
        int life;
        const char* name;
        int width;
    };
    // Bars are at most 790 pixels wide. A life at a band's bottom, such as 3050 in phase 4, draws
    // a zero-width bar.
    const Case cases[] = {
        {1, 7000, "防衛機能.exe", 790},
        {1, 6500, "防衛機能.exe", 374},
        {2, 5949, "広域暴走削除.exe", 789},
        {3, 4500, "爆散電波妨害.exe", 395},
        {4, 3050, "全域情報破壊工作.exe", 0},
        {5, 2949, "包囲型狭域特殊作戦.exe", 789},
        {6, 975, "クラックヘッド最終情報防衛機能.inf", 395},
    };
    ScriptedCrackHead boss;
    startFight(boss);
    const std::string font = std::to_string(font20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss.phase = static_cast<std::uint8_t>(c.phase);
        boss.life = c.life;
        platform::clearRecordedCalls();
        boss.draw();
        EXPECT_EQ(countCalls(std::string("DrawTextLineFont(0, 0, \"") + c.name + "\", " + white() +
                             ", " + font + ", 0, 0)"),
                  1);
        EXPECT_EQ(barWidths(), std::vector<int>{c.width});
        // The body is drawn once, centred at the rest point (395, 175).
        EXPECT_EQ(countCalls(centredDraw(101, 395, 175)), 1);
    }

    // Through a pause: the bar hides, the refill grows over the last 50
    // frames and the next name shows with it.
    place(boss, 5050);
    boss.phase = 2;
    shootAt(boss.x, boss.y, 1);
    std::map<int, std::vector<int>> bars;
    std::map<int, int> names;
    for (int frame = 1; frame <= 201; ++frame) {
        stepOutsidePool(boss);
        platform::clearRecordedCalls();
        boss.draw();
        bars[frame] = barWidths();
        names[frame] = countCalls("DrawTextLineFont(0, 0, \"爆散電波妨害.exe\"");
    }
    // The bar is hidden for frames 1 to 149, reappears empty at 150 and is full at 200. At 201 the
    // bar of the new phase's life replaces it.
    EXPECT_EQ(bars[1], std::vector<int>{});
    EXPECT_EQ(bars[149], std::vector<int>{});
    EXPECT_EQ(bars[150], std::vector<int>{0});
    EXPECT_EQ(bars[151], std::vector<int>{15});
    EXPECT_EQ(bars[200], std::vector<int>{790});
    EXPECT_EQ(bars[201], std::vector<int>{789}) << "the life bar of the new phase, full";
    // The next phase's name appears one frame after the refill bar starts.
    EXPECT_EQ(names[150], 0);
    EXPECT_EQ(names[151], 1);
    EXPECT_EQ(names[201], 1);
}

// A short description of each shot in the pool: class, spawn point, image
// and speed.
std::map<std::string, int> shotsInPool() {
    std::map<std::string, int> out;
    for (EnemyBase* obj : enemyPool) {
        auto* shot = dynamic_cast<emshot*>(obj);
        if (shot == nullptr) continue;
        // The first matching cast names the shot. Any other emshot is listed as plain emshot.
        const char* cls = dynamic_cast<emshot6*>(obj)   ? "emshot6"
                          : dynamic_cast<emshot5*>(obj) ? "emshot5"
                          : dynamic_cast<emshot2*>(obj) ? "emshot2"
                                                        : "emshot";
        char text[96];
        // Positions are truncated to whole pixels and speed is the velocity's length to two
        // decimals. A line longer than 95 characters would be cut short.
        std::snprintf(text, sizeof text, "%s (%d, %d) image %d speed %.2f", cls, int(shot->x),
                      int(shot->y), shot->image, std::hypot(shot->vx, shot->vy));
        ++out[text];
    }
    return out;
}

TEST_F(CrackHeadTest, PatternsComeFromTheirPoints) {
    struct Case {
        const char* what;
        int life, f, t;
        std::map<std::string, int> shots;
    };
    // The muzzle point is 83 pixels above the rest point (395, 175).
    const std::string muzzle = " (395, 92)";
    const Case cases[] = {
        {"phase 1, ring and left aimed shot", 7000, 360, 400,
         {{"emshot5" + muzzle + " image 23 speed 5.00", 10},
          {"emshot2 (334, 298) image 21 speed 5.00", 1}}},
        {"phase 1, ring and right aimed shot", 7000, 420, 400,
         {{"emshot5" + muzzle + " image 23 speed 5.00", 10},
          {"emshot2 (503, 310) image 21 speed 5.00", 1}}},
        {"phase 1, between volleys", 7000, 370, 400, {}},
        {"phase 2, fifteen jittering shots", 5500, 390, 400,
         {{"emshot6" + muzzle + " image 23 speed 5.00", 15}}},
        {"phase 4, one random shot", 3500, 391, 400,
         {{"emshot5" + muzzle + " image 21 speed 5.00", 1}}},
        {"phase 5, moves then fires", 2500, 360, 10,
         {{"emshot5 (397, 92) image 18 speed 5.00", 6},
          {"emshot2 (397, 92) image 21 speed 6.00", 1}}},
        {"phase 6, even frame: the straight pair", 1000, 64, 200,
         {{"emshot" + muzzle + " image 39 speed 4.12", 2}}},
        {"phase 6, the edge pair", 1000, 65, 200,
         {{"emshot2 (0, 400) image 39 speed 4.00", 1},
          {"emshot2 (790, 400) image 39 speed 4.00", 1}}},
        {"phase 6, no edge pair in the first 120 frames", 1000, 65, 120, {}},
        {"phase 6, the ring", 1000, 45, 200, {{"emshot5" + muzzle + " image 47 speed 5.00", 10}}},
    };
    ScriptedCrackHead boss;
    startFight(boss);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pool is emptied before each case, so only that one update's shots are compared.
        releaseEnemyPool();
        place(boss, c.life, c.f, c.t);
        // update() is called directly, without the step helper, so exactly one frame of the placed
        // phase runs.
        boss.update();
        EXPECT_EQ(shotsInPool(), c.shots);
    }
    releaseEnemyPool();
}

TEST_F(CrackHeadTest, RingAnglesAndRandomDirections) {
    ScriptedCrackHead boss;
    startFight(boss);
    // A ring of ten: 36 degrees apart, starting to the right.
    releaseEnemyPool();
    place(boss, 7000, 360, 400);
    boss.update();
    std::vector<emshot5*> ring;
    for (EnemyBase* obj : enemyPool)
        if (auto* s = dynamic_cast<emshot5*>(obj)) ring.push_back(s);
    ASSERT_EQ(ring.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        // The constant is π/180, so ring shot k points k * 36 degrees from the +x axis, in pool
        // order.
        const double a = k * 36 * 0.017453292519943295;
        EXPECT_NEAR(ring[k]->vx, 5 * std::cos(a), 1e-4) << k;
        EXPECT_NEAR(ring[k]->vy, 5 * std::sin(a), 1e-4) << k;
    }

    // Phase 4: the direction is the drawn whole degree, 0 to 360.
    for (int i = 0; i < 40; ++i) {
        releaseEnemyPool();
        // frameCount is varied so that each update makes a fresh random draw.
        place(boss, 3500, 401 + i, 400);
        platform::clearRecordedCalls();
        boss.update();
        // The recorder logs each RandomUpTo call with its result; exactly one draw is expected per
        // update.
        const auto draws = callsOf("RandomUpTo");
        ASSERT_EQ(draws.size(), 1u);
        int degrees = -1;
        ASSERT_EQ(std::sscanf(draws[0].c_str(), "RandomUpTo(360) = %d", &degrees), 1);
        auto* shot = dynamic_cast<emshot5*>(enemyPool[0]);
        ASSERT_NE(shot, nullptr);
        const double a = degrees * 0.017453292519943295;
        EXPECT_NEAR(shot->vx, 5 * std::cos(a), 1e-4);
        EXPECT_NEAR(shot->vy, 5 * std::sin(a), 1e-4);
    }
    releaseEnemyPool();
}

TEST_F(CrackHeadTest, Phase3FiresARingForFiveDrawsOutOfSeven) {
    // These are the ring origins for draws 1 to 5. Any other draw, which the test's name puts at
    // two of seven, fires no ring.
    const std::pair<int, int> points[] = {
        {257, 297}, {365, 302}, {538, 284}, {381, 316}, {258, 184},
    };
    ScriptedCrackHead boss;
    startFight(boss);
    int rings = 0, silent = 0;
    for (int i = 1; i <= 120; ++i) {
        SCOPED_TRACE(i);
        releaseEnemyPool();
        // f = 18i is a multiple of 60 exactly when i is a multiple of 10, which adds the aimed
        // shot from the muzzle.
        const int f = 18 * i;
        place(boss, 4500, f, 400);
        platform::clearRecordedCalls();
        boss.update();
        const auto draws = callsOf("RandomUpTo");
        ASSERT_EQ(draws.size(), 1u);
        int r = -1;
        ASSERT_EQ(std::sscanf(draws[0].c_str(), "RandomUpTo(6) = %d", &r), 1);
        std::map<std::string, int> expected;
        if (r >= 1 && r <= 5) {
            char text[64];
            std::snprintf(text, sizeof text, "emshot5 (%d, %d) image 21 speed 5.00",
                          points[r - 1].first, points[r - 1].second);
            expected[text] = 6;
            ++rings;
        } else {
            ++silent;
        }
        if (f % 60 == 0) expected["emshot2 (395, 92) image 22 speed 5.00"] = 1;
        EXPECT_EQ(shotsInPool(), expected);
    }
    // Over 120 draws, both rings and silent draws must occur at least once.
    EXPECT_GT(rings, 0);
    EXPECT_GT(silent, 0);
    releaseEnemyPool();
}

TEST_F(CrackHeadTest, Phase5SweepsAroundWhereItBegan) {
    ScriptedCrackHead boss;
    startFight(boss);
    // Phase 5 starts from frameCount 1 and phaseTimer 0, at x 395.
    place(boss, 2500, 1, 0);
    float lowest = boss.x, highest = boss.x;
    for (int i = 0; i < 360; ++i) {
        stepOutsidePool(boss);
        lowest = std::min(lowest, boss.x);
        highest = std::max(highest, boss.x);
    }
    // Over 360 steps the sweep reaches exactly 180 pixels either side of where it began and
    // returns to it.
    EXPECT_EQ(highest, 395.0f + 180.0f);
    EXPECT_EQ(lowest, 395.0f - 180.0f);
    EXPECT_EQ(boss.x, 395.0f);
}

TEST_F(CrackHeadTest, BombDrainsTheLifeButNeverDestroys) {
    ScriptedCrackHead boss;
    startFight(boss);
    place(boss, 3);
    // bulletClear makes the life drop by 1 each frame: 3 falls to -7 over ten frames while the
    // boss stays alive and silent.
    bulletClear = 1;
    for (int i = 1; i <= 10; ++i) {
        stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 3 - i);
        EXPECT_EQ(boss.alive, 1);
    }
    EXPECT_EQ(soundPlays(3), 0);
    // During a pause the drain is undone like any damage.
    place(boss, 2049);
    for (int i = 0; i < 5; ++i) stepOutsidePool(boss);
    EXPECT_EQ(boss.life, 2000);
    // With the life below 0, a single shot destroys the boss.
    place(boss, -7);
    shootAt(boss.x, boss.y, 1);
    stepOutsidePool(boss);
    EXPECT_EQ(boss.alive, 0) << "a shot finds the life below 0 and destroys";
    EXPECT_EQ(soundPlays(3), 1);
}

TEST_F(CrackHeadTest, DestroyedInThePoolItEndsTheStage) {
    auto* boss = new ScriptedCrackHead();
    ASSERT_NE(spawnBoss(boss), nullptr);
    // The 340 full frames cover the 331-step entrance, with some frames to spare.
    for (int i = 0; i < 340; ++i) runFramePipeline();
    ASSERT_EQ(boss->fightStarted, 1);
    EXPECT_EQ(bossAlive, 1);
    // A life of 1 lies in the final phase's band, so one shot destroys the boss.
    boss->life = 1;  // the final phase
    shootAt(boss->x, boss->y, 1);
    playerHit = 1;  // no grazes in this frame: only the boss scores
    hitTimer = 0;
    platform::clearRecordedCalls();
    const std::int64_t before = gameState.score;
    runFramePipeline();
    EXPECT_EQ(bossAlive, 0) << "deleted in the frame's sweep";
    EXPECT_EQ(soundPlays(3), 1);
    EXPECT_EQ(gameState.score - before, 5003);
    // No CrackHead may remain anywhere in the pool after the frame's sweep.
    for (EnemyBase* obj : enemyPool) EXPECT_EQ(dynamic_cast<CrackHead*>(obj), nullptr);
}

// The real arrival dialogue runs nested inside the boss's update, with the
// enemy pool frozen, and the boss music starts when it returns.
TEST(CrackHeadArrival, DialogueRunsInsideTheUpdateThenTheMusicStarts) {
    std::string script;
    // Z goes down every 4 frames and up 2 frames later, for 1200 frames, to advance the real
    // dialogue.
    for (int frame = 0; frame < 1200; frame += 4)
        script += std::to_string(frame) + " Z\n" + std::to_string(frame + 2) + " -\n";
    platform::RunOptions options;
    options.frameLimit = 1500;
    options.input = platform::InputScript::parse(script, "presses");
    resetWorld(options);
    installShip(395.0f, 700.0f);
    bossAlive = 1;
    auto* boss = new CrackHead();
    ASSERT_NE(spawnBoss(boss), nullptr);
    int frames = 0;
    while (!boss->fightStarted && frames < 400) {
        runFramePipeline();
        FlipScreen();
        ++frames;
    }
    // The fight starts in the 331st pipeline frame, as with the skipped dialogue.
    EXPECT_EQ(frames, 331);
    EXPECT_EQ(enemyPause, 0);
    // More frames were presented than the 331 FlipScreen calls made here, so the dialogue
    // presented frames of its own.
    EXPECT_GT(platform::framesPresented(), 331) << "the dialogue showed frames of its own";
    EXPECT_STREQ(musicTitle, "悪夢の戦い");
    const auto& calls = platform::recordedCalls();
    int flipsBeforeMusic = 0, music = -1;
    // Counts FlipScreen calls recorded before the first play of the boss music.
    for (int i = 0; i < int(calls.size()) && music < 0; ++i) {
        if (calls[i].find(" FlipScreen(") != std::string::npos) ++flipsBeforeMusic;
        if (calls[i].find("PlayMusicFile(\"BGM\\\\悪夢の戦い.mid\", 3)") != std::string::npos)
            music = i;
    }
    ASSERT_GE(music, 0);
    EXPECT_GT(flipsBeforeMusic, 330) << "the music starts after the dialogue's own frames";
    // The boss is still the pool's first entry after its nested frames.
    EXPECT_EQ(enemyPool[0], boss) << "the boss survived its own nested frames";
    releaseAllPools();
}

}  // namespace
