// Shared set-up for the dialogue tests: a fresh world with the ship, a story
// file whose every page names itself ("P3" speaks "dialogueStage1Boss#3"), and
// readers for what the trace shows frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/runtime.h"
#include "story/page_engine.h"
#include "story/story_data.h"
#include "tests/world_fixture.h"

namespace dialoguetest {

inline std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/qs_" + name + "_" +
           std::to_string(::getpid());
}

inline std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A well-formed story in which page i of every section is spoken by "P<i>"
// and reads "<dialogue>#<i>".
inline std::string numberedStory() {
    std::string text;
    for (const DialogueShape& shape : storyFileShapes()) {
        text += "[" + std::string(shape.name) + "]\n";
        for (int i = 0; i < shape.pageCount; ++i) {
            switch (shape.cueAt(i)) {
                case CueKind::Sound: text += "! sound\n"; break;
                case CueKind::Flash: text += "! flash\n"; break;
                case CueKind::Blank: text += "! blank\n"; break;
                case CueKind::None:
                    text += "* P" + std::to_string(i) + "\n| " + shape.name + "#" +
                            std::to_string(i) + "\n";
            }
        }
    }
    return text;
}

inline void loadNumberedStory() {
    static const std::string path = writeFile("numbered_story.txt", numberedStory());
    ASSERT_TRUE(loadStoryFile(path));
    ASSERT_TRUE(storyBook().errors.empty()) << storyBook().errors.front();
}

// Input script text: Z pressed on the given frames, released on the others.
inline std::string pressesOn(const std::vector<long>& frames) {
    std::string s = "0 -\n";
    for (long f : frames) s += std::to_string(f) + " Z\n" + std::to_string(f + 1) + " -\n";
    return s;
}

// Z down on every odd frame: a fresh press every second frame.
inline std::string pressEveryOtherFrame(int frames = 400) {
    std::string s = "0 -\n";
    for (int f = 1; f < frames; f += 2) s += std::to_string(f) + " Z\n" + std::to_string(f + 1) + " -\n";
    return s;
}

struct TraceCall {
    long frame;
    std::string call;  // "DrawTextLine(0, 618, ...)"
};

inline std::vector<TraceCall> trace() {
    std::vector<TraceCall> out;
    for (const std::string& line : platform::recordedCalls()) {
        auto space = line.find(' ');
        out.push_back({std::stol(line.substr(0, space)), line.substr(space + 1)});
    }
    return out;
}

// The speaker label drawn on each presented frame ("" for a frame without one),
// read from the text drawn at (0, 618).
inline std::vector<std::string> speakersByFrame() {
    std::vector<std::string> out(static_cast<std::size_t>(platform::framesPresented()));
    const std::string prefix = "DrawTextLine(0, 618, \"";
    for (const TraceCall& c : trace()) {
        if (c.call.rfind(prefix, 0) != 0) continue;
        if (c.frame >= static_cast<long>(out.size())) continue;
        std::string rest = c.call.substr(prefix.size());
        out[c.frame] = rest.substr(0, rest.find('"'));
    }
    return out;
}

// The page shown on each presented frame of a numbered story (-1: none).
inline std::vector<int> pagesByFrame() {
    std::vector<int> out;
    for (const std::string& s : speakersByFrame())
        out.push_back(s.size() > 1 && s[0] == 'P' ? std::stoi(s.substr(1)) : -1);
    return out;
}

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override { loadNumberedStory(); }
    void TearDown() override {
        releaseAllPools();
        player = nullptr;
        enemyPause = 0;
    }

    // A fresh world with the ship, driven by the input script.
    void start(const std::string& input, long frameLimit = 2000) {
        platform::RunOptions o;
        o.input = platform::InputScript::parse(input, "test");
        o.frameLimit = frameLimit;
        worldtest::resetWorld(std::move(o));
        worldtest::installShip(370, 705);
        platform::clearRecordedCalls();
    }

    // Runs a dialogue; true when it returned, false when the frame limit cut
    // it off.
    static bool run(void (*dialogue)()) {
        try {
            dialogue();
            return true;
        } catch (const platform::ProcessExit& e) {
            EXPECT_EQ(e.status, 0) << "the window was closed";
            return false;
        }
    }
};

}  // namespace dialoguetest
