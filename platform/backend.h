// The interface between the platform front (platform/api.cpp: tracing, the
// clock, scripted input, the frame counter, path resolution) and a backend
// that actually draws and plays: the SDL2 backend or the recording test double.
//
// The front has already resolved file paths (absolute, existing regular files)
// and clamped blend parameters. Backends must treat every handle they did not
// issue, or have freed, as a no-op (see HandleTable in platform/handles.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// Which SDL renderer draws into a window (--renderer).
enum class RendererChoice {
    Auto,         // the accelerated one, unless it is OpenGL drawn in software
    Accelerated,  // the accelerated one whatever it is (SDL's software one without it)
    Software,     // SDL's software renderer, straight into the window's pixels
};

struct Config {
    bool headless = false;        // no window, no sound device, virtual clock
    bool windowed = false;        // --windowed: a 1024 x 768 window instead of full screen
    std::string dataDir;          // where png/, sound/ and BGM/ live
    std::string soundFont;        // General MIDI soundfont for the music ("" = search)
    // false when nothing can look at the pixels (headless without screenshots):
    // the backend then keeps every handle, font, sound and blend state as
    // usual but rasterises nothing.
    bool drawPixels = true;
    RendererChoice renderer = RendererChoice::Auto;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Window, canvas and presentation. width/height are the back buffer's size.
    virtual int init(const Config& config, int width, int height, bool fullScreen,
                     const std::string& title) = 0;
    virtual void shutdown() = 0;
    // Processes window events. Returns true once the window has been closed.
    virtual bool pumpEvents() = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual void setDrawTarget(int screen) = 0;  // SCREEN_BACK or SCREEN_FRONT
    virtual void clearScreen() = 0;
    virtual void present() = 0;
    // While set, the frame being made will not be shown (a replay watched
    // fast): the backend may leave its draws undone.
    virtual void skipDrawing(bool skip) {}
    // Saves what the back buffer holds as a PNG (called just before present()).
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // Pictures.
    virtual int loadImage(const std::string& resolvedPath) = 0;  // -1 on failure
    // What was wrong with the picture the last loadImage refused, in a few
    // words ("not a PNG picture (IHDR: CRC error)"), or "" when it was simply
    // not a picture.
    virtual std::string imageProblem() const { return ""; }
    virtual void deleteImage(int image) = 0;
    virtual int createRenderImage(int width, int height, bool alpha) = 0;
    virtual void captureScreen(int x1, int y1, int x2, int y2, int image) = 0;
    virtual void drawImage(int x, int y, int image, bool transparent) = 0;
    virtual void drawImageStretched(int x1, int y1, int x2, int y2, int image,
                                    bool transparent) = 0;
    virtual void drawImageRotated(int cx, int cy, double scale, double angle, int image,
                                  bool transparent, bool flip) = 0;
    virtual void drawRect(int x1, int y1, int x2, int y2, Colour colour, bool filled) = 0;
    virtual void drawCircle(int x, int y, int r, Colour colour, bool filled) = 0;
    virtual void setBlendMode(int mode, int param) = 0;  // mode 0..2, param 0..255

    // Text: font -1 is the default font at the default size.
    virtual void drawText(int x, int y, const std::string& utf8, Colour colour, int font) = 0;
    virtual int createFont(int size) = 0;
    virtual void setDefaultFontSize(int size) = 0;

    // Sound and music.
    virtual int loadSound(const std::string& resolvedPath, int buffers) = 0;
    virtual void playSound(int sound, bool fromStart) = 0;
    // The blocking wave player. startWave stops the wave before, starts this
    // one and returns its length in milliseconds, at most maxMs (the sound is
    // cut there), or -1 when it cannot be read; the front then waits that long
    // (or moves a virtual clock on by that much). wavePlaying turns false when
    // the sound has ended early; without a sound device it stays true.
    virtual int startWave(const std::string& resolvedPath, int maxMs) = 0;
    virtual bool wavePlaying() = 0;
    virtual void stopWave() = 0;
    virtual int playMusic(const std::string& resolvedPath, bool loop) = 0;  // 0 or -1
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() = 0;

    // Live input (only asked when no input script is in use).
    virtual bool keyHeld(int keyCode) = 0;  // a game key, read through the bindings
    virtual int padBits() = 0;  // the first game controller's buttons as PadState bits
    // The physical key that went down since the frame presented last (the
    // lowest code when several), or 0.
    virtual int newlyPressedKey() = 0;

    // What the player sets. Each may come before init and is kept: the
    // volumes apply once the sound opens.
    virtual void setMusicVolume(int percent) = 0;  // 0..100
    virtual void setSoundVolume(int percent) = 0;  // 0..100, every sound and the wave player
    virtual void bindKey(int gameKey, int physicalKey) = 0;
    virtual void setPadDeadZone(int percent) = 0;  // 5..95
    // Switches a window between desktop full screen and its own size at once
    // (nothing without a window).
    virtual void setFullScreen(bool fullScreen) = 0;

    // The window's size (SetWindowZoom's percent, kWindowFit or kWindowAuto)
    // and presentation in step with the display; both may come before init.
    virtual void setWindowZoom(int percent) = 0;
    virtual void setVSync(bool on) = 0;

    // Holds the music and every sound where they are (true) or lets them go on.
    virtual void pauseSound(bool paused) = 0;
    // True once after the window lost the keyboard focus (never without a window).
    virtual bool takeFocusLoss() = 0;
};

std::unique_ptr<Backend> makeSdlBackend();
// A modal message box on the display, for the forced-exit box.
void showSdlMessageBox(const char* text, const char* caption);
std::unique_ptr<Backend> makeRecordingBackend();

// PadState bits (keyboard and controller use the same layout).
enum PadBit : int {
    PAD_DOWN = 0x1,
    PAD_LEFT = 0x2,
    PAD_RIGHT = 0x4,
    PAD_UP = 0x8,
    PAD_A = 0x10,      // Z
    PAD_B = 0x20,      // X
    PAD_C = 0x40,      // C
    PAD_START = 0x800, // Return
    PAD_SHIFT = 0x1000,
};

}  // namespace platform
