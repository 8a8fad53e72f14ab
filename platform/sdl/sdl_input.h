// Live input: the keyboard by physical key position and the first game
// controller.
#pragma once

#include <SDL2/SDL.h>

namespace platform::sdl {

// The SDL scancode at the position of a DirectInput scan code, or
// SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeForKey(int keyCode);

// A controller's state reduced to what the game reads.
struct PadSnapshot {
    bool up = false, down = false, left = false, right = false;  // the d-pad
    int stickX = 0, stickY = 0;  // the left stick, -32768..32767, y down
    bool a = false, b = false, x = false, start = false;
};
// The PadState bits for a controller state: d-pad or a stick pushed past its
// dead zone gives the directions; A, B, X and Start give A, B, C and START.
int padBitsOf(const PadSnapshot& pad);

class Input {
public:
    // Starts reading the keyboard and (when its subsystem starts) controllers.
    void start();
    void stop();
    void handleEvent(const SDL_Event& event);
    bool keyHeld(int keyCode) const;
    int padBits();

private:
    void openFirstController();

    bool active_ = false;
    bool padStarted_ = false;
    bool lookForController_ = true;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace platform::sdl
