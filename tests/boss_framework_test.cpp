// The boss framework on a small three-phase table: the entrance and the
// start of the fight, the after-count that shortens or skips a pause, timeout
// lives that land in different places, final bands with and without 0, the
// bars and names, contact, shots and the bomb, the destructor, placing a
// boss into a full pool, and the motion and attack each row names.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "player/effects.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"

using namespace worldtest;
using namespace bosstest;

namespace {

// A boss that fires nothing, records what the framework asks of it and
// skips the dialogue.
struct TableBoss : BossBase {
    // Exercises BossBase's per-frame update through TableBoss, which fires nothing itself but logs
    // the phase fired in each update, every transitionWork call with the transition timer at that
    // moment, and how often the dialogue, fight-start and entrance hooks ran. The fixture rebuilds
    // the three-phase table and profile, so a case can change one row or the second pause length
    // and then build a fresh boss. Helpers step a boss outside the pool until its fight starts or
    // until its pause releases the exit life. Later cases call draw, touchPlayer, takePlayerShots,
    // the destructor, addEnemy and spawnBoss directly, and PatternBoss checks rows that name
    // member functions.
    struct Work {
        int into;
        bool exitFrame;
        // The transitionTimer read when the hook ran; the after-count case expects the first
        // record of a late pause to show 250, where the count stood.
        int timer;
    };
    std::vector<int> fired;  // per update: the phase fired, or 0
    // Cleared at the start of each update and set only by firePhase, so an update in which no
    // phase fires pushes 0 into fired.
    int firedNow = 0;
    // One record per transitionWork call; the after-count case clears it before emptying phase 2,
    // so it then holds only the records of the pause into phase 3.
    std::vector<Work> work;
    int dialogues = 0;
    int fightHooks = 0;
    int entranceMoves = 0;

    // Centres the body at (400, 200) with radius 50, so shootAt(x, y) lands on it and the contact
    // reach with a ship of radius 2 works out to 52. Image 101 is the one drawsOfImage(101) counts
    // in the bar case, and palette mode 1 gives the dark strips checked there.
    explicit TableBoss(const BossProfile& p) : BossBase(p) {
        x = 400.0f;
        y = 200.0f;
        radius = 50.0f;
        loadImage(101, "png\\test.png");
        setBarPalette(1);
    }
    // The base update runs between the reset and the push, so fired gains exactly one entry per
    // update, holding whatever firePhase set within it.
    void update() override {
        firedNow = 0;
        BossBase::update();
        fired.push_back(firedNow);
    }
    void runArrivalDialogue() override { ++dialogues; }
    void onFightBegins() override { ++fightHooks; }
    void entranceMove() override { ++entranceMoves; }
    void firePhase(int n) override { firedNow = n; }
    // Copies transitionTimer at the call, so each record shows where the pause count stood in the
    // frame the framework asked for transition work.
    void transitionWork(int into, bool exitFrame) override {
        work.push_back({into, exitFrame, transitionTimer});
    }
};

// A boss whose rows name its own motion and attacks; it logs each call with
// its x at that moment.
struct PatternBoss : BossBase {
    std::vector<std::string> log;

    explicit PatternBoss(const BossProfile& p) : BossBase(p) {
        x = 400.0f;
        y = 200.0f;
        radius = 50.0f;
    }
    void runArrivalDialogue() override {}
    // Moves before logging, so the first call from x = 400 logs 401; volley logs x unchanged,
    // which lets the row test see that the attack ran after the motion.
    void drift() {
        x += 1.0f;
        log.push_back("drift " + std::to_string(int(x)));
    }
    void volley() { log.push_back("volley " + std::to_string(int(x))); }
    void lastVolley() { log.push_back("last " + std::to_string(int(x))); }
};

class BossFrameworkTest : public WorldTest {
protected:
    // Phase 1: 900..1000; 2: 700..799; 3 (final): 0..599. Entrance 10 frames,
    // after-count 500 against pauses of 200 and secondPause frames.
    std::vector<BossPhase> phases;
    BossProfile profile;

    // bossAlive starts at 1 as if a boss were on stage, so the destructor and pool cases can see
    // whether it gets cleared.
    void SetUp() override {
        WorldTest::SetUp();
        bossAlive = 1;
        buildTable(100);
    }
    // Each next entry reads as the pause band, the life pinned during the pause, the life released
    // at its exit, and the pause length: after phase 1, a life in 800..899 is pinned at 850 for
    // 200 frames and then released at 799. The final row's bar and the second pause both take
    // secondPause.
    void buildTable(int secondPause) {
        phases = {
            {.name = "first",
             .band = {900, 1000},
             .bar = {900, 100, 0},
             .timeLimit = 300,
             .timeoutLife = 850,
             .next = {{800, 899}, 850, 799, 200}},
            {.name = "second",
             .band = {700, 799},
             .bar = {700, 100, 200},
             .timeLimit = 300,
             .timeoutLife = 650,
             .next = {{600, 699}, 650, 599, secondPause}},
            {.name = "last", .band = {0, 599}, .bar = {0, 600, secondPause}, .timeLimit = 400},
        };
        // fullLife 1000 is the top of phase 1's band, so the first phase fires as soon as the
        // fight begins; the full-life case raises it to 1001 to leave the boss outside every band.
        // afterCountLimit 500 is the count the after-count case runs past.
        profile = BossProfile{
            .fullLife = 1000,
            .nameColour = NameColour::Black,
            .musicPath = "BGM\\test.mid",
            .musicName = "テスト曲",
            .entrance = {.length = 10, .stopsStageMusic = true, .waitBeforeMusicMs = 500},
            .afterCountLimit = 500,
            .phases = phases,
            .resetsPhaseCue = true,
        };
    }
    // Has no frame cap; with this table the fight begins after the 10 entrance frames.
    static void startFight(TableBoss& boss) {
        while (!boss.fightStarted) stepOutsidePool(boss);
    }
    // Steps until the transition that began has released its exit life.
    static void runToExit(TableBoss& boss, int exitLife) {
        // The 1000-frame cap turns a pause that never releases its exit life into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 1000 && boss.life != exitLife; ++i) stepOutsidePool(boss);
        ASSERT_EQ(boss.life, exitLife);
    }
};

TEST_F(BossFrameworkTest, EntranceHoldsTheLifeThenTheFightBeginsInOrder) {
    TableBoss boss(profile);
    for (int i = 0; i < 10; ++i) {
        // The 40-damage shot in frame 3 scores 3 points, while the life check below shows that it
        // removes nothing.
        if (i == 3) shootAt(boss.x, boss.y, 40);
        stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 1000) << "entrance frame " << i;
    }
    EXPECT_EQ(gameState.score, 3) << "a hit during the entrance still scores";
    EXPECT_EQ(boss.entranceMoves, 10);
    EXPECT_EQ(boss.fightStarted, 0);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.dialogues, 0);

    // Cleared here so that the music calls examined below are only those of the frame in which the
    // fight begins.
    platform::clearRecordedCalls();
    stepOutsidePool(boss);
    EXPECT_EQ(boss.dialogues, 1);
    EXPECT_EQ(boss.fightHooks, 1);
    EXPECT_EQ(boss.fightStarted, 1);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.fired.back(), 1) << "the first phase fires in the frame the fight begins";
    EXPECT_STREQ(musicTitle, "テスト曲");

    // The stage music stops, the wait, then the boss's own tune, looping.
    std::vector<std::string> order;
    // Keeps, in call order, each call naming one of the three music operations, cut after its
    // first space so that only the call itself is compared.
    for (const std::string& line : platform::recordedCalls())
        for (const char* op : {"StopMusicFile(", "WaitMs(", "PlayMusicFile("})
            if (line.find(op) != std::string::npos) order.push_back(line.substr(line.find(' ') + 1));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "StopMusicFile()");
    EXPECT_EQ(order[1], "WaitMs(500)");
    // rfind from position 0 tests for a prefix; the doubled backslash in the expected text matches
    // the recorded call, which escapes the single one in the profile's path.
    EXPECT_EQ(order[2].rfind("PlayMusicFile(\"BGM\\\\test.mid\", 3)", 0), 0u) << order[2];

    stepOutsidePool(boss);
    EXPECT_EQ(boss.dialogues, 1) << "the dialogue runs once";
}

TEST_F(BossFrameworkTest, AfterCountShortensOrSkipsTheNextPause) {
    struct Case {
        int secondPause;
        int pinnedFrames;  // frames the pinned 650 is held once phase 2 is emptied
    };
    // Phase 2 is emptied 250 frames after the first pause began.
    for (const Case c : {Case{100, 0}, Case{250, 0}, Case{400, 150}}) {
        SCOPED_TRACE(c.secondPause);
        buildTable(c.secondPause);
        TableBoss boss(profile);
        startFight(boss);
        // 899 is the top of the first pause band, so the next step pins the life at 850 and shows
        // phase 2.
        boss.life = 899;
        stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 850);
        EXPECT_EQ(boss.phase, 2);
        runToExit(boss, 799);
        // The first pause (200 frames) ran in full; the after-count goes on.
        EXPECT_EQ(boss.inTransition, 1);
        // The exit frame came at count 200, and the count keeps running past it as the
        // after-count.
        EXPECT_EQ(boss.transitionTimer, 201);
        while (boss.transitionTimer < 250) stepOutsidePool(boss);
        EXPECT_EQ(boss.fired.back(), 2);
        const int phaseTimerBefore = boss.phaseTimer;

        // 690 lies in the second pause band 600..699, so the next step starts or skips the pause
        // into phase 3.
        boss.life = 690;  // emptied by the player
        boss.work.clear();
        int pinned = 0;
        while (boss.life != 599 && pinned < 1000) {
            stepOutsidePool(boss);
            if (boss.life == 650) ++pinned;
        }
        EXPECT_EQ(pinned, c.pinnedFrames);
        EXPECT_EQ(boss.phase, 3);
        ASSERT_FALSE(boss.work.empty());
        EXPECT_TRUE(boss.work.back().exitFrame);
        EXPECT_EQ(boss.work.back().into, 3);
        if (c.pinnedFrames == 0) {
            EXPECT_EQ(boss.work.size(), 1u) << "no pause at all";
            // No pause ran, so nothing restarted the phase timer; it shows one frame more than
            // before the emptying step.
            EXPECT_EQ(boss.phaseTimer, phaseTimerBefore + 1)
                << "a skipped pause leaves the phase timer running";
        } else {
            EXPECT_EQ(boss.work.front().timer, 250) << "the pause starts where the count stood";
            // After a pause that ran, the timer reads 2 at the exit frame instead of counting on
            // from before.
            EXPECT_EQ(boss.phaseTimer, 2);
        }
        // The count clears only when it passes the after-count limit.
        while (boss.inTransition) stepOutsidePool(boss);
        // The count returns to 0, and phase 3 fires in the frame the transition ends.
        EXPECT_EQ(boss.transitionTimer, 0);
        EXPECT_EQ(boss.fired.back(), 3);
    }
}

TEST_F(BossFrameworkTest, TimeoutLifeDecidesWhatFollows) {
    struct Case {
        const char* name;
        int timeoutLife;
        int firesNext;       // phase fired in the frame after the timeout
        int phaseShown;      // phase field after the timeout frame
        bool inTransition;
    };
    // Phase 1 times out with the altered timeoutLife. 850 is the pinned life of the pause into
    // phase 2, so a pause starts and the next frame fires nothing. 750 lies in phase 2's band, so
    // phase 2 fires next although phase still reads 1. 960 stays in phase 1's band, so phase 1
    // fires again. 1001 lies above every band, so nothing fires.
    const Case cases[] = {
        {"the pinned life of the next pause", 850, 0, 2, true},
        {"inside the next phase's band: no pause", 750, 2, 1, false},
        {"inside its own band: the phase goes on", 960, 1, 1, false},
        {"above the first band: the boss idles", 1001, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildTable(100);
        phases[0].timeoutLife = c.timeoutLife;
        TableBoss boss(profile);
        startFight(boss);
        // The phase timer counts from construction: the entrance counts
        // against the first limit (300).
        while (boss.phaseTimer <= 300) {
            stepOutsidePool(boss);
            ASSERT_EQ(boss.life, 1000);
        }
        // The loop ends with the timer at 301, having asserted that the life stayed at 1000 until
        // then.
        EXPECT_EQ(boss.phaseTimer, 301);
        stepOutsidePool(boss);  // fires once more, then times out
        EXPECT_EQ(boss.fired.back(), 1);
        EXPECT_EQ(boss.life, c.timeoutLife);
        EXPECT_EQ(boss.phase, c.phaseShown);
        EXPECT_EQ(boss.inTransition, c.inTransition ? 1 : 0);
        stepOutsidePool(boss);
        EXPECT_EQ(boss.fired.back(), c.firesNext);
    }
}

TEST_F(BossFrameworkTest, FinalTimeoutStopsTheBossUnlessItsBandHoldsZero) {
    for (const int lastLow : {0, 1}) {
        SCOPED_TRACE(lastLow);
        // Set again on each pass, because the previous pass's boss is destroyed at the end of its
        // loop body and its destructor clears bossAlive.
        bossAlive = 1;
        buildTable(100);
        // With low 0, the timeout life 0 falls inside the final band and phase 3 keeps firing in
        // each of the next 50 frames; with low 1, it lies in no band and the boss stops firing
        // while staying alive.
        phases[2].band.low = lastLow;
        TableBoss boss(profile);
        startFight(boss);
        // 500 is inside the final band 0..599, whose limit is 400; with the timer at 0, 401 steps
        // leave the life at 500 and the 402nd step times out.
        boss.life = 500;
        boss.phaseTimer = 0;
        for (int i = 0; i < 401; ++i) stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 500);
        stepOutsidePool(boss);
        EXPECT_EQ(boss.life, 0) << "the final timeout life is 0";
        EXPECT_EQ(boss.alive, 1) << "a timeout never destroys the boss";
        // The timeout restarts the phase timer, which reads 1 after the timeout step.
        EXPECT_EQ(boss.phaseTimer, 1);
        const auto before = boss.fired.size();
        for (int i = 0; i < 50; ++i) stepOutsidePool(boss);
        const auto firing = std::count(boss.fired.begin() + before, boss.fired.end(), 3);
        EXPECT_EQ(firing, lastLow == 0 ? 50 : 0);
        EXPECT_EQ(bossAlive, 1);
    }
}

TEST_F(BossFrameworkTest, FullLifeAboveTheFirstBandWaitsForTheFirstHit) {
    // 1001 is one above phase 1's top of 1000, so no band holds the life and no phase fires until
    // a 1-damage shot brings it to 1000.
    profile.fullLife = 1001;
    TableBoss boss(profile);
    startFight(boss);
    for (int i = 0; i < 20; ++i) stepOutsidePool(boss);
    EXPECT_TRUE(std::all_of(boss.fired.begin(), boss.fired.end(), [](int n) { return n == 0; }));
    shootAt(boss.x, boss.y, 1);
    stepOutsidePool(boss);
    EXPECT_EQ(boss.fired.back(), 1);
}

TEST_F(BossFrameworkTest, BarsAndNamesFollowTheTable) {
    TableBoss boss(profile);
    const Colour darkest = MakeColor(0, 0, 0), brightest = MakeColor(63, 63, 63);
    const std::string black = std::to_string(gameState.black);
    const std::string font = std::to_string(font20);
    auto drawNow = [&] {
        platform::clearRecordedCalls();
        boss.draw();
    };
    auto nameShown = [&](const char* name) {
        // Requires exactly one name call, drawn in black with font20 at the origin.
        return countCalls(std::string("DrawTextLineFont(0, 0, \"") + name + "\", " + black + ", " +
                          font + ", 0, 0)") == 1;
    };

    // The entrance bar fills over the entrance's last 49 frames (here all
    // ten): (f - (10 - 50)) * 790 / 50.
    for (int i = 0; i < 5; ++i) stepOutsidePool(boss);
    drawNow();
    // After five steps f is 5: (5 + 40) * 790 / 50 = 711.
    EXPECT_EQ(barWidths(), std::vector<int>{711});
    EXPECT_EQ(drawsOfImage(101), 1);
    // The eight strips of the dark palette, top to bottom.
    const std::vector<std::string> strips = rects();
    ASSERT_EQ(strips.size(), 8u);
    // Strip 3 spans y 26 to 33 in the brightest grey, and strip 7 spans 39 to 41 in the darkest;
    // both are 711 wide, like the bar.
    EXPECT_EQ(strips[3], "DrawRect(0, 26, 711, 33, " + std::to_string(brightest) + ", 1)");
    EXPECT_EQ(strips[7], "DrawRect(0, 39, 711, 41, " + std::to_string(darkest) + ", 1)");

    startFight(boss);
    boss.life = 950;
    drawNow();
    // Phase 1's bar starts at 900 and spans 100, so life 950 fills (950 - 900) * 790 / 100 = 395.
    EXPECT_EQ(barWidths(), std::vector<int>{395});
    EXPECT_TRUE(nameShown("first"));

    struct Case {
        bool drawnAsFirst;
        int timer;
        bool name, lifeBar;
        int refill;  // width, or -1 for none
    };
    // The pause into the final phase lasts 100 frames; its bar hides for
    // the first 100.
    const Case cases[] = {
        {false, 10, false, false, -1}, {false, 50, false, false, 0},
        {false, 51, true, false, 15},  {false, 100, true, false, 790},
        {true, 10, true, false, -1},   {true, 100, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawnAsFirst << " at " << c.timer);
        buildTable(100);
        phases[2].drawnAsFirst = c.drawnAsFirst;
        TableBoss b(profile);
        startFight(b);
        // Sets the boss as if phase 2 had just been emptied: life 690 in the pause band 600..699,
        // with the transition and phase timers cleared, so the pause into phase 3 counts from 0
        // and pins the life at 650.
        b.life = 690;
        b.phaseTimer = 0;
        b.inTransition = 0;
        b.transitionTimer = 0;
        b.phase = 2;
        while (b.transitionTimer < c.timer) stepOutsidePool(b);
        ASSERT_EQ(b.phase, 3);
        ASSERT_EQ(b.life, 650);
        platform::clearRecordedCalls();
        b.draw();
        std::vector<int> expected;
        if (c.refill >= 0) expected.push_back(c.refill);
        // The refill grows over the pause's last 50 frames as (timer - 50) * 790 / 50, giving 0 at
        // 50, 15 at 51 and 790 at 100; before that no bar is drawn. A row drawnAsFirst gets no
        // refill but shows its name from the start.
        EXPECT_EQ(barWidths(), expected);
        EXPECT_EQ(countCalls("DrawTextLineFont(0, 0, \"last\""), c.name ? 1 : 0);
    }
}

TEST_F(BossFrameworkTest, SetBarPaletteModes) {
    setBarPalette(0);
    EXPECT_EQ(barPalette[0], MakeColor(191, 191, 191));
    EXPECT_EQ(barPalette[1], MakeColor(212, 212, 212));
    EXPECT_EQ(barPalette[2], MakeColor(233, 233, 233));
    EXPECT_EQ(barPalette[3], MakeColor(244, 244, 244));
    EXPECT_EQ(barPalette[4], MakeColor(255, 255, 255));
    // Modes other than 0 and 1 leave the palette as the last call set it.
    setBarPalette(7);
    EXPECT_EQ(barPalette[0], MakeColor(191, 191, 191)) << "another mode leaves the palette";
    setBarPalette(1);
    EXPECT_EQ(barPalette[0], MakeColor(0, 0, 0));
    EXPECT_EQ(barPalette[1], MakeColor(21, 21, 21));
    EXPECT_EQ(barPalette[2], MakeColor(42, 42, 42));
    EXPECT_EQ(barPalette[3], MakeColor(53, 53, 53));
    EXPECT_EQ(barPalette[4], MakeColor(63, 63, 63));
}

TEST_F(BossFrameworkTest, BodyContactHurtsTheShipAndSparesTheBoss) {
    struct Case {
        const char* name;
        float dx;
        int shipLife;
        std::uint8_t hitState, bomb;
        bool hit;
        bool flash;
    };
    // Reach: boss radius 50 + ship radius 2.
    const float reach = 52.0f;
    // At dx 52 the distance equals the reach and nothing is hit, so contact needs a distance below
    // 52. A hit costs one ship life and plays sound 4. A ship at 0 lives is still hit, but without
    // the flash effect. The hit state or a bomb blocks contact.
    const Case cases[] = {
        {"inside the reach", reach - 0.5f, 3, 0, 0, true, true},
        {"exactly at the reach", reach, 3, 0, 0, false, false},
        {"the last life: no flash", 0.0f, 0, 0, 0, true, false},
        {"during the hit state", 0.0f, 3, 1, 0, false, false},
        {"during a bomb", 0.0f, 3, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetWorld();
        Duzu* ship = installShip(400.0f + c.dx, 200.0f);
        ship->radius = 2.0f;
        ship->life = c.shipLife;
        playerHit = c.hitState;
        bulletClear = c.bomb;
        TableBoss boss(profile);
        EXPECT_EQ(boss.touchPlayer(), c.hit ? 1 : 0);
        EXPECT_EQ(ship->life, c.hit ? c.shipLife - 1 : c.shipLife);
        EXPECT_EQ(occupiedEffectSlots(), c.flash ? 1 : 0);
        EXPECT_EQ(soundPlays(4), c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(playerHit, 1);
        }
        // Contact leaves the boss alive in every case.
        EXPECT_EQ(boss.alive, 1);
    }
}

TEST_F(BossFrameworkTest, PlayerShotsScoreDestroyAndTheBombDrains) {
    struct Case {
        const char* name;
        int life;
        std::vector<int> damages;  // shots on the boss, in slot order
        std::uint8_t bomb;
        int lifeAfter;
        bool alive;
        std::int64_t score;
        int shotsLeft;  // shots still alive afterwards
    };
    // Each hit scores 3, and a destroying hit adds 5000, so one destroying hit totals 5003. A hit
    // that takes the life to 0 or below destroys the boss, plays sound 3 and stops the walk,
    // leaving later shots alive. The bomb drains 1 point after the shots and never destroys, even
    // at -1.
    const Case cases[] = {
        {"two hits", 10, {1, 1}, 0, 8, true, 6, 0},
        {"a hit to exactly 0 destroys", 1, {1}, 0, 0, false, 5003, 0},
        {"a hit to 1 does not", 2, {1}, 0, 1, true, 3, 0},
        {"the walk stops at the destroying hit", 1, {3, 1}, 0, -2, false, 5003, 1},
        {"the bomb drains one point", 3, {}, 1, 2, true, 0, 0},
        {"the bomb alone never destroys", 0, {}, 1, -1, true, 0, 0},
        {"a shot then the drain", 5, {1}, 1, 3, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetWorld();
        installShip(100.0f, 700.0f);
        TableBoss boss(profile);
        boss.life = c.life;
        bulletClear = c.bomb;
        std::vector<StillShot*> shots;
        // Shots 10 px right of centre lie inside the radius of 50; the ship sits at (100, 700),
        // away from the body.
        for (int d : c.damages) shots.push_back(shootAt(boss.x + 10.0f, boss.y, d));
        // takePlayerShots returns 0 in every listed case, destroying or not.
        EXPECT_EQ(boss.takePlayerShots(), 0);
        EXPECT_EQ(boss.life, c.lifeAfter);
        EXPECT_EQ(boss.alive, c.alive ? 1 : 0);
        EXPECT_EQ(gameState.score, c.score);
        EXPECT_EQ(soundPlays(3), c.alive ? 0 : 1);
        int left = 0;
        for (StillShot* s : shots) left += s->alive;
        EXPECT_EQ(left, c.shotsLeft);
    }
}

TEST_F(BossFrameworkTest, DestructorEndsTheStageUnlessThePoolRefusedTheBoss) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        bossAlive = 1;
        bossPhaseCue = 7;
        auto* boss = new TableBoss(profile);
        // discarded marks a boss the pool refused; its destructor then leaves bossAlive and the
        // cue as they were, while a normal one clears both.
        boss->discarded = refused;
        delete boss;
        EXPECT_EQ(bossAlive, refused ? 1 : 0);
        EXPECT_EQ(bossPhaseCue, refused ? 7 : 0);
    }
    // A profile that does not reset the cue leaves it.
    profile.resetsPhaseCue = false;
    bossAlive = 1;
    bossPhaseCue = 4;
    delete new TableBoss(profile);
    // bossAlive is still cleared when the cue is kept.
    EXPECT_EQ(bossAlive, 0);
    EXPECT_EQ(bossPhaseCue, 4);
}

TEST_F(BossFrameworkTest, AFullPoolRefusingABossLeavesTheStageWaiting) {
    // Probes fill every slot, so addEnemy returns nullptr for the boss.
    for (int i = 0; i < kEnemyPoolSlots; ++i) ASSERT_NE(addEnemy(new Probe(i, 0)), nullptr);
    EXPECT_EQ(addEnemy(new TableBoss(profile)), nullptr);
    EXPECT_EQ(bossAlive, 1) << "a refused boss must not end the stage";
}

TEST_F(BossFrameworkTest, SpawnBossAlwaysFindsASlot) {
    struct Case {
        const char* name;
        int projectiles;  // the rest of the pool holds bodies, oldest first
        int givenUp;      // id of the object that makes room, or -1
    };
    const Case cases[] = {
        {"room to spare", 10, -1},
        {"full: the newest projectile gives way", 3000, 2999},
        {"full of bodies: the newest body gives way", 0, kEnemyPoolSlots - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetWorld();
        Probe::deleted = 0;
        Probe::destructorSideEffects = 0;
        bossAlive = 1;
        // With room to spare, only 10 projectiles go in; otherwise the pool is filled with
        // projectiles (kind 0) first and bodies (kind 1) after. spawnBoss then deletes the newest
        // projectile, or the newest body when there are no projectiles, and places the boss in the
        // last slot while the survivors keep their order.
        const int fill = c.givenUp < 0 ? c.projectiles : kEnemyPoolSlots;
        for (int i = 0; i < fill; ++i)
            ASSERT_NE(addEnemy(new Probe(i, i < c.projectiles ? 0 : 1)), nullptr);

        auto* boss = new TableBoss(profile);
        EnemyBase** slot = spawnBoss(boss);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(*slot, boss);
        EXPECT_EQ(bossAlive, 1);
        EXPECT_EQ(Probe::deleted, c.givenUp < 0 ? 0 : 1);
        EXPECT_EQ(Probe::destructorSideEffects, 0) << "the object that gave way leaves nothing";
        std::vector<int> ids;
        for (EnemyBase* obj : enemyPool)
            if (auto* p = dynamic_cast<Probe*>(obj)) ids.push_back(p->id);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.givenUp), 0);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "the pool keeps its order";
        EXPECT_EQ(enemyPool[kEnemyPoolSlots - 1] == boss, c.givenUp >= 0);
        // Empties the pools, including the boss, before the next case.
        releaseAllPools();
    }
}

}  // namespace

TEST_F(BossFrameworkTest, EachRowRunsItsMotionThenItsAttack) {
    // Phase 1 names a motion and an attack, phase 2 only an attack, and phase 3 neither.
    phases[0].motion = bossPattern<&PatternBoss::drift>;
    phases[0].attack = bossPattern<&PatternBoss::volley>;
    phases[1].attack = bossPattern<&PatternBoss::lastVolley>;  // stands still
    PatternBoss boss(profile);
    while (!boss.fightStarted) stepOutsidePool(boss);
    EXPECT_EQ(boss.log, (std::vector<std::string>{"drift 401", "volley 401"}))
        << "the attack fires from where the motion left the boss";

    struct Case {
        int life;
        std::vector<std::string> adds;
    };
    // Each case sets a fresh life with the transition cleared. 950 runs phase 1's drift and then
    // its volley at x 402. 850 lands in the first pause band and runs no row. 750 runs phase 2's
    // attack with x left at 402. 500 in phase 3 runs nothing.
    const Case cases[] = {
        {950, {"drift 402", "volley 402"}},
        {850, {}},  // a pause: no row runs
        {750, {"last 402"}},
        {500, {}},  // the last row names nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        boss.log.clear();
        boss.life = c.life;
        boss.inTransition = 0;
        boss.transitionTimer = 0;
        stepOutsidePool(boss);
        EXPECT_EQ(boss.log, c.adds);
    }
}
