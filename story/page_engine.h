// The page engine every dialogue runs on: the key edge on Z, the page
// counter, the box and its text, cue pages, and what is drawn behind the box.
// Each dialogue function is one DialogueScript (story/scenes.cpp); the page
// texts come from the story file (story/story_data.h).
#pragma once

#include <cstdint>

#include "story/story_data.h"

// What a dialogue draws behind its box each frame.
enum class Backdrop : std::uint8_t {
    Picture16,   // the picture in image slot 16, full screen
    LinkData,    // layers 0 and 1 where stage 2 left them, standing still
    Stage1,      // layers 0, 1, standing still
    Stage2,      // layers 0, 1, 2, standing still
    Stage3to5,   // layers 0, 1, then 2, 3 at alpha 70, standing still
    Stage6,      // layers 0, 1 scrolling, lightning (step 15, peak 300, chance 120)
    Stage7,      // lightning (25, 500, 120) under layers 4, 5 and 0, 1 half-transparent
    Stage8,      // layers 0, 1 scrolling, lightning (15, 300, chance 80)
    Stage9to11,  // three additive cloud pairs, scrolling
    Stage12,     // four blended pairs, scrolling
};

// A sound cue page: the wave played to its end, then an optional wait that
// holding X skips.
struct SoundCue {
    int page;
    const char* wave;
    int waitMsUnlessX;
};

struct DialogueScript {
    DialogueShape shape;  // name, page count, where the cues sit
    int mostLines;        // the most lines on any page of this dialogue
    Backdrop backdrop;
    bool inStage;         // runs the frame pipeline with the enemies frozen
    bool opening;         // the boot sequence first; starts at page 0; no HUD; wide box
    bool stopsMusic;      // StopMusicFile() at entry
    int entrySlot;        // a picture loaded at entry into this slot (0: none)
    const char* entryPicture;
    int changeAfterPage;  // the press that leaves this page loads changePicture into
    const char* changePicture;  // slot 16 (-1: no change)
    bool firstPageWhenHeldThrough;  // Z released before the first frame still shows page 0
    std::span<const SoundCue> sounds;
};

// Runs one dialogue from entry to the press past its last page. enemyPause
// is 1 for exactly that long.
void runDialogue(const DialogueScript& script);

// The text of a page: the speaker at (0, 618), the lines from (0, 648) down,
// 20 pixels apart, in white with edge colour 0 in the default font.
void drawPageText(const StoryPage& page);

// The translucent black box across the bottom of the screen, from x 0 to
// `right`.
void drawDialogueBox(int right);

// The backdrop of one dialogue frame. `flash` is the dialogue's own lightning
// counter (0 at entry).
void drawBackdrop(Backdrop backdrop, int& flash);

// The boot sequence that opens sceneOpening: 13 seconds of text on the
// visible screen, then slot 16 gets the development room.
void runBootSequence();

// All 33 dialogue scripts, in campaign order.
std::span<const DialogueScript> dialogueScripts();
const DialogueScript* findDialogueScript(std::string_view name);
