// The campaign around the stages: the game-over screen and its reset, the
// ending page and its Z latch, the developer options, and whole games played
// through the test double from start-up back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/options.h"
#include "app/title.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "scenery/background.h"
#include "scenery/stage_state.h"
#include "story/ending_text.h"
#include "story/story_data.h"
#include "stage_sights.h"
#include "world_fixture.h"

namespace {

using worldtest::callsOf;
using worldtest::firstCallWith;
using worldtest::Probe;

// The operation part of every trace line ("DrawImage(0, 0, 5, 1)").
std::vector<std::string> operations() {
    std::vector<std::string> out;
    for (const std::string& line : platform::recordedCalls()) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

long countOps(const std::string& prefix) {
    const auto ops = operations();
    return std::count_if(ops.begin(), ops.end(),
                         [&](const std::string& op) { return op.rfind(prefix, 0) == 0; });
}

// The handle a traced call returned ("CreateRenderImage(1024, 768, 0) = 7").
int returnedHandle(const std::string& op) {
    return std::stoi(op.substr(op.rfind("= ") + 2));
}

// ------------------------------------------------------------- game over

class GameOverTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::installShip(200.0f, 300.0f);
        PlatformInit();
    }
};

// An effect that does nothing.
struct Mark : EffectBase {
    void update() override {}
    void draw() override {}
};

// A shot whose end leaves a ring, as the ship's straight shots do.
struct RingShot : PlayerBase {
    void update() override {}
    void draw() override {}
    ~RingShot() override {
        if (!discarded) addEffect(new Mark());
    }
};

TEST_F(GameOverTest, FadesTheStillForEightSecondsThenResetsAndThrows) {
    platform::RunOptions o;
    o.pretendFilesExist = true;
    auto& rec = platform::installTestDouble(o);
    PlatformInit();
    for (int n = 121; n <= 124; ++n) loadImage(n, "png\\stage.png");
    loadImage(96, "png\\gameover.png");
    player->life = -1;
    bombs = 2;
    gameState.score = 123456;
    gameState.grazeCount = 789;
    bulletClear = 1;
    playerHit = 1;
    hitTimer = 40;
    bombTimer = 120;
    // A leftover that would bring an enemy into the next game when it ends,
    // and an enemy that leaves an effect when it goes.
    struct Seed : EffectBase {
        ~Seed() override {
            if (!discarded) addEnemy(new Probe(5, 1));
        }
        void update() override {}
        void draw() override {}
    };
    addEffect(new Seed());
    auto* enemy = new Probe(1, 1);
    enemy->onDestroy = [](Probe&) { addEffect(new Mark()); };
    addEnemy(enemy);
    addPlayerShot(new RingShot());
    platform::clearRecordedCalls();

    EXPECT_THROW(gameOver(), GameOver);

    const auto ops = operations();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0], "StopMusicFile()");
    const auto still = callsOf("CreateRenderImage");
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].rfind("CreateRenderImage(1024, 768, 0)", 0), 0u);
    const int handle = returnedHandle(still[0]);
    EXPECT_EQ(callsOf("CaptureScreen")[0],
              "CaptureScreen(0, 0, 1024, 768, " + std::to_string(handle) + ", 1)");
    EXPECT_EQ(callsOf("PlayMusicFile")[0].rfind("PlayMusicFile(\"BGM\\\\World's End.mid\", 1)", 0), 0u);

    // 480 faded frames: the still opaque, the picture over it at i*255/480.
    EXPECT_EQ(platform::framesPresented(), 480);
    std::vector<std::string> alphas;
    for (const std::string& op : callsOf("SetBlendMode"))
        if (op.rfind("SetBlendMode(1, ", 0) == 0) alphas.push_back(op);
    ASSERT_EQ(alphas.size(), 480u);
    for (int i : {0, 1, 2, 3, 240, 479})
        EXPECT_EQ(alphas[i], "SetBlendMode(1, " + std::to_string(i * 255 / 480) + ")") << i;
    EXPECT_EQ(countOps("DrawImage(0, 0, " + std::to_string(handle) + ", 0)"), 480);
    EXPECT_EQ(countOps("DrawImage(0, 0, " + std::to_string(imageHandle(96)) + ", 1)"), 480);
    // No key and no window check during the fade.
    EXPECT_EQ(countOps("KeyDown("), 0);
    EXPECT_EQ(countOps("PumpMessages("), 0);
    EXPECT_EQ(rec.blendMode, 0);

    // What the abandoned stage would have freed, and a clean next game.
    EXPECT_EQ(rec.images.get(handle), nullptr);
    for (int n = 121; n <= 124; ++n) EXPECT_EQ(imageHandle(n), 0) << n;
    EXPECT_EQ(player->life, 4);
    EXPECT_EQ(bombs, 6);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.grazeCount, 0);
    EXPECT_EQ(bulletClear, 0);
    EXPECT_EQ(playerHit, 0);
    EXPECT_EQ(hitTimer, 0);
    EXPECT_EQ(bombTimer, 0);
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
    EXPECT_EQ(worldtest::occupiedEffectSlots(), 0);
    EXPECT_EQ(worldtest::occupiedShotSlots(), 0);
}

// ----------------------------------------------------------------- ending

class EndingTest : public worldtest::WorldTest {
protected:
    platform::RecordingBackend* rec = nullptr;

    void start(const char* script, long frameLimit = 2000) {
        platform::RunOptions o;
        o.pretendFilesExist = true;
        o.frameLimit = frameLimit;
        o.input = platform::InputScript::parse(script, "ending");
        rec = &platform::installTestDouble(o);
        PlatformInit();
        loadImages();
        makeColours();
        worldtest::installShip(370.0f, 705.0f);
        platform::clearRecordedCalls();
    }
};

TEST_F(EndingTest, ClosesOnAFreshPressOfZOnly) {
    struct Case {
        const char* name;
        const char* script;
        long flips;  // pages shown before the closing press
    };
    const Case cases[] = {
        {"Z up at the start: the first press closes", "0 -\n3 Z\n", 3},
        {"Z already down: let go and press again", "0 Z\n4 -\n6 Z\n", 6},
        {"other keys do nothing", "0 -\n2 X,Return\n5 Z\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.script);
        player->life = 1;
        bombs = 0;
        gameState.score = 99;
        addEnemy(new Probe(1, 1));
        runEnding();
        EXPECT_EQ(platform::framesPresented(), c.flips);
        EXPECT_EQ(enemyPause, 0);
        EXPECT_EQ(player->life, 4);
        EXPECT_EQ(bombs, 6);
        EXPECT_EQ(gameState.score, 0);
        EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
        // The page: the ending picture, darkened; no music.
        const auto loads = callsOf("LoadImageFile");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_NE(loads[0].find("エンディング.png"), std::string::npos);
        EXPECT_EQ(countOps("DrawImage(0, 0, " + std::to_string(imageHandle(16)) + ", 1)"),
                  c.flips + 1);
        EXPECT_EQ(countOps("DrawRect(0, 0, 1025, 769, 0, 1)"), c.flips + 1);
        EXPECT_EQ(countOps("PlayMusicFile("), 0);
        EXPECT_GE(countOps("StopMusicFile("), 1);
        // Nothing after the closing press: no wait for the key.
        const auto ops = operations();
        const auto lastKey = std::find_if(ops.rbegin(), ops.rend(), [](const std::string& op) {
            return op.rfind("KeyDown(", 0) == 0;
        });
        EXPECT_EQ(std::find_if(ops.rbegin(), lastKey,
                               [](const std::string& op) {
                                   return op.rfind("KeyDown(", 0) == 0 ||
                                          op.rfind("FlipScreen(", 0) == 0 ||
                                          op.rfind("PumpMessages(", 0) == 0;
                               }),
                  lastKey);
    }
}

TEST_F(EndingTest, HoldingZThroughTheEndingNeverClosesIt) {
    start("0 Z\n", 300);
    try {
        runEnding();
        ADD_FAILURE() << "the page closed without a new press";
    } catch (const platform::ProcessExit& e) {
        EXPECT_EQ(e.status, 0);  // the frame limit
    }
    EXPECT_EQ(platform::framesPresented(), 300);
}

TEST_F(EndingTest, ClosingTheWindowEndsTheProgram) {
    start("0 -\n7 close\n");
    try {
        runEnding();
        ADD_FAILURE() << "the ending should end through the forced exit";
    } catch (const platform::ProcessExit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(platform::framesPresented(), 7);
}

TEST_F(EndingTest, TheEpilogueHas33LinesFromTheTop) {
    loadStory();
    const std::vector<std::string> lines = endingLines();
    ASSERT_EQ(lines.size(), 33u) << "the story file has no [ending] section of 33 lines";
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[26], "・");
    EXPECT_EQ(lines[32], "To Be Continued...");
    start("0 -\n1 Z\n");
    runEnding();
    const auto texts = callsOf("DrawTextLine");
    ASSERT_EQ(texts.size(), 33u);
    EXPECT_EQ(texts[0].rfind("DrawTextLine(0, 0, ", 0), 0u);
    EXPECT_EQ(texts[32], "DrawTextLine(0, 640, \"To Be Continued...\", 16777215, 0)");
}

// ------------------------------------------------------ developer options

TEST(CampaignOptionsTest, StageInvincibleAndAtBossAreParsedAndChecked) {
    struct Case {
        std::vector<const char*> args;
        ParseResult result;
        int stage;
        bool invincible;
        bool atBoss = false;
    };
    const Case cases[] = {
        {{"--stage", "1"}, ParseResult::Run, 1, false},
        {{"--stage", "12", "--invincible"}, ParseResult::Run, 12, true},
        {{"--invincible"}, ParseResult::Run, 0, true},
        {{"--at-boss", "--stage", "3"}, ParseResult::Run, 3, false, true},
        {{"--stage", "0"}, ParseResult::Error, 0, false},
        {{"--stage", "13"}, ParseResult::Error, 0, false},
        {{"--stage", "two"}, ParseResult::Error, 0, false},
        {{"--stage"}, ParseResult::Error, 0, false},
        {{"--stage", "3", "--at-boss"}, ParseResult::Run, 3, false, true},
        {{"--at-boss", "--stage", "1"}, ParseResult::Run, 1, false, true},
        {{"--at-boss"}, ParseResult::Error, 0, false},
    };
    for (const Case& c : cases) {
        developerOptions = {};
        std::vector<char*> argv{const_cast<char*>("quillspire")};
        std::string joined;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            joined += std::string(a) + " ";
        }
        platform::RunOptions options;
        std::string error;
        EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.result)
            << joined << error;
        if (c.result == ParseResult::Run) {
            EXPECT_EQ(developerOptions.startStage, c.stage) << joined;
            EXPECT_EQ(developerOptions.invincible, c.invincible) << joined;
            EXPECT_EQ(developerOptions.atBoss, c.atBoss) << joined;
        } else {
            EXPECT_FALSE(error.empty()) << joined;
        }
    }
    developerOptions = {};
    EXPECT_NE(std::string(kUsage).find("--stage N"), std::string::npos);
    EXPECT_NE(std::string(kUsage).find("--invincible"), std::string::npos);
    EXPECT_NE(std::string(kUsage).find("--at-boss"), std::string::npos);
}

TEST(CampaignOptionsTest, AStageThatIsNotThereStartsNothing) {
    platform::RunOptions o;
    o.pretendFilesExist = true;
    platform::installTestDouble(o);
    PlatformInit();
    platform::clearRecordedCalls();
    runCampaignFrom(13);
    runCampaignFrom(0);
    EXPECT_TRUE(platform::recordedCalls().empty());
}

// ------------------------------------------------------------ whole games

// A script that holds `first` on even frames and `second` on odd ones, from
// frame `from` up to (not including) `to`.
std::string alternating(long from, long to, const char* first, const char* second) {
    std::ostringstream s;
    for (long f = from; f < to; ++f) s << f << ' ' << (f % 2 == 0 ? first : second) << '\n';
    return s.str();
}

class CampaignRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldtest::resetWorld();
        developerOptions = {};
        loadStory();
    }
    void TearDown() override {
        developerOptions = {};
        releaseAllPools();
        player = nullptr;
    }
};

TEST_F(CampaignRunTest, LosingEveryLifeFadesOutAndANewGameStartsClean) {
    // Return from the first entry and held from then on (it is no game key,
    // and it starts the next game as soon as the title is back); Z pages
    // through the opening scene, then the ship is left alone in stage 1.
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.frameLimit = 40000;
    o.traceOnly = {"CreateRenderImage", "PlayMusicFile", "DrawTextLine"};
    // The window is closed just before the frame limit: the forced exit
    // releases nothing, so the new game's state can be looked at.
    o.input = platform::InputScript::parse(
        alternating(0, 120, "Return,Z", "Return") + "120 Return\n39999 close\n", "game over run");
    auto& rec = platform::installTestDouble(o);
    try {
        gameMain();
        ADD_FAILURE() << "the second game's opening waits for Z until the window is closed";
    } catch (const platform::ProcessExit& e) {
        EXPECT_EQ(e.status & 0xFF, 255);
    }
    const auto stills = callsOf("CreateRenderImage");
    ASSERT_EQ(stills.size(), 1u) << "the ship should have lost its lives in stage 1";
    const long fadeStart = firstCallWith(" CreateRenderImage(");
    const long stageMusic = firstCallWith("忍び寄る暗闇の叫び.mid");
    ASSERT_GE(stageMusic, 0);
    EXPECT_LT(stageMusic, fadeStart);
    const long frameAtLoss = std::stol(platform::recordedCalls()[fadeStart]);
    // The fade: 480 frames to its own tune, then the title's tune again and
    // the next game from the opening scene (Return still held).
    const long titleTune = firstCallWith("Chaos Start.mid", fadeStart);
    ASSERT_GE(titleTune, 0);
    EXPECT_EQ(std::stol(platform::recordedCalls()[titleTune]), frameAtLoss + 480);
    EXPECT_LT(firstCallWith("World's End.mid", fadeStart), titleTune);
    EXPECT_GE(firstCallWith("Duzu001.exeを起動します...", titleTune), 0)
        << "the next game starts at the opening scene";
    EXPECT_EQ(rec.images.get(returnedHandle(stills[0].substr(0))), nullptr);
    // The new game: nothing of the old one is left.
    EXPECT_EQ(playerSlot->life, 4);
    EXPECT_EQ(bombs, 6);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.grazeCount, 0);
    EXPECT_EQ(playerHit, 0);
    EXPECT_EQ(worldtest::occupiedEnemySlots(), 0);
    EXPECT_EQ(worldtest::occupiedEffectSlots(), 0);
    EXPECT_EQ(worldtest::occupiedShotSlots(), 0);
    for (int n = 121; n <= 124; ++n) EXPECT_EQ(imageHandle(n), 0) << n;
}

TEST_F(CampaignRunTest, TheLastStageRunsOnThroughTheEndingAndBackToTheTitle) {
    // --stage N --invincible --seed 1 from the last stage built: fire held,
    // Z let go every other frame so that pages move on; Up on the other
    // frames, which takes the title cursor straight to the fifth entry (the
    // wrap) once the game is over, past none of the entries that open a
    // screen. (Each stage's own fight and dialogues are checked by its golden
    // flight.)
    constexpr int kLastStageBuilt = 12;
    constexpr const char* kLastSceneBeforeTheEnding = "sceneAfterStage12";
    developerOptions.startStage = kLastStageBuilt;
    developerOptions.invincible = true;
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.seed = 1;
    o.frameLimit = 60000;
    o.traceOnly = {"DrawTextLine", "LoadImageFile", "DrawImage", "PlatformShutdown",
                   "CreateRenderImage"};
    o.input = platform::InputScript::parse(alternating(0, 60000, "Z", "Up"), "full run");
    platform::installTestDouble(o);
    ASSERT_EQ(gameMain(), 0);
    ASSERT_TRUE(callsOf("CreateRenderImage").empty())
        << "the game was lost: the hits took lives in spite of --invincible";

    // The last scene's last page, then the ending page, then the title again
    // until the fifth entry quits.
    const StoryDialogue* scene = storyBook().find(kLastSceneBeforeTheEnding);
    ASSERT_NE(scene, nullptr);
    const long lastPage =
        firstCallWith("DrawTextLine(0, 648, \"" + scene->pages.back().lines.at(0) + "\"");
    ASSERT_GE(lastPage, 0);
    const long ending = firstCallWith("エンディング.png", lastPage);
    ASSERT_GE(ending, 0);
    ASSERT_EQ(endingLines().size(), 33u);
    EXPECT_GE(firstCallWith("DrawTextLine(0, 0, \"" + endingLines().front() + "\"", ending), 0);
    EXPECT_GE(firstCallWith("DrawTextLine(0, 640, \"To Be Continued...\"", ending), 0);
    const long title = firstCallWith("DrawImage(258, 413,", ending);
    ASSERT_GE(title, 0);
    EXPECT_GE(firstCallWith("DrawImage(258, 657,", title), 0);
    EXPECT_EQ(operations().back(), "PlatformShutdown()");
}

TEST_F(CampaignRunTest, Stage1AtBossBeginsWithTheBossSceneryAndReachesTheFirstPhase) {
    // --stage 1 --at-boss --invincible --seed 1, Z pressed every other frame.
    developerOptions.startStage = 1;
    developerOptions.atBoss = true;
    developerOptions.invincible = true;
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.seed = 1;
    o.frameLimit = 600;
    o.traceOnly = {"DrawTextLineFont", "LoadImageFile", "DrawImage", "PlayMusicFile"};
    o.input = platform::InputScript::parse(alternating(0, 600, "Z", "-"), "at boss");
    platform::installTestDouble(o);
    // The frame limit ends the run the orderly way, like the quit entry.
    EXPECT_EQ(gameMain(), 0);
    EXPECT_FALSE(developerOptions.atBoss) << "the first stage takes --at-boss once";

    // The boss comes in on the stage's first frame, to the stage's tune.
    const long bossPicture = firstCallWith("クラックヘッド.png");
    ASSERT_GE(bossPicture, 0);
    EXPECT_EQ(std::stol(platform::recordedCalls()[bossPicture]), 0);
    const long stageTune = firstCallWith("PlayMusicFile(\"BGM\\\\忍び寄る暗闇の叫び.mid\", 3)");
    ASSERT_GE(stageTune, 0);
    // The first frame's layers stand where frame 6900 of the whole stage
    // draws them: the city still below, the boss background already above.
    auto handleOf = [](const std::string& picture) {
        const std::string& line = platform::recordedCalls()[firstCallWith(picture)];
        return line.substr(line.rfind("= ") + 2);
    };
    const std::string city = handleOf("夜空のビル街.png");
    const std::string boss = handleOf("最初のボス背景.png");
    const long lower = firstCallWith("DrawImage(", stageTune);
    ASSERT_GE(lower, 0);
    EXPECT_EQ(platform::recordedCalls()[lower], "0 DrawImage(0, 757, " + city + ", 1)");
    EXPECT_EQ(platform::recordedCalls()[lower + 1], "0 DrawImage(0, -11, " + boss + ", 1)");
    // CrackHead's first phase, after its 330-frame entrance and the dialogue.
    const long phase = firstCallWith("DrawTextLineFont(0, 0, \"防衛機能.exe\"");
    ASSERT_GE(phase, 0);
    EXPECT_LT(std::stol(platform::recordedCalls()[phase]), 400);
}

}  // namespace

namespace {

// --stage N --at-boss for the stages after the first: the boss comes in on the
// stage's first frame and its first phase is named once its entrance and
// arrival dialogue are over.
struct AtBossCase {
    int stage;
    const char* bossPicture;
    const char* firstPhase;
};
void PrintTo(const AtBossCase& c, std::ostream* os) { *os << "stage " << c.stage; }

const AtBossCase kAtBossCases[] = {
    {2, "クラッシュマスター.png", "有害物破壊命令.exe"},
    {3, "ブルーデータ.png", "circling1.exe"},
    {4, "イエローデータ.png", "radiation_laser.exe"},
    {5, "レッドデータ.png", "shape.exe"},
    {6, "IntellegenceVessel.png", "AllRifrection.fnc"},
    {7, "CorrespondenceConnectionConverter.png", "FloatCloud.fnc"},
    {8, "MultipleDataInOutPreserveSystem.png", "TechnicalMaster.fnc"},
    // The last four bosses show empty phase names.
    {9, "制御情報保存運用機――創世観.png", ""},
    {10, "対外部攻撃防御用要塞機――守鎖之老.png", ""},
    {11, "大量情報展開特化型最終決戦用巨大爆撃機――剩堆瘰主.png", ""},
    {12, "Duzu002.png", ""},
};

class AtBossTest : public CampaignRunTest, public ::testing::WithParamInterface<AtBossCase> {};

TEST_P(AtBossTest, TheBossArrivesOnTheFirstFrameAndReachesItsFirstPhase) {
    const AtBossCase& c = GetParam();
    developerOptions.startStage = c.stage;
    developerOptions.atBoss = true;
    developerOptions.invincible = true;
    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.seed = 1;
    o.frameLimit = 900;
    o.traceOnly = {"DrawTextLineFont", "LoadImageFile"};
    o.input = platform::InputScript::parse(alternating(0, 900, "Z", "-"), "at boss");
    platform::installTestDouble(o);
    EXPECT_EQ(gameMain(), 0);
    const long bossPicture = firstCallWith(c.bossPicture);
    ASSERT_GE(bossPicture, 0);
    EXPECT_EQ(std::stol(platform::recordedCalls()[bossPicture]), 0);
    EXPECT_GE(firstCallWith(std::string("DrawTextLineFont(0, 0, \"") + c.firstPhase + "\"",
                            bossPicture),
              0);
}

INSTANTIATE_TEST_SUITE_P(Stages, AtBossTest, ::testing::ValuesIn(kAtBossCases),
                         [](const auto& info) { return "stage" + std::to_string(info.param.stage); });

}  // namespace
