/*
 * Holds one row per stage of what a flight through it must show, and helpers that check a recorded
 * list of platform call strings against such a row. Each helper finds calls through firstCallWith,
 * which gives a call's index at or after a starting index, or -1. expectTheStagePlaysThrough
 * chains the searches: it finds the stage tune, then the boss tune from there, then each dialogue
 * page from the boss tune on. Each search starts where the last one matched, so every sight must
 * come in order. Phase names are checked over the whole call list.
 */
#include "stage_sights.h"

#include <gtest/gtest.h>

#include "stages/stages.h"
#include "story/story_data.h"
#include "world_fixture.h"

using worldtest::firstCallWith;

// Built on the first call as a function-local static; later calls return the same vector. `phases`
// must equal the full run of names phaseNames reports, and `scenesAfter` is checked only after
// `closingDialogue`, in list order.
const std::vector<StageSights>& stageSights() {
    static const std::vector<StageSights> stages = {
        {"stage1", 1, runStage1, "忍び寄る暗闇の叫び", "悪夢の戦い",
         {"防衛機能.exe", "広域暴走削除.exe", "爆散電波妨害.exe", "全域情報破壊工作.exe",
          "包囲型狭域特殊作戦.exe", "クラックヘッド最終情報防衛機能.inf"},
         "dialogueStage1Clear", {}},
        {"stage2", 2, runStage2, "悲しみの館", "鬱の下の世界",
         {"有害物破壊命令.exe", "高圧電力使用式指定情報領域破壊.exe", "全領域掃討指令.exe",
          "二種混合方式同時削除.exe", "指定領域情報無差別削除.exe", "広域破壊重点式処理命令.exe",
          "第二次指定領域情報無差別削除.exe", "クラッシュマスター最終防衛機能.inf"},
         nullptr, {"sceneAfterStage2a", "sceneAfterStage2b", "sceneAfterStage2c"}},
        {"stage3", 3, runStage3, "騒乱の始まり", "第一次帝国防衛前線",
         {"circling1.exe", "virus_wall.exe", "create_TestBall_typeA.exe", "front_direction.exe",
          "Trinity.exe", "Last.inf"},
         "dialogueStage3Clear", {}},
        {"stage4", 4, runStage4, "戦場の混乱", "第二次帝国防衛砦",
         {"radiation_laser.exe", "diffused_reflection.exe", "create_TestBall_typeB.exe",
          "three_phase.exe", "Upward.exe", "Termination.inf"},
         "dialogueStage4Clear", {}},
        {"stage5", 5, runStage5, "決戦への道のり", "最終帝国防衛皇都",
         {"shape.exe", "virus_walls.exe", "random_laser", "create_TestBall_typeC.exe",
          "create_TestBall_typeD.exe", "circlar_circle.exe", "frozen.exe", "dual_whirl.exe",
          "Demise.inf"},
         "dialogueStage5Clear", {"sceneBeforeStage6"}},
        {"stage6", 6, runStage6, "暗黒探索", "ブラッド・ゲート",
         {"AllRifrection.fnc", "CounterStop.fnc", "TornadoLabyrinth.fnc", "VirtualOverdrive.fnc",
          "DisorderlyCircle.exe"},
         "dialogueStage6Clear", {}},
        // CCC's timeouts land inside the next phase's band and skip the pause
        // that would name the next phase: a fight that times out shows its
        // first name throughout.
        {"stage7", 7, runStage7, "無限地獄迷宮", "シャイニング・ゲート", {"FloatCloud.fnc"},
         "dialogueStage7Clear", {}},
        {"stage8", 8, runStage8, "混沌の創世", "カオス・ゲート",
         {"TechnicalMaster.fnc", "ChaoticCross.fnc", "SurprisalWall.fnc", "ExplosionFunnel.fnc",
          "IncrementBarrage.fnc", "ExceedCyclone.fnc", "OmnidirectionalShutdown.exe"},
         "dialogueStage8Clear", {"sceneBeforeStage9"}},
        // The last four bosses show an empty phase name in every phase.
        {"stage9", 9, runStage9, "暗黒探索", "ブラッド・ゲート", {""}, "dialogueStage9Clear", {}},
        {"stage10", 10, runStage10, "無限地獄迷宮", "シャイニング・ゲート", {""},
         "dialogueStage10Clear", {}},
        {"stage11", 11, runStage11, "混沌の創世", "カオス・ゲート", {""}, "dialogueStage11Clear",
         {"sceneBeforeStage12"}},
        {"stage12", 12, runStage12, "デストラクション・インプルス", "悪夢の戦い", {""},
         "dialogueStage12Clear", {"sceneAfterStage12"}},
    };
    return stages;
}

long tuneStarts(const std::vector<std::string>& calls, const std::string& tune, long from) {
    // The needle ends right after the tune, so any text the file name adds after it still matches.
    // The doubled backslash in the literal is the two characters the recorded call text carries.
    return firstCallWith(calls, "PlayMusicFile(\"BGM\\\\" + tune, from);
}

// Takes the quoted text of each top-left text draw. A name is pushed only when it differs from the
// last one kept, so redrawing a name every frame counts once. Calls naming A, A, B, B, A give {A,
// B, A}: a name that comes back is kept again.
std::vector<std::string> phaseNames(const std::vector<std::string>& calls) {
    const std::string place = "DrawTextLineFont(0, 0, \"";
    std::vector<std::string> names;
    for (const std::string& call : calls) {
        const auto at = call.find(place);
        if (at == std::string::npos) continue;
        const auto from = at + place.size();
        // With no closing quote, find gives npos and the length wraps to a huge value, so substr
        // takes the rest of the call.
        std::string name = call.substr(from, call.find('"', from) - from);
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
}

// Looks the dialogue up in the loaded story book, so the story file must be loaded before this
// runs.
long expectPagesShown(const std::vector<std::string>& calls, const char* dialogue, long from) {
    const StoryDialogue* d = storyBook().find(dialogue);
    if (!d) {
        ADD_FAILURE() << dialogue << " is not in the story data";
        return -1;
    }
    for (const StoryPage& page : d->pages) {
        if (page.lines.empty()) continue;  // a cue page shows no text
        // Only a page's first line is matched, at the box's text position. Each search starts at
        // the previous page's match, which holds the pages to their order.
        from = firstCallWith(calls, "DrawTextLine(0, 648, \"" + page.lines[0] + "\"", from);
        if (from < 0) {
            ADD_FAILURE() << dialogue << ": page not shown: " << page.lines[0];
            return -1;
        }
    }
    return from;
}

// The ASSERTs return from this function at once, so without a stage tune or a later boss tune
// nothing below is checked.
void expectTheStagePlaysThrough(const StageSights& stage, const std::vector<std::string>& calls) {
    // Prefixes every failure below with the stage's name, such as "stage1".
    SCOPED_TRACE(stage.name);
    const long stageTune = tuneStarts(calls, stage.stageTune);
    ASSERT_GE(stageTune, 0) << "the stage's tune does not play";
    // The boss tune is looked up with ".mid" added, starting at the stage tune. ASSERT_GT then
    // refuses a match on that same call.
    const long bossTune = tuneStarts(calls, std::string(stage.bossTune) + ".mid", stageTune);
    ASSERT_GT(bossTune, stageTune) << "the boss's tune does not follow the stage's";
    // EXPECT rather than ASSERT, so a wrong phase list still lets the dialogue checks run.
    EXPECT_EQ(phaseNames(calls), stage.phases);
    long at = bossTune;
    // A stage with no closing dialogue, such as stage2, starts its scenes straight after the boss
    // tune.
    if (stage.closingDialogue) at = expectPagesShown(calls, stage.closingDialogue, at);
    for (const std::string& scene : stage.scenesAfter) at = expectPagesShown(calls, scene.c_str(), at);
}
