// The test double: a backend with no window, no sound device and no real
// time. The front records every call in the trace (kept in memory); this class
// keeps the little state that tests inspect: handles, blend mode, which buffer
// each sound play used, the music, what the player set, and a pretend keyboard.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/handles.h"
#include "platform/key_bindings.h"

namespace platform {

class RecordingBackend : public Backend {
public:
    struct Image {
        std::string path;  // "" for render images
        int width = 0, height = 0;
    };
    struct Sound {
        std::string path;
        int buffers = 1;
        int next = 0;  // the buffer the next play uses
    };
    // One entry per playSound that reached a live sound: its handle and buffer.
    struct Play {
        int sound;
        int buffer;
    };

    int init(const Config&, int width, int height, bool, const std::string&) override;
    void shutdown() override { isUp = false; }
    bool pumpEvents() override { return false; }
    void setWindowTitle(const std::string&) override {}
    void setDrawTarget(int screen) override { drawTarget = screen; }
    void clearScreen() override {}
    void present() override {
        ++presented;
        presses_.framePresented(heldKeys);
    }
    bool saveScreenshot(const std::string&) override { return true; }

    int loadImage(const std::string& path) override { return images.add({path, 0, 0}); }
    void deleteImage(int image) override { images.remove(image); }
    int createRenderImage(int width, int height, bool) override {
        return images.add({"", width, height});
    }
    void captureScreen(int, int, int, int, int) override {}
    void drawImage(int, int, int image, bool) override { countDraw(image); }
    void drawImageStretched(int, int, int, int, int image, bool) override { countDraw(image); }
    void drawImageRotated(int, int, double, double, int image, bool, bool) override {
        countDraw(image);
    }
    void drawRect(int, int, int, int, Colour, bool) override {}
    void drawCircle(int, int, int, Colour, bool) override {}
    void setBlendMode(int mode, int param) override {
        blendMode = mode;
        blendParam = param;
    }

    void drawText(int, int, const std::string&, Colour, int) override { ++textDraws; }
    int createFont(int size) override { return fonts.add(size); }
    void setDefaultFontSize(int size) override { defaultFontSize = size; }

    int loadSound(const std::string& path, int buffers) override {
        return sounds.add({path, buffers, 0});
    }
    void playSound(int sound, bool fromStart) override;
    int startWave(const std::string&, int) override { return 0; }
    bool wavePlaying() override { return false; }
    void stopWave() override {}
    int playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { musicPlaying = false; }
    bool isMusicPlaying() override { return musicPlaying; }

    bool keyHeld(int gameKey) override;
    int padBits() override { return 0; }
    int newlyPressedKey() override { return presses_.newlyPressed(heldKeys); }

    void setMusicVolume(int percent) override { musicVolume = percent; }
    void setSoundVolume(int percent) override { soundVolume = percent; }
    void bindKey(int gameKey, int physicalKey) override { bindings.bind(gameKey, physicalKey); }
    void setPadDeadZone(int percent) override { padDeadZone = percent; }
    void setFullScreen(bool on) override { fullScreen = on; }
    void pauseSound(bool paused) override { soundPaused = paused; }
    void setWindowZoom(int percent) override { windowZoom = percent; }
    void setVSync(bool on) override { vsync = on; }
    bool takeFocusLoss() override { return std::exchange(focusLost, false); }

    // What tests look at.
    bool isUp = false;
    int width = 0, height = 0;
    int drawTarget = SCREEN_BACK;
    int blendMode = 0, blendParam = 0;
    int defaultFontSize = 16;
    long presented = 0;
    long validImageDraws = 0;    // draws of a live image handle
    long invalidImageDraws = 0;  // draws of -1, 0, a freed or an unknown handle
    long textDraws = 0;
    bool musicPlaying = false;
    bool musicLooping = false;
    std::string musicPath;
    int musicVolume = 100, soundVolume = 100;  // percent
    int padDeadZone = 49;                       // percent
    bool fullScreen = true;
    bool soundPaused = false;   // the music and sounds held by PauseSound
    int windowZoom = kWindowAuto;
    bool vsync = false;
    bool focusLost = false;     // set by a test: the window lost the focus
    KeyBindings bindings;
    KeySet heldKeys;  // the physical keys held on the pretend keyboard
    std::vector<Play> plays;
    HandleTable<Image> images;
    HandleTable<int> fonts;
    HandleTable<Sound> sounds;

private:
    KeyPresses presses_;
    void countDraw(int image) {
        if (images.get(image))
            ++validImageDraws;
        else
            ++invalidImageDraws;
    }
};

}  // namespace platform
