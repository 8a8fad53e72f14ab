// The page engine: the key edge on Z, the page counter and its end, cue
// pages, the frozen field, the box and its text, the backdrops and the boot
// sequence of the opening scene.
#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/recording_backend.h"
#include "scenery/background.h"
#include "story/dialogue.h"
#include "tests/dialogue_fixture.h"

namespace {

using namespace dialoguetest;

// Drives the dialogue functions frame by frame through the DialogueTest fixture. start() installs
// a script of keys by frame and an optional frame limit, and run() calls one dialogue and reports
// whether it returned within that limit. pagesByFrame() and trace() then read back the page each
// presented frame showed (-1 for a cue frame with no text) and every recorded backend call, tagged
// with its frame. repeat() and operator+ build the expected page lists, and one test swaps in
// KeyByReadBackend to tie the Z key to the count of keyboard reads rather than to frames. Several
// tests also check that enemyPause is back to 0, so a dialogue must unfreeze the field however it
// ends.
std::vector<int> repeat(int page, int times) { return std::vector<int>(times, page); }

// Takes its left side by value so it can append to it and return it, letting expectations read
// repeat(0, 5) + repeat(1, 3).
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------- key edge

TEST_F(DialogueTest, KeyEdgeAndPageCounter) {
    // dialogueStage1Boss has eight pages.
    std::vector<int> everyOther = {0};
    // Page 0 shows for one frame and each later page for two, with a press on every odd frame
    // moving it on: 0, 1, 1, 2, 2, ..., 7, 7, fifteen frames in all.
    for (int p = 1; p < 8; ++p) everyOther = everyOther + repeat(p, 2);
    // Seven presses carry the counter from page 0 to page 7, and none is left over to end the
    // dialogue.
    std::vector<long> sevenPresses = {1, 3, 5, 7, 9, 11, 13};
    struct Case {
        const char* name;
        std::string input;
        long frameLimit;
        bool returns;
        std::vector<int> pages;
    };
    // In the held-at-entry case, Z is down on frames 0 to 2, so page 0 holds. Z is up on frames 3
    // and 4, and the press on frame 5 shows page 1 on frames 5, 6 and 7 before the limit of 8. The
    // last case shows the fifteen frames of everyOther, then page 7 for the remaining 25 of 40.
    const Case cases[] = {
        {"a fresh press per page; the press after the last page ends it", pressEveryOtherFrame(),
         2000, true, everyOther},
        {"no press: the first page stays", "0 -\n", 12, false, repeat(0, 12)},
        {"Z held at entry and throughout: page 0 only, never skipped", "0 Z\n", 30, false,
         repeat(0, 30)},
        {"Z held at entry needs a release and a new press", "0 Z\n3 -\n5 Z\n6 -\n", 8, false,
         repeat(0, 5) + repeat(1, 3)},
        {"the last page is shown and waits for one more press", pressesOn(sevenPresses), 40,
         false, everyOther + repeat(7, 40 - 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.input, c.frameLimit);
        // True only where the dialogue ended by itself; a case stopped by its frame limit gives
        // false.
        EXPECT_EQ(run(dialogueStage1Boss), c.returns);
        EXPECT_EQ(pagesByFrame(), c.pages);
        // enemyPause is 0 afterwards even when the frame limit cut the dialogue off.
        EXPECT_EQ(enemyPause, 0);
    }
}

// A test double whose Z key follows the order in which the keyboard is
// looked at rather than the frames.
class KeyByReadBackend : public platform::RecordingBackend {
public:
    // Called with the index of each Z read, counting from 0 at the first read.
    std::function<bool(int read)> zAtRead;
    int zReads = 0;
    // Holds, for each presented frame, the strings drawn at y 618. It starts with one empty entry
    // so that back() is always the frame being drawn.
    std::vector<std::vector<std::string>> textsByFlip{1};

    // Because of the short-circuit, only a Z query uses up a read index, so zReads counts exactly
    // the Z reads.
    bool keyHeld(int key) override { return key == KEY_Z && zAtRead(zReads++); }
    void drawText(int, int y, const std::string& s, Colour, int) override {
        // 618 is the box's top text line, where a page's heading such as P0 is drawn.
        if (y == 618) textsByFlip.back().push_back(s);
    }
    void present() override {
        RecordingBackend::present();
        textsByFlip.emplace_back();
    }
};

// Z held at the entry and let go before the first frame's read: the two reads
// fall in one frame and the keyboard is looked at once a frame, so the first
// frame sees Z held too. That press brings the counter round to page 0
// (never past it), and the release counts from the next frame.
TEST_F(DialogueTest, ZReleasedWithinTheFirstFrameCountsFromTheNext) {
    struct Case {
        const char* name;
        void (*dialogue)();
        long flips;
    };
    // Z down at the entry, up at the next look, then down again on every
    // even one: a fresh press every other frame.
    const Case cases[] = {
        {"eight pages", dialogueStage1Boss, 16},
        {"sceneAfterStage2c, 30 pages", sceneAfterStage2c, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // install() takes ownership of the backend, so a reference is kept to read its counters
        // after the dialogue.
        auto owned = std::make_unique<KeyByReadBackend>();
        KeyByReadBackend& backend = *owned;
        // Read 0 happens at entry with Z down and read 1 finds it up. From read 2 on, Z is down on
        // even reads and up on odd ones, which gives a fresh press every second read.
        backend.zAtRead = [](int read) { return read == 0 || (read > 1 && read % 2 == 0); };
        platform::RunOptions o;
        o.virtualClock = true;
        o.config.headless = true;
        o.pretendFilesExist = true;
        o.seed = 1;
        platform::install(std::move(owned), std::move(o));
        // start() is not used here, so the platform and the colours are set up by hand on the new
        // backend.
        PlatformInit();
        makeColours();
        c.dialogue();
        // Two flips per page: 16 for 8 pages, 60 for 30.
        EXPECT_EQ(backend.presented, c.flips);
        EXPECT_EQ(backend.zReads, c.flips + 1) << "the keyboard is looked at once a frame";
        ASSERT_GT(backend.textsByFlip.size(), 3u);
        EXPECT_EQ(backend.textsByFlip[0].front(), "P0");
        EXPECT_EQ(backend.textsByFlip[1].front(), "P0");
        EXPECT_EQ(backend.textsByFlip[2].front(), "P1");
        EXPECT_EQ(enemyPause, 0);
    }
}

// ---------------------------------------------------------------- cue pages

TEST_F(DialogueTest, CuePagesActAndMoveOnByThemselves) {
    // cuePage is a page that draws no text but acts, and pageCount counts every page of the
    // dialogue, cues included.
    struct Case {
        const char* name;
        void (*dialogue)();
        int cuePage;
        std::string action;  // a call the cue frame must make ("" for none)
        int pageCount;
    };
    const Case cases[] = {
        {"the alarm", sceneOpening, 11, "PlayWaveFile(\"sound\\\\OP警報.wav\", 0)", 23},
        {"the line going dead", sceneOpening, 16, "PlayWaveFile(\"sound\\\\OP通信切断.wav\", 0)",
         23},
        {"the white field", dialogueStage12Clear, 5, "DrawRect(0, 0, 791, 769, 16777215, 1)", 14},
        {"the empty box", dialogueStage12Opening, 6, "", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(pressEveryOtherFrame());
        ASSERT_TRUE(run(c.dialogue));
        std::vector<int> pages = pagesByFrame();
        // With a press on every odd frame, page p (p >= 1) comes up on frame
        // 2p - 1 unless a cue before it took a frame of its own.
        auto cueFrame = std::find(pages.begin(), pages.end(), c.cuePage - 1);
        ASSERT_NE(cueFrame, pages.end());
        cueFrame += (c.cuePage - 1 == 0) ? 1 : 2;
        // Both the cue frame and the frame after it must exist before they are read.
        ASSERT_LT(cueFrame + 1, pages.end());
        EXPECT_EQ(*cueFrame, -1) << "a cue draws no text";
        long frame = cueFrame - pages.begin();
        // The next page follows on the very next frame, on an even frame where
        // Z is up: no press moved it.
        EXPECT_EQ(frame % 2, 1);
        EXPECT_EQ(*(cueFrame + 1), c.cuePage + 1);
        if (!c.action.empty()) {
            bool acted = false;
            // The action must be recorded on the cue frame itself, not merely somewhere in the
            // run.
            for (const TraceCall& t : trace())
                if (t.frame == frame && t.call == c.action) acted = true;
            EXPECT_TRUE(acted) << "missing " << c.action << " on frame " << frame;
        }
        // Every text page was shown.
        std::vector<int> seen;
        // Runs of the same page collapse to one entry and cue frames (-1) are dropped, leaving the
        // text pages in the order they were shown.
        for (int p : pages)
            if (p >= 0 && (seen.empty() || seen.back() != p)) seen.push_back(p);
        // Text pages plus cues must add up to the whole dialogue. sceneOpening has two cue pages
        // (11 and 16), so its 21 text pages + 2 = 23; dialogueStage12Clear has 13 text pages + 1 =
        // 14.
        EXPECT_EQ(seen.size() + (c.dialogue == sceneOpening ? 2 : 1),
                  static_cast<std::size_t>(c.pageCount));
    }
}

TEST_F(DialogueTest, FlashCuePlaysTheAppearanceSound) {
    start(pressEveryOtherFrame());
    ASSERT_TRUE(run(dialogueStage12Clear));
    // Sound slot 11 must play exactly once over the whole run.
    EXPECT_EQ(worldtest::soundPlays(11), 1);
}

TEST_F(DialogueTest, HoldingXCutsOnlyTheWaitAfterTheLineGoesDead) {
    // Collects every WaitMs call from the first FlipScreen on. The boot sequence flips nothing, so
    // this skips its waits and keeps only those of the page loop.
    auto waitsAfterBoot = [this](const std::string& input) {
        start(input);
        EXPECT_TRUE(run(sceneOpening));
        std::vector<std::string> waits;
        bool pageLoop = false;
        for (const TraceCall& t : trace()) {
            if (t.call.rfind("FlipScreen", 0) == 0) pageLoop = true;
            if (pageLoop && t.call.rfind("WaitMs(", 0) == 0) waits.push_back(t.call);
        }
        return waits;
    };
    // With Z alone, the page loop waits once, for 1000 ms.
    EXPECT_EQ(waitsAfterBoot(pressEveryOtherFrame()), std::vector<std::string>{"WaitMs(1000)"});

    std::string withX = "0 X\n";
    // X is held on every frame from 0 to 399 while Z is pressed on each odd one, so the pages
    // still advance.
    for (int f = 1; f < 400; f += 2)
        withX += std::to_string(f) + " Z,X\n" + std::to_string(f + 1) + " X\n";
    // Holding X removes that single wait and adds none in its place.
    EXPECT_TRUE(waitsAfterBoot(withX).empty());
}

// ---------------------------------------------------------- frozen field

struct CountingEffect : EffectBase {
    int updates = 0;
    int updatesWhilePaused = 0;
    CountingEffect() { layer = 1; }
    void update() override {
        ++updates;
        if (enemyPause == 1) ++updatesWhilePaused;
    }
    void draw() override {}
};

TEST_F(DialogueTest, TheFieldStandsStillWhileTheShipAndEffectsMove) {
    // Right is held on every frame and Z is pressed on odd frames 1 to 99, so the ship is pushed
    // on each frame the dialogue runs.
    std::string input = "0 Right\n";
    for (int f = 1; f < 100; f += 2)
        input += std::to_string(f) + " Z,Right\n" + std::to_string(f + 1) + " Right\n";
    start(input);
    // A probe enemy at (300, 200) shows whether the field's enemies update or move during the
    // dialogue.
    auto* enemy = new worldtest::Probe(1, 1, 300.0f, 200.0f);
    addEnemy(enemy);
    auto* effect = new CountingEffect();
    addEffect(effect);
    float shipX = player->x;

    ASSERT_TRUE(run(dialogueStage1Boss));
    long frames = platform::framesPresented();
    // Fifteen frames: one for page 0 and two for each of the seven later pages.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(enemy->updates, 0);
    EXPECT_EQ(enemy->x, 300.0f);
    // The last pass of the loop ends before its flip, after its pipeline.
    EXPECT_EQ(enemy->draws, frames + 1) << "frozen enemies are still drawn";
    // Effects update on every pass, and all of those updates happen while enemyPause is 1.
    EXPECT_EQ(effect->updates, frames + 1);
    EXPECT_EQ(effect->updatesWhilePaused, frames + 1);
    EXPECT_GT(player->x, shipX) << "the ship still moves";
    EXPECT_EQ(worldtest::occupiedShotSlots(), 0) << "but it does not fire";
    EXPECT_EQ(enemyPause, 0);
}

TEST_F(DialogueTest, ABossArrivalDialogueRunsInsideTheEnemyUpdate) {
    start(pressEveryOtherFrame());
    // Each probe records its number in log when it updates, so the count of 1s shows how often the
    // boss ran.
    std::vector<int> log;
    worldtest::Probe::updateLog = &log;
    auto* gone = new worldtest::Probe(0);
    auto* boss = new worldtest::Probe(1);
    auto* after = new worldtest::Probe(2);
    addEnemy(gone);
    addEnemy(boss);
    addEnemy(after);
    // On its first update the boss starts dialogueStage1Boss inside the enemy update, and the
    // dialogue runs frames of its own.
    boss->onUpdate = [](worldtest::Probe& self) {
        if (self.updates == 1) dialogueStage1Boss();
    };
    // Ended during this frame: the nested pipeline sweeps it while the outer
    // enemy update is still on the stack.
    gone->onUpdate = [](worldtest::Probe& self) { self.alive = 0; };

    // One outer frame, within which the nested dialogue presents all fifteen of its frames.
    runFramePipeline();
    // Cleared so that later updates do not write into log after it goes out of scope.
    worldtest::Probe::updateLog = nullptr;

    EXPECT_EQ(platform::framesPresented(), 15);
    EXPECT_EQ(boss->updates, 1) << "no enemy runs during its own dialogue";
    // The probe after the boss may run once in the outer frame, but never during the dialogue's
    // frames.
    EXPECT_LE(after->updates, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), 1), 1);
    EXPECT_EQ(enemyPause, 0);
    // Three probes were added and one ended; its slot was freed by the nested sweep.
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 2);
    runFramePipeline();
    EXPECT_EQ(boss->updates, 2) << "the field moves again in the next frame";
}

// ------------------------------------------------------------ box and text

TEST_F(DialogueTest, BoxAndTextLayoutOfAShippedPage) {
    // The shipped story replaces the numbered one so that the frame carries real page text.
    ASSERT_TRUE(loadStoryFile(defaultStoryPath()));
    // Presses on odd frames 1 to 13 bring page 7 up at frame 13. With no eighth press, the run
    // reaches its limit of 20 and returns false.
    start(pressesOn({1, 3, 5, 7, 9, 11, 13}), 20);
    EXPECT_FALSE(run(dialogueStage1Boss));
    // The frame that first shows page 7 (four lines).
    const long frame = 13;
    std::vector<std::string> calls;
    for (const TraceCall& t : trace())
        if (t.frame == frame) calls.push_back(t.call);
    // Colours appear in the trace as plain integers.
    const std::string white = std::to_string(gameState.white);
    const std::string black = std::to_string(gameState.black);
    // The frame ends with the translucent box, a key read, the heading at y 618 and the body lines
    // from 648, twenty apart, followed by the flip.
    const std::vector<std::string> expected = {
        "SetBlendMode(1, 160)",
        "DrawRect(0, 618, 791, 769, " + black + ", 1)",
        "SetBlendMode(0, 0)",
        "KeyDown(44) = 1",
        "DrawTextLine(0, 618, \"Duzu001\", " + white + ", 0)",
        "DrawTextLine(0, 648, \"危険度レベルを３へ昇格。\", " + white + ", 0)",
        "DrawTextLine(0, 668, \"対ウイルス用マインドプログラムを実行。\", " + white + ", 0)",
        "DrawTextLine(0, 688, \"最優先事項を対象ウイルスの削除に設定。\", " + white + ", 0)",
        "DrawTextLine(0, 708, \"削除執行！\", " + white + ", 0)",
        "FlipScreen()",
    };
    ASSERT_GE(calls.size(), expected.size());
    // Only the tail is compared exactly; the order of the calls before it is checked below.
    std::vector<std::string> tail(calls.end() - expected.size(), calls.end());
    EXPECT_EQ(tail, expected);
    // The frame begins with the back buffer, the pacer, the clear and the
    // quit check, in that order.
    auto at = [&](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }) -
               calls.begin();
    };
    EXPECT_EQ(calls.front(), "SetDrawTarget(-2)");
    EXPECT_LT(at("DrawTextLineFontFormat(0, 748"), at("ClearScreen"));  // the FPS readout
    EXPECT_LT(at("ClearScreen"), at("PumpMessages"));
    EXPECT_LT(at("PumpMessages"), at("DrawImage(0, "));                  // the backdrop
    EXPECT_LT(at("DrawImage(0, "), at("DrawImageRotated("));             // the field
    EXPECT_LT(at("DrawImageRotated("), at("DrawImage(790, 0"));          // the panel
    EXPECT_LT(at("DrawImage(790, 0"), at("SetBlendMode(1, 160)"));        // the box
}

TEST_F(DialogueTest, PageTextIsDrawnAsItIsNeverAsAFormat) {
    // The first page of dialogueStage3Clear in the numbered story is swapped for a heading and a
    // body full of format specifiers, a backslash, full-width spaces and 900 letters. This shows
    // whether the text reaches the drawing call untouched.
    std::string story = numberedStory();
    const std::string hostile = "%s%n%x%%  \\ 全角　空白 " + std::string(900, 'w');
    std::string marker = "[dialogueStage3Clear]\n* P0\n| dialogueStage3Clear#0\n";
    story.replace(story.find(marker), marker.size(),
                  "[dialogueStage3Clear]\n* %n%s\n| " + hostile + "\n");
    ASSERT_TRUE(loadStoryFile(writeFile("hostile_story.txt", story)));
    // The loader must accept the hostile page without reporting errors.
    EXPECT_TRUE(storyBook().errors.empty());
    start(pressEveryOtherFrame());
    ASSERT_TRUE(run(dialogueStage3Clear));
    // The trace escapes the backslash, so the expected body doubles it.
    std::string escaped = "%s%n%x%%  \\\\ 全角　空白 " + std::string(900, 'w');
    EXPECT_EQ(worldtest::countCalls("DrawTextLine(0, 618, \"%n%s\""), 1);
    EXPECT_EQ(worldtest::countCalls("DrawTextLine(0, 648, \"" + escaped + "\""), 1)
        << "never wrapped, never formatted";
    // No formatted drawing call may ever receive page text containing %n.
    for (const std::string& c : worldtest::callsOf("DrawTextLineFormat"))
        EXPECT_EQ(c.find("%n"), std::string::npos) << c;
}

// ------------------------------------------------------------ backdrops

TEST_F(DialogueTest, EachDialogueDrawsItsStagesBackdrop) {
    struct Case {
        const char* name;
        void (*dialogue)();
        std::vector<std::string> blends;  // before the box
        int layerDraws;                   // DrawImage at x 0
        std::vector<int> scrolled;        // layers that move in a frame
    };
    const Case cases[] = {
        {"stage 1", dialogueStage1Clear, {}, 2, {}},
        {"stage 2", dialogueStage2Boss, {}, 3, {}},
        {"stages 3 to 5", dialogueStage4Clear, {"SetBlendMode(1, 70)", "SetBlendMode(0, 0)"}, 4, {}},
        {"stage 6", dialogueStage6Opening, {}, 2, {0, 1}},
        {"stage 7", dialogueStage7Clear,
         {"SetBlendMode(1, 64)", "SetBlendMode(1, 128)", "SetBlendMode(0, 128)"}, 4, {0, 1, 4, 5}},
        {"stage 8", dialogueStage8Boss, {}, 2, {0, 1}},
        {"stages 9 to 11", dialogueStage10Boss,
         {"SetBlendMode(2, 96)", "SetBlendMode(2, 64)", "SetBlendMode(2, 32)", "SetBlendMode(0, 0)"},
         6, {0, 1, 2, 3, 4, 5}},
        {"stage 12", dialogueStage12Boss,
         {"SetBlendMode(2, 0)", "SetBlendMode(2, 255)", "SetBlendMode(1, 92)", "SetBlendMode(1, 64)",
          "SetBlendMode(0, 0)"},
         8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a story scene over slot 16", sceneBeforeStage9, {}, 1, {}},
        {"stage 2's link data", sceneAfterStage2a, {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A limit of one frame: each dialogue draws a single frame and returns false.
        start("0 -\n", 1);
        releaseAllPools();  // no ship: only the backdrop blends before the box
        player = nullptr;
        // Eight layers: even ones at y 0 and odd ones at -768, each moving 3 in a frame when it
        // scrolls.
        for (int i = 0; i < 8; ++i) initLayer(i, 0.0f, i % 2 ? -768.0f : 0.0f, 0.0f, 3.0f, 121);
        platform::clearRecordedCalls();
        EXPECT_FALSE(run(c.dialogue));
        std::vector<std::string> blends;
        int layerDraws = 0;
        for (const TraceCall& t : trace()) {
            // The box's own blend ends the scan, so only backdrop blends and layer draws are
            // counted.
            if (t.call == "SetBlendMode(1, 160)") break;
            if (t.call.rfind("SetBlendMode", 0) == 0) blends.push_back(t.call);
            if (t.call.rfind("DrawImage(0, ", 0) == 0) ++layerDraws;
        }
        EXPECT_EQ(blends, c.blends);
        EXPECT_EQ(layerDraws, c.layerDraws);
        for (int i = 0; i < 8; ++i) {
            bool moves = std::count(c.scrolled.begin(), c.scrolled.end(), i) > 0;
            // Scrolled layers have moved 3 in the one frame (layer 1 from -768 to -765, for
            // instance), and the rest are where they started.
            EXPECT_EQ(backgroundLayers[i].y, (i % 2 ? -768.0f : 0.0f) + (moves ? 3.0f : 0.0f))
                << "layer " << i;
        }
    }
}

TEST_F(DialogueTest, LightningRisesOverNineFramesAndFadesOverEleven) {
    start("0 -\n");
    initLayer(2, 0.0f, 0.0f, 0.0f, 4.0f, 122);
    initLayer(3, 0.0f, -768.0f, 0.0f, 4.0f, 122);
    platform::clearRecordedCalls();
    // A counter of 1 starts a flash; each drawLightning call draws one step and advances the
    // counter.
    int counter = 1;
    std::vector<int> alphas;
    for (int frame = 0; frame < 20; ++frame) {
        drawLightning(counter, 15, 300);
        // After call i the counter is i + 2, until the 20th call sets it back to 0.
        EXPECT_EQ(counter, frame == 19 ? 0 : frame + 2);
    }
    for (const std::string& c : worldtest::callsOf("SetBlendMode"))
        if (c.rfind("SetBlendMode(1, ", 0) == 0) alphas.push_back(std::stoi(c.substr(16)));
    std::vector<int> expected;
    // Each step draws both overlay layers with the same alpha. That alpha is 15n for n up to 9 (15
    // to 135), then 300 - 15n for n from 10 to 20 (150 down to 0).
    for (int n = 1; n <= 20; ++n)
        for (int layer = 0; layer < 2; ++layer) expected.push_back(n > 9 ? 300 - n * 15 : n * 15);
    EXPECT_EQ(alphas, expected);
    // Sound slot 8 plays only once for the whole flash.
    EXPECT_EQ(worldtest::soundPlays(8), 1) << "the thunder sounds on the first frame only";
    // Twenty steps of 4 move layer 2 from 0 to 80.
    EXPECT_EQ(backgroundLayers[2].y, 80.0f) << "the overlay moves only while it flashes";

    // Between flashes nothing is drawn and only the start test runs.
    platform::clearRecordedCalls();
    drawLightning(counter, 15, 300);
    // With the counter at 0, a call draws nothing and makes no call at all.
    EXPECT_TRUE(platform::recordedCalls().empty());
    int running = 5;
    startLightning(running, 120);
    // A flash already running (counter 5) is left alone and no random number is drawn.
    EXPECT_EQ(running, 5);
    EXPECT_TRUE(worldtest::callsOf("RandomUpTo").empty());
    startLightning(counter, 120);
    // An idle counter makes startLightning draw exactly one random number.
    EXPECT_EQ(worldtest::callsOf("RandomUpTo").size(), 1u);
}

// ------------------------------------------------------ story scene entries

TEST_F(DialogueTest, StoryScenesStopTheMusicAndLoadTheirPictures) {
    // Each case records whether the scene stops the music and which pictures it loads before its
    // first frame.
    struct Case {
        const char* name;
        void (*dialogue)();
        bool stopsMusic;
        std::vector<std::string> loads;  // at entry
    };
    const Case cases[] = {
        {"2a", sceneAfterStage2a, true, {"png\\\\リンクデータ.png"}},
        {"2b", sceneAfterStage2b, false, {}},
        {"2c", sceneAfterStage2c, false, {"png\\\\報告室①.png"}},
        {"before 6", sceneBeforeStage6, true, {"png\\\\報告室②.png"}},
        {"before 9", sceneBeforeStage9, true, {}},
        {"before 12", sceneBeforeStage12, true, {}},
        {"after 12", sceneAfterStage12, true, {}},
        {"a boss arrival", dialogueStage9Boss, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One frame only, so only the loads made at entry are seen.
        start("0 -\n", 1);
        EXPECT_FALSE(run(c.dialogue));
        EXPECT_EQ(worldtest::countCalls("StopMusicFile()"), c.stopsMusic ? 1 : 0);
        std::vector<std::string> loads;
        for (const std::string& call : worldtest::callsOf("LoadImageFile")) {
            // The path is the text between the call's first two quotes.
            auto q = call.find('"');
            loads.push_back(call.substr(q + 1, call.find('"', q + 1) - q - 1));
        }
        EXPECT_EQ(loads, c.loads);
    }
}

TEST_F(DialogueTest, TheMeetingPlaceAppearsAtThePressThatLeavesPage6) {
    // The meeting place is loaded on the very frame where page 7 first shows, and at no other
    // frame; at entry, sceneAfterStage2b loads nothing.
    start(pressEveryOtherFrame());
    ASSERT_TRUE(run(sceneAfterStage2b));
    std::vector<int> pages = pagesByFrame();
    // The index of the first frame showing page 7, found from the recorded pages.
    long firstPage7 = std::find(pages.begin(), pages.end(), 7) - pages.begin();
    std::vector<long> loadFrames;
    for (const TraceCall& t : trace())
        if (t.call.rfind("LoadImageFile(", 0) == 0) loadFrames.push_back(t.frame);
    EXPECT_EQ(loadFrames, std::vector<long>{firstPage7});
    EXPECT_NE(worldtest::countCalls("LoadImageFile(\"png\\\\谷村との面会場所.png\""), 0);
}

// ------------------------------------------------------------ the opening

TEST_F(DialogueTest, TheBootSequenceWritesOnTheVisibleScreenForThirteenSeconds) {
    start(pressEveryOtherFrame());
    // The virtual clock is read before and after the run to see that the boot's waits advance it.
    std::int64_t before = ClockMs64();
    ASSERT_TRUE(run(sceneOpening));
    // Everything up to the development room's picture, keeping the calls
    // that matter (a key read or a quit check would show here).
    std::vector<std::string> boot;
    int waited = 0;
    const std::vector<std::string> kept = {"SetDrawTarget", "WaitMs", "SetDefaultFontSize",
                                           "DrawTextLine(", "KeyDown", "PumpMessages",
                                           "LoadImageFile", "ClearScreen", "FlipScreen"};
    // Scans the trace up to and including the first picture load, keeping only calls whose text
    // starts with an entry of kept, and sums every wait along the way.
    for (const TraceCall& t : trace()) {
        for (const std::string& k : kept)
            if (t.call.rfind(k, 0) == 0) boot.push_back(t.call);
        if (t.call.rfind("WaitMs(", 0) == 0) waited += std::stoi(t.call.substr(7));
        if (t.call.rfind("LoadImageFile(", 0) == 0) break;
    }
    ASSERT_FALSE(boot.empty());
    EXPECT_EQ(boot.back().rfind("LoadImageFile(\"png\\\\Duzu開発室.png.\"", 0), 0u) << boot.back();
    boot.pop_back();
    const std::string white = std::to_string(gameState.white);
    // The expected calls are font 19 and a clear, a switch to draw target -4 and its clear, and a
    // second's wait. Then come the start line in font 30, another second, and the loading line at
    // y 211.
    std::vector<std::string> expected = {
        "SetDefaultFontSize(19)",  // the colours
        "ClearScreen()",
        "SetDrawTarget(-4)",
        "ClearScreen()",
        "WaitMs(1000)",
        "SetDefaultFontSize(30)",
        "DrawTextLine(0, 0, \"Duzu001.exeを起動します...\", " + white + ", 0)",
        "WaitMs(1000)",
        "DrawTextLine(0, 211, \"ロード中です...\", " + white + ", 0)",
    };
    // Twenty squares at x 0 to 570 on y 241, each followed by half a second, make 10000 ms.
    for (int x = 0; x < 600; x += 30) {
        expected.push_back("DrawTextLine(" + std::to_string(x) + ", 241, \"■\", " + white + ", 0)");
        expected.push_back("WaitMs(500)");
    }
    expected.push_back("WaitMs(1000)");
    expected.push_back("SetDrawTarget(-2)");
    expected.push_back("SetDefaultFontSize(19)");
    EXPECT_EQ(boot, expected) << "no key read and no quit check during the boot";
    // 1000 + 1000 + 10000 + 1000 = 13000 ms.
    EXPECT_EQ(waited, 13000);
    EXPECT_GE(ClockMs64() - before, 13000);

    // Then the development room, at the page size, in the wide box, without
    // the side panel.
    EXPECT_EQ(worldtest::countCalls("SetDefaultFontSize(19)"), 2);
    // Every pass of the page loop, the last one (which ends before its flip)
    // included.
    const int passes = static_cast<int>(platform::framesPresented()) + 1;
    EXPECT_EQ(worldtest::countCalls("DrawRect(0, 618, 1025, 769"), passes);
    EXPECT_EQ(worldtest::countCalls("DrawRect(0, 618, 791, 769"), 0);
    EXPECT_EQ(worldtest::countCalls("DrawImage(790, 0"), 0);
    // Image slot 16 fills the background on every pass.
    EXPECT_EQ(worldtest::countCalls("DrawImage(0, 0, " + std::to_string(imageHandle(16))), passes);
}

// ------------------------------------------------------------ all of them

TEST_F(DialogueTest, EveryDialogueFunctionRunsItsOwnPages) {
    struct Fn {
        const char* name;
        void (*run)();
    };
    const Fn fns[] = {
        {"sceneOpening", sceneOpening}, {"sceneAfterStage2a", sceneAfterStage2a},
        {"sceneAfterStage2b", sceneAfterStage2b}, {"sceneAfterStage2c", sceneAfterStage2c},
        {"sceneBeforeStage6", sceneBeforeStage6}, {"sceneBeforeStage9", sceneBeforeStage9},
        {"sceneBeforeStage12", sceneBeforeStage12}, {"sceneAfterStage12", sceneAfterStage12},
        {"dialogueStage1Boss", dialogueStage1Boss}, {"dialogueStage1Clear", dialogueStage1Clear},
        {"dialogueStage2Boss", dialogueStage2Boss}, {"dialogueStage3Boss", dialogueStage3Boss},
        {"dialogueStage3Clear", dialogueStage3Clear}, {"dialogueStage4Boss", dialogueStage4Boss},
        {"dialogueStage4Clear", dialogueStage4Clear}, {"dialogueStage5Boss", dialogueStage5Boss},
        {"dialogueStage5Clear", dialogueStage5Clear},
        {"dialogueStage6Opening", dialogueStage6Opening}, {"dialogueStage6Boss", dialogueStage6Boss},
        {"dialogueStage6Clear", dialogueStage6Clear}, {"dialogueStage7Boss", dialogueStage7Boss},
        {"dialogueStage7Clear", dialogueStage7Clear}, {"dialogueStage8Boss", dialogueStage8Boss},
        {"dialogueStage8Clear", dialogueStage8Clear}, {"dialogueStage9Boss", dialogueStage9Boss},
        {"dialogueStage9Clear", dialogueStage9Clear}, {"dialogueStage10Boss", dialogueStage10Boss},
        {"dialogueStage10Clear", dialogueStage10Clear}, {"dialogueStage11Boss", dialogueStage11Boss},
        {"dialogueStage11Clear", dialogueStage11Clear},
        {"dialogueStage12Opening", dialogueStage12Opening},
        {"dialogueStage12Boss", dialogueStage12Boss}, {"dialogueStage12Clear", dialogueStage12Clear},
    };
    // The table must name every dialogue shape, so a new dialogue fails here until it is listed.
    ASSERT_EQ(std::size(fns), dialogueShapes().size());
    for (const Fn& fn : fns) {
        SCOPED_TRACE(fn.name);
        // Each function's script is looked up by the function's own name to learn which pages it
        // must show.
        const DialogueScript* script = findDialogueScript(fn.name);
        ASSERT_NE(script, nullptr);
        start(pressEveryOtherFrame(200));
        ASSERT_TRUE(run(fn.run));
        // Its first page, with its own text, then every text page in order.
        EXPECT_EQ(worldtest::countCalls("DrawTextLine(0, 648, \"" + std::string(fn.name) + "#0\""),
                  1);
        std::vector<int> seen;
        for (int p : pagesByFrame())
            if (p >= 0 && (seen.empty() || seen.back() != p)) seen.push_back(p);
        std::vector<int> textPages;
        // Text pages are the pages with no cue; they must all appear, in order, with none skipped.
        for (int p = 0; p < script->shape.pageCount; ++p)
            if (script->shape.cueAt(p) == CueKind::None) textPages.push_back(p);
        EXPECT_EQ(seen, textPages);
        EXPECT_EQ(enemyPause, 0);
    }
}

}  // namespace
