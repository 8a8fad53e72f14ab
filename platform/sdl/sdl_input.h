// Live input: the keyboard by physical key position and the first game
// controller.
#pragma once

#include <SDL2/SDL.h>

#include <span>

#include "platform/key_bindings.h"

namespace platform::sdl {

// The SDL scancode at the position of a DirectInput scan code, or
// SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeForKey(int keyCode);

// A keyboard's state as SDL gives it: one byte per scancode, non-zero while
// that key is held.
using KeyboardState = std::span<const Uint8>;
// The keys of the key table held on that keyboard.
KeySet keysHeldOn(KeyboardState keyboard);
// Whether a game key is held there, read through the bindings.
bool gameKeyHeldOn(KeyboardState keyboard, const KeyBindings& bindings, int gameKey);

// A controller's state reduced to what the game reads.
struct PadSnapshot {
    bool up = false, down = false, left = false, right = false;  // the d-pad
    int stickX = 0, stickY = 0;  // the left stick, -32768..32767, y down
    bool a = false, b = false, x = false, start = false;
};
// How far the stick must lean, in its units, before it counts as a
// direction: 16000 until the player sets it.
constexpr int kDefaultStickDeadZone = 16000;
// The dead zone for a share of the stick's travel (percent, clamped 5..95).
int stickDeadZone(int percent);
// The PadState bits for a controller state: d-pad or a stick pushed past its
// dead zone gives the directions; A, B, X and Start give A, B, C and START.
int padBitsOf(const PadSnapshot& pad, int deadZone = kDefaultStickDeadZone);

class Input {
public:
    // Starts reading the keyboard and (when its subsystem starts) controllers.
    void start();
    void stop();
    void handleEvent(const SDL_Event& event);
    bool keyHeld(int gameKey) const;
    int padBits();
    void bindKey(int gameKey, int physicalKey) { bindings_.bind(gameKey, physicalKey); }
    void setPadDeadZone(int percent) { deadZone_ = stickDeadZone(percent); }
    // A frame was presented: the keys held now are the ones the next
    // newlyPressedKey compares with.
    void framePresented();
    int newlyPressedKey() const;

private:
    void openFirstController();
    KeyboardState keyboard() const;

    bool active_ = false;
    bool padStarted_ = false;
    bool lookForController_ = true;
    SDL_GameController* controller_ = nullptr;
    KeyBindings bindings_;
    KeyPresses presses_;
    int deadZone_ = kDefaultStickDeadZone;
};

}  // namespace platform::sdl
