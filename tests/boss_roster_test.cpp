// The twelve bosses as data: who each is (start, radius, life, pictures,
// palette, music), how each enters (its legs of motion, its checks, the
// frame the fight begins and what that resets), an unhurt fight through
// each whole phase table, the transitions' extras (glides, turning,
// clearing shots, the phase cue, counter resets), the bosses that wait for
// the first hit, and the timeouts that land outside the rule.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bosses/amaterasu.h"
#include "bosses/bluedata.h"
#include "bosses/ccc.h"
#include "bosses/crackhead.h"
#include "bosses/crashmaster.h"
#include "bosses/duzu002.h"
#include "bosses/iv.h"
#include "bosses/mdiops.h"
#include "bosses/reddata.h"
#include "bosses/susanoo.h"
#include "bosses/tukuyomi.h"
#include "bosses/yellowdata.h"
#include "shots/emshot_two_group.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// A boss with its dialogue skipped and the phase it fires each frame
// recorded.
template <class Boss>
struct Quiet : Boss {
    // Wraps each of the twelve bosses in Quiet, which skips its dialogue and logs the phase fired
    // in every update while still running the boss's own attack, and lists the wrappers in kRoster
    // so table-driven cases can build any boss by name through makeBoss. The fixture sets
    // bossAlive and places the ship at (395, 700) before each test, and it resets the shared
    // globals the bosses read or clear (bossAlive, bossPhaseCue and twoGroupCycle) around it. The
    // cases check construction, entrance paths and hit rules, body drawing, an unhurt run through
    // every phase table, and what each boss's pauses move, turn, clear or reset.
    std::vector<int> fired;  // per update: the phase fired, or 0
    int firedNow = 0;

    // Pushes the phase set during the base update, or 0, once per update.
    void update() override {
        firedNow = 0;
        Boss::update();
        fired.push_back(firedNow);
    }
    void runArrivalDialogue() override {}
    // Records the phase before calling the boss's own firePhase, so the real attack still fires
    // and fills the enemy pool.
    void firePhase(int n) override {
        firedNow = n;
        Boss::firePhase(n);
    }
};

// A recorded boss behind one interface, so the cases below can list all
// twelve.
struct Recorded {
    std::unique_ptr<BossBase> boss;
    // Points into the Quiet object that boss owns, so it is valid only while boss is.
    std::vector<int>* fired;
};

// Builds Quiet<Boss> with its default constructor and returns ownership through the base pointer,
// together with a pointer to its fired log.
template <class Boss>
Recorded make() {
    auto* b = new Quiet<Boss>();
    return {std::unique_ptr<BossBase>(b), &b->fired};
}

struct Entry {
    const char* name;
    Recorded (*make)();
};

// The names match the strings the cases pass to makeBoss; the waiting test walks this list in
// order.
const Entry kRoster[] = {
    {"CrackHead", make<CrackHead>},   {"CrashMaster", make<CrashMaster>},
    {"BlueData", make<BlueData>},     {"YellowData", make<YellowData>},
    {"RedData", make<RedData>},       {"IV", make<IV>},
    {"CCC", make<CCC>},               {"MDIOPS", make<MDIOPS>},
    {"Tukuyomi", make<Tukuyomi>},     {"Susanoo", make<Susanoo>},
    {"Amaterasu", make<Amaterasu>},   {"Duzu002", make<Duzu002>},
};

// Searches by name; an unknown name records a test failure and returns an empty Recorded.
Recorded makeBoss(const std::string& name) {
    for (const Entry& e : kRoster)
        if (name == e.name) return e.make();
    ADD_FAILURE() << "no boss " << name;
    return {};
}

class BossRosterTest : public WorldTest {
protected:
    // Most bosses start at x 395, so the ship at (395, 700) stands below them.
    void SetUp() override {
        WorldTest::SetUp();
        bossAlive = 1;
        bossPhaseCue = 0;
        twoGroupCycle = 0;
        installShip(395.0f, 700.0f);
    }
    // Clears the shared globals so that a boss from one test cannot change the next.
    void TearDown() override {
        WorldTest::TearDown();
        bossAlive = 0;
        bossPhaseCue = 0;
        twoGroupCycle = 0;
    }
    static void startFight(BossBase& boss) {
        // The cap of 1000 exceeds the latest fight start in the entrance table, CrashMaster's 475.
        for (int i = 0; i < 1000 && !boss.fightStarted; ++i) stepOutsidePool(boss);
        ASSERT_EQ(boss.fightStarted, 1);
    }
    // Puts a fighting boss into a pause at its first frame, standing at
    // (x, y): its life at the top of the pause's band.
    static void enterPause(BossBase& boss, int bandTop, float x, float y) {
        boss.life = bandTop;
        // Clearing the transition state makes the next update treat the band-top life as a fresh
        // pause starting at count 0.
        boss.inTransition = 0;
        boss.transitionTimer = 0;
        boss.x = x;
        boss.y = y;
    }
};

// ---------------------------------------------------------------- identity

TEST_F(BossRosterTest, EachBossIsBuiltWithItsIdentity) {
    struct Case {
        const char* name;
        float x, y, radius;
        int life;
        std::vector<std::string> pictures;  // slot 101 first
        bool dark;
        std::uint8_t kind;  // during the entrance
    };
    // kind during the entrance is 1 for the six bosses from CrackHead to IV and 0 for the six
    // after them; dark marks the bosses expected to choose the palette whose brightest entry is 63
    // grey.
    const Case cases[] = {
        {"CrackHead", 395, -155, 115, 7000, {"png\\\\クラックヘッド.png"}, false, 1},
        {"CrashMaster", 395, -200, 180, 12000, {"png\\\\クラッシュマスター.png"}, false, 1},
        {"BlueData", 395, -255, 200, 7000, {"png\\\\ブルーデータ.png"}, true, 1},
        {"YellowData", 395, -255, 200, 7000, {"png\\\\イエローデータ.png"}, true, 1},
        {"RedData", -200, 200, 200, 10000,
         {"png\\\\レッドデータ.png", "png\\\\レッドオプション.png"}, true, 1},
        {"IV", -100, 300, 70, 5500,
         {"png\\\\IntellegenceVessel.png", "png\\\\レジスタオプション.PNG"}, false, 1},
        {"CCC", 395, 200, 150, 6000, {"png\\\\CorrespondenceConnectionConverter.png"}, false, 0},
        {"MDIOPS", 395, 200, 150, 9000,
         {"png\\\\MultipleDataInOutPreserveSystem.png", "png\\\\MDIOPSバレット.png",
          "png\\\\MDIOPSボールオプション.png", "png\\\\MDIOPSオプションボール.png",
          "png\\\\端子オプション.png", "png\\\\MDIOPS専用大弾.png", "png\\\\MDIOPS専用大弾　影.png"},
         false, 0},
        {"Tukuyomi", 395, -100, 40, 6500,
         {"png\\\\制御情報保存運用機――創世観.png", "png\\\\創世観　黒.png",
          "png\\\\ウィングオプション　灰.png"},
         false, 0},
        {"Susanoo", 395, 200, 129, 9000, {"png\\\\対外部攻撃防御用要塞機――守鎖之老.png"}, false, 0},
        {"Amaterasu", 395, 200, 63.4f, 11000,
         {"png\\\\大量情報展開特化型最終決戦用巨大爆撃機――剩堆瘰主.png"}, false, 0},
        {"Duzu002", 395, -100, 40, 13000, {"png\\\\Duzu002.png"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::clearRecordedCalls();
        setBarPalette(c.dark ? 0 : 1);  // the boss must set its own
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        EXPECT_EQ(boss.x, c.x);
        EXPECT_EQ(boss.y, c.y);
        EXPECT_EQ(boss.radius, c.radius);
        EXPECT_EQ(boss.life, c.life);
        // Every boss deals 1 damage.
        EXPECT_EQ(boss.damage, 1);
        EXPECT_EQ(boss.kind, c.kind);
        // Loads in call order; the first is the picture for slot 101.
        const std::vector<std::string> loads = callsOf("LoadImageFile");
        ASSERT_EQ(loads.size(), c.pictures.size());
        for (std::size_t i = 0; i < loads.size(); ++i)
            EXPECT_NE(loads[i].find("\"" + c.pictures[i] + "\""), std::string::npos) << loads[i];
        EXPECT_EQ(imageHandle(101) != -1, true);
        // Mode 1 puts 63 grey at index 4 and mode 0 puts 255, so with the opposite mode set
        // beforehand, a match shows that the constructor chose it.
        EXPECT_EQ(barPalette[4], c.dark ? MakeColor(63, 63, 63) : MakeColor(255, 255, 255));
    }
}

// ---------------------------------------------------------------- entrances

TEST_F(BossRosterTest, EachEntranceFollowsItsLegsThenTheFightBegins) {
    struct Waypoint {
        int frames;  // entrance updates run
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Waypoint> path;
        int fightAt;  // frameCount when the fight begins
        bool stopsMusic;
        int waitMs;
        const char* music;
        const char* title;
        int frameCountAfter;  // in the frame the fight began, after its count
        bool phaseTimerRestarts;
        bool nameBlack;
    };
    // Waypoint frame counts are cumulative entrance updates, each with where the body stands after
    // that many; fightAt is the frameCount whose next step begins the fight. IV, CCC and MDIOPS
    // jump to frameCount 401 in that step. The first five bosses keep counting the phase timer
    // from construction, and the last seven restart it.
    const Case cases[] = {
        {"CrackHead", {{330, 395, 175}}, 330, false, 0, "悪夢の戦い", "悪夢の戦い", 331, false, false},
        {"CrashMaster", {{100, 395, -100}, {475, 395, 275}}, 475, false, 0, "鬱の下の世界",
         "鬱の下の世界", 476, false, false},
        {"BlueData", {{100, 395, 245}}, 100, true, 0, "第一次帝国防衛前線", "第一次帝国防衛前線",
         101, false, true},
        {"YellowData", {{100, 395, 245}}, 100, true, 0, "第二次帝国防衛砦", "第二次帝国防衛砦", 101,
         false, true},
        {"RedData",
         {{119, 990, 200}, {140, 990, 200}, {141, 980, 600}, {259, -200, 600}, {260, 395, -200},
          {300, 395, -200}, {355, 395, 240}},
         355, true, 500, "最終帝国防衛皇都", "最終帝国防衛皇都", 356, false, true},
        {"IV", {{50, 150, 50}, {120, 640, 50}, {155, 395, 120}}, 155, false, 0, "ブラッド・ゲート",
         "ブラッド・ゲート", 401, true, false},
        {"CCC", {{256, 395, 200}}, 256, false, 0, "シャイニング・ゲート", "シャイニング・ゲート", 401,
         true, false},
        {"MDIOPS", {{256, 395, 200}}, 256, false, 0, "カオス・ゲート", "カオス・ゲート", 401, true,
         false},
        {"Tukuyomi", {{70, 395, 250}, {320, 395, 250}}, 320, false, 0, "ブラッド・ゲート",
         "ブラッド・ゲート", 321, true, false},
        {"Susanoo", {{256, 395, 200}}, 256, false, 0, "シャイニング・ゲート", "シャイニング・ゲート", 257,
         true, false},
        {"Amaterasu", {{256, 395, 200}}, 256, false, 0, "カオス・ゲート", "カオス・ゲート", 257, true,
         false},
        {"Duzu002", {{70, 395, 320}, {320, 395, 320}}, 320, false, 0, "悪夢の戦い", "悪夢の戦い", 321,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        const int fullLife = boss.life;
        int frames = 0;
        for (const Waypoint& w : c.path) {
            // Every entrance update asserts that the fight has not begun and the life is still
            // full.
            while (frames < w.frames) {
                stepOutsidePool(boss);
                ++frames;
                ASSERT_EQ(boss.fightStarted, 0) << "frame " << frames;
                ASSERT_EQ(boss.life, fullLife);
            }
            EXPECT_FLOAT_EQ(boss.x, w.x) << "after " << w.frames;
            EXPECT_FLOAT_EQ(boss.y, w.y) << "after " << w.frames;
        }
        while (boss.frameCount < c.fightAt) stepOutsidePool(boss);
        EXPECT_EQ(boss.fightStarted, 0);
        EXPECT_EQ(boss.phase, 0);

        // Cleared so that the music calls counted are only those of the frame in which the fight
        // begins.
        platform::clearRecordedCalls();
        stepOutsidePool(boss);
        EXPECT_EQ(boss.fightStarted, 1);
        EXPECT_EQ(boss.phase, 1);
        // kind reads 1 once the fight begins, including for the bosses built with kind 0.
        EXPECT_EQ(boss.kind, 1);
        EXPECT_EQ(boss.frameCount, c.frameCountAfter);
        if (c.phaseTimerRestarts) {
            EXPECT_EQ(boss.phaseTimer, 1);
        } else {
            // Without a restart, the phase timer has counted every frame since construction,
            // fightAt + 1 in total.
            EXPECT_EQ(boss.phaseTimer, c.fightAt + 1);
        }
        EXPECT_EQ(countCalls("StopMusicFile()"), c.stopsMusic ? 1 : 0);
        // The table holds only a wait of 500 or none, so the wait is checked as present or absent.
        EXPECT_EQ(countCalls("WaitMs(500)"), c.waitMs == 500 ? 1 : 0);
        EXPECT_EQ(countCalls(std::string("PlayMusicFile(\"BGM\\\\") + c.music + ".mid\", 3)"), 1);
        EXPECT_STREQ(musicTitle, c.title);
        EXPECT_EQ(boss.profile().nameColour == NameColour::Black, c.nameBlack);
    }
}

TEST_F(BossRosterTest, EntranceChecksAsEachBossAllows) {
    struct Case {
        const char* name;
        int frame;  // frameCount at which a shot and the ship meet the body
        bool shots, contact;
    };
    // Where the entrance takes shots, the 5-damage shot scores 3; where it allows contact, the
    // ship loses a life. Tukuyomi and Duzu002 refuse shots at frame 256 and take them from 257.
    const Case cases[] = {
        {"CrackHead", 10, true, true},  {"CrashMaster", 10, true, true},
        {"BlueData", 10, true, false},  {"YellowData", 10, true, false},
        {"RedData", 10, true, false},   {"IV", 10, true, false},
        {"CCC", 10, false, false},      {"MDIOPS", 200, false, false},
        {"Tukuyomi", 256, false, false}, {"Tukuyomi", 257, true, false},
        {"Susanoo", 10, false, false},  {"Amaterasu", 200, false, false},
        {"Duzu002", 256, false, false}, {"Duzu002", 257, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.frame);
        resetWorld();
        Duzu* ship = installShip(0.0f, 700.0f);
        const int lives = ship->life;
        bossAlive = 1;
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        while (boss.frameCount < c.frame) stepOutsidePool(boss);
        // The ship is moved onto the body only once the boss has reached the frame, so contact is
        // tested in that one step.
        ship->x = boss.x;
        ship->y = boss.y;
        shootAt(boss.x, boss.y, 5);
        stepOutsidePool(boss);
        EXPECT_EQ(gameState.score, c.shots ? 3 : 0);
        EXPECT_EQ(ship->life, c.contact ? lives - 1 : lives);
        EXPECT_EQ(boss.fightStarted, 0);
    }
}

// ---------------------------------------------------------------- the body

TEST_F(BossRosterTest, BodiesShowAsTheirEntrancesDraw) {
    struct Case {
        const char* name;
        int frame;  // frameCount when drawn
        int body, silhouette, rotated, flashes, sound11;
        bool faded;  // drawn with SetBlendMode(1, frame)
    };
    // frameCount is set directly rather than stepped. body counts unrotated draws of image 101,
    // rotated counts those at angle 0.5, and silhouette counts image 102. Tukuyomi shows a faded
    // silhouette at 255; at 256 it shows its body with a white flash and sound 11; the flash alone
    // continues through 265, and from 266 nothing extra is drawn.
    const Case cases[] = {
        {"CrashMaster", 100, 1, 0, 0, 0, 0, false},
        {"IV", 100, 0, 0, 1, 0, 0, false},
        {"CCC", 100, 0, 0, 1, 0, 0, true},
        {"CCC", 256, 0, 0, 1, 0, 0, false},
        {"Tukuyomi", 255, 0, 1, 0, 0, 0, true},
        {"Tukuyomi", 256, 1, 0, 0, 1, 1, false},
        {"Tukuyomi", 265, 1, 0, 0, 1, 0, false},
        {"Tukuyomi", 266, 1, 0, 0, 0, 0, false},
        {"Susanoo", 255, 0, 0, 0, 0, 0, false},
        {"Amaterasu", 256, 1, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.frame);
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        boss.frameCount = c.frame;
        // Angle 0.5 makes rotated draws recognisable by the ", 1, 0.5, " in their arguments.
        boss.bodyAngle = 0.5f;
        platform::clearRecordedCalls();
        boss.draw();
        EXPECT_EQ(drawsOfImage(101), c.body + c.rotated);
        EXPECT_EQ(drawsOfImage(102), c.silhouette);
        const auto draws = callsOf("DrawImageRotated");
        EXPECT_EQ(std::count_if(draws.begin(), draws.end(),
                                [](const std::string& d) { return d.find(", 1, 0.5, ") != std::string::npos; }),
                  c.rotated);
        // A white rectangle over the whole 791 by 769 area counts as a flash.
        EXPECT_EQ(countCalls("DrawRect(0, 0, 791, 769, " + std::to_string(gameState.white) + ", 1)"),
                  c.flashes);
        EXPECT_EQ(soundPlays(11), c.sound11);
        // A faded draw uses blend mode 1 with the frame count as its value, as CCC does at 100 but
        // no longer at 256.
        EXPECT_EQ(countCalls("SetBlendMode(1, " + std::to_string(c.frame) + ")"), c.faded ? 1 : 0);
    }
}

TEST_F(BossRosterTest, EntranceEffectsFadeTheBodyInThenEnd) {
    for (const char* name : {"Susanoo", "Amaterasu"}) {
        SCOPED_TRACE(name);
        resetWorld();
        Recorded r = makeBoss(name);
        // Building Susanoo or Amaterasu places one effect at (395, 200) on layer 1, while Susanoo
        // draws nothing of its own at 255 in the body case above.
        ASSERT_EQ(occupiedEffectSlots(), 1);
        EffectBase* fade = effectPool[0];
        EXPECT_EQ(fade->x, 395.0f);
        EXPECT_EQ(fade->y, 200.0f);
        EXPECT_EQ(fade->layer, 1);
        // After 255 updates the effect is still alive and draws image 101 once with blend value
        // 255.
        for (int i = 0; i < 255; ++i) fade->update();
        EXPECT_EQ(fade->alive, 1);
        platform::clearRecordedCalls();
        fade->draw();
        EXPECT_EQ(countCalls("SetBlendMode(1, 255)"), 1);
        EXPECT_EQ(drawsOfImage(101), 1);
        fade->update();
        EXPECT_EQ(fade->alive, 0) << "it ends in the update in which its count was 255";
    }
}

// ---------------------------------------------------------------- the phase tables

// Left unhurt (one hit to wake the bosses that wait for it), each boss goes
// through its table by timeouts alone. The timeout lives decide the order:
// CCC's land inside the next band and its fourth in none; Tukuyomi's first
// lands in phase 2's band and its third in its own; Amaterasu's first lands
// at 0, in its final band.
TEST_F(BossRosterTest, AnUnhurtBossTimesOutThroughItsTable) {
    struct Case {
        const char* name;
        std::vector<int> order;  // phases fired, in order
        bool firesAtTheEnd;      // still firing after the whole run
    };
    // order lists the distinct phases in firing order, with repeats collapsed; firesAtTheEnd says
    // whether any of the last 100 updates fired.
    const Case cases[] = {
        {"CrackHead", {1, 2, 3, 4, 5, 6}, false},
        {"CrashMaster", {1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"BlueData", {1, 2, 3, 4, 5, 6}, false},
        {"YellowData", {1, 2, 3, 4, 5, 6}, false},
        {"RedData", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"IV", {1, 2, 3, 4, 5}, false},
        {"CCC", {1, 2, 3, 4}, false},
        {"MDIOPS", {1, 2, 3, 4, 5, 6, 7}, false},
        {"Tukuyomi", {1, 2, 3}, true},
        {"Susanoo", {1, 2, 3, 4}, true},
        {"Amaterasu", {1, 5}, true},
        {"Duzu002", {1, 2, 3, 4, 5, 6, 7, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        startFight(boss);
        // phaseForLife 0 means the full life lies above the first band, so one point of damage is
        // needed before any phase fires.
        if (boss.phaseForLife(boss.life) == 0) shootAt(boss.x, boss.y, 1);
        // Every limit and pause of the table, and a tail.
        int frames = 1000;
        // Each row adds its limit and its pause length plus two frames, on top of a 1000-frame
        // tail.
        for (const BossPhase& p : boss.profile().phases) frames += p.timeLimit + p.next.length + 2;
        for (int i = 0; i < frames; ++i) {
            // update is called directly, so the boss's shots stay in the enemy pool until the
            // release every 50 frames, and player shots are swept every frame.
            boss.update();
            if (i % 50 == 0) releaseEnemyPool();  // what the boss fired
            sweepPlayerShots();
        }
        std::vector<int> order;
        // Drops 0 entries and collapses runs of one phase, so a phase that fires across many
        // frames appears once.
        for (int p : *r.fired)
            if (p != 0 && (order.empty() || order.back() != p)) order.push_back(p);
        EXPECT_EQ(order, c.order);
        const auto& fired = *r.fired;
        const bool firing = std::any_of(fired.end() - 100, fired.end(), [](int p) { return p != 0; });
        EXPECT_EQ(firing, c.firesAtTheEnd);
        EXPECT_EQ(boss.alive, 1) << "a timeout never destroys a boss";
    }
}

TEST_F(BossRosterTest, BossesAboveTheirFirstBandWaitForTheFirstHit) {
    for (const Entry& e : kRoster) {
        SCOPED_TRACE(e.name);
        Recorded r = e.make();
        BossBase& boss = *r.boss;
        const bool waits = std::string(e.name) != "CrackHead";
        // Every boss but CrackHead starts one point above its first band's top, so none of its
        // phases fires in 300 frames, until a 1-damage shot brings the life into the band.
        EXPECT_EQ(boss.profile().phases[0].band.high, waits ? boss.life - 1 : boss.life);
        startFight(boss);
        for (int i = 0; i < 300; ++i) stepOutsidePool(boss);
        const auto firing = std::count_if(r.fired->begin(), r.fired->end(), [](int p) { return p; });
        EXPECT_EQ(firing == 0, waits);
        shootAt(boss.x, boss.y, 1);
        stepOutsidePool(boss);
        EXPECT_EQ(r.fired->back(), 1) << "the first hit wakes it";
    }
}

TEST_F(BossRosterTest, CCCAfterItsFourthTimeoutIdlesUntil699) {
    Recorded r = makeBoss("CCC");
    BossBase& boss = *r.boss;
    startFight(boss);
    boss.life = 2000;
    boss.phase = 4;
    // With the timer at 1801, the next step fires phase 4 once and then times out to 1500, a life
    // that no band holds.
    boss.phaseTimer = 1801;
    stepOutsidePool(boss);
    EXPECT_EQ(r.fired->back(), 4);
    EXPECT_EQ(boss.life, 1500);
    struct Step {
        int damage;
        int fires;
    };
    // 800 points of damage leave it idle at 700; the 801st wakes phase 5.
    for (const Step s : {Step{0, 0}, Step{400, 0}, Step{400, 0}, Step{1, 5}}) {
        if (s.damage > 0) shootAt(boss.x, boss.y, s.damage);
        stepOutsidePool(boss);
        EXPECT_EQ(r.fired->back(), s.fires) << "at " << boss.life;
    }
    EXPECT_EQ(boss.life, 699);
    EXPECT_EQ(boss.phase, 4) << "no pause led here: the fourth phase's name stays";
}

TEST_F(BossRosterTest, AmaterasuTimedOutFiresItsFinalPatternsAndDiesFromTheNextHit) {
    Recorded r = makeBoss("Amaterasu");
    BossBase& boss = *r.boss;
    startFight(boss);
    shootAt(boss.x, boss.y, 1);
    while (boss.life != 0) stepOutsidePool(boss);
    EXPECT_EQ(r.fired->back(), 1) << "phase 1 fires once more, then times out to 0";
    for (int i = 0; i < 5; ++i) {
        stepOutsidePool(boss);
        EXPECT_EQ(r.fired->back(), 5);
        EXPECT_EQ(boss.phase, 1) << "under phase 1's name and bar";
    }
    // A 1-damage shot at life 0 takes the life below 0, which destroys the boss.
    shootAt(boss.x, boss.y, 1);
    stepOutsidePool(boss);
    EXPECT_EQ(boss.alive, 0);
}

// ---------------------------------------------------------------- transition extras

TEST_F(BossRosterTest, GlidesArriveAfterTwoHundredPinnedFrames) {
    struct Case {
        const char* name;
        int into;
        int bandTop, exitLife;  // of the pause into that phase
        float fromX, fromY;
        float toX, toY;  // where the boss stands at the exit
    };
    // Each case drops the boss at the top of a pause band at (fromX, fromY) and steps until the
    // exit life; the glide must bring it to (toX, toY) within 0.05.
    const Case cases[] = {
        {"CrackHead", 6, 2049, 1949, 215, 175, 395, 175},    // x only
        {"CrashMaster", 8, 3449, 2049, 600, 275, 395, 275},  // x only
        {"BlueData", 6, 2049, 1949, 100, 245, 395, 245},
        {"IV", 5, 1949, 1449, 700, 600, 395, 100},
        {"CCC", 4, 3049, 2649, 100, 500, 100, 200},  // y only
        {"CCC", 5, 1849, 699, 600, 200, 395, 0},
        {"Tukuyomi", 4, 2049, 1949, 200, 50, 395, 250},
        {"Amaterasu", 5, 3049, 2549, 395, 200, 395, 300},  // y only
        {"Duzu002", 2, 12249, 11449, 700, 600, 395, 200},
        {"Duzu002", 8, 2549, 2449, 20, 748, 395, 250},
        // A pause of 400 frames moves by the same step twice as long.
        {"YellowData", 6, 2049, 1949, 200, 245, 590, 245},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " into " << c.into);
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        startFight(boss);
        enterPause(boss, c.bandTop, c.fromX, c.fromY);
        for (int i = 0; i < 1000 && boss.life != c.exitLife; ++i) stepOutsidePool(boss);
        ASSERT_EQ(boss.life, c.exitLife);
        // For YellowData, a step of (395 - 200) / 200 per frame kept for 400 frames gives 200 +
        // 390 = 590.
        EXPECT_NEAR(boss.x, c.toX, 0.05f);
        EXPECT_NEAR(boss.y, c.toY, 0.05f);
    }
}

TEST_F(BossRosterTest, TransitionExtrasRunInTheirFrames) {
    struct Case {
        const char* name;
        int into;
        int bandTop, exitLife;  // of the pause into that phase
        bool clearsAt100;
        int cue;              // bossPhaseCue during the pause (-1: untouched)
        float turnAtExit;     // bodyAngle just after the exit frame, less the entrance's turn
        int phaseTimerAfterExit;  // after the next phase's first frame
    };
    // Turns: IV keeps 201 frames of its pause's turn (the exit frame turns
    // too) besides its constant 15 degrees; CCC and MDIOPS stand upright.
    const Case cases[] = {
        {"IV", 2, 4849, 4449, true, -1, 201 * 0.03490658503988659f, 3},
        {"IV", 3, 3549, 3449, true, -1, 201 * 0.08726646259971647f, 3},
        {"IV", 4, 2549, 2449, false, -1, 201 * 0.13962634015954636f, 3},
        {"IV", 5, 1949, 1449, false, -1, 201 * 0.22689280275926285f, 2},
        {"CCC", 3, 3849, 3749, false, -1, 0.0f, 3},
        {"MDIOPS", 6, 3049, 2949, false, 0, 0.0f, 3},
        {"MDIOPS", 7, 1849, 1749, false, 0, 0.0f, 3},
        {"Tukuyomi", 2, 5049, 4949, true, -1, 0.0f, 3},
        {"Tukuyomi", 3, 3549, 3449, false, 3, 0.0f, 3},
        {"Tukuyomi", 4, 2049, 1949, true, 4, 0.0f, 3},
        {"Susanoo", 4, 3049, 2949, true, 4, 0.0f, 3},
        {"Amaterasu", 5, 3049, 2549, true, -1, 0.0f, 3},
        {"Duzu002", 3, 10049, 9949, false, -1, 0.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " into " << c.into);
        resetWorld();
        installShip(395.0f, 700.0f);
        // Set to 9 first, so a pause that never writes the cue leaves 9, which a cue of -1
        // expects.
        bossPhaseCue = 9;
        Recorded r = makeBoss(c.name);
        BossBase& boss = *r.boss;
        startFight(boss);
        enterPause(boss, c.bandTop, 395.0f, 200.0f);
        boss.bodyAngle = 0.0f;
        // IV's body turns by 15 degrees in every frame besides.
        const float everyFrame = c.name == std::string("IV") ? 0.2617993877991494f : 0.0f;
        bool cleared = false;
        float midAngle = 0.0f;
        int frames = 0;
        while (boss.life != c.exitLife && frames < 1000) {
            // When the pause count reaches 100, a small shot is added to the pool and the boss is
            // updated directly, so clearsAt100 checks whether that one update killed the shot.
            if (boss.transitionTimer == 100) {
                // A shot in the pool when the pause reaches its midpoint.
                auto* shot = new emshot(10, 10, 0.0f, 0.0f, Bullet::SmallRed);
                ASSERT_NE(addEnemy(shot), nullptr);
                boss.update();
                cleared = shot->alive == 0;
                releaseEnemyPool();
            } else {
                stepOutsidePool(boss);
            }
            ++frames;
            // At frame 100 the constant spin is subtracted, leaving the turn the pause itself has
            // made so far.
            if (frames == 100) midAngle = boss.bodyAngle - 100 * everyFrame;
            EXPECT_EQ(bossPhaseCue, c.cue < 0 ? 9 : c.cue) << "frame " << frames;
        }
        ASSERT_EQ(boss.life, c.exitLife);
        // Every listed pause runs 201 updates, from its first frame to the exit frame.
        EXPECT_EQ(frames, 201);
        EXPECT_EQ(cleared, c.clearsAt100);
        EXPECT_NEAR(boss.bodyAngle - 201 * everyFrame, c.turnAtExit, 1e-3f);
        if (c.name == std::string("CCC") || c.name == std::string("MDIOPS")) {
            // CCC and MDIOPS end the pause at angle 0, although they have turned past 1 radian by
            // its midpoint.
            EXPECT_GT(midAngle, 1.0f) << "it spins while the pause is pinned";
        }
        stepOutsidePool(boss);
        // One step after the exit, the phase timer reads 3 in most cases and 2 for IV's pause into
        // phase 5.
        EXPECT_EQ(boss.phaseTimer, c.phaseTimerAfterExit);
    }
}

TEST_F(BossRosterTest, CounterResetsOfThePauses) {
    {
        SCOPED_TRACE("CrashMaster's spiral restarts in every pinned frame");
        Quiet<CrashMaster> boss;
        startFight(boss);
        enterPause(boss, 3449, 395.0f, 275.0f);
        for (int i = 0; i < 50; ++i) {
            // Writing 77 before each step shows that each pinned frame sets the counter back to 0.
            boss.spiralA = 77;
            stepOutsidePool(boss);
            ASSERT_EQ(boss.spiralA, 0);
        }
    }
    {
        SCOPED_TRACE("CCC's orbit starts slowly");
        Quiet<CCC> boss;
        startFight(boss);
        // 1849 is the top of the band whose pause exits at 699, as in CCC's glide into phase 5.
        enterPause(boss, 1849, 395.0f, 200.0f);
        while (boss.life != 699) stepOutsidePool(boss);
        EXPECT_FLOAT_EQ(boss.spinRate, 0.02617993950843811f);
    }
    {
        SCOPED_TRACE("RedData: the two-group cycle and the even-frame steps");
        for (const int into : {8, 9}) {
            Quiet<RedData> boss;
            startFight(boss);
            // RedData's pause into phase 8 starts at 3049 and into phase 9 at 2049; the cycle is
            // preset after enterPause, so only the pause can reset it.
            enterPause(boss, into == 8 ? 3049 : 2049, 395.0f, 240.0f);
            twoGroupCycle = 5;
            while (boss.transitionTimer < 200) stepOutsidePool(boss);
            EXPECT_EQ(twoGroupCycle, into == 8 ? 0 : 5);
            // One pixel per even frame gives 240 + 100 = 340 into phase 8 and 240 - 100 = 140 into
            // phase 9.
            EXPECT_FLOAT_EQ(boss.y, into == 8 ? 340.0f : 140.0f) << "100 even frames of 200";
        }
    }
    {
        SCOPED_TRACE("the glide step stops at the exit where the pause says so");
        Quiet<Susanoo> boss;
        startFight(boss);
        enterPause(boss, 3049, 395.0f, 200.0f);
        // A nonzero x step set before the pause shows that the exit clears it.
        boss.glideStep = Vector2D{};
        boss.glideStep.x = 1.5f;
        while (boss.life != 2949) stepOutsidePool(boss);
        EXPECT_EQ(boss.glideStep.x, 0.0f);
        EXPECT_EQ(boss.x, 395.0f) << "no glide of its own: the step is only cleared";
    }
}

TEST_F(BossRosterTest, DestructorsEndTheStageAndResetWhatTheyOwn) {
    struct Case {
        const char* name;
        bool resetsCue;
    };
    // CrashMaster and IV leave the cue, the others listed reset it to 0, and every one clears
    // bossAlive.
    for (const Case c : {Case{"CrashMaster", false}, Case{"IV", false}, Case{"MDIOPS", true},
                         Case{"Tukuyomi", true}, Case{"Susanoo", true}, Case{"Amaterasu", true},
                         Case{"Duzu002", true}}) {
        SCOPED_TRACE(c.name);
        bossAlive = 1;
        bossPhaseCue = 6;
        // The returned Recorded is a temporary destroyed at the end of the statement, which
        // deletes the boss at once.
        makeBoss(c.name);  // built and deleted
        EXPECT_EQ(bossAlive, 0);
        EXPECT_EQ(bossPhaseCue, c.resetsCue ? 0 : 6);
        // Releases whatever the constructor placed in the pools, such as entrance effects, before
        // the next boss is built.
        releaseAllPools();
    }
    for (const int cycle : {2, 3}) {
        twoGroupCycle = cycle;
        // Built and deleted at once, with the cycle preset to 2 or 3.
        delete new YellowData();
        EXPECT_EQ(twoGroupCycle, cycle == 2 ? 0 : cycle) << "YellowData resets the cycle only at 2";
    }
}

}  // namespace
