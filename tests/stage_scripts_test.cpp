// Stages 2 to 5: what each sets up, how its background moves, its walls and
// rows, where its frame order puts the end of the stage, and starting a
// stage at its boss.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "bosses/crackhead.h"
#include "enemies/enemies.h"
#include "frame/developer_options.h"
#include "frame/ship_lost.h"
#include "platform/recording_backend.h"
#include "stages/background.h"
#include "stages/stage1.h"
#include "stages/stage2.h"
#include "stages/stage_runner.h"
#include "stages/stage_state.h"
#include "stages/stages.h"
#include "story/story_data.h"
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

// ------------------------------------------------------------------ set-up

TEST_F(StageScriptTest, EachStageStartsItsTuneAndPicturesAndOnlyStage3AddsLivesAndBombs) {
    struct Case {
        void (*run)();
        const char* music;
        std::vector<std::string> pictures;
        int lifeAfter, bombsAfter;  // starting from life 2 and 1 bomb
    };
    const Case cases[] = {
        {runStage2, "悲しみの館", {"夜空のビル街.png", "クラックヘッドリンク.png"}, 2, 1},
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
        EXPECT_EQ(music[0].rfind("PlayMusicFile(\"BGM\\\\" + std::string(c.music) + ".mid\", 3)", 0),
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
        bool closingDialogue;
    };
    const Case cases[] = {
        {"stage2", runStage2, kGone + 201, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadStory();
        limitFrames(kGone + 210);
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
            if (line.find(" DrawTextLine(0, 648, ") != std::string::npos) {
                shownAt = std::stol(line);
                break;
            }
        if (c.closingDialogue) {
            EXPECT_EQ(shownAt, c.flipsAtEnd);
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

}  // namespace
