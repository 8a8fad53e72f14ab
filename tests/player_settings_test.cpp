// What the player sets, through the platform front and the test double: key
// names, key bindings on the pretend keyboard (and that scripts ignore them),
// the newly pressed key, volumes, the dead zone and the window switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"

namespace {

// Physical key codes with no KEY_ constant. They match the codes the name table gives "A", "Q" and
// "Space".
constexpr int kKeyA = 30, kKeyQ = 16, kKeySpace = 57;

TEST(KeyNames, EveryKeyRoundTripsThroughItsNameInAnyCase) {
    int named = 0;
    // The range includes negative codes and codes past the table. A code that keyIndex refuses
    // must have an empty name. Every other code must map back from its name written as given, in
    // lower case and in upper case.
    for (int code = -2; code < 300; ++code) {
        const std::string_view name = platform::keyName(code);
        if (platform::keyIndex(code) < 0) {
            EXPECT_EQ(name, "") << code;
            continue;
        }
        ++named;
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(platform::keyCodeNamed(name), code) << name;
        std::string lower(name), upper(name);
        // Each char is cast to unsigned char first, because passing a negative char to tolower or
        // toupper is undefined behaviour.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(platform::keyCodeNamed(lower), code) << lower;
        EXPECT_EQ(platform::keyCodeNamed(upper), code) << upper;
    }
    // Every slot of the key table has a name, and no two codes share one, since each name maps
    // back to its own code.
    EXPECT_EQ(named, int(platform::kKeyCount));
}

// Each pair is checked in both directions. That includes the multi-word "Keypad Enter" and the
// digit keys.
TEST(KeyNames, TheScriptsNamesAndReadableOnesNameTheirKeys) {
    const std::pair<const char*, int> cases[] = {
        {"Up", KEY_UP},         {"Down", KEY_DOWN},   {"Left", KEY_LEFT},
        {"Right", KEY_RIGHT},   {"Z", KEY_Z},         {"X", KEY_X},
        {"C", KEY_C},           {"LShift", KEY_LSHIFT}, {"RShift", KEY_RSHIFT},
        {"Return", KEY_RETURN}, {"A", kKeyA},         {"1", 2},
        {"0", 11},              {"Space", kKeySpace}, {"Tab", 15},
        {"LCtrl", 29},          {"F1", 59},           {"F12", 88},
        {"Keypad Enter", 156},  {"Home", 199},        {"Escape", 1},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(platform::keyCodeNamed(name), code) << name;
        EXPECT_EQ(platform::keyName(code), name) << code;
    }
}

// Names must match exactly. Surrounding spaces, doubled spaces, trailing NULs, bytes outside ASCII
// and near-miss aliases all return 0. quotable makes each name printable in the failure message.
TEST(KeyNames, UnknownNamesAreRefused) {
    using namespace std::string_view_literals;
    for (std::string_view name : {""sv, " Z"sv, "Z "sv, "ZZ"sv, "Enter"sv, "Shift"sv,
                                  "Keypad  Enter"sv, "KeypadEnter"sv, "Z\0"sv, "\xff"sv, "-"sv,
                                  "close"sv})
        EXPECT_EQ(platform::keyCodeNamed(name), 0) << platform::quotable(name);
}

// A run on the test double with the real (pretend) keyboard, or a script.
platform::RecordingBackend& start(const char* script = nullptr, bool windowed = false) {
    platform::RunOptions options;
    // Parses the script under the source label "keys". Without a script, input comes from the test
    // double's pretend keyboard.
    if (script) options.input = platform::InputScript::parse(script, "keys");
    options.config.windowed = windowed;
    // Installs a fresh test double on every call, so bindings and held keys never carry over
    // between cases.
    auto& rec = platform::installTestDouble(options);
    EXPECT_EQ(PlatformInit(), 0);
    return rec;
}

// Each case applies its bindings in order to a fresh run, holds the given physical keys, and then
// reads five game keys and the pad bits.
TEST(KeyBindingsTest, GameKeysAndPadStateReadTheBoundKeys) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> binds;  // BindKey(game, physical), in order
        std::initializer_list<int> held;         // physical keys held
        std::vector<int> down;                   // which of the game keys below read held
        int pad;                                 // PadState's bits
    };
    const int gameKeys[] = {KEY_Z, KEY_X, kKeyA, KEY_LSHIFT, KEY_UP};
    using namespace platform;
    // Binding a game key to another key stops its own key from working. Binding it to itself
    // undoes that. RShift still slows after LShift is rebound. Bindings that use codes outside the
    // table, on either side, have no effect.
    const Case cases[] = {
        {"unbound: each key is itself", {}, {KEY_Z, KEY_UP}, {KEY_Z, KEY_UP}, PAD_A | PAD_UP},
        {"fire on A: A fires", {{KEY_Z, kKeyA}}, {kKeyA}, {KEY_Z}, PAD_A},
        {"fire on A: Z does nothing", {{KEY_Z, kKeyA}}, {KEY_Z}, {}, 0},
        {"fire on A, bomb on Z: Z bombs", {{KEY_Z, kKeyA}, {KEY_X, KEY_Z}}, {KEY_Z}, {KEY_X},
         PAD_B},
        {"fire on A, bomb on Z: X does nothing", {{KEY_Z, kKeyA}, {KEY_X, KEY_Z}}, {KEY_X}, {}, 0},
        {"fire and bomb swapped", {{KEY_Z, KEY_X}, {KEY_X, KEY_Z}}, {KEY_X}, {KEY_Z}, PAD_A},
        {"binding a key to itself undoes it", {{KEY_Z, kKeyA}, {KEY_Z, KEY_Z}}, {KEY_Z, kKeyA},
         {KEY_Z, kKeyA}, PAD_A},
        {"two game keys on one position both read it", {{KEY_Z, kKeyA}, {KEY_X, kKeyA}}, {kKeyA},
         {KEY_Z, KEY_X}, PAD_A | PAD_B},
        {"slow on Space; RShift still slows", {{KEY_LSHIFT, kKeySpace}}, {KEY_RSHIFT}, {},
         PAD_SHIFT},
        {"slow on Space: Space slows", {{KEY_LSHIFT, kKeySpace}}, {kKeySpace}, {KEY_LSHIFT},
         PAD_SHIFT},
        {"up on Q: the arrow no longer moves", {{KEY_UP, kKeyQ}}, {KEY_UP}, {}, 0},
        {"codes outside the key table are ignored",
         {{KEY_Z, 0}, {KEY_Z, 999}, {KEY_Z, -1}, {-1, kKeyA}, {0, kKeyA}, {256, KEY_Z}},
         {KEY_Z, kKeyA}, {KEY_Z, kKeyA}, PAD_A},
    };
    for (const Case& c : cases) {
        auto& rec = start();
        for (const auto& [game, physical] : c.binds) BindKey(game, physical);
        rec.heldKeys = keysOf(c.held);
        for (int key : gameKeys) {
            const bool expected = std::find(c.down.begin(), c.down.end(), key) != c.down.end();
            EXPECT_EQ(KeyDown(key), expected ? 1 : 0) << c.what << ", game key " << key;
        }
        EXPECT_EQ(PadState(PAD_KEYBOARD_AND_PAD1), c.pad) << c.what;
    }
}

// Script lines name game keys directly, so Z reads held and X does not, whatever is bound. The
// first BindKey call still appears in the trace, prefixed with frame 0.
TEST(KeyBindingsTest, ScriptedInputNamesGameKeysAndIsNeverRebound) {
    auto& rec = start("0 Z\n");
    BindKey(KEY_Z, kKeyA);
    BindKey(KEY_X, KEY_Z);
    rec.heldKeys = platform::keysOf({kKeyA});  // the keyboard is not read at all
    EXPECT_EQ(KeyDown(KEY_Z), 1);
    EXPECT_EQ(KeyDown(KEY_X), 0);
    EXPECT_EQ(PadState(PAD_KEYBOARD_AND_PAD1), platform::PAD_A);
    const auto& calls = platform::recordedCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "0 BindKey(44, 30)"), calls.end());
}

// A key counts as newly pressed only in the frame it goes down. FlipScreen moves to the next
// frame. When two keys go down together, the lower code wins: A rather than Up, then Keypad Enter
// alone in the next line.
TEST(NewlyPressedKeyTest, AScriptKeyCountsInTheFrameItGoesDownOnly) {
    start("0 Return\n"
          "1 -\n"
          "3 Z\n"              // goes down
          "6 Z,X\n"            // Z held on, X goes down
          "7 X\n"              // Z let go
          "8 -\n"              // X let go
          "9 Up,A\n"           // two at once: the lower code
          "10 Up,A,Keypad Enter\n");
    // The twelfth entry lies past the script's last line. That last line stays held, so
    // KeyDown(KEY_UP) is still 1 afterwards.
    const int expected[] = {KEY_RETURN, 0, 0, KEY_Z, 0, 0, KEY_X, 0, 0, kKeyA, 156, 0};
    for (int frame = 0; frame < int(std::size(expected)); ++frame) {
        EXPECT_EQ(NewlyPressedKey(), expected[frame]) << "frame " << frame;
        EXPECT_EQ(NewlyPressedKey(), expected[frame]) << "asked again, frame " << frame;
        FlipScreen();
    }
    // Asking leaves KeyDown as it was.
    EXPECT_EQ(KeyDown(KEY_UP), 1);
    EXPECT_EQ(NewlyPressedKey(), 0);
    EXPECT_EQ(KeyDown(KEY_UP), 1);
}

// On the keyboard, the answer is the physical key code, not the game key it is bound to. It is
// held until the next FlipScreen and answers the same when asked twice.
TEST(NewlyPressedKeyTest, OnTheKeyboardAPhysicalKeyCountsUntilTheNextFrame) {
    auto& rec = start();
    BindKey(KEY_Z, kKeyA);  // bindings do not change which physical key went down
    struct Step {
        std::initializer_list<int> held;
        int newly;
    };
    const Step steps[] = {
        {{}, 0},
        {{kKeyA}, kKeyA},
        {{kKeyA}, 0},                     // held on
        {{kKeyA, KEY_UP, kKeyQ}, kKeyQ},  // two go down: the lower code
        {{KEY_UP}, 0},
        {{}, 0},
        {{KEY_Z}, KEY_Z},
    };
    int i = 0;
    for (const Step& s : steps) {
        rec.heldKeys = platform::keysOf(s.held);
        EXPECT_EQ(NewlyPressedKey(), s.newly) << "step " << i;
        EXPECT_EQ(NewlyPressedKey(), s.newly) << "asked again, step " << i;
        FlipScreen();
        ++i;
    }
}

// Values set before PlatformInit are kept and applied at init. After that, volumes are clamped to
// 0..100 and the dead zone to 5..95, each end checked at INT_MIN and INT_MAX.
TEST(PlayerSettingsTest, VolumesAndTheDeadZoneAreClampedAndKeptFromBeforeInit) {
    platform::RunOptions options;
    auto& rec = platform::installTestDouble(options);
    SetMusicVolume(30);  // before PlatformInit
    SetSoundVolume(70);
    SetPadDeadZone(20);
    ASSERT_EQ(PlatformInit(), 0);
    EXPECT_EQ(rec.musicVolume, 30);
    EXPECT_EQ(rec.soundVolume, 70);
    EXPECT_EQ(rec.padDeadZone, 20);

    struct Case {
        int given, volume, deadZone;
    };
    const Case cases[] = {
        {INT_MIN, 0, 5}, {-1, 0, 5},    {0, 0, 5},     {4, 4, 5},       {5, 5, 5},
        {49, 49, 49},    {95, 95, 95},  {96, 96, 95},  {100, 100, 95},  {101, 100, 95},
        {INT_MAX, 100, 95},
    };
    for (const Case& c : cases) {
        SetMusicVolume(c.given);
        SetSoundVolume(c.given);
        SetPadDeadZone(c.given);
        EXPECT_EQ(rec.musicVolume, c.volume) << c.given;
        EXPECT_EQ(rec.soundVolume, c.volume) << c.given;
        EXPECT_EQ(rec.padDeadZone, c.deadZone) << c.given;
    }
    // The trace shows what the game asked for.
    platform::clearRecordedCalls();
    SetMusicVolume(150);
    SetPadDeadZone(2);
    EXPECT_EQ(platform::recordedCalls(),
              (std::vector<std::string>{"0 SetMusicVolume(150)", "0 SetPadDeadZone(2)"}));
}

// SetWindowed(1) before init starts the run windowed. While running, each call switches the
// window. With the windowed option on, the run stays windowed whatever is asked. After
// PlatformShutdown a call changes nothing.
TEST(PlayerSettingsTest, SetWindowedSwitchesARunningWindowUnlessWindowedWasAsked) {
    struct Case {
        bool windowedOption;
        int beforeInit;               // SetWindowed before PlatformInit
        bool atInit;                  // full screen at PlatformInit
        std::vector<int> whileUp;     // SetWindowed calls while running
        std::vector<bool> fullAfter;  // full screen after each
    };
    const Case cases[] = {
        {false, 0, true, {1, 1, 0}, {false, false, true}},
        {false, 1, false, {0, 1}, {true, false}},
        {true, 0, false, {0, 1, 0}, {false, false, false}},
    };
    for (const Case& c : cases) {
        platform::RunOptions options;
        options.config.windowed = c.windowedOption;
        auto& rec = platform::installTestDouble(options);
        SetWindowed(c.beforeInit);
        ASSERT_EQ(PlatformInit(), 0);
        EXPECT_EQ(rec.fullScreen, c.atInit);
        for (std::size_t i = 0; i < c.whileUp.size(); ++i) {
            SetWindowed(c.whileUp[i]);
            EXPECT_EQ(rec.fullScreen, c.fullAfter[i]) << c.windowedOption << " " << i;
        }
        PlatformShutdown();
        SetWindowed(0);  // after shutdown: nothing to switch
        EXPECT_EQ(rec.fullScreen, c.fullAfter.back());
    }
}

}  // namespace
