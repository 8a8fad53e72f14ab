// Golden traces: each stage flown by an invincible autoplay (seed 1, Z held
// with every other frame released) from its set-up to the end of its closing
// dialogue, reduced to what a timeline or pattern change would move (music,
// picture loads, dialogue lines and phase names as they appear, the side
// panel's numbers once a second, and a digest of each second's drawing and
// sounds), and compared with tests/golden/stageN.trace.
//
// After an intended change, write the files again with
//     QS_UPDATE_GOLDEN=1 ./build-test/qs_tests --gtest_filter='GoldenTrace*'
// (or ./quill golden) and review the diff of tests/golden/ before committing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "frame/developer_options.h"
#include "platform/recording_backend.h"
#include "scenery/background.h"
#include "stages/stages.h"
#include "story/story_data.h"
#include "stage_sights.h"
#include "world_fixture.h"

using worldtest::firstCallWith;

namespace {

// Long enough for any stage with its boss and dialogues; a stage that has
// not ended by then fails the test.
constexpr long kFrameLimit = 40000;

// Kept line by line.
const char* const kEventOps[] = {"LoadImageFile",     "DeleteImage",   "PlayMusicFile",
                                 "StopMusicFile",     "LoadSoundFile", "CreateRenderImage",
                                 "CaptureScreen"};
// Kept when a text appears at its place or changes there (dialogue lines,
// phase names).
const char* const kTextOps[] = {"DrawTextLine", "DrawTextLineFont"};
// The side panel's numbers: kept once a second, as they stand at its end,
// when they changed.
const char* const kNumberOps[] = {"DrawTextLineFormat", "DrawTextLineFontFormat"};
// Counted and folded into one digest line a second, with the texts and
// numbers, so that a change in any of them inside the second shows.
const char* const kDrawOps[] = {"DrawImage",       "DrawImageRotated", "DrawImageStretched",
                                "DrawRect",        "DrawCircleShape",  "SetBlendMode",
                                "PlaySoundHandle", "PlayWaveFile"};
constexpr long kDigestFrames = 60;

std::string opName(const std::string& call) { return call.substr(0, call.find('(')); }

template <std::size_t N>
bool inList(const std::string& op, const char* const (&list)[N]) {
    for (const char* name : list)
        if (op == name) return true;
    return false;
}

// The place a text is drawn at: its operation and the arguments before the
// text ("DrawTextLineFont(0, 0, ").
std::string textPlace(const std::string& call) {
    const auto quote = call.find('"');
    return quote == std::string::npos ? call : call.substr(0, quote);
}

std::uint64_t fnv1a(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ 0xFF;  // separates one call from the next
}

// Reduces a recorded trace ("FRAME Op(args)...") to the golden form.
std::vector<std::string> goldenLines(const std::vector<std::string>& trace) {
    constexpr std::uint64_t kFnvStart = 14695981039346656037ull;
    std::vector<std::string> out;
    // Per text place: what it showed and the last frame it was drawn in.
    std::map<std::string, std::pair<std::string, long>> texts;
    // Per number place: the last line drawn there, and the last call kept.
    struct Number {
        std::string line, kept;
    };
    std::map<std::string, Number> numbers;
    long second = -1;
    long draws = 0;
    std::uint64_t hash = kFnvStart;
    auto flush = [&]() {
        if (second < 0) return;
        std::ostringstream d;
        d << second * kDigestFrames << '-' << (second + 1) * kDigestFrames - 1 << " draws " << draws
          << " #" << std::hex << (hash & 0xFFFFFFFFFFull);
        out.push_back(d.str());
        for (auto& [place, number] : numbers) {
            const std::string call = number.line.substr(number.line.find(' ') + 1);
            if (call == number.kept) continue;
            out.push_back(number.line);
            number.kept = call;
        }
        draws = 0;
        hash = kFnvStart;
    };

    for (const std::string& line : trace) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        const long frame = std::stol(line.substr(0, space));
        const std::string call = line.substr(space + 1);
        const std::string op = opName(call);
        if (frame / kDigestFrames != second) {
            flush();
            second = frame / kDigestFrames;
        }
        if (inList(op, kDrawOps)) {
            draws += 1;
            hash = fnv1a(hash, call);
        } else if (inList(op, kNumberOps)) {
            hash = fnv1a(hash, call);
            numbers[textPlace(call)].line = line;
        } else if (inList(op, kTextOps)) {
            hash = fnv1a(hash, call);
            auto [it, fresh] = texts.try_emplace(textPlace(call), call, frame);
            const bool shown = fresh || it->second.first != call || it->second.second < frame - 1;
            it->second = {call, frame};
            if (shown) out.push_back(line);
        } else if (inList(op, kEventOps)) {
            out.push_back(line);
        }
    }
    flush();
    return out;
}

std::string goldenPath(const char* name) {
    return std::string(QS_SOURCE_DIR) + "/tests/golden/" + name + ".trace";
}

std::vector<std::string> readLines(const std::string& path, bool& found) {
    std::ifstream in(path);
    found = static_cast<bool>(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first difference with a few lines of context on each side, or "" when
// the two are equal.
std::string firstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    if (i == expected.size() && i == actual.size()) return "";
    constexpr std::size_t kBefore = 3, kAfter = 6;
    std::ostringstream s;
    s << "first difference at line " << i + 1 << " (golden has " << expected.size()
      << " lines, this run " << actual.size() << ")\n";
    auto show = [&](const char* title, const std::vector<std::string>& lines) {
        s << title << "\n";
        const std::size_t from = i > kBefore ? i - kBefore : 0;
        for (std::size_t k = from; k < lines.size() && k <= i + kAfter; ++k)
            s << (k == i ? "> " : "  ") << k + 1 << ": " << lines[k] << "\n";
        if (i >= lines.size()) s << "> " << i + 1 << ": (end)\n";
    };
    show("--- golden", expected);
    show("+++ this run", actual);
    return s.str();
}

// The stage flown as --stage N --invincible --seed 1 would fly it, from a
// fresh game to the end of the stage and of the scenes after it. Returns the
// calls recorded.
std::vector<std::string> flyStage(const StageSights& stage) {
    worldtest::resetWorld();
    developerOptions = {};
    developerOptions.invincible = true;

    platform::RunOptions o;
    o.pretendFilesExist = true;
    o.seed = 1;
    o.frameLimit = kFrameLimit;
    o.traceOnly.insert(std::begin(kEventOps), std::end(kEventOps));
    o.traceOnly.insert(std::begin(kTextOps), std::end(kTextOps));
    o.traceOnly.insert(std::begin(kNumberOps), std::end(kNumberOps));
    o.traceOnly.insert(std::begin(kDrawOps), std::end(kDrawOps));
    std::ostringstream keys;
    for (long f = 0; f < kFrameLimit; f += 2) keys << f << " Z\n" << f + 1 << " -\n";
    o.input = platform::InputScript::parse(keys.str(), "golden autoplay");
    platform::installTestDouble(o);

    PlatformInit();
    player = new Duzu();
    setPlayer(player);
    initGame();
    loadStory();
    prepareNextGame();
    platform::clearRecordedCalls();

    stage.run();
    runStepsAfterStage(stage.stage);
    return platform::recordedCalls();
}

// Besides what every flight must show, a single stage's flight names both
// tunes in the side panel.
void expectTheTunesNamedInThePanel(const StageSights& stage,
                                   const std::vector<std::string>& calls) {
    const std::string title = "-> \"";
    const long stageTitle = firstCallWith(calls, title + stage.stageTune + "\"");
    EXPECT_GE(stageTitle, 0) << "the stage's tune is not named in the side panel";
    EXPECT_GE(firstCallWith(calls, title + stage.bossTune + "\"", stageTitle), 0)
        << "the boss's tune is not named in the side panel after the stage's";
}

class GoldenTrace : public ::testing::TestWithParam<StageSights> {
protected:
    void TearDown() override {
        developerOptions = {};
        releaseAllPools();
        player = nullptr;
    }
};

TEST_P(GoldenTrace, StagePlaysThroughAndMatchesItsGoldenTrace) {
    const StageSights& stage = GetParam();
    std::vector<std::string> calls;
    try {
        calls = flyStage(stage);
    } catch (const platform::ProcessExit& e) {
        FAIL() << stage.name << " did not end within " << kFrameLimit << " frames (exit " << e.status
               << ")";
    } catch (const GameOver&) {
        FAIL() << stage.name << " ended in a game over in spite of --invincible";
    }
    expectTheStagePlaysThrough(stage, calls);
    expectTheTunesNamedInThePanel(stage, calls);
    const std::vector<std::string> actual = goldenLines(calls);
    const std::string path = goldenPath(stage.name);
    const char* update = std::getenv("QS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : actual) out << line << '\n';
        ASSERT_TRUE(out.good()) << "could not write " << path;
        std::cout << "wrote " << path << " (" << actual.size() << " lines)\n";
        return;
    }
    bool found = false;
    const std::vector<std::string> expected = readLines(path, found);
    ASSERT_TRUE(found) << path << " is missing; write it with QS_UPDATE_GOLDEN=1";
    const std::string diff = firstDifference(expected, actual);
    EXPECT_TRUE(diff.empty()) << stage.name << " no longer runs as " << path << " records: " << diff
                              << "If the change is intended, run the test again with "
                                 "QS_UPDATE_GOLDEN=1 and review the new file.";
}

INSTANTIATE_TEST_SUITE_P(Stages, GoldenTrace, ::testing::ValuesIn(stageSights()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reduction itself, on a small made-up trace.
TEST(GoldenTraceForm, KeepsEventsNewTextsChangedNumbersAndADigestASecond) {
    const std::vector<std::string> trace = {
        "0 LoadImageFile(\"png\\\\a.png\", 0) = 7",
        "0 DrawImage(0, 0, 7, 1)",
        "0 DrawTextLineFont(0, 0, \"phase\", 1, 2)",
        "0 DrawTextLineFormat(800, 85, 1, \"%d\") -> \"1\"",
        "0 KeyDown(44) = 1",
        "1 DrawTextLineFont(0, 0, \"phase\", 1, 2)",  // unchanged: dropped
        "1 DrawTextLineFormat(800, 85, 1, \"%d\") -> \"2\"",
        "2 DrawTextLineFont(0, 0, \"next\", 1, 2)",   // changed
        "4 DrawTextLineFont(0, 0, \"next\", 1, 2)",   // back after a gap
        "60 DrawImage(0, 1, 7, 1)",
        "60 DrawTextLineFormat(800, 85, 1, \"%d\") -> \"2\"",  // as it stood: dropped
        "130 PlayMusicFile(\"BGM\\\\x.mid\", 3) = 0",
    };
    const std::vector<std::string> lines = goldenLines(trace);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], trace[0]);
    EXPECT_EQ(lines[1], trace[2]);
    EXPECT_EQ(lines[2], trace[7]);
    EXPECT_EQ(lines[3], trace[8]);
    EXPECT_EQ(lines[4].rfind("0-59 draws 1 #", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], trace[6]);  // the number as it stood at the end of the second
    EXPECT_EQ(lines[6].rfind("60-119 draws 1 #", 0), 0u) << lines[6];
    EXPECT_NE(lines[6].substr(lines[6].find('#')), lines[4].substr(lines[4].find('#')));
    EXPECT_EQ(lines[7], trace[11]);
    EXPECT_EQ(lines[8].rfind("120-179 draws 0 #", 0), 0u) << lines[8];
}

TEST(GoldenTraceForm, DifferenceNamesTheFirstDifferingLineWithContext) {
    std::vector<std::string> golden;
    for (int i = 1; i <= 20; ++i) golden.push_back("line " + std::to_string(i));
    std::vector<std::string> run = golden;
    run[11] = "changed";
    const std::string diff = firstDifference(golden, run);
    EXPECT_NE(diff.find("first difference at line 12"), std::string::npos) << diff;
    EXPECT_NE(diff.find("> 12: line 12"), std::string::npos) << diff;
    EXPECT_NE(diff.find("> 12: changed"), std::string::npos) << diff;
    EXPECT_NE(diff.find("  9: line 9"), std::string::npos) << diff;
    EXPECT_EQ(diff.find("  8: line 8"), std::string::npos) << diff;  // context stays short
    EXPECT_EQ(diff.find("line 19"), std::string::npos) << diff;
    EXPECT_EQ(firstDifference(golden, golden), "");
    // A run that stops early shows where it ended.
    run.resize(5);
    EXPECT_NE(firstDifference(golden, run).find("> 6: (end)"), std::string::npos);
}

}  // namespace
