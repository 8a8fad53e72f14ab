// The 33 dialogues of the game: each one's pages, backdrop, pictures, music
// and cues. The page texts are in the story file (data/story.txt).
#include <array>

#include "story/dialogue.h"
#include "story/page_engine.h"

namespace {

using Cue = DialogueShape::Cue;

// Each sound cue page here needs a matching entry in kOpeningSounds with the same page number,
// because runCue looks up the wave by page; a cue page without one plays nothing and still
// advances.
constexpr Cue kOpeningCues[] = {{11, CueKind::Sound}, {16, CueKind::Sound}};
// The alarm, then the line going dead and a second of silence (X cuts it).
constexpr SoundCue kOpeningSounds[] = {
    {11, "sound\\OP警報.wav", 0},
    {16, "sound\\OP通信切断.wav", 1000},
};
// A blank cue does nothing in runCue, so page 6 shows the box with no text for a single frame
// before the counter steps on by itself.
constexpr Cue kStage12OpeningCues[] = {{6, CueKind::Blank}};
// On page 5 runCue whitens the field area (x 0 to 791, down to y 769) for the frame and plays
// sound 11, then the counter moves on.
constexpr Cue kStage12ClearCues[] = {{5, CueKind::Flash}};

// A story scene over the picture in slot 16 with the side panel.
constexpr DialogueScript story(const char* name, int pages, int mostLines) {
    // Value-initialising the script leaves every flag false, entrySlot 0 (no entry picture), no
    // cues and no sounds, so only the fields set below differ from that.
    DialogueScript s{};
    s.shape = DialogueShape{name, pages, {}};
    s.mostLines = mostLines;
    s.backdrop = Backdrop::Picture16;
    // The page counter is an unsigned byte compared as an int (0 to 255), so -1 never equals it
    // and no picture change ever happens.
    s.changeAfterPage = -1;
    return s;
}

// This helper and loads take the script by value and return the changed copy, so they nest as in
// loads(stopsMusic(story(...)), ...).
constexpr DialogueScript stopsMusic(DialogueScript s) {
    s.stopsMusic = true;
    return s;
}

constexpr DialogueScript loads(DialogueScript s, int slot, const char* picture) {
    s.entrySlot = slot;
    s.entryPicture = picture;
    return s;
}

// An in-stage dialogue: the stage's background, the frozen field, the panel.
constexpr DialogueScript inStage(const char* name, int pages, int mostLines, Backdrop backdrop) {
    // An in-stage dialogue keeps the story defaults but swaps the backdrop; with inStage set,
    // runDialogue runs the frame pipeline every frame while enemyPause holds the enemies.
    DialogueScript s = story(name, pages, mostLines);
    s.backdrop = backdrop;
    s.inStage = true;
    return s;
}

constexpr DialogueScript makeOpening() {
    // Setting opening makes runDialogue play the boot sequence first, which loads the picture into
    // slot 16 that the Picture16 backdrop shows. It also ignores a held Z, leaves out the HUD and
    // uses the wide box.
    DialogueScript s = story("sceneOpening", 23, 2);
    s.shape.cues = kOpeningCues;
    s.sounds = kOpeningSounds;
    s.opening = true;
    return s;
}

constexpr DialogueScript makeAfterStage2a() {
    // runDialogue stops the music before loading the picture into slot 121. The LinkData backdrop
    // then replaces the picture backdrop that story() set.
    DialogueScript s = loads(stopsMusic(story("sceneAfterStage2a", 17, 4)), 121,
                             "png\\リンクデータ.png");
    s.backdrop = Backdrop::LinkData;
    return s;
}

constexpr DialogueScript makeAfterStage2b() {
    DialogueScript s = story("sceneAfterStage2b", 22, 3);
    // When Z is pressed while the counter is 6, the picture is loaded into slot 16 before the
    // counter rises, so pages 7 and later show it.
    s.changeAfterPage = 6;
    s.changePicture = "png\\谷村との面会場所.png";
    return s;
}

constexpr DialogueScript makeAfterStage2c() {
    DialogueScript s = loads(story("sceneAfterStage2c", 30, 6), 16, "png\\報告室①.png");
    // With Z held at entry the counter starts at 255. If Z is released before the first frame,
    // page 0 is shown instead of the dialogue ending at once, and the next press brings the
    // counter round to 0, which is still page 0.
    s.firstPageWhenHeldThrough = true;
    return s;
}

// The span points at the file-scope constexpr cue arrays, which have static storage, so kScripts
// stays a constant expression.
constexpr DialogueScript withCues(DialogueScript s, std::span<const Cue> cues) {
    s.shape.cues = cues;
    return s;
}

// The order of this array is also the order of dialogueShapes(), and so of storyFileShapes()
// before the ending.
constexpr std::array kScripts = {
    makeOpening(),
    makeAfterStage2a(),
    makeAfterStage2b(),
    makeAfterStage2c(),
    loads(stopsMusic(story("sceneBeforeStage6", 17, 6)), 16, "png\\報告室②.png"),
    stopsMusic(story("sceneBeforeStage9", 20, 6)),
    stopsMusic(story("sceneBeforeStage12", 13, 3)),
    stopsMusic(story("sceneAfterStage12", 8, 2)),

    inStage("dialogueStage1Boss", 8, 4, Backdrop::Stage1),
    inStage("dialogueStage1Clear", 24, 4, Backdrop::Stage1),
    inStage("dialogueStage2Boss", 7, 5, Backdrop::Stage2),
    inStage("dialogueStage3Boss", 4, 3, Backdrop::Stage3to5),
    inStage("dialogueStage3Clear", 1, 3, Backdrop::Stage3to5),
    inStage("dialogueStage4Boss", 3, 3, Backdrop::Stage3to5),
    inStage("dialogueStage4Clear", 1, 3, Backdrop::Stage3to5),
    inStage("dialogueStage5Boss", 3, 3, Backdrop::Stage3to5),
    inStage("dialogueStage5Clear", 1, 1, Backdrop::Stage3to5),
    inStage("dialogueStage6Opening", 5, 2, Backdrop::Stage6),
    inStage("dialogueStage6Boss", 7, 5, Backdrop::Stage6),
    inStage("dialogueStage6Clear", 9, 3, Backdrop::Stage6),
    inStage("dialogueStage7Boss", 5, 4, Backdrop::Stage7),
    inStage("dialogueStage7Clear", 3, 2, Backdrop::Stage7),
    inStage("dialogueStage8Boss", 7, 4, Backdrop::Stage8),
    inStage("dialogueStage8Clear", 6, 2, Backdrop::Stage8),
    inStage("dialogueStage9Boss", 3, 4, Backdrop::Stage9to11),
    inStage("dialogueStage9Clear", 5, 2, Backdrop::Stage9to11),
    inStage("dialogueStage10Boss", 2, 5, Backdrop::Stage9to11),
    inStage("dialogueStage10Clear", 10, 4, Backdrop::Stage9to11),
    inStage("dialogueStage11Boss", 2, 5, Backdrop::Stage9to11),
    inStage("dialogueStage11Clear", 6, 3, Backdrop::Stage9to11),
    withCues(inStage("dialogueStage12Opening", 12, 5, Backdrop::Stage12), kStage12OpeningCues),
    inStage("dialogueStage12Boss", 13, 4, Backdrop::Stage12),
    withCues(inStage("dialogueStage12Clear", 14, 4, Backdrop::Stage12), kStage12ClearCues),
};

// Thirty-three scripts, one for each dialogue function defined below.
static_assert(kScripts.size() == 33);

// The counter is read as int8_t, so a count of 128 could never be reached: its last step would
// read as -128 and end the dialogue instead.
constexpr bool pageCountsFitTheCounter() {
    for (const DialogueScript& s : kScripts)
        if (s.shape.pageCount < 1 || s.shape.pageCount > kMaxDialoguePages) return false;
    return true;
}
static_assert(pageCountsFitTheCounter(), "the page counter is read as a signed byte");

struct Shapes {
    std::array<DialogueShape, kScripts.size()> all{};
    // The shapes are copied out at compile time, so dialogueShapes can hand out a span over
    // constant storage without a copy at run time.
    constexpr Shapes() {
        for (std::size_t i = 0; i < kScripts.size(); ++i) all[i] = kScripts[i].shape;
    }
};
constexpr Shapes kShapes;

// The script of a dialogue function, found by its name when compiling.
consteval std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < kScripts.size(); ++i)
        if (name == kScripts[i].shape.name) return i;
    // Throwing inside a consteval call makes the call fail to compile, so a name with no script is
    // a build error, never a run-time one.
    throw "no dialogue script of that name";
}

// The macro turns the calling function's own name into the lookup key, so renaming a function
// without renaming its script breaks the build.
#define RUN_DIALOGUE(name) runDialogue(kScripts[indexOf(#name)])

}  // namespace

// Both spans view static constexpr storage, so they stay valid for the whole program.
std::span<const DialogueScript> dialogueScripts() { return kScripts; }
std::span<const DialogueShape> dialogueShapes() { return kShapes.all; }

void sceneOpening() { RUN_DIALOGUE(sceneOpening); }
void sceneAfterStage2a() { RUN_DIALOGUE(sceneAfterStage2a); }
void sceneAfterStage2b() { RUN_DIALOGUE(sceneAfterStage2b); }
void sceneAfterStage2c() { RUN_DIALOGUE(sceneAfterStage2c); }
void sceneBeforeStage6() { RUN_DIALOGUE(sceneBeforeStage6); }
void sceneBeforeStage9() { RUN_DIALOGUE(sceneBeforeStage9); }
void sceneBeforeStage12() { RUN_DIALOGUE(sceneBeforeStage12); }
void sceneAfterStage12() { RUN_DIALOGUE(sceneAfterStage12); }

void dialogueStage1Boss() { RUN_DIALOGUE(dialogueStage1Boss); }
void dialogueStage1Clear() { RUN_DIALOGUE(dialogueStage1Clear); }
void dialogueStage2Boss() { RUN_DIALOGUE(dialogueStage2Boss); }
void dialogueStage3Boss() { RUN_DIALOGUE(dialogueStage3Boss); }
void dialogueStage3Clear() { RUN_DIALOGUE(dialogueStage3Clear); }
void dialogueStage4Boss() { RUN_DIALOGUE(dialogueStage4Boss); }
void dialogueStage4Clear() { RUN_DIALOGUE(dialogueStage4Clear); }
void dialogueStage5Boss() { RUN_DIALOGUE(dialogueStage5Boss); }
void dialogueStage5Clear() { RUN_DIALOGUE(dialogueStage5Clear); }
void dialogueStage6Opening() { RUN_DIALOGUE(dialogueStage6Opening); }
void dialogueStage6Boss() { RUN_DIALOGUE(dialogueStage6Boss); }
void dialogueStage6Clear() { RUN_DIALOGUE(dialogueStage6Clear); }
void dialogueStage7Boss() { RUN_DIALOGUE(dialogueStage7Boss); }
void dialogueStage7Clear() { RUN_DIALOGUE(dialogueStage7Clear); }
void dialogueStage8Boss() { RUN_DIALOGUE(dialogueStage8Boss); }
void dialogueStage8Clear() { RUN_DIALOGUE(dialogueStage8Clear); }
void dialogueStage9Boss() { RUN_DIALOGUE(dialogueStage9Boss); }
void dialogueStage9Clear() { RUN_DIALOGUE(dialogueStage9Clear); }
void dialogueStage10Boss() { RUN_DIALOGUE(dialogueStage10Boss); }
void dialogueStage10Clear() { RUN_DIALOGUE(dialogueStage10Clear); }
void dialogueStage11Boss() { RUN_DIALOGUE(dialogueStage11Boss); }
void dialogueStage11Clear() { RUN_DIALOGUE(dialogueStage11Clear); }
void dialogueStage12Opening() { RUN_DIALOGUE(dialogueStage12Opening); }
void dialogueStage12Boss() { RUN_DIALOGUE(dialogueStage12Boss); }
void dialogueStage12Clear() { RUN_DIALOGUE(dialogueStage12Clear); }
