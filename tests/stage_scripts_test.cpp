// Stages 2 to 12: what each sets up, how its background moves, flashes and
// cross-fades, its walls and rows, where its frame order puts the end of the
// stage, the opening dialogues of stages 6 and 12, and starting a stage at its
// boss.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "bosses/amaterasu.h"
#include "bosses/bluedata.h"
#include "bosses/boss_base.h"
#include "bosses/ccc.h"
#include "bosses/crackhead.h"
#include "bosses/duzu002.h"
#include "bosses/iv.h"
#include "bosses/mdiops.h"
#include "bosses/reddata.h"
#include "bosses/susanoo.h"
#include "bosses/tukuyomi.h"
#include "bosses/yellowdata.h"
#include "enemies/enemies.h"
#include "frame/developer_options.h"
#include "frame/ship_lost.h"
#include "platform/recording_backend.h"
#include "scenery/background.h"
#include "scenery/network.h"
#include "stages/stage1.h"
#include "stages/stage10.h"
#include "stages/stage11.h"
#include "stages/stage12.h"
#include "stages/stage2.h"
#include "stages/stage3.h"
#include "stages/stage4.h"
#include "stages/stage5.h"
#include "stages/stage6.h"
#include "stages/stage7.h"
#include "stages/stage8.h"
#include "stages/stage9.h"
#include "stages/stage_runner.h"
#include "scenery/stage_state.h"
#include "stages/stages.h"
#include "story/story_data.h"
#include "world/random.h"
#include "world_fixture.h"

namespace {

using worldtest::Probe;

struct StageCase {
    const char* name;
    void (*run)();
    void (*background)(std::int32_t frame);
    std::span<const TimelineEntry> (*timeline)();
};

class StageScriptTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::installShip(200.0f, 300.0f);
        resetBackgroundLayers();
        developerOptions = {};
        developerOptions.invincible = true;
    }
    void TearDown() override {
        developerOptions = {};
        bossAlive = 0;
        // A stage cut short at its frame limit leaves its pictures loaded.
        for (int n = 121; n <= 124; ++n) freeImage(n);
        resetBackgroundLayers();
        WorldTest::TearDown();
    }
    // A fresh double that ends the run at the given flip.
    void limitFrames(long frames, const char* keys = nullptr) {
        platform::RunOptions options;
        options.frameLimit = frames;
        options.pretendFilesExist = true;
        options.seed = 1;
        if (keys) options.input = platform::InputScript::parse(keys, "stage keys");
        platform::installTestDouble(options);
        PlatformInit();
        loadImages();
        loadSounds();
        makeColours();
        platform::clearRecordedCalls();
    }
    // Runs the stage's set-up and its frame 0, stopping at the first flip.
    static void setUpOnly(void (*run)()) { EXPECT_THROW(run(), platform::ProcessExit); }
};

// Moves and draws the stage's background for frames from..to, with its
// scenery rows, as the stage loop would.
void runBackground(const StageCase& c, std::int32_t from, std::int32_t to) {
    std::vector<TimelineEntry> scenery;
    for (const TimelineEntry& e : c.timeline())
        if (e.kind == RowKind::Scenery) scenery.push_back(e);
    for (std::int32_t f = from; f <= to; ++f) {
        c.background(f);
        runTimeline(scenery, StageFrame{f, 0, 0});
    }
}

// The stage pictures (slots 121 to 124) drawn and the blend changes made
// since the record was cleared: "121@768" for slot 121 at y 768, "blend 1 70"
// for SetBlendMode(1, 70).
std::vector<std::string> layerDraws() {
    std::vector<std::string> out;
    for (const std::string& line : platform::recordedCalls()) {
        const std::string call = line.substr(line.find(' ') + 1);
        int x = 0, y = 0, handle = 0, a = 0, b = 0;
        if (std::sscanf(call.c_str(), "DrawImage(%d, %d, %d,", &x, &y, &handle) == 3) {
            for (int n = 121; n <= 124; ++n)
                if (imageHandle(n) == handle) out.push_back(std::to_string(n) + "@" + std::to_string(y));
        } else if (std::sscanf(call.c_str(), "SetBlendMode(%d, %d)", &a, &b) == 2) {
            out.push_back("blend " + std::to_string(a) + " " + std::to_string(b));
        }
    }
    return out;
}

// What the stage's background draws in one frame.
std::vector<std::string> backgroundDraws(const StageCase& c, std::int32_t frame) {
    platform::clearRecordedCalls();
    c.background(frame);
    return layerDraws();
}

const StageCase kStage2{"stage2", runStage2, stage2Background, stage2Timeline};
const StageCase kStage3{"stage3", runStage3, stage3Background, stage3Timeline};
const StageCase kStage4{"stage4", runStage4, stage4Background, stage4Timeline};
const StageCase kStage5{"stage5", runStage5, stage5Background, stage5Timeline};
const StageCase kStage6{"stage6", runStage6, stage6Background, stage6Timeline};
const StageCase kStage7{"stage7", runStage7, stage7Background, stage7Timeline};
const StageCase kStage8{"stage8", runStage8, stage8Background, stage8Timeline};
const StageCase kStage9{"stage9", runStage9, stage9Background, stage9Timeline};
const StageCase kStage10{"stage10", runStage10, stage10Background, stage10Timeline};
const StageCase kStage11{"stage11", runStage11, stage11Background, stage11Timeline};
const StageCase kStage12{"stage12", runStage12, stage12Background, stage12Timeline};

// Input that presses Z on every even frame and lets go on every odd one:
// each press moves a dialogue on by one page.
std::string zEveryOtherFrame(long frames) {
    std::string out;
    for (long f = 0; f < frames; ++f) out += std::to_string(f) + (f % 2 == 0 ? " Z\n" : " -\n");
    return out;
}

// The pages of a dialogue that wait for a press: a cue page (stage 12's blank
// one) moves on by itself, in a frame in which Z is up.
long pagesToPress(const StoryDialogue& dialogue) {
    long n = 0;
    for (const StoryPage& page : dialogue.pages)
        if (page.cue == CueKind::None) ++n;
    return n;
}

// The layer's y, taken 1536 round (the wrap), as a distance from `before`.
float movedSince(float before, float now) {
    float d = now - before;
    while (d < 0.0f) d += 1536.0f;
    return d;
}

// ------------------------------------------------------------------ set-up

TEST_F(StageScriptTest, EachStageStartsItsTuneAndPicturesAndOnlyStage3AddsLivesAndBombs) {
    struct Case {
        void (*run)();
        const char* music;
        std::vector<std::string> pictures;
        int lifeAfter, bombsAfter;  // starting from life 2 and 1 bomb
        const char* tune = nullptr;  // the tune's file name when it is not the title
    };
    const Case cases[] = {
        {runStage2, "悲しみの館", {"夜空のビル街.png", "クラックヘッドリンク.png"}, 2, 1},
        // Stage 3 adds four lives and six bombs to what the ship brings.
        {runStage3, "騒乱の始まり", {"黒色の訓練所　下層.png", "黒色の訓練所　上層.png"}, 6, 7},
        {runStage4, "戦場の混乱", {"黒色の訓練所　下層.png", "黒色の訓練所　上層.png"}, 2, 1},
        {runStage5, "決戦への道のり", {"黒色の訓練所　下層.png", "黒色の訓練所　上層.png"}, 2, 1},
        {runStage6, "暗黒探索", {"電子背景.png", "電子背景　重ね合わせ用.png"}, 2, 1},
        {runStage7,
         "無限地獄迷宮",
         {"電子背景.png", "電子背景　重ね合わせ用.png", "混沌の波.PNG"},
         2,
         1},
        {runStage8,
         "混沌の創世",
         {"電子背景改.png", "電子背景　重ね合わせ用2.png"},
         2,
         1,
         "混沌の創世―True Chaos―"},
        {runStage9,
         "暗黒探索",
         {"戦乱の雲海　下.png", "戦乱の雲海　中.png", "戦乱の雲海　上.png"},
         2,
         1},
        {runStage10,
         "無限地獄迷宮",
         {"戦乱の雲海　下.png", "戦乱の雲海　中.png", "戦乱の雲海　上.png"},
         2,
         1},
        {runStage11,
         "混沌の創世",
         {"戦乱の雲海　下.png", "戦乱の雲海　中.png", "戦乱の雲海　上.png"},
         2,
         1,
         "混沌の創世―True Chaos―"},
        {runStage12,
         "デストラクション・インプルス",
         {"青色麗皇大学　下.png", "赤色麗皇大学　下.png", "麗皇大学　上①.png", "麗皇大学　上②.png"},
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        limitFrames(1);
        player->life = 2;
        player->x = 10.0f;
        bombs = 1;
        bossAlive = 0;
        stageEndCountdown = 9;
        setUpOnly(c.run);
        EXPECT_EQ(player->life, c.lifeAfter);
        EXPECT_EQ(bombs, c.bombsAfter);
        EXPECT_EQ(bossAlive, 1);
        EXPECT_EQ(stageEndCountdown, 0);
        EXPECT_FLOAT_EQ(player->x, 370.0f);
        EXPECT_FLOAT_EQ(player->y, 705.0f);
        EXPECT_STREQ(musicTitle, c.music);
        const auto music = worldtest::callsOf("PlayMusicFile");
        ASSERT_EQ(music.size(), 1u);
        const std::string tune = c.tune ? c.tune : c.music;
        EXPECT_EQ(music[0].rfind("PlayMusicFile(\"BGM\\\\" + tune + ".mid\", 3)", 0),
                  0u)
            << music[0];
        const auto loads = worldtest::callsOf("LoadImageFile");
        ASSERT_EQ(loads.size(), c.pictures.size());
        for (std::size_t i = 0; i < loads.size(); ++i)
            EXPECT_NE(loads[i].find(c.pictures[i]), std::string::npos) << loads[i];
        EXPECT_EQ(platform::recordedCalls()[0].substr(2), "SetDrawTarget(-2)");
        releaseEnemyPool();
    }
}

// -------------------------------------------------------------- backgrounds

TEST_F(StageScriptTest, Stage2LinkPictureSlidesInOverTheCityAndIsGoneFrom5376) {
    limitFrames(1);
    setUpOnly(runStage2);
    runBackground(kStage2, 1, 4606);
    struct Expect {
        std::int32_t frame;
        std::vector<std::string> draws;
    };
    const Expect expected[] = {
        // Its bottom edge is at the top of the screen, then comes into view.
        {4607, {"121@0", "121@768", "122@-768"}},
        {4608, {"121@1", "121@-767", "122@-767"}},
        {5375, {"121@768", "121@0", "122@0"}},
        // From here on the city stands and the link picture is not drawn.
        {5376, {"121@768", "121@0"}},
        {5500, {"121@768", "121@0"}},
    };
    std::int32_t at = 4607;
    for (const Expect& e : expected) {
        runBackground(kStage2, at, e.frame - 1);
        EXPECT_EQ(backgroundDraws(kStage2, e.frame), e.draws) << "frame " << e.frame;
        at = e.frame + 1;
    }
    // What the first scene after the stage draws: the pair where it stopped,
    // the upper copy filling the screen.
    EXPECT_EQ(backgroundLayers[0].image, 121);
    EXPECT_EQ(backgroundLayers[1].image, 121);
    EXPECT_EQ(backgroundLayers[0].ticks, 5376);
    EXPECT_EQ(backgroundLayers[2].ticks, 5376);
}

TEST_F(StageScriptTest, TrainingGroundDrawsTheGridOverTheFloorAndStandsFromItsStopFrame) {
    struct Case {
        const StageCase* stage;
        std::vector<std::string> firstFrame;  // the draws of frame 0
        std::int32_t lastMoving;              // -1: it never stands
    };
    // The floor falls 2.3 a frame in stages 3 and 4 and 4 in stage 5, the
    // grid 3 and 5; the grid is drawn at 70/255 over the floor.
    const Case cases[] = {
        {&kStage3, {"121@2", "121@-765", "blend 1 70", "122@3", "122@-765", "blend 0 0"}, 5379},
        {&kStage4, {"121@2", "121@-765", "blend 1 70", "122@3", "122@-765", "blend 0 0"}, 5199},
        {&kStage5, {"121@4", "121@-764", "blend 1 70", "122@5", "122@-763", "blend 0 0"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage->name);
        resetBackgroundLayers();
        limitFrames(1);
        setUpOnly(c.stage->run);
        EXPECT_EQ(layerDraws(), c.firstFrame);
        const std::int32_t until = c.lastMoving < 0 ? 6000 : c.lastMoving;
        runBackground(*c.stage, 1, until - 2);
        const auto before = backgroundDraws(*c.stage, until - 1);
        const auto last = backgroundDraws(*c.stage, until);
        const auto next = backgroundDraws(*c.stage, until + 1);
        runBackground(*c.stage, until + 2, until + 199);
        const auto later = backgroundDraws(*c.stage, until + 200);
        EXPECT_NE(before, last);
        if (c.lastMoving < 0) {
            EXPECT_NE(last, next);
            EXPECT_NE(next, later);
        } else {
            EXPECT_EQ(last, next) << "frame " << until + 1 << " moved";
            EXPECT_EQ(next, later);
        }
        releaseEnemyPool();
    }
}

TEST_F(StageScriptTest, Stage5SpeedsUpAfterTheBackgroundOfFrame5655AndKeepsThatSpeed) {
    limitFrames(1);
    setUpOnly(runStage5);
    runBackground(kStage5, 1, 5654);
    struct Step {
        std::int32_t frame;
        float floor, grid;  // how far each moved in that frame
    };
    const Step steps[] = {{5655, 4.0f, 5.0f}, {5656, 6.0f, 7.5f}, {5657, 6.0f, 7.5f}};
    for (const Step& step : steps) {
        const float floor0 = backgroundLayers[0].y, floor1 = backgroundLayers[1].y;
        const float grid2 = backgroundLayers[2].y, grid3 = backgroundLayers[3].y;
        runBackground(kStage5, step.frame, step.frame);
        EXPECT_NEAR(movedSince(floor0, backgroundLayers[0].y), step.floor, 1e-3) << step.frame;
        EXPECT_NEAR(movedSince(floor1, backgroundLayers[1].y), step.floor, 1e-3) << step.frame;
        EXPECT_NEAR(movedSince(grid2, backgroundLayers[2].y), step.grid, 1e-3) << step.frame;
        EXPECT_NEAR(movedSince(grid3, backgroundLayers[3].y), step.grid, 1e-3) << step.frame;
    }
    // Through the boss fight, long after.
    runBackground(kStage5, 5658, 9999);
    const float floor0 = backgroundLayers[0].y;
    runBackground(kStage5, 10000, 10000);
    EXPECT_NEAR(movedSince(floor0, backgroundLayers[0].y), 6.0f, 1e-3);
    releaseEnemyPool();
}

// The draws of one frame with the pictures' places left out: "121" for a draw
// of slot 121 anywhere.
std::vector<std::string> drawOrder(const std::vector<std::string>& draws) {
    std::vector<std::string> out;
    for (const std::string& d : draws) out.push_back(d.substr(0, d.find('@')));
    return out;
}

TEST_F(StageScriptTest, TheCloudStagesAddThreeCloudPairsTheFasterTheFainterAndNeverStop) {
    for (const StageCase* stage : {&kStage9, &kStage10, &kStage11}) {
        SCOPED_TRACE(stage->name);
        resetBackgroundLayers();
        limitFrames(1);
        setUpOnly(stage->run);
        // Frame 0: each pair moved once (13.5 is drawn at 13 and -754.5 at
        // -754) and added onto the black screen.
        const std::vector<std::string> firstFrame = {"blend 2 96", "121@8",  "121@-760",
                                                     "blend 2 64", "122@11", "122@-757",
                                                     "blend 2 32", "123@13", "123@-754",
                                                     "blend 0 0"};
        EXPECT_EQ(layerDraws(), firstFrame);
        // A pair falls 1536 pixels between its wraps; half-way through the
        // boss fight it is still moving at its speed.
        runBackground(*stage, 1, 5998);
        const float speeds[] = {8.0f, 11.0f, 13.5f};
        for (int pair = 0; pair < 3; ++pair) {
            const float before = backgroundLayers[2 * pair].y;
            runBackground(*stage, 5999, 5999);
            EXPECT_NEAR(movedSince(before, backgroundLayers[2 * pair].y), speeds[pair], 1e-3)
                << "pair " << 2 * pair;
            EXPECT_EQ(backgroundLayers[2 * pair + 1].image, 121 + pair);
        }
        releaseEnemyPool();
    }
}

TEST_F(StageScriptTest, Stage12CrossFadesItsBlueAndRedPicturesUnderTwoOverlays) {
    limitFrames(1);
    setUpOnly(runStage12);
    const float speeds[] = {7.0f, 7.0f, 11.0f, 14.0f};
    for (int layer = 0; layer < 8; ++layer) {
        EXPECT_EQ(backgroundLayers[layer].image, 121 + layer / 2) << layer;
        EXPECT_FLOAT_EQ(backgroundLayers[layer].dy, speeds[layer / 2]) << layer;
    }
    struct Weights {
        std::int32_t frame;
        int blue, red;  // added weights of the pictures on pairs 0/1 and 2/3
    };
    // The weights always sum to 256: the red picture is whole at the start of
    // each period and the blue one half-way.
    const Weights cases[] = {
        {0, 0, 256},   {1, 1, 255},   {255, 255, 1}, {256, 256, 0},   {257, 255, 1},
        {511, 1, 255}, {512, 0, 256}, {513, 1, 255}, {1000, 24, 232},
    };
    for (const Weights& c : cases) {
        const std::vector<std::string> expected = {"blend 2 " + std::to_string(c.blue),
                                                   "121",
                                                   "121",
                                                   "blend 2 " + std::to_string(c.red),
                                                   "122",
                                                   "122",
                                                   "blend 1 92",
                                                   "123",
                                                   "123",
                                                   "blend 1 64",
                                                   "124",
                                                   "124",
                                                   "blend 0 0"};
        EXPECT_EQ(drawOrder(backgroundDraws(kStage12, c.frame)), expected) << "frame " << c.frame;
    }
    releaseEnemyPool();
}

// The alpha the flash overlay (slot 122) is drawn at, or -1 when it is not.
int overlayAlpha(const std::vector<std::string>& draws) {
    for (std::size_t i = 1; i < draws.size(); ++i)
        if (draws[i].rfind("122@", 0) == 0 && draws[i - 1].rfind("blend 1 ", 0) == 0)
            return std::stoi(draws[i - 1].substr(8));
    return -1;
}

TEST_F(StageScriptTest, EachNetworkStageFlashesWithItsOwnStepPeakAndChance) {
    struct Case {
        const StageCase* stage;
        int step, peak, chance;
        float dy;
        std::vector<int> pictures;  // the slots of pairs 0/1, 2/3, 4/5
        // The draws of a frame in which a flash has just begun.
        std::vector<std::string> flashFrame;
    };
    const Case cases[] = {
        {&kStage6, 15, 300, 120, 4.0f, {121, 122},
         {"121", "121", "blend 1 15", "122", "blend 0 0", "blend 1 15", "122", "blend 0 0"}},
        // The flash goes under the waves and the half-transparent circuits.
        {&kStage7, 25, 500, 120, 6.0f, {121, 122, 123},
         {"blend 1 25", "122", "blend 0 0", "blend 1 25", "122", "blend 0 0", "blend 1 64", "123",
          "123", "blend 1 128", "121", "121", "blend 0 128"}},
        {&kStage8, 15, 300, 80, 6.0f, {121, 122},
         {"121", "121", "blend 1 15", "122", "blend 0 0", "blend 1 15", "122", "blend 0 0"}},
    };
    constexpr int kFrames = 12000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage->name);
        resetBackgroundLayers();
        limitFrames(1);
        setUpOnly(c.stage->run);
        for (std::size_t layer = 0; layer < 2 * c.pictures.size(); ++layer) {
            EXPECT_EQ(backgroundLayers[layer].image, c.pictures[layer / 2]) << layer;
            EXPECT_FLOAT_EQ(backgroundLayers[layer].dy, c.dy) << layer;
        }

        // A flash that has just begun: the thunder, the overlay at one step.
        networkFlash = 1;
        const auto first = backgroundDraws(*c.stage, 1);
        EXPECT_EQ(drawOrder(first), c.flashFrame);
        EXPECT_EQ(worldtest::soundPlays(8), 1);

        // A long run: every flash brightens over its frames 1-9, fades over
        // 10-20 and thunders on its first frame only; between flashes the
        // overlay is neither drawn nor moved.
        networkFlash = 0;
        const int overlayTicks = backgroundLayers[2].ticks;
        const int baseTicks = backgroundLayers[0].ticks;
        std::vector<int> alphas;
        std::vector<bool> thunder;
        for (int f = 2; f < kFrames; ++f) {
            const auto draws = backgroundDraws(*c.stage, f);
            alphas.push_back(overlayAlpha(draws));
            thunder.push_back(worldtest::soundPlays(8) > 0);
        }
        int flashes = 0, drawn = 0;
        std::size_t i = 0;
        while (i < alphas.size()) {
            if (alphas[i] < 0) {
                EXPECT_FALSE(thunder[i]) << "thunder without a flash, frame " << i + 2;
                ++i;
                continue;
            }
            ++flashes;
            EXPECT_TRUE(thunder[i]) << "a flash without thunder, frame " << i + 2;
            for (int n = 1; n <= 20 && i < alphas.size(); ++n, ++i) {
                const int expected = n > 9 ? c.peak - n * c.step : n * c.step;
                EXPECT_EQ(alphas[i], expected) << "flash frame " << n << ", frame " << i + 2;
                if (n > 1) {
                    EXPECT_FALSE(thunder[i]) << "frame " << i + 2;
                }
                ++drawn;
            }
        }
        EXPECT_EQ(backgroundLayers[2].ticks - overlayTicks, drawn);
        EXPECT_EQ(backgroundLayers[0].ticks - baseTicks, kFrames - 2);
        EXPECT_GT(flashes, 0);

        // An idle frame starts a flash with chance 1 / (chance + 1): over many
        // of them the failed starts per flash come near `chance`.
        {
            const UndrawnLayers unseen;
            int starts = 0, idle = 0;
            for (int f = kFrames; f < kFrames + 60000; ++f) {
                if (f % 1000 == 0) platform::clearRecordedCalls();
                c.stage->background(f);
                if (networkFlash == 1) ++starts;
                if (networkFlash == 0) ++idle;
            }
            ASSERT_GT(starts, 0);
            const double perFlash = static_cast<double>(idle) / starts;
            EXPECT_GT(perFlash, 0.85 * c.chance);
            EXPECT_LT(perFlash, 1.15 * c.chance);
        }
        releaseEnemyPool();
    }
}

TEST_F(StageScriptTest, Stages6And12OpenWithTheirDialogueBeforeTheirFirstFrame) {
    struct Case {
        void (*run)();
        const char* opening;  // null: the stage starts at once
    };
    const Case cases[] = {
        {runStage6, "dialogueStage6Opening"},
        {runStage7, nullptr},
        {runStage8, nullptr},
        {runStage9, nullptr},
        {runStage10, nullptr},
        {runStage11, nullptr},
        {runStage12, "dialogueStage12Opening"},
    };
    loadStory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening ? c.opening : "no opening");
        resetBackgroundLayers();
        limitFrames(40, zEveryOtherFrame(40).c_str());
        // The probe runs from the stage's first frame on (a dialogue freezes it).
        long firstStageFrame = -1;
        auto* probe = new Probe(1, 0);
        probe->onUpdate = [&firstStageFrame](Probe&) {
            if (firstStageFrame < 0) firstStageFrame = platform::framesPresented();
        };
        addEnemy(probe);
        setUpOnly(c.run);
        std::vector<long> pageFlips;
        for (const std::string& line : platform::recordedCalls())
            if (line.find(" DrawTextLine(0, 648, ") != std::string::npos)
                pageFlips.push_back(std::stol(line));
        if (!c.opening) {
            EXPECT_EQ(firstStageFrame, 0);
            EXPECT_TRUE(pageFlips.empty());
            continue;
        }
        const StoryDialogue* opening = storyBook().find(c.opening);
        ASSERT_NE(opening, nullptr);
        const long pages = pagesToPress(*opening);
        ASSERT_GT(pages, 0);
        // Page 0 on the first flip, one page per press, and the stage's first
        // frame runs in the frame of the press that closes the last page.
        ASSERT_FALSE(pageFlips.empty());
        EXPECT_EQ(pageFlips.front(), 0);
        EXPECT_EQ(pageFlips.back(), 2 * pages - 1);
        EXPECT_EQ(firstStageFrame, 2 * pages);
        releaseEnemyPool();
    }
}

// ------------------------------------------------------------------ rows

TEST_F(StageScriptTest, Stage2WallIs450ShootersWithGapsAt150And700) {
    // The pool is well filled before the wall comes.
    for (int i = 0; i < 3000; ++i) addEnemy(new Probe(i, 0));
    runTimeline(stage2Timeline(), StageFrame{4800, 395.0f, 705.0f});
    std::set<int> columns, rows;
    int shooters = 0;
    for (EnemyBase* obj : enemyPool) {
        if (!dynamic_cast<ES4*>(obj)) continue;
        ++shooters;
        columns.insert(static_cast<int>(obj->x));
        rows.insert(static_cast<int>(obj->y));
    }
    EXPECT_EQ(shooters, 450);
    EXPECT_EQ(columns.size(), 15u);
    EXPECT_EQ(columns.count(150), 0u);
    EXPECT_EQ(columns.count(700), 0u);
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_EQ(*rows.rbegin(), -50);
    EXPECT_EQ(*rows.begin(), -340);
}

// The class of a pooled object, by its exact type ("tballb", not "tballb2").
std::string className(EnemyBase* obj) {
#define QS_NAMED(T) \
    { std::type_index(typeid(T)), #T }
    static const std::map<std::type_index, std::string> names = {
        QS_NAMED(tballa),     QS_NAMED(tballa2),   QS_NAMED(tballa4),    QS_NAMED(tballa5),
        QS_NAMED(tballa6),    QS_NAMED(tballa7),   QS_NAMED(tballb),     QS_NAMED(tballb2),
        QS_NAMED(tballb3),    QS_NAMED(tballb5),   QS_NAMED(tballc),     QS_NAMED(tballc2),
        QS_NAMED(tballc3),    QS_NAMED(tballd),    QS_NAMED(tballd2),    QS_NAMED(tballd4),
        QS_NAMED(tballd5),    QS_NAMED(BlueData),  QS_NAMED(YellowData), QS_NAMED(RedData),
        QS_NAMED(ES),         QS_NAMED(ES5),       QS_NAMED(ES6),        QS_NAMED(ES7),
        QS_NAMED(stbox2),     QS_NAMED(stbox3),    QS_NAMED(stbox4),     QS_NAMED(stbox5),
        QS_NAMED(stbox6),     QS_NAMED(IB3),       QS_NAMED(bulleter4),  QS_NAMED(UBS),
        QS_NAMED(UBS2),       QS_NAMED(LSA),       QS_NAMED(LSA2),       QS_NAMED(LSA3),
        QS_NAMED(CCone),      QS_NAMED(CCone2),    QS_NAMED(CCtwo),      QS_NAMED(CCtwo2),
        QS_NAMED(CCtwo3),     QS_NAMED(IV),        QS_NAMED(CCC),        QS_NAMED(MDIOPS),
        QS_NAMED(GreenC),     QS_NAMED(BlueD),     QS_NAMED(RedA),       QS_NAMED(DDefender),
        QS_NAMED(TDetecter),  QS_NAMED(FRunner),   QS_NAMED(CommandoP),  QS_NAMED(AllB),
        QS_NAMED(ES8),        QS_NAMED(stbox7),    QS_NAMED(IB4),        QS_NAMED(collector2),
        QS_NAMED(collector3), QS_NAMED(bulleter5), QS_NAMED(Tukuyomi),   QS_NAMED(Susanoo),
        QS_NAMED(Amaterasu),  QS_NAMED(Duzu002),
    };
#undef QS_NAMED
    const auto it = names.find(typeid(*obj));
    return it == names.end() ? "other" : it->second;
}

// What one frame's rows create: the count of each class, and each object as
// "class x,y" in the order of creation.
struct Created {
    std::map<std::string, int> counts;
    std::vector<std::string> objects;
    std::vector<int> lives;
    // The headings of the machines, in whole degrees.
    std::vector<int> headings;
};

Created rowsOn(std::span<const TimelineEntry> timeline, std::int32_t frame, float px) {
    runTimeline(timeline, StageFrame{frame, px, 705.0f});
    Created out;
    for (EnemyBase* obj : enemyPool) {
        if (!obj) continue;
        const std::string name = className(obj);
        out.counts[name] += 1;
        out.objects.push_back(name + " " + std::to_string(static_cast<int>(obj->x)) + "," +
                              std::to_string(static_cast<int>(obj->y)));
        out.lives.push_back(obj->life);
        if (const auto* m = dynamic_cast<Machine*>(obj))
            out.headings.push_back(
                static_cast<int>(std::lround(m->heading * 180.0 / std::numbers::pi)));
    }
    releaseEnemyPool();
    return out;
}

TEST_F(StageScriptTest, RowsCreateTheirEnemiesOnTheirFramesOnly) {
    struct Case {
        const char* stage;
        std::span<const TimelineEntry> (*timeline)();
        std::int32_t frame;
        float px;                           // the ship's x that frame
        std::map<std::string, int> counts;  // empty: nothing is created
        std::vector<std::string> objects;   // empty: positions not checked
        std::vector<int> lives = {};        // empty: not checked
        std::vector<int> headings = {};     // the machines', in degrees; empty: not checked
    };
    const Case cases[] = {
        // Stage 3.
        {"stage3", stage3Timeline, 99, 200, {}, {}},
        {"stage3",
         stage3Timeline,
         1300,
         200,
         {{"tballb", 3}},
         {"tballb 150,-50", "tballb 395,-50", "tballb 640,-50"}},
        {"stage3", stage3Timeline, 1700, 333.7f, {{"tballa7", 1}}, {"tballa7 333,-50"}},
        {"stage3", stage3Timeline, 2700, 200, {{"tballb", 7}}, {}},
        {"stage3",
         stage3Timeline,
         3900,
         200,
         {{"tballc2", 2}},
         {"tballc2 -50,150", "tballc2 840,150"}},
        {"stage3", stage3Timeline, 3925, 200, {}, {}},
        {"stage3", stage3Timeline, 4100, 200, {{"tballc2", 2}}, {}},
        {"stage3",
         stage3Timeline,
         4400,
         200,
         {{"tballa2", 4}},
         {"tballa2 -50,800", "tballa2 840,800", "tballa2 -50,-32", "tballa2 840,-32"}},
        {"stage3", stage3Timeline, 5300, 200, {{"BlueData", 1}}, {}},
        // Stage 4: the doubled spawns are two enemies each.
        {"stage4", stage4Timeline, 100, 200, {{"tballc", 1}}, {"tballc 100,-50"}},
        {"stage4", stage4Timeline, 400, 200, {{"tballc", 1}}, {"tballc 700,-50"}},
        {"stage4", stage4Timeline, 450, 200, {}, {}},
        {"stage4",
         stage4Timeline,
         800,
         200.6f,
         {{"tballa4", 2}},
         {"tballa4 300,-50", "tballa4 100,-50"}},
        {"stage4",
         stage4Timeline,
         1000,
         200,
         {{"tballb", 2}},
         {"tballb 230,-50", "tballb 230,-50"}},
        {"stage4",
         stage4Timeline,
         1150,
         200,
         {{"tballb", 2}},
         {"tballb 640,-50", "tballb 640,-50"}},
        {"stage4",
         stage4Timeline,
         1400,
         200,
         {{"tballb2", 2}},
         {"tballb2 395,-50", "tballb2 395,-50"}},
        // px - 200 = -149.5 is cut toward zero.
        {"stage4",
         stage4Timeline,
         1620,
         50.5f,
         {{"tballc", 2}},
         {"tballc 250,-50", "tballc -149,-50"}},
        {"stage4", stage4Timeline, 1621, 50.5f, {}, {}},
        {"stage4",
         stage4Timeline,
         1749,
         400,
         {{"tballc", 2}},
         {"tballc 600,-50", "tballc 200,-50"}},
        {"stage4", stage4Timeline, 1750, 400, {}, {}},
        {"stage4", stage4Timeline, 1920, 200, {}, {}},
        {"stage4", stage4Timeline, 2200, 200, {{"tballd", 1}}, {}},
        {"stage4",
         stage4Timeline,
         2900,
         200,
         {{"tballb", 1}, {"tballd", 1}},
         {"tballb 348,-50", "tballd 348,-50"}},
        {"stage4",
         stage4Timeline,
         3450,
         200,
         {{"tballd2", 2}},
         {"tballd2 -50,400", "tballd2 840,400"}},
        {"stage4", stage4Timeline, 4000, 200, {{"tballb3", 2}}, {}},
        {"stage4", stage4Timeline, 4400, 200, {{"tballd4", 1}}, {"tballd4 395,-50"}},
        {"stage4", stage4Timeline, 5120, 200, {{"YellowData", 1}}, {}},
        // Stage 5.
        {"stage5", stage5Timeline, 450, 200, {{"tballa5", 14}}, {}},
        {"stage5", stage5Timeline, 1700, 200, {{"tballb5", 9}}, {}},
        {"stage5",
         stage5Timeline,
         1800,
         200,
         {{"tballb5", 8}},
         {"tballb5 45,-50", "tballb5 145,-50", "tballb5 245,-50", "tballb5 345,-50",
          "tballb5 445,-50", "tballb5 545,-50", "tballb5 645,-50", "tballb5 745,-50"}},
        {"stage5", stage5Timeline, 1900, 200, {{"tballb5", 17}}, {}},
        {"stage5", stage5Timeline, 2200, 200, {{"tballc3", 1}}, {"tballc3 -5,-50"}},
        {"stage5", stage5Timeline, 2360, 200, {{"tballc3", 1}}, {"tballc3 1595,-50"}},
        {"stage5", stage5Timeline, 3260, 200, {{"tballc3", 1}}, {"tballc3 -805,-50"}},
        {"stage5", stage5Timeline, 3400, 200, {}, {}},
        {"stage5",
         stage5Timeline,
         3408,
         200,
         {{"tballd5", 2}},
         {"tballd5 -50,-34", "tballd5 840,-34"}},
        {"stage5",
         stage5Timeline,
         3744,
         200,
         {{"tballd5", 2}},
         {"tballd5 -50,630", "tballd5 840,630"}},
        {"stage5", stage5Timeline, 3746, 200, {}, {}},
        // The maze rows come every 40 frames counted from 3900: 3920 has none.
        {"stage5",
         stage5Timeline,
         3900,
         200,
         {{"tballa6", 7}},
         {"tballa6 -5,-50", "tballa6 95,-50", "tballa6 195,-50", "tballa6 395,-50",
          "tballa6 495,-50", "tballa6 695,-50", "tballa6 795,-50"}},
        {"stage5", stage5Timeline, 3920, 200, {}, {}},
        {"stage5",
         stage5Timeline,
         4060,
         200,
         {{"tballa6", 2}},
         {"tballa6 -5,-50", "tballa6 795,-50"}},
        {"stage5",
         stage5Timeline,
         4100,
         200,
         {{"tballa6", 6}},
         {"tballa6 -5,-50", "tballa6 195,-50", "tballa6 295,-50", "tballa6 395,-50",
          "tballa6 495,-50", "tballa6 595,-50"}},
        {"stage5", stage5Timeline, 4700, 200, {{"tballa6", 8}}, {}},
        {"stage5", stage5Timeline, 4740, 200, {}, {}},
        {"stage5", stage5Timeline, 5300, 200, {{"RedData", 1}}, {}},
        // Stage 6.
        {"stage6", stage6Timeline, 99, 200, {}, {}},
        {"stage6", stage6Timeline, 100, 200, {{"ES5", 1}}, {}},
        {"stage6", stage6Timeline, 150, 200, {}, {}},
        {"stage6", stage6Timeline, 650, 200, {{"stbox3", 2}}, {"stbox3 123,-50", "stbox3 667,-50"}},
        {"stage6",
         stage6Timeline,
         900,
         200,
         {{"IB3", 3}},
         {"IB3 90,-50", "IB3 395,-50", "IB3 700,-50"}},
        {"stage6", stage6Timeline, 1400, 200, {{"stbox3", 1}}, {"stbox3 840,200"}},
        {"stage6",
         stage6Timeline,
         1800,
         200,
         {{"ES5", 2}},
         {"ES5 350,-100", "ES5 440,-100"},
         {12, 12}},
        {"stage6",
         stage6Timeline,
         2230,
         200,
         {{"bulleter4", 3}},
         {"bulleter4 -50,-50", "bulleter4 200,-50", "bulleter4 840,-50"}},
        {"stage6", stage6Timeline, 2700, 200, {{"UBS", 2}}, {"UBS 270,-50", "UBS 687,-50"}},
        // Every 100 frames counted from 2950: 3000 has none.
        {"stage6", stage6Timeline, 2950, 200, {{"LSA", 1}}, {}},
        {"stage6", stage6Timeline, 3000, 200, {}, {}},
        {"stage6", stage6Timeline, 3450, 200, {{"LSA", 1}}, {}, {30}},
        {"stage6",
         stage6Timeline,
         3850,
         200,
         {{"LSA", 2}, {"ES5", 1}},
         {"LSA 130,-100", "ES5 395,-100", "LSA 660,-100"},
         {20, 17, 20}},
        {"stage6",
         stage6Timeline,
         4100,
         200,
         {{"UBS", 5}},
         {"UBS -5,-50", "UBS 195,-50", "UBS 395,-50", "UBS 595,-50", "UBS 795,-50"}},
        {"stage6", stage6Timeline, 4700, 200, {{"IV", 1}}, {}},
        // Stage 7: the first columns start with their top shooter on screen.
        {"stage7",
         stage7Timeline,
         100,
         200,
         {{"ES5", 10}},
         {"ES5 114,0", "ES5 114,-50", "ES5 114,-100", "ES5 114,-150", "ES5 114,-200",
          "ES5 114,-250", "ES5 114,-300", "ES5 114,-350", "ES5 114,-400", "ES5 114,-450"}},
        {"stage7", stage7Timeline, 300, 200, {{"ES5", 10}}, {}},
        {"stage7", stage7Timeline, 580, 200, {{"ES6", 16}}, {}},
        // px - 300 = -199.5 is cut toward zero.
        {"stage7",
         stage7Timeline,
         800,
         100.5f,
         {{"LSA", 3}},
         {"LSA 100,-50", "LSA 400,-50", "LSA -199,-50"},
         {15, 15, 15}},
        {"stage7", stage7Timeline, 1200, 200, {{"CCone", 1}}, {"CCone 840,300"}},
        {"stage7",
         stage7Timeline,
         2000,
         200,
         {{"LSA2", 1}, {"LSA", 1}},
         {"LSA2 395,-50", "LSA 395,-50"}},
        {"stage7",
         stage7Timeline,
         2500,
         200,
         {{"stbox5", 2}},
         {"stbox5 50,818", "stbox5 740,818"},
         {17, 17}},
        {"stage7", stage7Timeline, 2800, 200, {{"CCtwo", 1}}, {"CCtwo 395,-50"}},
        // The shooters of 3000-3500 and the attackers of 3200-3800 overlap.
        {"stage7", stage7Timeline, 3100, 200, {{"ES", 1}}, {}},
        {"stage7", stage7Timeline, 3200, 200, {{"ES", 1}, {"LSA", 1}}, {}},
        {"stage7", stage7Timeline, 3800, 200, {{"LSA", 1}}, {}},
        {"stage7", stage7Timeline, 3850, 200, {}, {}},
        {"stage7", stage7Timeline, 4200, 200, {{"CCtwo2", 1}}, {"CCtwo2 395,-50"}},
        {"stage7", stage7Timeline, 4550, 200, {{"CCC", 1}}, {}},
        // Stage 8: the first row starts well above the screen.
        {"stage8",
         stage8Timeline,
         100,
         200,
         {{"ES7", 17}},
         {"ES7 -5,-230", "ES7 45,-230", "ES7 95,-230", "ES7 145,-230", "ES7 195,-230",
          "ES7 245,-230", "ES7 295,-230", "ES7 345,-230", "ES7 395,-230", "ES7 445,-230",
          "ES7 495,-230", "ES7 545,-230", "ES7 595,-230", "ES7 645,-230", "ES7 695,-230",
          "ES7 745,-230", "ES7 795,-230"}},
        {"stage8", stage8Timeline, 650, 200, {{"stbox6", 1}}, {"stbox6 395,-200"}},
        {"stage8", stage8Timeline, 1040, 200, {{"ES", 1}}, {}, {20}},
        {"stage8", stage8Timeline, 1360, 200, {{"ES", 1}}, {}, {20}},
        {"stage8", stage8Timeline, 1400, 200, {}, {}},
        {"stage8", stage8Timeline, 1600, 200, {{"UBS2", 1}}, {"UBS2 365,-100"}, {230}},
        {"stage8", stage8Timeline, 2640, 200, {{"stbox2", 1}}, {}, {17}},
        {"stage8", stage8Timeline, 2900, 200, {{"LSA3", 1}}, {"LSA3 395,-50"}, {340}},
        {"stage8", stage8Timeline, 3520, 200, {{"UBS", 1}}, {}},
        {"stage8", stage8Timeline, 4300, 200, {{"CCone2", 1}}, {"CCone2 395,-50"}, {350}},
        {"stage8", stage8Timeline, 5200, 200, {{"LSA", 1}}, {}},
        {"stage8", stage8Timeline, 5300, 200, {{"CCtwo3", 1}}, {"CCtwo3 395,-100"}, {520}},
        {"stage8", stage8Timeline, 6000, 200, {{"CCone", 1}}, {}},
        {"stage8", stage8Timeline, 6075, 200, {}, {}},
        {"stage8", stage8Timeline, 6850, 200, {{"MDIOPS", 1}}, {}},
        // Stage 9: headings in degrees, from the top (90) and the sides.
        {"stage9",
         stage9Timeline,
         100,
         200,
         {{"GreenC", 2}},
         {"GreenC 50,-50", "GreenC 740,-50"},
         {},
         {90, 90}},
        {"stage9", stage9Timeline, 340, 200, {{"GreenC", 1}}, {"GreenC 395,-50"}},
        {"stage9", stage9Timeline, 360, 200, {}, {}},
        {"stage9",
         stage9Timeline,
         670,
         200,
         {{"GreenC", 2}},
         {"GreenC -50,250", "GreenC 840,250"},
         {},
         {0, 180}},
        {"stage9",
         stage9Timeline,
         780,
         200,
         {{"RedA", 3}},
         {"RedA -50,-50", "RedA 840,-50", "RedA 395,-50"},
         {},
         {45, 135, 90}},
        {"stage9", stage9Timeline, 1240, 200, {{"CommandoP", 1}}, {"CommandoP 712,-50"}},
        {"stage9", stage9Timeline, 1360, 200, {{"CommandoP", 1}}, {"CommandoP 133,-50"}},
        {"stage9", stage9Timeline, 1480, 200, {{"RedA", 2}}, {"RedA 395,-50", "RedA 395,-50"}},
        {"stage9", stage9Timeline, 1710, 200, {{"DDefender", 1}}, {"DDefender -50,340"}, {}, {0}},
        {"stage9", stage9Timeline, 1890, 200, {{"TDetecter", 1}}, {"TDetecter 840,340"}, {}, {180}},
        {"stage9",
         stage9Timeline,
         2025,
         200,
         {{"FRunner", 2}},
         {"FRunner 275,-50", "FRunner 515,-50"}},
        // Either side of the ship; 30.5 - 90 is cut toward zero.
        {"stage9",
         stage9Timeline,
         2140,
         200.5f,
         {{"DDefender", 2}},
         {"DDefender 250,-50", "DDefender 110,-50"}},
        {"stage9",
         stage9Timeline,
         2140,
         30.5f,
         {{"DDefender", 2}},
         {"DDefender 80,-50", "DDefender -59,-50"}},
        {"stage9", stage9Timeline, 2280, 333.7f, {{"GreenC", 1}}, {"GreenC 333,-50"}},
        {"stage9", stage9Timeline, 2550, 200, {{"TDetecter", 1}}, {"TDetecter -50,560"}, {}, {-45}},
        {"stage9", stage9Timeline, 2570, 200, {{"TDetecter", 1}}, {"TDetecter 840,560"}, {}, {225}},
        // Round the field: the top run skips 3200.
        {"stage9", stage9Timeline, 2950, 200, {{"FRunner", 1}}, {"FRunner -50,0"}},
        {"stage9", stage9Timeline, 3190, 200, {{"FRunner", 1}}, {"FRunner 650,-50"}},
        {"stage9", stage9Timeline, 3200, 200, {}, {}},
        {"stage9", stage9Timeline, 3210, 200, {{"FRunner", 1}}, {"FRunner 680,-50"}},
        {"stage9", stage9Timeline, 3250, 200, {{"FRunner", 1}}, {"FRunner 800,-50"}},
        {"stage9", stage9Timeline, 3420, 200, {{"FRunner", 1}}, {"FRunner 840,450"}},
        {"stage9", stage9Timeline, 3550, 200, {{"RedA", 1}}, {"RedA 609,-50"}},
        {"stage9",
         stage9Timeline,
         4120,
         200,
         {{"CommandoP", 2}},
         {"CommandoP -50,-50", "CommandoP 840,-50"},
         {},
         {45, 135}},
        {"stage9", stage9Timeline, 4400, 200, {{"Tukuyomi", 1}}, {}},
        // Stage 10.
        {"stage10",
         stage10Timeline,
         390,
         200,
         {{"CommandoP", 3}},
         {"CommandoP -50,240", "CommandoP -50,280", "CommandoP -50,320"},
         {},
         {-10, 0, 10}},
        {"stage10",
         stage10Timeline,
         520,
         200,
         {{"CommandoP", 3}},
         {"CommandoP 840,240", "CommandoP 840,280", "CommandoP 840,320"},
         {},
         {190, 180, 170}},
        {"stage10",
         stage10Timeline,
         730,
         200,
         {{"TDetecter", 1}},
         {"TDetecter 840,100"},
         {},
         {180}},
        {"stage10",
         stage10Timeline,
         748,
         200,
         {{"TDetecter", 1}},
         {"TDetecter 840,200"},
         {},
         {170}},
        {"stage10", stage10Timeline, 928, 200, {{"TDetecter", 1}}, {"TDetecter 300,-50"}, {}, {78}},
        {"stage10", stage10Timeline, 946, 200, {}, {}},
        {"stage10",
         stage10Timeline,
         1130,
         200,
         {{"FRunner", 3}},
         {"FRunner -50,400", "FRunner 395,-50", "FRunner 840,400"}},
        {"stage10",
         stage10Timeline,
         1830,
         200,
         {{"FRunner", 10}},
         {"FRunner -50,100", "FRunner -50,200", "FRunner -50,300", "FRunner -50,-50",
          "FRunner 280,-50", "FRunner 510,-50", "FRunner 840,-50", "FRunner 840,100",
          "FRunner 840,200", "FRunner 840,300"}},
        {"stage10", stage10Timeline, 1930, 200, {}, {}},
        {"stage10", stage10Timeline, 2450, 200, {{"FRunner", 15}}, {}},
        {"stage10", stage10Timeline, 2620, 200, {{"AllB", 1}}, {"AllB -50,768"}},
        // Six pairs from the upper corners, 30 frames apart from 3580.
        {"stage10",
         stage10Timeline,
         3580,
         200,
         {{"TDetecter", 2}},
         {"TDetecter -50,-50", "TDetecter 840,-50"},
         {},
         {45, 135}},
        {"stage10", stage10Timeline, 3600, 200, {}, {}},
        {"stage10",
         stage10Timeline,
         3730,
         200,
         {{"TDetecter", 2}},
         {"TDetecter -50,200", "TDetecter 840,200"}},
        {"stage10",
         stage10Timeline,
         4060,
         200,
         {{"BlueD", 1}, {"RedA", 2}},
         {"BlueD 570,-50", "RedA 540,-70", "RedA 600,-70"}},
        {"stage10", stage10Timeline, 4250, 200, {{"Susanoo", 1}}, {}},
        // Stage 11: the trios' half pixels are dropped.
        {"stage11",
         stage11Timeline,
         130,
         200,
         {{"FRunner", 4}},
         {"FRunner 50,-50", "FRunner 85,-50", "FRunner 120,-50", "FRunner 155,-50"}},
        {"stage11",
         stage11Timeline,
         140,
         200,
         {{"GreenC", 3}},
         {"GreenC 62,-50", "GreenC 102,-50", "GreenC 142,-50"}},
        {"stage11",
         stage11Timeline,
         360,
         200,
         {{"BlueD", 3}},
         {"BlueD 542,-50", "BlueD 582,-50", "BlueD 622,-50"}},
        // Counted from 700: 60 frames apart.
        {"stage11",
         stage11Timeline,
         760,
         200,
         {{"CommandoP", 2}},
         {"CommandoP -50,100", "CommandoP 840,100"},
         {},
         {45, 135}},
        {"stage11", stage11Timeline, 780, 200, {}, {}},
        {"stage11",
         stage11Timeline,
         970,
         200,
         {{"TDetecter", 2}},
         {"TDetecter 5,-50", "TDetecter 785,-50"}},
        // The fourth group's last pair comes at 1350, not 1330.
        {"stage11", stage11Timeline, 1330, 200, {}, {}},
        {"stage11",
         stage11Timeline,
         1350,
         200,
         {{"TDetecter", 2}},
         {"TDetecter 245,-50", "TDetecter 545,-50"}},
        {"stage11",
         stage11Timeline,
         1510,
         200,
         {{"TDetecter", 2}},
         {"TDetecter 335,-50", "TDetecter 455,-50"}},
        {"stage11",
         stage11Timeline,
         1880,
         200,
         {{"RedA", 3}},
         {"RedA 130,-50", "RedA 395,-50", "RedA 660,-50"},
         {},
         {95, 95, 85}},
        {"stage11", stage11Timeline, 2700, 200, {{"AllB", 1}}, {"AllB -50,768"}},
        {"stage11",
         stage11Timeline,
         3700,
         200,
         {{"RedA", 2}},
         {"RedA -50,568", "RedA 840,568"},
         {},
         {-45, 225}},
        {"stage11",
         stage11Timeline,
         3900,
         200,
         {{"CommandoP", 3}},
         {"CommandoP 680,-50", "CommandoP 395,-50", "CommandoP 110,-50"}},
        {"stage11", stage11Timeline, 4600, 200, {{"Amaterasu", 1}}, {}},
        // Stage 12.
        {"stage12",
         stage12Timeline,
         550,
         200,
         {{"ES5", 2}, {"ES6", 1}},
         {"ES5 355,-100", "ES6 395,-100", "ES5 435,-100"}},
        {"stage12", stage12Timeline, 1700, 200, {{"ES6", 8}}, {}, {15, 15, 15, 15, 15, 15, 15, 15}},
        {"stage12",
         stage12Timeline,
         1900,
         200,
         {{"collector2", 2}, {"IB4", 2}},
         {"collector2 -30,50", "IB4 310,-50", "IB4 480,-50", "collector2 810,50"}},
        {"stage12", stage12Timeline, 2650, 200, {{"stbox7", 1}}, {"stbox7 395,-50"}},
        // The rain: three a frame for 500 frames.
        {"stage12", stage12Timeline, 3100, 200, {{"stbox7", 1}, {"collector3", 3}}, {}},
        {"stage12", stage12Timeline, 3599, 200, {{"collector3", 3}}, {}},
        {"stage12", stage12Timeline, 3600, 200, {}, {}},
        // Bulleter windows: every 5 frames, the end excluded; overlaps each fire.
        {"stage12", stage12Timeline, 3950, 200, {{"bulleter5", 1}}, {"bulleter5 100,-50"}},
        {"stage12", stage12Timeline, 4045, 200, {{"bulleter5", 1}}, {}},
        {"stage12", stage12Timeline, 4050, 200, {}, {}},
        {"stage12", stage12Timeline, 4552, 200, {}, {}},
        {"stage12",
         stage12Timeline,
         4555,
         200,
         {{"bulleter5", 2}},
         {"bulleter5 -50,320", "bulleter5 840,320"}},
        {"stage12",
         stage12Timeline,
         5050,
         200,
         {{"bulleter5", 2}},
         {"bulleter5 840,140", "bulleter5 160,-50"}},
        {"stage12",
         stage12Timeline,
         5400,
         200,
         {{"bulleter5", 5}},
         {"bulleter5 840,330", "bulleter5 -50,150", "bulleter5 840,150", "bulleter5 150,-50",
          "bulleter5 640,-50"}},
        {"stage12", stage12Timeline, 5495, 200, {{"bulleter5", 4}}, {}},
        {"stage12", stage12Timeline, 5500, 200, {}, {}},
        {"stage12", stage12Timeline, 5700, 200, {{"Duzu002", 1}}, {}},
    };
    limitFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " frame " + std::to_string(c.frame));
        const Created created = rowsOn(c.timeline(), c.frame, c.px);
        EXPECT_EQ(created.counts, c.counts);
        if (!c.objects.empty()) {
            EXPECT_EQ(created.objects, c.objects);
        }
        if (!c.lives.empty()) {
            EXPECT_EQ(created.lives, c.lives);
        }
        if (!c.headings.empty()) {
            EXPECT_EQ(created.headings, c.headings);
        }
    }
}

TEST_F(StageScriptTest, RandomRowsDrawTheirPlaceWhenTheyFire) {
    struct Case {
        std::span<const TimelineEntry> (*timeline)();
        std::vector<std::int32_t> frames;
        const char* kind;
        std::set<int> places;  // empty: any x from 0 to 790
        const char* y = ",-50";
    };
    const Case cases[] = {
        {stage3Timeline, {3000, 3025, 3050}, "tballc", {150, 250}},
        {stage3Timeline, {3100, 3125, 3150}, "tballc", {550, 650}},
        {stage3Timeline, {4800, 4825, 4850, 4875, 4900, 4925, 4950, 4975, 5000}, "tballc", {}},
        {stage4Timeline, {1900, 1960, 2020, 2080, 2140, 2200}, "tballd", {}},
        {stage6Timeline, {100, 200, 300, 400, 500}, "ES5", {}, ",-100"},
        {stage6Timeline, {2950, 3050, 3150, 3250, 3350, 3450}, "LSA", {}, ",-100"},
        {stage7Timeline, {3000, 3100}, "ES", {}},
        {stage7Timeline, {3600, 3700, 3800}, "LSA", {}},
        {stage8Timeline, {1040, 1080, 1120, 1160, 1200, 1240, 1280, 1320, 1360}, "ES", {}, ",-100"},
        {stage8Timeline, {2080, 2160, 2240, 2320, 2400, 2480, 2560, 2640}, "stbox2", {}, ",-100"},
        {stage8Timeline, {3520, 3600, 3680, 3760, 3840, 3920, 4000}, "UBS", {}},
        {stage8Timeline, {4800, 4880, 4960, 5040, 5120, 5200}, "LSA", {}, ",-100"},
        {stage8Timeline, {6000, 6150, 6300, 6450, 6600}, "CCone", {}},
        {stage11Timeline,
         {2050, 2100, 2150, 2200, 2250, 2300, 2350, 2400, 2450, 2500, 2550},
         "GreenC",
         {}},
        {stage11Timeline,
         {4020, 4050, 4080, 4110, 4140, 4170, 4200, 4230, 4260, 4290, 4320, 4350, 4380, 4410, 4440,
          4470},
         "TDetecter",
         {}},
        {stage12Timeline, {2050, 2060, 2250, 2480, 2490}, "ES8", {}, ",-100"},
    };
    limitFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Over many runs of the rows, every allowed place comes up.
        std::set<int> seen;
        for (int run = 0; run < 40; ++run) {
            for (std::int32_t frame : c.frames) {
                const Created created = rowsOn(c.timeline(), frame, 200.0f);
                ASSERT_EQ(created.objects.size(), 1u) << frame;
                const std::string& obj = created.objects[0];
                EXPECT_EQ(obj.substr(0, obj.find(' ')), c.kind);
                EXPECT_EQ(obj.substr(obj.find(',')), c.y);
                seen.insert(std::stoi(obj.substr(obj.find(' ') + 1)));
            }
        }
        if (!c.places.empty()) {
            EXPECT_EQ(seen, c.places);
        } else {
            EXPECT_GE(*seen.begin(), 0);
            EXPECT_LE(*seen.rbegin(), 790);
            EXPECT_GT(seen.size(), 20u) << "the place hardly varies";
        }
    }
}

TEST_F(StageScriptTest, TheLastStagesDrawTheirRandomPlacesFromTheirOwnGenerator) {
    // The runtime generator (crtRandom) places these rows; each case predicts
    // the draws from the same seed. Stage 11's detecters draw their angle
    // before their place.
    struct Case {
        const char* name;
        std::span<const TimelineEntry> (*timeline)();
        std::int32_t frame;
        // The objects the draws of one seed make, as "class x" or "class x heading".
        std::vector<std::string> (*predict)();
        bool withHeading = false;
    };
    const Case cases[] = {
        {"stage 11 gatherers", stage11Timeline, 2100,
         [] { return std::vector<std::string>{"GreenC " + std::to_string(crtRandom(790))}; }},
        {"stage 11 detecters", stage11Timeline, 4020,
         [] {
             const int degrees = 75 + crtRandom(30);
             const int x = crtRandom(790);
             return std::vector<std::string>{"TDetecter " + std::to_string(x) + " " +
                                             std::to_string(degrees)};
         },
         true},
        {"stage 12 inner boxes", stage12Timeline, 1120,
         [] {
             const int first = crtRandom(790);
             return std::vector<std::string>{"IB4 " + std::to_string(first),
                                             "IB4 " + std::to_string(crtRandom(790))};
         }},
        {"stage 12 shooters", stage12Timeline, 2300,
         [] { return std::vector<std::string>{"ES8 " + std::to_string(crtRandom(790))}; }},
    };
    limitFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t seed : {1u, 77u, 4242u}) {
            seedCrt(seed);
            const std::vector<std::string> expected = c.predict();
            seedCrt(seed);
            runTimeline(c.timeline(), StageFrame{c.frame, 200.0f, 705.0f});
            std::vector<std::string> made;
            for (EnemyBase* obj : enemyPool) {
                if (!obj) continue;
                std::string line = className(obj) + " " + std::to_string(static_cast<int>(obj->x));
                if (c.withHeading)
                    line += " " +
                            std::to_string(static_cast<int>(std::lround(
                                dynamic_cast<Machine*>(obj)->heading * 180.0 / std::numbers::pi)));
                made.push_back(line);
            }
            releaseEnemyPool();
            EXPECT_EQ(made, expected) << "seed " << seed;
        }
    }
}

TEST_F(StageScriptTest, Stage12RainFallsOverTheSideTheRuntimeCoinPicks) {
    // Each collector's side comes from the runtime generator's coin (1: the
    // left third, x 0-330; 0: the right, x 460-790), its place within the
    // third from the platform's generator.
    limitFrames(1);
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        seedCrt(seed);
        std::vector<bool> left;
        for (int n = 0; n < 3 * 40; ++n) left.push_back(crtRandom(1) != 0);
        seedCrt(seed);
        std::vector<int> xs;
        for (std::int32_t f = 3300; f < 3340; ++f) {
            runTimeline(stage12Timeline(), StageFrame{f, 200.0f, 705.0f});
            for (EnemyBase* obj : enemyPool)
                if (obj) xs.push_back(static_cast<int>(obj->x));
            releaseEnemyPool();
        }
        ASSERT_EQ(xs.size(), left.size());
        std::set<int> seen;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (left[i]) {
                EXPECT_GE(xs[i], 0) << i;
                EXPECT_LE(xs[i], 330) << i;
            } else {
                EXPECT_GE(xs[i], 460) << i;
                EXPECT_LE(xs[i], 790) << i;
            }
            seen.insert(xs[i]);
        }
        EXPECT_GT(seen.size(), 60u) << "the place within a third hardly varies";
    }
}

TEST_F(StageScriptTest, Stage12RainFitsThePoolWithEverythingElse) {
    // 1500 collectors over 500 frames, with the rest of the stage's objects:
    // nothing the stage creates is dropped while no object leaves.
    limitFrames(1);
    for (int i = 0; i < 2000; ++i) addEnemy(new Probe(i, 0));
    for (std::int32_t f = 3100; f <= 3599; ++f)
        runTimeline(stage12Timeline(), StageFrame{f, 200.0f, 705.0f});
    int collectors = 0, boxes = 0;
    for (EnemyBase* obj : enemyPool) {
        if (dynamic_cast<collector3*>(obj)) ++collectors;
        if (dynamic_cast<stbox7*>(obj)) ++boxes;
    }
    EXPECT_EQ(collectors, 1500);
    EXPECT_EQ(boxes, 1);
    releaseEnemyPool();
}

// ---------------------------------------------------------- frame orders

// Where each stage's end comes: the boss is taken to be gone in stage frame
// kGone (bossAlive cleared in that frame's pipeline). Stage 2 leaves after
// 200 more complete frames, before the next frame's pipeline; stage 3 counts
// the frame of the destruction and runs its closing dialogue after the flip
// of the 200th frame after it; stages 4 and 5 instead of that flip.
constexpr int kGone = 10;

void clearBossAliveAt(Probe& p) {
    if (p.updates == kGone + 1) bossAlive = 0;
}

TEST_F(StageScriptTest, EachStageEndsWhereItsFrameOrderPutsTheEndTest) {
    struct Case {
        const char* name;
        void (*run)();
        long flipsAtEnd;  // flips before the stage returns or its closing dialogue shows
        // Stage frames whose background was moved; -1 where the closing
        // dialogue moves the network on behind its box.
        int framesBegun;
        bool closingDialogue;
        const char* opening = nullptr;  // a dialogue read through before the first frame
    };
    const Case cases[] = {
        // The 201st frame after the destruction is begun but goes no further.
        {"stage2", runStage2, kGone + 201, kGone + 202, false},
        {"stage3", runStage3, kGone + 201, kGone + 201, true},
        {"stage4", runStage4, kGone + 200, kGone + 201, true},
        {"stage5", runStage5, kGone + 200, kGone + 201, true},
        {"stage6", runStage6, kGone + 200, -1, true, "dialogueStage6Opening"},
        {"stage7", runStage7, kGone + 200, -1, true},
        {"stage8", runStage8, kGone + 200, -1, true},
        {"stage9", runStage9, kGone + 201, -1, true},
        {"stage10", runStage10, kGone + 201, -1, true},
        {"stage11", runStage11, kGone + 201, -1, true},
        {"stage12", runStage12, kGone + 201, -1, true, "dialogueStage12Opening"},
    };
    loadStory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBackgroundLayers();
        // An opening dialogue is pressed through, a page every other frame;
        // the stage's frames then begin on flip `opened`. Z stays held after
        // that, which shows a closing dialogue's first page and no more.
        long opened = 0;
        if (c.opening) {
            const StoryDialogue* opening = storyBook().find(c.opening);
            ASSERT_NE(opening, nullptr);
            opened = 2 * pagesToPress(*opening);
        }
        const std::string keys = c.opening ? zEveryOtherFrame(opened + 1) : std::string();
        limitFrames(opened + kGone + 210, c.opening ? keys.c_str() : nullptr);
        auto* probe = new Probe(1, 0);
        probe->onUpdate = clearBossAliveAt;
        addEnemy(probe);
        // A closing dialogue waits for Z until the frame limit.
        try {
            c.run();
            EXPECT_FALSE(c.closingDialogue) << "the closing dialogue closed by itself";
        } catch (const platform::ProcessExit&) {
            EXPECT_TRUE(c.closingDialogue) << "the stage did not end";
        }
        long shownAt = -1;
        for (const std::string& line : platform::recordedCalls())
            if (line.find(" DrawTextLine(0, 648, ") != std::string::npos &&
                std::stol(line) >= opened) {
                shownAt = std::stol(line);
                break;
            }
        if (c.framesBegun >= 0) {
            EXPECT_EQ(backgroundLayers[0].ticks, c.framesBegun);
        }
        if (c.closingDialogue) {
            EXPECT_EQ(shownAt, opened + c.flipsAtEnd);
        } else {
            EXPECT_EQ(shownAt, -1);
            EXPECT_EQ(platform::framesPresented(), c.flipsAtEnd);
        }
        if (!c.closingDialogue) {
            EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
            EXPECT_EQ(worldtest::occupiedEffectSlots(), 0);
        }
        releaseEnemyPool();
    }
}

TEST_F(StageScriptTest, Stage2TestsForAGameOverBeforeItsPacing) {
    limitFrames(600);
    auto* probe = new Probe(1, 0);
    probe->onUpdate = [](Probe& p) {
        if (p.updates == 6) player->life = -1;
    };
    addEnemy(probe);
    developerOptions.invincible = false;
    EXPECT_THROW(runStage2(), GameOver);
    // The still is taken in frame 5, before that frame's rate readout.
    const auto& calls = platform::recordedCalls();
    long still = -1, readout = -1;
    for (long i = 0; i < static_cast<long>(calls.size()); ++i) {
        if (still < 0 && calls[i].find(" CreateRenderImage(") != std::string::npos) still = i;
        if (readout < 0 && calls[i].rfind("5 DrawRect(0, 743, 90, 769", 0) == 0) readout = i;
    }
    ASSERT_GE(still, 0);
    EXPECT_EQ(std::stol(calls[still]), 5);
    EXPECT_TRUE(readout < 0 || still < readout);
}

// -------------------------------------------------------------- at the boss

TEST_F(StageScriptTest, AStageStartedAtItsBossBeginsOnTheBossFrameWithTheBackgroundOfThen) {
    struct Case {
        const char* name;
        void (*run)();
        std::int32_t bossFrame;
        std::vector<std::string> firstDraws;  // the background of the first frame shown
    };
    const Case cases[] = {
        // Layer 1 took the boss background at 6144; layer 0 still the city.
        {"stage1", runStage1, 6900, {"121@757", "122@-11"}},
        {"stage3",
         runStage3,
         5300,
         {"121@-95", "121@672", "blend 1 70", "122@543", "122@-225", "blend 0 0"}},
        {"stage4",
         runStage4,
         5120,
         {"121@-509", "121@258", "blend 1 70", "122@3", "122@-765", "blend 0 0"}},
        {"stage5",
         runStage5,
         5300,
         {"121@-300", "121@468", "blend 1 70", "122@393", "122@-375", "blend 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBackgroundLayers();
        limitFrames(1);
        developerOptions.atBoss = true;
        setUpOnly(c.run);
        EXPECT_FALSE(developerOptions.atBoss);
        // The boss alone: nothing of the rows before it.
        int bosses = 0, others = 0;
        for (EnemyBase* obj : enemyPool) {
            if (!obj) continue;
            (dynamic_cast<BossBase*>(obj) ? bosses : others) += 1;
        }
        EXPECT_EQ(bosses, 1);
        EXPECT_EQ(others, 0);
        // The background drawn in the first frame, and nothing before it.
        EXPECT_EQ(layerDraws(), c.firstDraws);
        EXPECT_EQ(backgroundLayers[0].ticks, c.bossFrame + 1);
        releaseEnemyPool();
    }
}

TEST_F(StageScriptTest, ANetworkStageStartedAtItsBossSkipsItsOpeningAndItsSkippedThunder) {
    struct Case {
        const char* name;
        void (*run)();
        std::int32_t bossFrame;
        // The circuits (121) and waves (123) of the first frame shown; the
        // flash overlay depends on the lightning of the moment.
        std::vector<std::string> firstDraws;
    };
    const Case cases[] = {
        {"stage6", runStage6, 4700, {"121@372", "121@-396"}},
        {"stage7", runStage7, 4550, {"123@-342", "123@426", "121@-342", "121@426"}},
        {"stage8", runStage8, 6850, {"121@-366", "121@402"}},
    };
    loadStory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBackgroundLayers();
        limitFrames(1, "0 Z\n");
        developerOptions.atBoss = true;
        setUpOnly(c.run);
        int bosses = 0, others = 0;
        for (EnemyBase* obj : enemyPool) {
            if (!obj) continue;
            (dynamic_cast<BossBase*>(obj) ? bosses : others) += 1;
        }
        EXPECT_EQ(bosses, 1);
        EXPECT_EQ(others, 0);
        // No dialogue page before the boss frame, and the layers moved once
        // for each stage frame up to it.
        EXPECT_TRUE(worldtest::callsOf("DrawTextLine").empty());
        EXPECT_EQ(backgroundLayers[0].ticks, c.bossFrame + 1);
        std::vector<std::string> base;
        for (const std::string& d : layerDraws())
            if (d.rfind("121@", 0) == 0 || d.rfind("123@", 0) == 0) base.push_back(d);
        EXPECT_EQ(base, c.firstDraws);
        // The flashes of the frames brought forward are silent: at most the
        // first frame shown thunders.
        EXPECT_LE(worldtest::soundPlays(8), 1);
        releaseEnemyPool();
    }
}

}  // namespace
