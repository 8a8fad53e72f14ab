/*
 * Maps the game's DirectInput key codes onto SDL scancodes and reads keyboard and game controller
 * state. kKeys is checked at compile time to match kNamedKeys entry for entry, so an index from
 * keyIndex is both a row of kKeys and a bit of a KeySet. Input is started with start, fed SDL
 * events through handleEvent, and then polled. Keyboard queries read SDL's live key array. padBits
 * opens the first game controller lazily whenever lookForController_ is set, then folds its d-pad,
 * left stick and four buttons into PAD_ bits. The held-key set is passed to presses_ at each
 * presented frame and on each newly-pressed query.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <iterator>

#include "platform/backend.h"

namespace platform::sdl {

namespace {

// Pairs a game key code with the SDL scancode at the same physical position.
struct KeyPosition {
    int keyCode;
    SDL_Scancode scancode;
};

// DirectInput scan codes are the PC keyboard's set-1 codes (extended keys
// + 0x80), so each names a physical position just as an SDL scancode does.
constexpr KeyPosition kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},     {2, SDL_SCANCODE_1},          {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},          {5, SDL_SCANCODE_4},          {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},          {8, SDL_SCANCODE_7},          {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},         {11, SDL_SCANCODE_0},         {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},    {14, SDL_SCANCODE_BACKSPACE}, {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},         {17, SDL_SCANCODE_W},         {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},         {20, SDL_SCANCODE_T},         {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},         {23, SDL_SCANCODE_I},         {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},         {26, SDL_SCANCODE_LEFTBRACKET}, {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},    {29, SDL_SCANCODE_LCTRL},     {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},         {32, SDL_SCANCODE_D},         {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},         {35, SDL_SCANCODE_H},         {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},         {38, SDL_SCANCODE_L},         {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE}, {41, SDL_SCANCODE_GRAVE},    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH}, {44, SDL_SCANCODE_Z},         {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},         {47, SDL_SCANCODE_V},         {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},         {50, SDL_SCANCODE_M},         {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},    {53, SDL_SCANCODE_SLASH},     {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY}, {56, SDL_SCANCODE_LALT},    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},  {59, SDL_SCANCODE_F1},        {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},        {62, SDL_SCANCODE_F4},        {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},        {65, SDL_SCANCODE_F7},        {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},        {68, SDL_SCANCODE_F10},       {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},       {156, SDL_SCANCODE_KP_ENTER}, {157, SDL_SCANCODE_RCTRL},
    {184, SDL_SCANCODE_RALT},     {197, SDL_SCANCODE_PAUSE},    {199, SDL_SCANCODE_HOME},     {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},   {203, SDL_SCANCODE_LEFT},     {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},      {208, SDL_SCANCODE_DOWN},     {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},   {211, SDL_SCANCODE_DELETE},
};

// Every named key has its position here, in the same order.
constexpr bool coversTheKeyNames() {
    // The size test comes first, so the loop below never reads past the end of kKeys.
    if (std::size(kKeys) != kKeyCount) return false;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kKeys[i].keyCode != kNamedKeys[i].code) return false;
    return true;
}
// Adding a key to kNamedKeys without a matching row here, or in a different order, stops the
// build.
static_assert(coversTheKeyNames(), "one SDL scancode for each key of kNamedKeys, in its order");

// The stick's travel from the centre to either end, in its units.
constexpr int kStickTravel = 32767;

}  // namespace

// Codes that are not named keys (keyIndex negative) give SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeForKey(int keyCode) {
    const int i = keyIndex(keyCode);
    return i < 0 ? SDL_SCANCODE_UNKNOWN : kKeys[i].scancode;
}

// Bit i is set when kKeys[i]'s scancode is down. Scancodes beyond a short array count as up, and
// the empty state of inactive input gives no keys.
KeySet keysHeldOn(KeyboardState keyboard) {
    KeySet held;
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (const auto sc = static_cast<std::size_t>(kKeys[i].scancode);
            sc < keyboard.size() && keyboard[sc] != 0)
            held.set(i);
    return held;
}

// The game key goes through the bindings to a physical code, then to a scancode; an unbound or
// unnamed code reads as not held.
bool gameKeyHeldOn(KeyboardState keyboard, const KeyBindings& bindings, int gameKey) {
    const SDL_Scancode sc = scancodeForKey(bindings.physicalFor(gameKey));
    return sc != SDL_SCANCODE_UNKNOWN && static_cast<std::size_t>(sc) < keyboard.size() &&
           keyboard[static_cast<std::size_t>(sc)] != 0;
}

// The percentage is clamped to 5..95, then scaled to stick units: 25 gives 25 * 32767 / 100 =
// 8191.
int stickDeadZone(int percent) { return std::clamp(percent, 5, 95) * kStickTravel / 100; }

// A direction is on when its d-pad button is pressed or the stick is strictly past the dead zone:
// with 8191, stickY -8191 is not up but -8192 is. The X button reports as PAD_C.
int padBitsOf(const PadSnapshot& pad, int deadZone) {
    int bits = 0;
    if (pad.up || pad.stickY < -deadZone) bits |= PAD_UP;
    if (pad.down || pad.stickY > deadZone) bits |= PAD_DOWN;
    if (pad.left || pad.stickX < -deadZone) bits |= PAD_LEFT;
    if (pad.right || pad.stickX > deadZone) bits |= PAD_RIGHT;
    if (pad.a) bits |= PAD_A;
    if (pad.b) bits |= PAD_B;
    if (pad.x) bits |= PAD_C;
    if (pad.start) bits |= PAD_START;
    return bits;
}

// A second start is ignored. If the controller subsystem fails, input stays keyboard-only and
// padBits returns 0.
void Input::start() {
    if (active_) return;
    active_ = true;
    padStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    lookForController_ = true;
}

void Input::stop() {
    // The controller is closed while its subsystem is still running, before the subsystem is quit.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padStarted_ = false;
    active_ = false;
}

void Input::openFirstController() {
    // Clearing the flag first means a search that finds nothing is not repeated on every poll; a
    // device-added event sets it again.
    lookForController_ = false;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void Input::handleEvent(const SDL_Event& event) {
    if (!padStarted_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Only raises the flag; the device is opened on the next padBits call.
        if (!controller_) lookForController_ = true;
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Removals of other devices are ignored. The open controller is matched by its joystick
        // instance ID, which is what `which` carries for a removal.
        if (controller_ &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            lookForController_ = true;
        }
    }
}

KeyboardState Input::keyboard() const {
    // An empty view, when inactive or when SDL gives no array, makes every lookup report the key
    // as up.
    if (!active_) return {};
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && count > 0 ? KeyboardState(state, static_cast<std::size_t>(count))
                              : KeyboardState{};
}

bool Input::keyHeld(int gameKey) const { return gameKeyHeldOn(keyboard(), bindings_, gameKey); }

void Input::framePresented() { presses_.framePresented(keysHeldOn(keyboard())); }

int Input::newlyPressedKey() const { return presses_.newlyPressed(keysHeldOn(keyboard())); }

int Input::padBits() {
    if (!padStarted_) return 0;
    // Opens a controller lazily here, so a pad plugged in mid-game is picked up on the next poll.
    if (!controller_ && lookForController_) openFirstController();
    if (!controller_) return 0;
    auto button = [this](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller_, b) != 0;
    };
    PadSnapshot pad;
    pad.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.stickX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    pad.stickY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    pad.a = button(SDL_CONTROLLER_BUTTON_A);
    pad.b = button(SDL_CONTROLLER_BUTTON_B);
    pad.x = button(SDL_CONTROLLER_BUTTON_X);
    pad.start = button(SDL_CONTROLLER_BUTTON_START);
    return padBitsOf(pad, deadZone_);
}

}  // namespace platform::sdl
