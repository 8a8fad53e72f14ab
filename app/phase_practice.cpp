/*
 * Plays one boss phase as a practice attempt. runPhaseAttempt sets the practice switches and
 * starts the stage's own run function, and the stage watch throws AttemptOver as soon as the
 * attempt is cleared, timed out or failed. While that exception unwinds, the switches' destructor
 * resets the shared developer and practice state, and then clearAfterAttempt frees what the stage
 * left. The boss table, indexed by stage minus one, also serves phaseCount, phaseLabel and the
 * result screen. A RetryRun thrown from the pause menu loops back for a fresh attempt, which is
 * counted again.
 */
#include "app/phase_practice.h"

#include <iterator>

#include "app/campaign.h"
#include "app/menu_screen.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "bosses/amaterasu.h"
#include "bosses/bluedata.h"
#include "bosses/boss_base.h"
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
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "player/duzu.h"
#include "stages/stage_runner.h"
#include "stages/stages.h"
#include "world/pools.h"

namespace {

constexpr BossOfStage kBosses[] = {
    {1, "CrackHead", &CrackHead::bossProfile, runStage1},
    {2, "CrashMaster", &CrashMaster::bossProfile, runStage2},
    {3, "BlueData", &BlueData::bossProfile, runStage3},
    {4, "YellowData", &YellowData::bossProfile, runStage4},
    {5, "RedData", &RedData::bossProfile, runStage5},
    {6, "IV", &IV::bossProfile, runStage6},
    {7, "CCC", &CCC::bossProfile, runStage7},
    {8, "MDIOPS", &MDIOPS::bossProfile, runStage8},
    {9, "Tukuyomi", &Tukuyomi::bossProfile, runStage9},
    {10, "Susanoo", &Susanoo::bossProfile, runStage10},
    {11, "Amaterasu", &Amaterasu::bossProfile, runStage11},
    {12, "Duzu002", &Duzu002::bossProfile, runStage12},
};
// Entry i must name stage i + 1, and there must be exactly kStageCount entries, so bossOf can
// index kBosses[stage - 1] directly; a reordered or missing entry stops the build at the
// static_assert.
constexpr bool bossesInStageOrder() {
    for (std::size_t i = 0; i < std::size(kBosses); ++i)
        if (kBosses[i].stage != static_cast<int>(i) + 1) return false;
    return std::size(kBosses) == kStageCount;
}
static_assert(bossesInStageOrder(), "one boss for each stage, in stage order");

// Stage 3 gives kBosses[2] (BlueData); stage 0 or 13 gives nullptr, which every caller checks
// before use.
const BossOfStage* bossOf(int stage) {
    return stage >= 1 && stage <= kStageCount ? &kBosses[stage - 1] : nullptr;
}

// The stage pictures, which a stage left by throwing never freed.
constexpr int kFirstStagePicture = 121;
// clearAfterAttempt frees 121 through 124, both ends included.
constexpr int kLastStagePicture = 124;

// The attempt being played, as the stage's watch sees it.
struct Attempt {
    int stage = 0;
    // The phase number is 1-based: watchAttempt reads phases[phase - 1] and compares it with the
    // boss's timedOutPhase.
    int phase = 0;
    bool begun = false;   // the first frame has set the lives and bombs
    bool fought = false;  // the boss has started the phase
};
Attempt attempt;

// Carries the end of an attempt from watchAttempt, which runs inside the stage's own loop, out
// through runStage to runPhaseAttempt.
struct AttemptOver {
    PhaseResult result;
};

// Returns the first pool entry that is a BossBase, or nullptr while no boss is in the pool.
BossBase* bossInPool() {
    for (EnemyBase* obj : enemyPool)
        if (auto* boss = dynamic_cast<BossBase*>(obj)) return boss;
    return nullptr;
}

// Once a frame, before the pipeline: the attempt's lives and bombs in its
// first frame (a stage's set-up may have given others), then the end of
// the attempt as soon as it shows.
void watchAttempt() {
    // The first call only sets lives and bombs, so no judgement is made before they are in place.
    if (!attempt.begun) {
        attempt.begun = true;
        if (player) player->life = kPhaseLives;
        bombs = kPhaseBombs;
        return;
    }
    // Any life below 4 means one was lost. This check comes before the boss's, so a lost life and
    // a clear in the same frame count as failed.
    if (player && player->life < kPhaseLives) throw AttemptOver{PhaseResult::Failed};
    BossBase* boss = bossInPool();
    // With no boss, there are two cases: before the fight started it has simply not come in yet;
    // after the fight started, its leaving the pool counts as cleared.
    if (!boss) {
        if (attempt.fought) throw AttemptOver{PhaseResult::Cleared};
        return;
    }
    if (!boss->fightStarted) return;
    attempt.fought = true;
    // A timeout is checked before the life band, so it wins when both happen in one frame.
    if (boss->timedOutPhase == attempt.phase) throw AttemptOver{PhaseResult::TimedOut};
    const LifeBand band = boss->profile().phases[attempt.phase - 1].band;
    // Say the band's low bound is 3000: life 2999 ends the attempt as cleared, and so does a dead
    // boss.
    if (!boss->alive || boss->life < band.low) throw AttemptOver{PhaseResult::Cleared};
}

// The practice's switches, set for one attempt and put back however it ends.
struct PracticeSwitches {
    // atBoss makes the stage begin where its boss comes in; begun and fought start false.
    PracticeSwitches(int stage, int phase) {
        attempt = {stage, phase};
        developerOptions.atBoss = true;
        bossPracticePhase = phase;
        setStageWatch(watchAttempt);
        playingPhaseOf(stage);
    }
    // Runs on every way out (return, AttemptOver, RetryRun), so neither the next attempt nor a
    // normal game keeps practice mode; copying is deleted so this runs once.
    ~PracticeSwitches() {
        developerOptions.atBoss = false;
        bossPracticePhase = 0;
        setStageWatch(nullptr);
        playingPhaseOf(0);
        attempt = {};
    }
    PracticeSwitches(const PracticeSwitches&) = delete;
    PracticeSwitches& operator=(const PracticeSwitches&) = delete;
};

// What the stage left behind, as after a game over.
void clearAfterAttempt() {
    StopMusicFile();
    for (int n = kFirstStagePicture; n <= kLastStagePicture; ++n) freeImage(n);
    clearGameForNextRun();
}

const char* resultText(PhaseResult result) {
    switch (result) {
        case PhaseResult::Cleared: return "CLEARED";
        case PhaseResult::TimedOut: return "TIMED OUT";
        case PhaseResult::Failed: return "FAILED";
    }
    // This is reached only for a value outside the three results.
    return "";
}

constexpr int kResultFrames = 180;

}  // namespace

std::span<const BossOfStage> bossesByStage() { return kBosses; }

int phaseCount(int stage) {
    const BossOfStage* boss = bossOf(stage);
    return boss ? static_cast<int>(boss->profile().phases.size()) : 0;
}

std::string phaseLabel(int stage, int phase) {
    const BossOfStage* boss = bossOf(stage);
    // An unknown stage or a phase outside 1..count gives ""; a null or empty name gives, for phase
    // 3, "phase 3".
    if (!boss || phase < 1 || phase > phaseCount(stage)) return "";
    const char* name = boss->profile().phases[phase - 1].name;
    if (name && name[0] != '\0') return name;
    return "phase " + std::to_string(phase);
}

PhaseResult runPhaseAttempt(int stage, int phase) {
    const BossOfStage* boss = bossOf(stage);
    // An invalid stage or phase returns Failed without counting or running anything.
    if (!boss || phase < 1 || phase > phaseCount(stage)) return PhaseResult::Failed;
    for (;;) {
        prepareNextGame();
        // The count is made before the stage runs, so an attempt abandoned by RETRY still counts.
        countPhaseAttempt(stage, phase);
        try {
            PracticeSwitches switches(stage, phase);
            boss->runStage();
            // The stage ran out without the watch ending it (it cannot, as
            // the boss is watched from the first frame): count it as failed.
            clearAfterAttempt();
            return PhaseResult::Failed;
        } catch (const AttemptOver& over) {
            clearAfterAttempt();
            // Only clears are counted here; the attempt itself was counted as it began.
            if (over.result == PhaseResult::Cleared) countPhaseClear(stage, phase);
            return over.result;
        } catch (const RetryRun&) {
            // abandonRun has cleared the game: the attempt starts again.
        }
    }
}

void showPhaseResult(int stage, int phase, PhaseResult result) {
    const MenuColours colours = makeMenuColours();
    MenuInput input;
    const PhaseRecord record =
        userData().progress.phaseRecords[stage - 1][phase - 1];
    const std::string label = phaseLabel(stage, phase);
    const BossOfStage* boss = bossOf(stage);
    for (int frame = 0; frame < kResultFrames; ++frame) {
        beginMenuPass();
        const MenuKeys keys = input.read();
        drawMenuBackdrop(kBackdropOpacity);
        DrawTextLineFontFormat(140, 240, colours.heading, font20, "STAGE %d  %s", stage,
                               boss ? boss->name : "");
        DrawTextLineFont(140, 270, label.c_str(), colours.text, font20, 0, 0);
        DrawTextLineFont(140, 330, resultText(result),
                         result == PhaseResult::Cleared ? colours.lit : colours.text, font60, 0,
                         0);
        DrawTextLineFontFormat(140, 420, colours.text, font20, "CLEARED %d OF %d ATTEMPTS",
                               record.clears, record.attempts);
        DrawTextLineFont(140, 700, "Z: back to the list", colours.dimmed, font15, 0, 0);
        endMenuPass();
        // The keys are read before drawing but acted on after the frame is shown, so a press still
        // ends on a drawn frame.
        if (keys.confirm || keys.back) break;
    }
}
