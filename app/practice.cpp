/*
 * Draws and runs the practice menu's two pages over the title backdrop, then hands the chosen
 * stage or boss phase to the game. runPracticeMenu loops once per menu pass. Each pass reads the
 * keys, turns the page on a fresh press of C or Tab, moves that page's cursor with stepCursor, and
 * draws the page before ending the pass. On the stage page, every cursor move is tested with
 * open(). On the phase page, the cursor moves only between phase lines, never onto a boss heading.
 * Both pages read the player's progress through userData() each time they draw. The phase list is
 * rebuilt after every attempt, so its counts stay current.
 */
#include "app/practice.h"

#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/phase_practice.h"
#include "app/menu_screen.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "platform/platform.h"

namespace {

// Entries are numbered 0..11, and entry n stands for stage n + 1. open, drawMenu and
// runPracticeStage(cursor + 1) all use that mapping.
constexpr int kStages = 12;
// The title picture's menu panel (its five labels), blacked out so that its
// own labels do not show, with a margin above them for the heading.
struct PanelBox {
    int left, top, right, bottom;
};
constexpr PanelBox kPanel{236, 352, 788, 740};
// Two columns of six rows in the title's menu panel, the cursor at the
// title's x and the labels where the title's labels start.
constexpr int kRowsPerColumn = 6;
constexpr int kFirstRow = 402;
constexpr int kRowStep = 54;
constexpr int kColumnStep = 254;
constexpr int kCursorX = 258;
constexpr int kLabelX = 318;
constexpr double kCursorScale = 0.8;
// The heading, above the rows in the blacked-out panel.
constexpr int kHeadingY = 366;
// The best campaign, below the rows.
constexpr int kCampaignLineY = 718;

// reached() takes the 1-based stage number, so entry 0 would ask about stage 1, but it is let
// through before progress is consulted.
bool open(int entry) {
    // Stage 1 always; a stage a campaign reached.
    return entry == 0 || userData().progress.reached(entry + 1);
}

// Entries fill the first column top to bottom, then the second. Entry 8, for example, is in column
// 8 / 6 = 1, giving x offset 254, and row 8 % 6 = 2, giving y = 402 + 2 * 54 = 510.
int entryX(int entry) { return (entry / kRowsPerColumn) * kColumnStep; }
int entryY(int entry) { return kFirstRow + (entry % kRowsPerColumn) * kRowStep; }

// Redraws the whole stage page for one pass. Locked stages are still listed, only dimmed, and the
// cursor is placed with the same entryX/entryY offsets as the labels.
void drawMenu(int cursor, const MenuColours& colours) {
    drawMenuBackdrop(0);
    DrawRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, gameState.black, 1);
    DrawRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, colours.dimmed, 0);
    DrawTextLineFont(kLabelX, kHeadingY, "PRACTICE", colours.heading, font20, 0, 0);
    DrawTextLineFont(kLabelX + 160, kHeadingY + 4, "Z: start   C: boss phases   X: back",
                     colours.dimmed, font15, 0, 0);
    const Progress& progress = userData().progress;
    for (int entry = 0; entry < kStages; ++entry) {
        const Colour colour = open(entry) ? colours.text : colours.dimmed;
        const int x = kLabelX + entryX(entry);
        const int y = entryY(entry);
        // "STAGE" small, the number large, on one base line.
        DrawTextLineFont(x, y + 28, "STAGE", colour, font20, 0, 0);
        DrawTextLineFontFormat(x + 72, y - 4, colour, font60, "%d", entry + 1);
        // The stage's best practice score beside it.
        if (const long long best = progress.practiceBest[entry]; best > 0) {
            DrawTextLineFont(x + 128, y + 14, "BEST", colours.dimmed, font15, 0, 0);
            DrawTextLineFontFormat(x + 128, y + 32, colour, font15, "%09lld", best);
        }
    }
    // A campaignBestStage of 0 means no campaign was recorded, so no line is drawn. From
    // kCampaignEndingStage up, ALL CLEAR replaces the stage number.
    if (progress.campaignBestStage > 0) {
        if (progress.campaignBestStage >= kCampaignEndingStage)
            DrawTextLineFontFormat(kLabelX, kCampaignLineY, colours.text, font15,
                                   "CAMPAIGN BEST %09lld  ALL CLEAR",
                                   static_cast<long long>(progress.campaignBest));
        else
            DrawTextLineFontFormat(kLabelX, kCampaignLineY, colours.text, font15,
                                   "CAMPAIGN BEST %09lld  STAGE %d",
                                   static_cast<long long>(progress.campaignBest),
                                   progress.campaignBestStage);
    }
    drawMenuCursor(kCursorX + entryX(cursor), entryY(cursor) + 5, kCursorScale);
}

// ---- the second page: boss phases

// One line of the phase list: a boss's heading, or one of its phases seen.
struct PhaseLine {
    int stage;
    int phase;  // 0: the boss's heading
};

// Walks the bosses in bossesByStage order and adds a boss's heading (phase 0) just before its
// first seen phase, followed by one line per seen phase. A boss with nothing seen adds no lines.
// Suppose phases 1 and 3 of stage 4 were seen: the result is {4,0}, {4,1}, {4,3}. Every boss block
// therefore starts with a heading, and the list starts with one whenever it is not empty.
std::vector<PhaseLine> phaseLines() {
    std::vector<PhaseLine> lines;
    const Progress& progress = userData().progress;
    for (const BossOfStage& boss : bossesByStage()) {
        bool heading = false;
        for (int phase = 1; phase <= phaseCount(boss.stage); ++phase) {
            if (!progress.seen(boss.stage, phase)) continue;
            if (!heading) lines.push_back({boss.stage, 0});
            heading = true;
            lines.push_back({boss.stage, phase});
        }
    }
    return lines;
}

constexpr int kPhaseFirstY = 124;
constexpr int kPhaseStep = 30;
constexpr int kPhaseRowsShown = 18;
constexpr int kPhaseLabelX = 140;
constexpr int kPhaseCountsX = 700;

void drawPhasePage(const std::vector<PhaseLine>& lines, int cursor, const MenuColours& colours) {
    drawMenuBackdrop(kBackdropOpacity);
    DrawTextLineFont(kPhaseLabelX, 40, "BOSS PHASES", colours.heading, font60, 0, 0);
    DrawTextLineFont(kPhaseCountsX - 40, 98, "CLEARED / TRIED", colours.dimmed, font15, 0, 0);
    if (lines.empty())
        DrawTextLineFont(kPhaseLabelX, kPhaseFirstY,
                         "No boss phase seen yet: meet the bosses in a game first.", colours.text,
                         font20, 0, 0);
    // A window of the list that keeps the cursor in sight.
    const int count = static_cast<int>(lines.size());
    // The window tries to centre the cursor, then is pulled back so it does not run past the end,
    // then clamped at 0. The 0 clamp must come last. With 30 lines and the cursor at 25: 25 - 9 =
    // 16, pulled back to 30 - 18 = 12, so rows 12..29 show. With 10 lines, the second step gives
    // -8 and the clamp gives 0.
    int first = cursor - kPhaseRowsShown / 2;
    if (first > count - kPhaseRowsShown) first = count - kPhaseRowsShown;
    if (first < 0) first = 0;
    const Progress& progress = userData().progress;
    for (int i = first; i < count && i < first + kPhaseRowsShown; ++i) {
        const PhaseLine& line = lines[i];
        const int y = kPhaseFirstY + (i - first) * kPhaseStep;
        // A heading reads the boss name at index stage - 1 of bossesByStage() and takes no cursor.
        if (line.phase == 0) {
            DrawTextLineFontFormat(kPhaseLabelX - 40, y, colours.heading, font20, "STAGE %d  %s",
                                   line.stage, bossesByStage()[line.stage - 1].name);
            continue;
        }
        const std::string label = phaseLabel(line.stage, line.phase);
        DrawTextLineFont(kPhaseLabelX, y, label.c_str(), colours.text, font20, 0, 0);
        // Both stage and phase are 1-based in PhaseLine, so each is reduced by one to index the
        // records.
        const PhaseRecord& r = progress.phaseRecords[line.stage - 1][line.phase - 1];
        DrawTextLineFontFormat(kPhaseCountsX, y, colours.text, font20, "%d / %d", r.clears,
                               r.attempts);
        if (i == cursor) drawMenuCursor(kPhaseLabelX - 48, y - 6, 0.6);
    }
    DrawTextLineFont(kPhaseLabelX, 700, "Up/Down: choose   Z: start   C: stages   X: back",
                     colours.dimmed, font15, 0, 0);
}

// C (a controller's X) or Tab turns the page.
constexpr int kTabKey = 15;
// Reports the held state only. runPracticeMenu turns it into a single page turn with switchLatch.
bool switchHeld() { return KeyDown(KEY_C) == 1 || KeyDown(kTabKey) == 1; }

}  // namespace

bool runPracticeMenu() {
    const MenuColours colours = makeMenuColours();
    MenuInput input;
    int cursor = 0;
    // The second page: the boss phases seen, and its own cursor.
    bool phasePage = false;
    std::vector<PhaseLine> lines;
    int phaseCursor = 0;
    // Seeded from the keys as the menu opens, so a C or Tab still held from the title does not
    // turn the page on the first pass.
    bool switchLatch = switchHeld();
    const auto isPhase = [&lines](int i) { return lines[i].phase > 0; };
    for (;;) {
        beginMenuPass();
        const MenuKeys keys = input.read();
        const bool switchNow = switchHeld();
        // True only on the pass where the key goes from up to down; holding it turns the page
        // once.
        const bool switchPage = switchNow && !switchLatch;
        switchLatch = switchNow;
        if (switchPage) {
            phasePage = !phasePage;
            lines = phaseLines();
            phaseCursor = 0;
            if (!lines.empty()) phaseCursor = stepCursor(0, +1, static_cast<int>(lines.size()), isPhase);
        }
        if (phasePage) {
            const int count = static_cast<int>(lines.size());
            // One last frame of the page is drawn before leaving, as the stage page does on X.
            if (keys.back) {
                drawPhasePage(lines, phaseCursor, colours);
                endMenuPass();
                return false;
            }
            if (count > 0 && keys.up) phaseCursor = stepCursor(phaseCursor, -1, count, isPhase);
            if (count > 0 && keys.down) phaseCursor = stepCursor(phaseCursor, +1, count, isPhase);
            if (count > 0 && keys.confirm) {
                // Copied by value because lines is replaced once the attempt is over.
                const PhaseLine chosen = lines[phaseCursor];
                StopMusicFile();
                const PhaseResult result = runPhaseAttempt(chosen.stage, chosen.phase);
                PlayMusicFile("BGM\\Chaos Start.mid", 3);
                showPhaseResult(chosen.stage, chosen.phase, result);
                // Rebuilt so the new cleared and tried counts, and any phase first seen in this
                // attempt, show at once. The input and the latch are reset so keys still held as
                // the attempt ends are not read as new presses.
                lines = phaseLines();
                input = MenuInput();
                switchLatch = switchHeld();
                continue;
            }
            drawPhasePage(lines, phaseCursor, colours);
            endMenuPass();
            continue;
        }
        if (keys.up) cursor = stepCursor(cursor, -1, kStages, open);
        if (keys.down) cursor = stepCursor(cursor, +1, kStages, open);
        // Left and Right cross to the same row of the other column.
        if (keys.left != keys.right && open((cursor + kRowsPerColumn) % kStages))
            cursor = (cursor + kRowsPerColumn) % kStages;
        if (keys.back) {
            drawMenu(cursor, colours);
            endMenuPass();
            return false;
        }
        // Returns true as soon as runPracticeStage returns, without drawing again. Anything it
        // throws passes straight through this loop.
        if (keys.confirm) {
            StopMusicFile();
            runPracticeStage(cursor + 1);
            return true;
        }
        drawMenu(cursor, colours);
        endMenuPass();
    }
}
