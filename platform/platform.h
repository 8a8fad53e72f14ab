// The platform operations the game calls: window and presentation, pictures,
// text, sound, input, time and chance. Game code reaches the machine only
// through these functions (and the asset helpers built on them).
//
// Every operation is routed to the installed backend: the SDL2 backend (a
// window, or an off-screen software canvas with --headless) or the recording
// test double. Calls can be traced one line each (see platform/trace.h).
//
// Handles (images, fonts, sounds) are positive integers that carry a
// generation: a handle of -1, 0, one never issued or one already freed is
// harmless in every operation (nothing is drawn, played or freed).
#pragma once

#include <cstdint>

// Colours are 0x00RRGGBB values made by MakeColor.
using Colour = std::uint32_t;

// Key codes (DirectInput scan codes, by key position); key_names.h names every key.
enum KeyCode : int {
    KEY_ESCAPE = 1,
    KEY_P = 25,
    KEY_RETURN = 28,
    KEY_LSHIFT = 42,
    KEY_Z = 44,
    KEY_X = 45,
    KEY_C = 46,
    KEY_RSHIFT = 54,
    KEY_UP = 200,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208,
    KEY_PAUSE = 197,  // the keyboard's Pause key; a controller's Start reads as it too
};

// PadState source: the keyboard together with the first game controller.
constexpr int PAD_KEYBOARD_AND_PAD1 = 0x1001;

// Draw targets.
constexpr int SCREEN_BACK = -2;   // the back buffer, shown by FlipScreen
constexpr int SCREEN_FRONT = -4;  // the visible screen: each draw shows at once

// ---- life cycle and window ----
int PlatformInit();                 // 0, or -1 when the window/canvas cannot be made
void PlatformShutdown();            // releases everything; safe to call twice
int PumpMessages();                 // -1 once the window was closed (stays -1)
void SetScreenMode(int width, int height, int colourBits, int refreshRate);
void SetWindowed(int flag);         // 0 = full screen (letterboxed); switches a running window
void SetWindowTitle(const char* text);
void SetWaitVSync(int flag);        // 1: present in step with the display's refresh

// ---- drawing ----
void SetDrawTarget(int screen);
void ClearScreen();
void FlipScreen();
int LoadImageFile(const char* path, int flags);
void DeleteImage(int image, int flags);
int CreateRenderImage(int width, int height, int alphaFlag);
void CaptureScreen(int x1, int y1, int x2, int y2, int image, int flags);
void DrawImage(int x, int y, int image, int transparent);
void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent,
                      int flip);
void DrawRect(int x1, int y1, int x2, int y2, Colour colour, int filled);
void DrawCircleShape(int x, int y, int r, Colour colour, int filled);
void SetBlendMode(int mode, int param);  // 0 opaque, 1 alpha, 2 additive; param clamped 0..255
Colour MakeColor(int r, int g, int b);

// ---- text (UTF-8) ----
void DrawTextLine(int x, int y, const char* text, Colour colour, Colour edgeColour);
void DrawTextLineFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour,
                      int vertical);
// Formatted into a bounded 1024-byte buffer. The format must be a literal of
// the program: data goes in as an argument ("%s"), never as the format.
void DrawTextLineFormat(int x, int y, Colour colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void DrawTextLineFontFormat(int x, int y, Colour colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int CreateFontHandle(const char* faceName, int size, int thickness, int fontType, int charSet,
                     int edgeSize, int italic, int reserved1, int reserved2);
void SetDefaultFontSize(int size);  // -1 = 16

// ---- sound and music ----
int LoadSoundFile(const char* path, int buffers, int reserved);
void PlaySoundHandle(int sound, int mode, int fromStart);
void PlayWaveFile(const char* path, int mode);  // mode 0 blocks until the sound has ended
int PlayMusicFile(const char* path, int mode);  // mode 3 loops, 1 plays once; -1 on failure
void StopMusicFile();
int IsMusicPlaying();

// ---- input ----
int KeyDown(int keyCode);
int PadState(int source);

// ---- time and chance ----
int NowMs(int unused);                 // milliseconds since start, 31 bits
void WaitMs(int ms);
int RandomUpTo(int n);                 // uniform in 0..n

// ---- our own additions ----
// A 64-bit monotonic millisecond clock from program start (virtual in headless
// runs and in the test double): the frame pacer works on it.
std::int64_t ClockMs64();
// Busy-waits until ClockMs64() reaches the given time (on the virtual clock the
// time simply moves there).
void WaitUntilMs(std::int64_t when);
// The current calendar time in seconds (the game seeds its generators from
// it); a run started with --seed gets that number instead.
std::int64_t CalendarTimeSeconds();
// 1 once the window was closed or the program was asked to end (SIGINT,
// SIGTERM), else 0; untraced, and it reads no keys: a loop that reads none
// (the game-over fade) looks at it to end as promptly as the others, which
// learn it from PumpMessages.
int QuitRequested();
// The forced-exit box: a modal message box (standard error without a display).
void ShowMessageBox(const char* text, const char* caption);
// Ends the process with the given status after flushing the trace. Runs no
// game destructors. In the test double it throws platform::ProcessExit.
[[noreturn]] void ExitProcess(int status);

// ---- what the player sets (our own additions) ----
// Volumes in percent, clamped to 0..100; they apply at once, to what is
// playing too.
void SetMusicVolume(int percent);
void SetSoundVolume(int percent);
// On the real keyboard, the physical key (a KeyCode naming a key position)
// that stands for a game key from now on; BindKey(k, k) undoes it. A physical
// key bound to another game key no longer counts as itself. Scripted input
// names game keys and is never rebound.
void BindKey(int gameKey, int physicalKey);
// The physical key that went down in the frame presented last (held now, not
// held the frame before), or 0: the settings screen takes a new binding from
// it. Under scripted input, a key of the script that went down.
int NewlyPressedKey();
// ---- the window's size (our own addition) ----
// The size of the window: 100, 150 or 200 percent of the screen size, or
// kWindowFit (the largest 4:3 window that fits the desktop's usable area) or
// kWindowAuto (the largest whole multiple that fits there, else fit). May
// come before PlatformInit (the window then opens at that size); a running
// window changes at once. Full screen is not affected. The picture keeps its
// shape in a window of any size the player drags it to (black bars), drawn
// pixel for pixel at whole multiples and smoothed in between.
constexpr int kWindowFit = 0;
constexpr int kWindowAuto = -1;
void SetWindowZoom(int percent);

// ---- the pause menu (our own additions) ----
// 1 when a pause key (Escape, P, Pause, a controller's Start) went down in
// this frame, not held the frame before; also when the window lost the
// focus since the frame before (unless SetPauseOnFocusLoss(0)): that loss is
// read, and recorded, as a press of Pause. Traced only when it answers 1, so
// a run that never pauses traces exactly as one without the pause menu.
int PauseKeyPressed();
// Whether losing the window's focus asks for the pause (1, the default) or not.
void SetPauseOnFocusLoss(int flag);
// Holds (1) or lets go on (0) the music and every sound where they are.
void PauseSound(int paused);

// How far the controller's stick must lean before it counts as a direction,
// in percent of its travel, clamped to 5..95.
void SetPadDeadZone(int percent);
