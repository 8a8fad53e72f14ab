/*
 * Runs the CONFIG screen: one pass per frame reads the menu keys, then either waits for a key to
 * bind, waits for Z or Return to be let go before leaving, or moves the cursor and changes the
 * row's value through stepSetting. Every change is made on userData().settings in place, then
 * handed to the platform and saved at once by applyAndKeep. drawScreen redraws every row from
 * userData() each pass. Rows are drawn by their SettingsRow value as an index into kRows, and key
 * rows map to actions by their offset from KeyUp.
 */
#include "app/settings_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/menu_screen.h"
#include "assets/assets.h"
#include "assets/language.h"
#include "platform/key_names.h"
#include "platform/platform.h"

namespace {

struct RowInfo {
    SettingsRow row;
    const char* label;
};
// Indexed by SettingsRow value; rowsInOrder checks at compile time that entry i is row i, which
// drawScreen's kRows[row] relies on.
constexpr RowInfo kRows[] = {
    {SettingsRow::Screen, "SCREEN"},
    {SettingsRow::MusicVolume, "MUSIC VOLUME"},
    {SettingsRow::SoundVolume, "SOUND VOLUME"},
    {SettingsRow::KeyUp, "UP"},
    {SettingsRow::KeyDown, "DOWN"},
    {SettingsRow::KeyLeft, "LEFT"},
    {SettingsRow::KeyRight, "RIGHT"},
    {SettingsRow::KeyFire, "FIRE"},
    {SettingsRow::KeyBomb, "BOMB"},
    {SettingsRow::KeySlow, "SLOW / FAST"},
    {SettingsRow::DefaultKeys, "DEFAULT KEYS"},
    {SettingsRow::DeadZone, "PAD DEAD ZONE"},
    {SettingsRow::WindowSize, "WINDOW SIZE"},
    {SettingsRow::VSync, "VSYNC"},
    {SettingsRow::PauseOnFocusLoss, "PAUSE ON FOCUS LOSS"},
    {SettingsRow::Language, "LANGUAGE"},
    {SettingsRow::Back, "BACK"},
};
constexpr bool rowsInOrder() {
    if (std::size(kRows) != kSettingsRows) return false;
    for (int i = 0; i < kSettingsRows; ++i)
        if (static_cast<int>(kRows[i].row) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "one label for each settings row, in the rows' order");

// The key rows are the actions in their order.
constexpr int kFirstKeyRow = static_cast<int>(SettingsRow::KeyUp);
// The key rows are contiguous and match the actions one for one, so actionOfRow can subtract
// KeyUp's index.
static_assert(static_cast<int>(SettingsRow::KeySlow) - kFirstKeyRow + 1 == kActionCount);

bool isKeyRow(int row) { return row >= kFirstKeyRow && row < kFirstKeyRow + kActionCount; }
// Only meaningful when isKeyRow(row) holds; other rows give values outside the actions.
Action actionOfRow(int row) { return static_cast<Action>(row - kFirstKeyRow); }

struct Range {
    int low, high, step;
};
constexpr Range kVolume = {0, 100, 10};
constexpr Range kDeadZone = {5, 95, 5};

// One step to the next value on the range's grid: a value between two grid
// values (the dead zone starts at 49) moves to the neighbour on that side.
bool stepWithin(int& value, const Range& range, int direction) {
    // Worked example for the dead zone at 49 on 5..95 step 5: the offset is 44, and up gives cell
    // 44/5+1 = 9, so 50; down gives cell (44+4)/5-1 = 8, so 45.
    const int offset = std::clamp(value, range.low, range.high) - range.low;
    const int cell =
        direction > 0 ? offset / range.step + 1 : (offset + range.step - 1) / range.step - 1;
    const int next = std::clamp(range.low + cell * range.step, range.low, range.high);
    // At an end (95 up gives 100, clamped back to 95) nothing changes and false tells the caller
    // not to save.
    if (next == value) return false;
    value = next;
    return true;
}

// The sound played at the new sound volume: the item pick-up.
constexpr int kVolumeSample = 6;

// Where the rows are drawn.
constexpr int kFirstRowY = 120;
// Row r is drawn at y 120 + 34r, so the 17th row sits at 664, above the help line at 700.
constexpr int kRowStep = 34;
constexpr int kCursorX = 92;
constexpr int kLabelX = 140;
constexpr int kValueX = 520;
constexpr double kCursorScale = 0.6;

void drawBar(int x, int y, int value, const Range& range, const MenuColours& colours) {
    // A volume of 0..100 in steps of 10 draws 10 cells, 14 pixels apart; 70 lights the first 7.
    const int cells = (range.high - range.low) / range.step;
    const int lit = (value - range.low) / range.step;
    for (int i = 0; i < cells; ++i)
        DrawRect(x + i * 14, y, x + i * 14 + 10, y + 16, i < lit ? colours.lit : colours.dimmed,
                 1);
}

void drawValue(int row, int y, int capturing, const Settings& s, const MenuColours& colours) {
    switch (static_cast<SettingsRow>(row)) {
        case SettingsRow::Screen:
            DrawTextLineFont(kValueX, y, s.fullScreen ? "FULL SCREEN" : "WINDOW", colours.text,
                             font20, 0, 0);
            return;
        case SettingsRow::WindowSize: {
            // Indexed by the WindowSize value, so Auto, which is never written to the file, still
            // shows as AUTO.
            constexpr const char* kNames[kWindowSizes] = {"AUTO", "1x", "1.5x", "2x", "FIT"};
            DrawTextLineFont(kValueX, y, kNames[static_cast<int>(s.windowSize)], colours.text,
                             font20, 0, 0);
            return;
        }
        case SettingsRow::VSync:
            DrawTextLineFont(kValueX, y, s.vsync ? "ON" : "OFF", colours.text, font20, 0, 0);
            return;
        case SettingsRow::PauseOnFocusLoss:
            DrawTextLineFont(kValueX, y, s.pauseOnFocusLoss ? "ON" : "OFF", colours.text, font20,
                             0, 0);
            return;
        case SettingsRow::MusicVolume:
        case SettingsRow::SoundVolume: {
            const int v = row == static_cast<int>(SettingsRow::MusicVolume) ? s.musicVolume
                                                                           : s.soundVolume;
            DrawTextLineFontFormat(kValueX, y, colours.text, font20, "%d%%", v);
            drawBar(kValueX + 70, y + 2, v, kVolume, colours);
            return;
        }
        case SettingsRow::DeadZone:
            DrawTextLineFontFormat(kValueX, y, colours.text, font20, "%d%%", s.padDeadZone);
            return;
        case SettingsRow::Language:
            // The language shown now (--lang may differ from the kept one).
            DrawTextLineFont(kValueX, y, currentWords().name, colours.text, font20, 0, 0);
            return;
        default:
            break;
    }
    // DefaultKeys and Back have no value to draw.
    if (!isKeyRow(row)) return;
    if (row == capturing) {
        DrawTextLineFont(kValueX, y, "press a key", colours.lit, font20, 0, 0);
        return;
    }
    // A code the platform has no name for is shown by its number.
    const int code = s.keys[static_cast<int>(actionOfRow(row))];
    if (const std::string name(platform::keyName(code)); !name.empty())
        DrawTextLineFont(kValueX, y, name.c_str(), colours.text, font20, 0, 0);
    else
        DrawTextLineFontFormat(kValueX, y, colours.text, font20, "key %d", code);
}

void drawScreen(int cursor, int capturing, const MenuColours& colours) {
    drawMenuBackdrop(kBackdropOpacity);
    DrawTextLineFont(kLabelX, 40, "CONFIG", colours.heading, font60, 0, 0);
    const Settings& s = userData().settings;
    for (int row = 0; row < kSettingsRows; ++row) {
        const int y = kFirstRowY + row * kRowStep;
        DrawTextLineFont(kLabelX, y, kRows[row].label, colours.text, font20, 0, 0);
        drawValue(row, y, capturing, s, colours);
    }
    // The cursor sits 6 pixels above its row's text.
    drawMenuCursor(kCursorX, kFirstRowY + cursor * kRowStep - 6, kCursorScale);
    DrawTextLineFont(kLabelX, 700,
                     capturing >= 0 ? "press the key for this action"
                                    : "Up/Down: choose   Left/Right: change   Z: set   X: back",
                     colours.dimmed, font15, 0, 0);
}

// A change is handed to the platform and written at once.
void applyAndKeep() {
    applySettings(userData().settings);
    saveUserData();
}

constexpr int kNotCapturing = -1;

}  // namespace

// Window size, vsync, focus pause and language are the only rows Z also steps (always +1); the key
// rows, DefaultKeys and Back return false here.
bool stepSetting(Settings& settings, SettingsRow row, int direction) {
    switch (row) {
        case SettingsRow::Screen:
            settings.fullScreen = !settings.fullScreen;
            return true;
        case SettingsRow::WindowSize: {
            // 1x, 1.5x, 2x, fit round and round; AUTO is where a new file starts.
            const int chosen = settings.windowSize == WindowSize::Auto
                                   ? static_cast<int>(WindowSize::Fit)
                                   : static_cast<int>(settings.windowSize);
            const int first = static_cast<int>(WindowSize::Single);
            const int count = kWindowSizes - first;
            const int next = first + ((chosen - first + direction) % count + count) % count;
            settings.windowSize = static_cast<WindowSize>(next);
            return true;
        }
        case SettingsRow::VSync:
            settings.vsync = !settings.vsync;
            return true;
        case SettingsRow::PauseOnFocusLoss:
            settings.pauseOnFocusLoss = !settings.pauseOnFocusLoss;
            return true;
        case SettingsRow::MusicVolume:
            return stepWithin(settings.musicVolume, kVolume, direction);
        case SettingsRow::SoundVolume:
            return stepWithin(settings.soundVolume, kVolume, direction);
        case SettingsRow::DeadZone:
            return stepWithin(settings.padDeadZone, kDeadZone, direction);
        case SettingsRow::Language: {
            const int count = static_cast<int>(kLanguages.size());
            // The step starts from the language on screen, not the kept one, so with --lang the
            // first press moves from what the player sees.
            if (count < 2 || direction == 0) return false;
            const int next = ((currentLanguage() + (direction > 0 ? 1 : -1)) % count + count) % count;
            settings.language = kLanguages[static_cast<std::size_t>(next)].code;
            return true;
        }
        default:
            return false;
    }
}

// Worked example: with Fire on Z and Bomb on X, binding Fire to X gives Bomb the Z. Binding an
// action to the key it already has changes nothing.
void bindActionKey(Settings& settings, Action action, int key) {
    const int self = static_cast<int>(action);
    for (int other = 0; other < kActionCount; ++other)
        if (other != self && settings.keys[other] == key) settings.keys[other] = settings.keys[self];
    settings.keys[self] = key;
}

void runSettingsScreen() {
    const MenuColours colours = makeMenuColours();
    MenuInput input;
    int cursor = 0;
    int capturing = kNotCapturing;
    bool leaving = false;
    // Every row can take the cursor; none is skipped.
    const auto any = [](int) { return true; };
    for (;;) {
        beginMenuPass();
        // Read every pass, so that the key given to an action does not count
        // as a press once it has been taken.
        const MenuKeys keys = input.read();
        // Taken afresh each pass; every change below writes into the kept settings directly.
        Settings& settings = userData().settings;
        if (leaving) {
            // Z or Return chose "back": the title takes either as a choice,
            // so they are let go first.
            if (!input.confirmHeld()) return;
        } else if (capturing != kNotCapturing) {
            // Until some key is newly pressed, all other input is ignored, X included, so the
            // capture can only end by binding.
            if (const int key = NewlyPressedKey(); key != 0) {
                // Mapping from the row to its action is valid because capturing is only ever set
                // to a key row.
                bindActionKey(settings, actionOfRow(capturing), key);
                applyAndKeep();
                capturing = kNotCapturing;
            }
        } else if (keys.back) {
            // The last pass is drawn and presented before returning, so the title's next pass can
            // follow at once without pacing again.
            drawScreen(cursor, capturing, colours);
            endMenuPass();
            return;
        } else {
            if (keys.up) cursor = stepCursor(cursor, -1, kSettingsRows, any);
            if (keys.down) cursor = stepCursor(cursor, +1, kSettingsRows, any);
            const SettingsRow row = static_cast<SettingsRow>(cursor);
            // Left wins when both Left and Right are held.
            const int direction = keys.left ? -1 : keys.right ? +1 : 0;
            // stepSetting returning false (an end of a range, or a row with no value) leaves
            // changed false, so nothing is applied or saved.
            bool changed = direction != 0 && stepSetting(settings, row, direction);
            if (keys.confirm) {
                if (row == SettingsRow::Screen || row == SettingsRow::WindowSize ||
                    row == SettingsRow::VSync || row == SettingsRow::PauseOnFocusLoss ||
                    row == SettingsRow::Language) {
                    changed = stepSetting(settings, row, +1);
                } else if (isKeyRow(cursor)) {
                    capturing = cursor;  // the key is taken from the next pass on
                } else if (row == SettingsRow::DefaultKeys) {
                    // Keys already at their defaults count as no change, so there is no needless
                    // save.
                    changed = settings.keys != kActionGameKeys;
                    settings.keys = kActionGameKeys;
                } else if (row == SettingsRow::Back) {
                    // Leaving is finished on a later pass, once the confirm key is let go.
                    leaving = true;
                }
            }
            if (changed) {
                // The next text drawn, this screen's included, is in the new language.
                if (row == SettingsRow::Language)
                    setCurrentLanguage(languageWithCode(settings.language));
                applyAndKeep();
                // Played after the new volume has been applied, so the sample is heard at that
                // volume.
                if (row == SettingsRow::SoundVolume) playSound(kVolumeSample);
            }
        }
        drawScreen(cursor, capturing, colours);
        endMenuPass();
    }
}
