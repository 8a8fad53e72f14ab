// The settings screen (the title's fourth entry): screen mode, volumes, keys,
// the controller's dead zone and the language, each change applied and kept
// at once.
#pragma once

#include "app/user_files.h"

// The rows of the screen, top to bottom.
enum class SettingsRow : int {
    Screen,
    MusicVolume,
    SoundVolume,
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyFire,
    KeyBomb,
    KeySlow,
    DefaultKeys,
    DeadZone,
    WindowSize,
    VSync,
    PauseOnFocusLoss,
    Language,
    Back,
};
inline constexpr int kSettingsRows = 17;

// Left (-1) or Right (+1) on a row: the screen mode, vsync and pause on focus
// loss flip, the window size steps through 1x, 1.5x, 2x and fit (wrapping; a
// size not chosen yet counts as fit), a volume moves to
// the next multiple of 10 within 0..100, the dead zone to the next multiple
// of 5 within 5..95, the language to the next (or previous) language after
// the one shown now, round the list. False when the row has no such value or
// the value is already at that end (nothing changed).
bool stepSetting(Settings& settings, SettingsRow row, int direction);

// `action` now reads `key`. An action that had `key` takes the key
// `action` had, so no key ever stands for two actions.
void bindActionKey(Settings& settings, Action action, int key);

// Runs the screen until X, or Z on its last row. Every change goes to
// userData() at once, is handed to the platform (applySettings) and is kept
// (saveUserData).
void runSettingsScreen();
