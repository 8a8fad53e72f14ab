// The page loop shared by every dialogue.
#include "story/page_engine.h"

#include "assets/assets.h"
#include "assets/hud.h"
#include "frame/pacer.h"
#include "frame/pause_point.h"
#include "frame/quit.h"
#include "platform/platform.h"
#include "world/pools.h"

namespace {

constexpr int kBoxTop = 618;
constexpr int kBoxBottom = 769;
constexpr int kFieldBoxRight = 791;
constexpr int kWideBoxRight = 1025;
constexpr int kBoxAlpha = 160;
constexpr int kSpeakerY = 618;
constexpr int kFirstLineY = 648;
constexpr int kLineStep = 20;

// enemyPause is 1 from entry until the dialogue returns, by whatever way it
// leaves (a closed window under the test double throws).
struct PauseEnemies {
    PauseEnemies() { enemyPause = 1; }
    ~PauseEnemies() { enemyPause = 0; }
    PauseEnemies(const PauseEnemies&) = delete;
    PauseEnemies& operator=(const PauseEnemies&) = delete;
};

const SoundCue* soundCueAt(const DialogueScript& s, int page) {
    for (const SoundCue& c : s.sounds)
        if (c.page == page) return &c;
    return nullptr;
}

void runCue(const DialogueScript& s, int page, CueKind kind) {
    switch (kind) {
        case CueKind::Sound:
            // Nothing is flipped while the wave plays: the last page stays up.
            if (const SoundCue* c = soundCueAt(s, page)) {
                PlayWaveFile(c->wave, 0);
                if (c->waitMsUnlessX > 0 && KeyDown(KEY_X) != 1) WaitMs(c->waitMsUnlessX);
            }
            break;
        case CueKind::Flash:
            DrawRect(0, 0, kFieldBoxRight, kBoxBottom, gameState.white, 1);
            playSound(11);
            break;
        case CueKind::Blank:
        case CueKind::None:
            break;
    }
}

}  // namespace

void drawDialogueBox(int right) {
    SetBlendMode(1, kBoxAlpha);
    DrawRect(0, kBoxTop, right, kBoxBottom, gameState.black, 1);
    SetBlendMode(0, 0);
}

void drawPageText(const StoryPage& page) {
    // Page text is content: it goes through the plain text call, never as a
    // format, and is never wrapped.
    DrawTextLine(0, kSpeakerY, page.speaker.c_str(), gameState.white, 0);
    int y = kFirstLineY;
    for (const std::string& line : page.lines) {
        DrawTextLine(0, y, line.c_str(), gameState.white, 0);
        y += kLineStep;
    }
}

void runDialogue(const DialogueScript& s) {
    PauseEnemies pause;
    // Z still held from the game (it is the fire key) only brings the counter
    // round to page 0; it cannot skip a page.
    std::uint8_t counter = 0;
    if (!s.opening && KeyDown(KEY_Z) == 1) counter = 255;
    std::uint8_t latch = 0;
    if (s.stopsMusic) StopMusicFile();
    if (s.entrySlot != 0 && s.entryPicture) loadImage(s.entrySlot, s.entryPicture);
    if (s.opening) runBootSequence();

    const StoryDialogue* text = storyBook().find(s.shape.name);
    int flash = 0;

    for (;;) {
        SetDrawTarget(SCREEN_BACK);
        paceFrame();
        ClearScreen();
        checkQuit();
        drawBackdrop(s.backdrop, flash);
        if (s.inStage) runFramePipeline();
        if (!s.opening) drawHud();
        drawDialogueBox(s.opening ? kWideBoxRight : kFieldBoxRight);

        if (KeyDown(KEY_Z) == 1) {
            if (latch == 0) {
                if (s.changePicture && counter == s.changeAfterPage)
                    loadImage(16, s.changePicture);
                ++counter;
                latch = 1;
            }
        } else {
            latch = 0;
        }

        // The counter is read as a signed byte: 255 (Z released before the
        // first frame) selects no page, except where a scene shows its first.
        int page = static_cast<std::int8_t>(counter);
        if (counter == 255 && s.firstPageWhenHeldThrough) page = 0;
        if (page < 0 || page >= s.shape.pageCount) return;

        CueKind cue = s.shape.cueAt(page);
        if (cue != CueKind::None) {
            runCue(s, page, cue);
            ++counter;  // moves on by itself; the latch stays as it is
        } else if (text && page < static_cast<int>(text->pages.size())) {
            const StoryPage& p = text->pages[page];
            if (p.readable && p.cue == CueKind::None) drawPageText(p);
        }
        pausePoint();
        FlipScreen();
    }
}

const DialogueScript* findDialogueScript(std::string_view name) {
    for (const DialogueScript& s : dialogueScripts())
        if (name == s.shape.name) return &s;
    return nullptr;
}
