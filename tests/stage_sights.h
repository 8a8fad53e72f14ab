// What a player must see when a stage is flown through: its tune, the boss's
// tune, every phase name in order, every page of the closing dialogue and of
// the story scenes after the stage. One row per stage, shared by the golden
// flights of single stages and by the whole-campaign autoplay.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct StageSights {
    const char* name;  // "stage1": also the name of its golden trace
    int stage;
    void (*run)();
    const char* stageTune;  // the tune's title, as the side panel shows it
    const char* bossTune;
    std::vector<std::string> phases;
    const char* closingDialogue;  // nullptr: the stage has none
    std::vector<std::string> scenesAfter;
};
inline void PrintTo(const StageSights& stage, std::ostream* os) { *os << stage.name; }

// Stages 1 to 12, in campaign order.
const std::vector<StageSights>& stageSights();

// The call that starts `tune` ("PlayMusicFile("BGM\\<tune>..."), at or after
// `from`, or -1. A tune's file name may add to its title.
long tuneStarts(const std::vector<std::string>& calls, const std::string& tune, long from = 0);

// Phase names as they appear at the top left, in order, repeats dropped.
std::vector<std::string> phaseNames(const std::vector<std::string>& calls);

// Each page of a dialogue or scene shows its first line in the box, in order,
// from `from` on. Returns where the last page was found, or -1 after a failure.
long expectPagesShown(const std::vector<std::string>& calls, const char* dialogue, long from);

// The stage's tune, then the boss's tune, every phase name, the pages of the
// closing dialogue and of the scenes after the stage, in that order. `calls`
// holds the flight of this one stage and what followed it up to the next.
void expectTheStagePlaysThrough(const StageSights& stage, const std::vector<std::string>& calls);
