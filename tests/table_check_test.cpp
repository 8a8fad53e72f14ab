// The compile-time checks of the boss phase tables, the stage timelines and
// stage 5's maze: each broken row is found (with its row and rule), and the
// tables of bosses with intended quirks pass.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bosses/boss_base.h"
#include "enemies/ball_maze.h"
#include "stages/stage_runner.h"

namespace {

using Phases = std::array<BossPhase, 3>;

// A sound three-phase table, the shape every boss follows.
consteval Phases soundPhases() {
    // Each row sets a life band, a bar as {low, span} that reaches the band top (2050 + 950 =
    // 3000), a time limit, the life a timeout leaves, and a transition of {band, pinned life, exit
    // life, length}. Row one's transition 1950..2049 pins 2000 and exits at 1949, the next band's
    // top.
    return {{
        {.name = "one",
         .band = {2050, 3000},
         .bar = {2050, 950},
         .timeLimit = 2500,
         .timeoutLife = 2000,
         .next = {{1950, 2049}, 2000, 1949, 200}},
        {.name = "two",
         .band = {1050, 1949},
         .bar = {1050, 900},
         .timeLimit = 2500,
         .timeoutLife = 1000,
         .next = {{950, 1049}, 1000, 949, 200}},
        {.name = "three", .band = {1, 949}, .bar = {0, 950}, .timeLimit = 6000, .timeoutLife = 0},
    }};
}

// Because this is consteval, each edited table and its Fault are compile-time values. The edit is
// a captureless lambda, converted to a function pointer and applied to a fresh sound table, so no
// case sees another's edit.
consteval tablecheck::Fault phasesAfter(void (*change)(Phases&)) {
    Phases phases = soundPhases();
    change(phases);
    return phaseTableFault(phases);
}

struct FaultCase {
    const char* what;
    tablecheck::Fault fault;
    int row;
    const char* ruleWords;  // words of the rule that must be named
};

// Each case's row must match exactly, while its rule only has to contain the given words.
void expectFaults(const FaultCase* first, const FaultCase* last) {
    for (const FaultCase* c = first; c != last; ++c) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(c->fault.row, c->row);
        // ASSERT_NE returns from this function, so a case whose fault has no rule ends the loop
        // before a null string is read, skipping the remaining cases.
        ASSERT_NE(c->fault.rule, nullptr);
        EXPECT_NE(std::string(c->fault.rule).find(c->ruleWords), std::string::npos) << c->fault.rule;
    }
}

TEST(PhaseTableCheck, FindsTheFirstBrokenRowAndNamesItsRule) {
    // The sound table must pass, so each case below fails only through its one edit.
    static_assert(phaseTableFault(soundPhases()).none());
    const FaultCase cases[] = {
        {"an empty band", phasesAfter([](Phases& p) { p[0].band = {3000, 2050}; }), 0, "band is empty"},
        {"a band that reaches into the transition above it",
         phasesAfter([](Phases& p) { p[1].band.high = 1960; }), 0, "reaches into the transition band"},
        {"a transition band that overlaps its phase",
         phasesAfter([](Phases& p) { p[0].next.band.high = 2050; }), 0, "reaches into the phase"},
        {"a gap above the transition band",
         phasesAfter([](Phases& p) { p[0].next.band.high = 2047; }), 0, "just below"},
        {"a pinned life outside the transition band",
         phasesAfter([](Phases& p) { p[1].next.pinnedLife = 1050; }), 1, "pinned life"},
        {"an exit life that is not the next top",
         phasesAfter([](Phases& p) { p[0].next.exitLife = 1900; }), 0, "exit life"},
        {"a timeout life above the band",
         phasesAfter([](Phases& p) { p[0].timeoutLife = 3000; }), 0, "timeout life"},
        {"a bar that empties above the band's bottom",
         phasesAfter([](Phases& p) { p[1].bar.low = 1051; }), 1, "empty end"},
        {"a bar far below its band", phasesAfter([](Phases& p) { p[1].bar = {950, 1000}; }), 1,
         "empty end"},
        {"a bar that fills far above its band",
         phasesAfter([](Phases& p) { p[0].bar.span = 1001 + kBarSlack; }), 0, "full end"},
        {"a transition with no length", phasesAfter([](Phases& p) { p[0].next.length = 0; }), 0,
         "no length"},
        {"a later bar hidden for the wrong time",
         phasesAfter([](Phases& p) { p[0].next.length = 400; }), 1, "hidden"},
        {"a middle phase with no transition", phasesAfter([](Phases& p) { p[1].next = {}; }), 1,
         "no transition band"},
        {"a last phase with a transition",
         phasesAfter([](Phases& p) { p[2].next = {{0, 0}, 0, 0, 200}; }), 2, "has a transition"},
        {"a last phase that times out above 0", phasesAfter([](Phases& p) { p[2].timeoutLife = 1; }),
         2, "time out to 0"},
        {"a last bar that does not start at 0", phasesAfter([](Phases& p) { p[2].bar = {1, 949}; }), 2,
         "last bar"},
        {"a last band that stops above 1", phasesAfter([](Phases& p) { p[2].band.low = 2; }), 2,
         "end at 1 or 0"},
        {"no time limit", phasesAfter([](Phases& p) { p[2].timeLimit = 0; }), 2, "time limit"},
    };
    // For example, lowering row 0's transition top to 2047 leaves 2048 and 2049 between it and the
    // band bottom of 2050, the "just below" gap. A transition length of 400 on row 0 is reported
    // against row 1.
    expectFaults(std::begin(cases), std::end(cases));
}

// Rows of bosses whose tables bend the usual shape on purpose; each must pass.
// A life left between a band and its transition, bars that start 1 below
// their bands:
constexpr BossPhase kOneLifeGap[] = {
    {.band = {3051, 4149}, .bar = {3050, 1100}, .timeLimit = 2500, .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200}},
    {.band = {1851, 2949}, .bar = {1850, 1100}, .timeLimit = 2500, .timeoutLife = 1800,
     .next = {{1750, 1849}, 1800, 1749, 200}},
    {.band = {1, 1749}, .bar = {0, 1750}, .timeLimit = 4300, .timeoutLife = 0},
};
// A bar that runs past the field (50 below its band), a timeout inside the
// phase's own band, a timeout into the next phase's band:
constexpr BossPhase kOffsetBarAndOwnBandTimeout[] = {
    {.band = {5050, 6499}, .bar = {5000, 1450, 0}, .timeLimit = 3000, .timeoutLife = 4500,
     .next = {{4950, 5049}, 5000, 4949, 200}},
    {.band = {2050, 4949}, .bar = {2050, 2900}, .timeLimit = 3500, .timeoutLife = 2500,
     .next = {{1950, 2049}, 2000, 1949, 200}},
    {.band = {1, 1949}, .bar = {0, 1950}, .timeLimit = 4800, .timeoutLife = 0},
};
// A bar that never fills, drawn like a first phase; a final band with 0:
constexpr BossPhase kNeverFullBar[] = {
    {.band = {7050, 8449}, .bar = {7050, 1400}, .timeLimit = 1700, .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.band = {5550, 6949}, .bar = {5550, 1450, 0}, .timeLimit = 2000, .timeoutLife = 5500,
     .next = {{5450, 5549}, 5500, 5449, 200}, .drawnAsFirst = true},
    {.band = {0, 5449}, .bar = {0, 5450}, .timeLimit = 5000, .timeoutLife = 0},
};
// A transition that skips a range of life, a timeout to 0, a longer pause:
constexpr BossPhase kSkippedRange[] = {
    {.band = {3450, 4149}, .bar = {3450, 700}, .timeLimit = 2812, .timeoutLife = 0,
     .next = {{2850, 3449}, 2900, 2049, 400}},
    {.band = {1, 2049}, .bar = {0, 2050, 400}, .timeLimit = 6500, .timeoutLife = 0},
};
// kOneLifeGap leaves life 3050 between the band 3051..4149 and the transition 2950..3049, and its
// bar starts at 3050, one below the band.
QS_CHECK_PHASES(kOneLifeGap);
QS_CHECK_PHASES(kOffsetBarAndOwnBandTimeout);
// kNeverFullBar's last band starts at 0 rather than 1, which the rule "end at 1 or 0" allows.
QS_CHECK_PHASES(kNeverFullBar);
// kSkippedRange's transition band is 2850..3449 and it exits at 2049, the next band's top, so
// lives 2050..2849 are skipped.
QS_CHECK_PHASES(kSkippedRange);

// ---------------------------------------------------------------- timelines

void act(const StageFrame&) {}
BossBase* noBoss() { return nullptr; }

// The row under test sits between a good first row and a boss row, so any fault it causes is
// reported at row 1.
consteval tablecheck::Fault timelineWith(TimelineEntry row) {
    const TimelineEntry rows[] = {onFrame(10, act), row, bossOnFrame(900, noBoss)};
    return timelineFault(rows);
}

TEST(TimelineCheck, FindsTheFirstBrokenRowAndNamesItsRule) {
    // onFrames takes a step, a first frame and a last frame. A step of 12 from 100 to 200 passes,
    // and so does a single row at frame 0.
    static_assert(timelineWith(onFrames(12, 100, 200, act)).none());
    static_assert(timelineWith(onFrame(0, act)).none());
    const FaultCase cases[] = {
        {"a step of 0", timelineWith(onFrames(0, 100, 200, act)), 1, "step"},
        {"a negative step", timelineWith(onFrames(-5, 100, 200, act)), 1, "step"},
        {"a range that runs backwards", timelineWith(onFrames(10, 200, 100, act)), 1, "after the last"},
        {"a frame before 0", timelineWith(onFrame(-1, act)), 1, "before frame 0"},
        {"a scenery row with a boss",
         timelineWith(TimelineEntry{5, 5, 1, nullptr, noBoss, 0, RowKind::Scenery}), 1, "scenery"},
    };
    // The scenery case builds the entry directly so that it can give a scenery row the noBoss
    // factory.
    expectFaults(std::begin(cases), std::end(cases));
}

// The row under test sits between two fixed nine-column rows, so its faults report row 1;
// mazeFault is given '#' as its template argument.
consteval tablecheck::Fault mazeWith(std::string_view row) {
    const std::string_view rows[] = {"###.##.##", row, "#.......#"};
    return mazeFault<'#'>(rows);
}

TEST(MazeCheck, FindsTheFirstBrokenRowAndNamesItsRule) {
    // A row may be mostly wall or all gap; of these cases only the row of nine '#' fails, with "no
    // gap".
    static_assert(mazeWith("####....#").none());
    static_assert(mazeWith(".........").none());
    const FaultCase cases[] = {
        {"eight columns", mazeWith("###.####"), 1, "nine columns"},
        {"ten columns", mazeWith("###.######"), 1, "nine columns"},
        {"an empty row", mazeWith(""), 1, "nine columns"},
        {"a space for a gap", mazeWith("### #####"), 1, "neither"},
        {"another maze's ball", mazeWith("###O#####"), 1, "neither"},
        {"a wall across the field", mazeWith("#########"), 1, "no gap"},
    };
    // An empty row fails the column count just as eight or ten columns do, and a space or 'O'
    // fails the "neither" rule.
    expectFaults(std::begin(cases), std::end(cases));
}

}  // namespace
