// The stage runner: the background layers, the timeline, the frame orders,
// the end countdown and the clean-up; and stage 1's own script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "bosses/crackhead.h"
#include "platform/recording_backend.h"
#include "scenery/background.h"
#include "stages/stage1.h"
#include "stages/stage_runner.h"
#include "scenery/stage_state.h"
#include "stages/stages.h"
#include "world_fixture.h"

namespace {

using worldtest::callsOf;
using worldtest::firstCallWith;
using worldtest::Probe;

// Trace lines of one operation, each with the frame it was made in.
struct Call {
    long frame;
    std::string text;
};
// Each recorded line is "<frame> <call>": the text after the first space must start with op
// followed by "(", and stol reads the frame from the part before it. For example, "5
// CreateRenderImage(...)" becomes {5, "CreateRenderImage(...)"}.
std::vector<Call> framedCalls(const std::string& op) {
    std::vector<Call> out;
    for (const std::string& line : platform::recordedCalls()) {
        const auto space = line.find(' ');
        // A line with no space has no frame to parse, so it is skipped rather than passed to stol.
        if (space == std::string::npos) continue;
        // The "(" is part of the match, so a shorter name such as "Draw" never matches
        // "DrawImage(".
        if (line.compare(space + 1, op.size() + 1, op + "(") == 0)
            out.push_back({std::stol(line.substr(0, space)), line.substr(space + 1)});
    }
    return out;
}

// The first call of the trace, without its frame.
std::string operations0() {
    const auto& calls = platform::recordedCalls();
    // An empty trace gives "". With no space, find returns npos, and npos + 1 wraps to 0, so the
    // whole line is returned.
    return calls.empty() ? "" : calls[0].substr(calls[0].find(' ') + 1);
}

class StageTest : public worldtest::WorldTest {
protected:
    // Every test starts with the ship at 370,705 and the boss flagged alive.
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::installShip(370.0f, 705.0f);
        bossAlive = 1;
    }
    // Installs a fresh double that ends the run at the given flip.
    void limitFrames(long frames) {
        // The fresh double stops the run with ProcessExit at the given flip. It pretends every
        // file exists, so the image loads succeed. PlatformInit and loadImages run again against
        // the new double. The record is cleared last, so a test sees only the calls it makes
        // itself.
        platform::RunOptions options;
        options.frameLimit = frames;
        options.pretendFilesExist = true;
        platform::installTestDouble(options);
        PlatformInit();
        loadImages();
        platform::clearRecordedCalls();
    }
};

// ---------------------------------------------------------------- layers

TEST_F(StageTest, LayersWrapOnlyPastTheFarEdgeAndDrawTruncated) {
    struct Case {
        const char* name;
        float x, y, dx, dy;
        int steps;
        float endX, endY;
        const char* lastDraw;  // DrawImage(x, y, ...
    };
    // Each step adds dy, then draws. Moving down, y wraps only once it passes 768, by subtracting
    // 1536: 769 - 1536 = -767. x does the same past 790 with 1580: 791 - 1580 = -789. The drawn
    // position truncates toward zero: 2.5 is drawn at 2 and -765.5 at -765.
    const Case cases[] = {
        {"768 is still on the near side of the wrap", 0, 0, 0, 1, 768, 0, 768, "DrawImage(0, 768,"},
        {"one more pixel wraps up by 1536", 0, 0, 0, 1, 769, 0, -767, "DrawImage(0, -767,"},
        {"a pair's lower copy is back at 0 after 1536 frames", 0, 0, 0, 1, 1536, 0, 0,
         "DrawImage(0, 0,"},
        {"moving up never wraps", 0, 0, 0, -1, 1000, 0, -1000, "DrawImage(0, -1000,"},
        {"x wraps past 790 by 1580", 790, 0, 1, 0, 1, -789, 0, "DrawImage(-789, 0,"},
        {"fractions are cut toward zero above", 0, 0, 0, 2.5f, 1, 0, 2.5f, "DrawImage(0, 2,"},
        {"and below zero", 0, -768, 0, 2.5f, 1, 0, -765.5f, "DrawImage(0, -765,"},
    };
    for (const Case& c : cases) {
        // Re-initialising slot 4 for each case restarts its tick count at 0, so ticks must equal
        // the case's steps.
        initLayer(4, c.x, c.y, c.dx, c.dy, 121);
        for (int i = 0; i < c.steps; ++i) scrollLayer(4);
        EXPECT_FLOAT_EQ(backgroundLayers[4].x, c.endX) << c.name;
        EXPECT_FLOAT_EQ(backgroundLayers[4].y, c.endY) << c.name;
        EXPECT_EQ(backgroundLayers[4].ticks, c.steps) << c.name;
        // This assert comes first so that back() is never called on an empty list.
        ASSERT_FALSE(callsOf("DrawImage").empty());
        // rfind(prefix, 0) == 0 is a prefix test. Only x and y are checked; the remaining
        // arguments are left out.
        EXPECT_EQ(callsOf("DrawImage").back().rfind(c.lastDraw, 0), 0u)
            << c.name << ": " << callsOf("DrawImage").back();
    }
    // drawLayer draws where the layer is without moving it.
    drawLayer(4);
    // The last case left the layer at -765.5 after one tick, and drawLayer changes neither value.
    EXPECT_FLOAT_EQ(backgroundLayers[4].y, -765.5f);
    EXPECT_EQ(backgroundLayers[4].ticks, 1);
}

TEST_F(StageTest, BlendedScrollDrawsUnderItsModeAndPutsTheModeBack) {
    initLayer(2, 0, 0, 0, 4, 122);
    // The layer moves 4 before it is drawn, so the draw lands at y 4. That draw must sit between
    // the mode change and the reset to (0, 0). The trace must hold exactly these three calls.
    scrollLayerBlended(2, 1, 135);
    const auto& calls = platform::recordedCalls();
    std::vector<std::string> ops;
    for (const std::string& line : calls) ops.push_back(line.substr(line.find(' ') + 1));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0], "SetBlendMode(1, 135)");
    EXPECT_EQ(ops[1].rfind("DrawImage(0, 4, " + std::to_string(imageHandle(122)) + ", 1)", 0), 0u);
    EXPECT_EQ(ops[2], "SetBlendMode(0, 0)");
}

// -------------------------------------------------------------- timeline

std::vector<std::pair<int, char>>* fired = nullptr;

TEST_F(StageTest, TimelineRowsFireOnceOnTheirFramesInTableOrder) {
    std::vector<std::pair<int, char>> log;
    // The row callbacks capture nothing, so they reach the log through this global pointer. It is
    // nulled once the frames have run.
    fired = &log;
    static const TimelineEntry rows[] = {
        onFrame(0, [](const StageFrame& f) { fired->push_back({f.frame, 'a'}); }),
        // The frames of the range divisible by its step: not 4, 7, 10.
        onFrames(3, 4, 12, [](const StageFrame& f) { fired->push_back({f.frame, 'c'}); }),
        onFrame(9, [](const StageFrame& f) { fired->push_back({f.frame, 'b'}); }),
        onFrame(10, [](const StageFrame& f) { fired->push_back({f.frame, 'd'}); }),
        onFrame(10, [](const StageFrame& f) { fired->push_back({f.frame, 'e'}); }),
        onFrame(40, [](const StageFrame& f) { fired->push_back({f.frame, 'z'}); }),
    };
    // Only frames 0 to 29 run, so the row for frame 40 never fires. The range row fires on 6, 9
    // and 12. On frame 9, 'c' comes before 'b' because it is earlier in the table. Both rows for
    // frame 10 fire, in table order.
    for (int frame = 0; frame < 30; ++frame) runTimeline(rows, StageFrame{frame, 0, 0});
    fired = nullptr;
    const std::vector<std::pair<int, char>> expected = {
        {0, 'a'}, {6, 'c'}, {9, 'c'}, {9, 'b'}, {10, 'd'}, {10, 'e'}, {12, 'c'}};
    EXPECT_EQ(log, expected);
}

TEST_F(StageTest, AimedSpawnsCutThePositionAfterTheOffset) {
    // aimX adds the offset, then truncates toward zero: 100.7 + 9 = 109.7 gives 109, and -0.5 +
    // 0.2 = -0.3 gives 0.
    const StageFrame f{0, 100.7f, 0.0f};
    EXPECT_EQ(f.aimX(), 100);
    EXPECT_EQ(f.aimX(9), 109);
    EXPECT_EQ(f.aimX(27), 127);
    EXPECT_EQ((StageFrame{0, -0.5f, 0.0f}.aimX(0.2f)), 0);  // toward zero, not down
}

// Counts, for the stage-loop tests, what happened in which frame.
struct LoopLog {
    std::vector<std::pair<int, long>> timelineFrames;  // stage frame, flips so far
    long closingAtFlip = -1;
    long closingCalls = 0;
    long pipelineRunsAtClosing = -1;
    // pipelineRunsAtClosing reads this probe's update count. It stays -1 when no counter was
    // added.
    Probe* counter = nullptr;  // a long-lived object counting pipeline updates
};
// The timeline rows and the closing callback take no context, so they share the log through this
// pointer.
LoopLog* loopLog = nullptr;

void countTimelineFrame(const StageFrame& f) {
    // Pairing each stage frame with the flips so far shows whether extra flips happened between
    // stage frames.
    loopLog->timelineFrames.push_back({f.frame, platform::framesPresented()});
}

void closingDialogue() {
    loopLog->closingCalls += 1;
    loopLog->closingAtFlip = platform::framesPresented();
    // All three values are sampled at the moment the closing dialogue runs, so each case can check
    // where its frame order places it.
    loopLog->pipelineRunsAtClosing = loopLog->counter ? loopLog->counter->updates : -1;
}

TEST_F(StageTest, EndCountdownRunsTheClosingDialogueWhereEachFrameOrderPutsIt) {
    // The boss is destroyed at frame 20: its destructor clears bossAlive in
    // that frame's sweep.
    constexpr int kDeath = 20;
    static const TimelineEntry rows[] = {
        onFrame(0,
           [](const StageFrame&) {
               // Probe 1 has no behaviour of its own. Its update count is how many frames'
               // pipelines ran.
               auto* counter = new Probe(1, 0);
               loopLog->counter = counter;
               addEnemy(counter);
               auto* boss = new Probe(2, 1);
               boss->onDestroy = [](Probe&) { bossAlive = 0; };
               boss->onUpdate = [](Probe& p) {
                   // The 21st update falls in frame 20, since frame 0 gives the first.
                   if (p.updates == kDeath + 1) p.alive = 0;  // updates count from frame 0
               };
               addEnemy(boss);
           }),
        onFrames(1, 0, 100000, countTimelineFrame),
    };
    struct Case {
        FrameOrder order;
        int returnedFrame;
        long flipsAtClosing;
        long pipelineRuns;  // frames whose pipeline ran, up to the closing dialogue
        int timelineRuns;   // frames whose timeline ran
    };
    // Orders 1 and 2 count from the frame after the destruction and leave in
    // frame D + 201, after its timeline and before its pipeline; orders 3 and
    // 4 count in frame D itself and leave at the end of frame D + 200, after
    // (3) or instead of (4) its flip. Either way 200 complete frames follow
    // the destruction.
    const Case cases[] = {
        {FrameOrder::EndTestFirst, kDeath + 201, kDeath + 201, kDeath + 201, kDeath + 202},
        {FrameOrder::GameOverBeforePacing, kDeath + 201, kDeath + 201, kDeath + 201, kDeath + 202},
        {FrameOrder::EndTestAfterFlip, kDeath + 201, kDeath + 201, kDeath + 201, kDeath + 201},
        {FrameOrder::EndTestBeforeFlip, kDeath + 201, kDeath + 200, kDeath + 201, kDeath + 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // The previous case left its world, ship and boss flag behind, so each case restores them.
        worldtest::resetWorld();
        worldtest::installShip(370.0f, 705.0f);
        bossAlive = 1;
        LoopLog log;
        loopLog = &log;
        const StageScript script{c.order, stage1Background, rows, closingDialogue};
        const int reached = runStageLoop(script);
        loopLog = nullptr;
        EXPECT_EQ(reached, c.returnedFrame);
        EXPECT_EQ(log.closingCalls, 1);
        EXPECT_EQ(log.closingAtFlip, c.flipsAtClosing);
        EXPECT_EQ(log.pipelineRunsAtClosing, c.pipelineRuns);
        EXPECT_EQ(platform::framesPresented(), c.flipsAtClosing);  // nothing flipped after it
        // The countdown stops at 201 under every order.
        EXPECT_EQ(stageEndCountdown, 201);
        // Every frame ran the timeline once.
        ASSERT_EQ(log.timelineFrames.size(), static_cast<std::size_t>(c.timelineRuns));
        for (int i = 0; i < c.timelineRuns; ++i) EXPECT_EQ(log.timelineFrames[i].first, i);
        // This frees the probes the case left, so the next case starts with an empty pool.
        releaseEnemyPool();
    }
}

TEST_F(StageTest, GameOverTestSitsBeforeOrAfterThePacingByFrameOrder) {
    static const TimelineEntry rows[] = {
        onFrame(5, [](const StageFrame&) { player->life = -1; }),
    };
    for (FrameOrder order : {FrameOrder::EndTestFirst, FrameOrder::GameOverBeforePacing,
                             FrameOrder::EndTestAfterFlip, FrameOrder::EndTestBeforeFlip}) {
        SCOPED_TRACE(static_cast<int>(order));
        worldtest::resetWorld();
        worldtest::installShip(370.0f, 705.0f);
        const StageScript script{order, stage1Background, rows, nullptr};
        // The row for frame 5 drives life below zero, so every order ends with GameOver instead of
        // finishing the stage.
        EXPECT_THROW(runStageLoop(script), GameOver);
        // The still is taken in frame 5, before its flip.
        const auto stills = framedCalls("CreateRenderImage");
        ASSERT_EQ(stills.size(), 1u);
        EXPECT_EQ(stills[0].frame, 5);
        const long still = firstCallWith(" CreateRenderImage(");
        // The readout rectangle is searched for starting from frame 5's ClearScreen. The still is
        // therefore compared with frame 5's readout, not an earlier frame's.
        const long pacing = firstCallWith(" DrawRect(0, 743, 90, 769", firstCallWith("5 ClearScreen()"));
        if (order == FrameOrder::GameOverBeforePacing)
            EXPECT_LT(still, pacing);
        else
            EXPECT_GT(still, pacing);
        // The stage's frame 5 is never flipped: the fade's 480 frames follow.
        EXPECT_EQ(platform::framesPresented(), 5 + 480);
    }
}

TEST_F(StageTest, ADialogueInsideTheFrameHoldsTheTimelineAndTheBackground) {
    constexpr int kDialogueFrames = 25;
    static const TimelineEntry rows[] = {
        onFrame(3,
           [](const StageFrame&) {
               // The boss is added by frame 3's row. Its second update falls in frame 4, which is
               // where the dialogue runs.
               auto* boss = new Probe(1, 1);
               boss->onUpdate = [](Probe& p) {
                   if (p.updates != 2) return;
                   // An arrival dialogue: its own frames, the world frozen.
                   enemyPause = 1;
                   // Each dialogue frame draws layers 0 and 1 without scrolling them and runs the
                   // pipeline while it is paused. Each one flips, so frame 4 takes 25 extra flips.
                   for (int i = 0; i < kDialogueFrames; ++i) {
                       ClearScreen();
                       drawLayer(0);
                       drawLayer(1);
                       runFramePipeline();
                       FlipScreen();
                   }
                   enemyPause = 0;
               };
               addEnemy(boss);
           }),
        onFrames(1, 0, 1000, countTimelineFrame),
    };
    LoopLog log;
    loopLog = &log;
    // 12 + 25 = 37 flips: stage frames 0 to 11 plus the dialogue's frames.
    limitFrames(12 + kDialogueFrames);
    const StageScript script{FrameOrder::EndTestFirst, stage1Background, rows, nullptr};
    EXPECT_THROW(runStageLoop(script), platform::ProcessExit);
    loopLog = nullptr;
    // Twelve stage frames (0..11), each once; the dialogue ran inside frame 4.
    ASSERT_EQ(log.timelineFrames.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(log.timelineFrames[i].first, i);
        // Frames after 4 see 25 more flips than their own number. Frame 5, for example, logs 30.
        EXPECT_EQ(log.timelineFrames[i].second, i <= 4 ? i : i + kDialogueFrames) << i;
    }
    EXPECT_EQ(backgroundLayers[0].ticks, 12);
    // The dialogue's drawLayer calls do not move the layer, so 12 stage frames at 1 pixel each
    // give y 12.
    EXPECT_FLOAT_EQ(backgroundLayers[0].y, 12.0f);
}

TEST_F(StageTest, TheBossRowFindsASlotInAFullPool) {
    // Every pool slot is taken before the boss row runs.
    for (int i = 0; i < kEnemyPoolSlots; ++i) ASSERT_NE(addEnemy(new Probe(i, 0)), nullptr);
    static const TimelineEntry rows[] = {
        bossOnFrame(2, []() -> BossBase* { return new CrackHead(); }),
    };
    // Frames 0 to 3 run, so the boss row gets a chance to fire on other frames too. Exactly one
    // CrackHead must appear.
    for (int frame = 0; frame < 4; ++frame) runTimeline(rows, StageFrame{frame, 0, 0});
    int bosses = 0;
    for (EnemyBase* obj : enemyPool)
        if (dynamic_cast<CrackHead*>(obj)) ++bosses;
    EXPECT_EQ(bosses, 1);
    EXPECT_EQ(bossAlive, 1);
}

TEST_F(StageTest, CleanUpEmptiesBothPoolsAndFreesThePicturesButKeepsShots) {
    loadImage(121, "png\\a.png");
    loadImage(122, "png\\b.png");
    // An enemy that leaves an effect when it goes, and an effect that leaves
    // an enemy: neither may outlive the stage.
    auto* enemy = new Probe(1, 1);
    // Destroying this enemy adds a Spark effect, and destroying a Spark adds another enemy unless
    // it is flagged discarded. For both pools to end up empty, endStage must stop this chain.
    enemy->onDestroy = [](Probe&) {
        struct Spark : EffectBase {
            ~Spark() override {
                if (!discarded) addEnemy(new Probe(3, 0));
            }
            void update() override {}
            void draw() override {}
        };
        addEffect(new Spark());
    };
    addEnemy(enemy);
    struct Shot : PlayerBase {
        void update() override {}
        void draw() override {}
    };
    addPlayerShot(new Shot());
    const int slots[] = {121, 122};
    // Only the listed slots are freed. Shots are not swept, so the one shot remains.
    endStage(slots);
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
    EXPECT_EQ(worldtest::occupiedEffectSlots(), 0);
    EXPECT_EQ(worldtest::occupiedShotSlots(), 1);
    EXPECT_EQ(imageHandle(121), 0);
    EXPECT_EQ(imageHandle(122), 0);
}

// ---------------------------------------------------------- starting at the boss

std::vector<std::pair<int, char>>* forwardLog = nullptr;

TEST_F(StageTest, BringingTheStageForwardRunsOnlySceneryRowsAndMovesTheLayersUnseen) {
    std::vector<std::pair<int, char>> log;
    forwardLog = &log;
    static const TimelineEntry rows[] = {
        onFrame(2, [](const StageFrame& f) { forwardLog->push_back({f.frame, 's'}); }),
        sceneryOnFrame(3, [](const StageFrame& f) { forwardLog->push_back({f.frame, 'a'}); }),
        // From frame 8 on the layers fall 2 pixels a frame.
        sceneryOnFrame(7, [](const StageFrame& f) {
            forwardLog->push_back({f.frame, 'b'});
            backgroundLayers[0].dy = 2.0f;
        }),
        onFrames(2, 0, 100, [](const StageFrame& f) { forwardLog->push_back({f.frame, 's'}); }),
        bossOnFrame(10, []() -> BossBase* { return new CrackHead(); }),
        sceneryOnFrame(10, [](const StageFrame& f) { forwardLog->push_back({f.frame, 'c'}); }),
    };
    EXPECT_EQ(bossFrame(rows), 10);
    // The first three rows have no boss row, so bossFrame reports -1.
    EXPECT_EQ(bossFrame(std::span<const TimelineEntry>(rows, 3)), -1);

    const StageScript script{FrameOrder::EndTestFirst, stage1Background, rows, nullptr};
    // The call returns the boss frame. Before it, only scenery rows of frames 0 to 9 run. Plain
    // rows, the boss row and the scenery row of frame 10 do not.
    EXPECT_EQ(bringStageForward(script, bossFrame(rows)), 10);
    forwardLog = nullptr;
    // The scenery rows of frames 0 to 9, on their frames; no spawn, no boss.
    const std::vector<std::pair<int, char>> expected = {{3, 'a'}, {7, 'b'}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
    // Ten frames of background: 8 pixels at 1, then 2 at 2; nothing drawn.
    EXPECT_EQ(backgroundLayers[0].ticks, 10);
    // Frames 0 to 7 fall 1 pixel each (8 in all) and frames 8 and 9 fall 2 each (4), giving 12.
    // The row at 7 runs after that frame's move.
    EXPECT_FLOAT_EQ(backgroundLayers[0].y, 12.0f);
    // The streamed front() is evaluated only when the check fails, which is when the record is not
    // empty.
    EXPECT_TRUE(platform::recordedCalls().empty()) << platform::recordedCalls().front();
    // Drawing is back once it is done.
    drawLayer(0);
    EXPECT_EQ(callsOf("DrawImage").size(), 1u);
}

// ---------------------------------------------------------------- stage 1

TEST_F(StageTest, Stage1SwitchesToTheBossBackgroundAndStopsAt7230) {
    constexpr long kFrames = 7240;
    limitFrames(kFrames);
    loadImage(121, "png\\夜空のビル街.png");
    loadImage(122, "png\\最初のボス背景.png");
    configureLayerPair(0, 121, 1.0f);
    // Only the picture switches of the timeline: no enemies.
    std::vector<TimelineEntry> switches;
    // Only the two picture-switch rows are kept. Boss rows are excluded, so no enemies appear.
    for (const TimelineEntry& e : stage1Timeline())
        if (e.boss == nullptr && (e.first == 6144 || e.first == 6912)) switches.push_back(e);
    ASSERT_EQ(switches.size(), 2u);
    const StageScript script{FrameOrder::EndTestFirst, stage1Background, switches, nullptr};
    EXPECT_THROW(runStageLoop(script), platform::ProcessExit);

    // The first two pictures of each frame are layers 0 and 1.
    std::map<long, std::vector<std::string>> layers;
    for (const Call& c : framedCalls("DrawImage")) {
        auto& v = layers[c.frame];
        // Layers 0 and 1 are drawn first in each frame. Later draws of the same frame are ignored.
        if (v.size() == 2) continue;
        int x = 0, y = 0, handle = 0, transparent = 0;
        ASSERT_EQ(std::sscanf(c.text.c_str(), "DrawImage(%d, %d, %d, %d)", &x, &y, &handle,
                              &transparent),
                  4)
            << c.text;
        ASSERT_EQ(transparent, 1) << c.text;
        // Handles are mapped back to their slot names so that each expected row reads as
        // picture@y.
        const std::string picture = handle == imageHandle(121)   ? "city"
                                    : handle == imageHandle(122) ? "boss"
                                                                 : "?";
        v.push_back(picture + "@" + std::to_string(y));
    }
    struct Expect {
        long frame;
        std::vector<std::string> layers;
    };
    const Expect expected[] = {
        {0, {"city@1", "city@-767"}},
        {767, {"city@768", "city@0"}},
        {768, {"city@-767", "city@1"}},
        {6144, {"city@1", "city@-767"}},  // switched after this frame's draw
        {6145, {"city@2", "boss@-766"}},
        {6912, {"city@-767", "boss@1"}},
        {6913, {"boss@-766", "boss@2"}},
        {7229, {"boss@-450", "boss@318"}},
        {7230, {"boss@-450", "boss@318"}},  // standing still from here on
        {kFrames - 1, {"boss@-450", "boss@318"}},
    };
    for (const Expect& e : expected) EXPECT_EQ(layers[e.frame], e.layers) << "frame " << e.frame;
    // The layers stop after 7230 moves, so the later frames stand still at the same places.
    EXPECT_EQ(backgroundLayers[0].ticks, 7230);
}

TEST_F(StageTest, Stage1StartsEveryGameWithFourLivesAndSixBombs) {
    // A limit of 1 throws at the first flip, so only the set-up and frame 0 run.
    limitFrames(1);
    // Every value here is deliberately off, so the checks below show that runStage1 sets each one
    // itself.
    player->life = 9;
    player->x = 10.0f;
    bombs = 1;
    bossAlive = 0;
    stageEndCountdown = 150;
    setMusicTitle("悪夢の戦い");
    EXPECT_THROW(runStage1(), platform::ProcessExit);
    EXPECT_EQ(player->life, 4);
    EXPECT_EQ(bombs, 6);
    EXPECT_EQ(bossAlive, 1);
    EXPECT_EQ(stageEndCountdown, 0);
    EXPECT_FLOAT_EQ(player->x, 370.0f);
    EXPECT_FLOAT_EQ(player->y, 705.0f);
    EXPECT_STREQ(musicTitle, "忍び寄る暗闇の叫び");
    const auto ops = framedCalls("PlayMusicFile");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text.rfind("PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3)", 0), 0u);
    const auto loads = callsOf("LoadImageFile");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0].find("夜空のビル街.png"), std::string::npos);
    EXPECT_NE(loads[1].find("最初のボス背景.png"), std::string::npos);
    EXPECT_EQ(backgroundLayers[0].image, 121);
    EXPECT_EQ(backgroundLayers[1].image, 121);
    // SetDrawTarget(-2) must be the very first call recorded.
    EXPECT_EQ(operations0(), "SetDrawTarget(-2)");
}

}  // namespace
