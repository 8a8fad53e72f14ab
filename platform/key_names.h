// The keyboard's keys by name: every key code the game can read (a set-1 scan
// code naming a physical key position, see KeyCode in platform.h) with the
// name the settings file, the settings screen and input scripts use for it.
// Names are ASCII and looked up without regard to case.
#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace platform {

struct NamedKey {
    int code;
    std::string_view name;
};

// Every key, in ascending code order.
inline constexpr NamedKey kNamedKeys[] = {
    {1, "Escape"},       {2, "1"},          {3, "2"},           {4, "3"},
    {5, "4"},            {6, "5"},          {7, "6"},           {8, "7"},
    {9, "8"},            {10, "9"},         {11, "0"},          {12, "Minus"},
    {13, "Equals"},      {14, "Backspace"}, {15, "Tab"},        {16, "Q"},
    {17, "W"},           {18, "E"},         {19, "R"},          {20, "T"},
    {21, "Y"},           {22, "U"},         {23, "I"},          {24, "O"},
    {25, "P"},           {26, "LBracket"},  {27, "RBracket"},   {28, "Return"},
    {29, "LCtrl"},       {30, "A"},         {31, "S"},          {32, "D"},
    {33, "F"},           {34, "G"},         {35, "H"},          {36, "J"},
    {37, "K"},           {38, "L"},         {39, "Semicolon"},  {40, "Apostrophe"},
    {41, "Grave"},       {42, "LShift"},    {43, "Backslash"},  {44, "Z"},
    {45, "X"},           {46, "C"},         {47, "V"},          {48, "B"},
    {49, "N"},           {50, "M"},         {51, "Comma"},      {52, "Period"},
    {53, "Slash"},       {54, "RShift"},    {55, "Keypad *"},   {56, "LAlt"},
    {57, "Space"},       {58, "CapsLock"},  {59, "F1"},         {60, "F2"},
    {61, "F3"},          {62, "F4"},        {63, "F5"},         {64, "F6"},
    {65, "F7"},          {66, "F8"},        {67, "F9"},         {68, "F10"},
    {87, "F11"},         {88, "F12"},       {156, "Keypad Enter"}, {157, "RCtrl"},
    {184, "RAlt"},       {197, "Pause"},    {199, "Home"},     {200, "Up"},        {201, "PageUp"},
    {203, "Left"},       {205, "Right"},    {207, "End"},       {208, "Down"},
    {209, "PageDown"},   {210, "Insert"},   {211, "Delete"},
};
inline constexpr std::size_t kKeyCount = std::size(kNamedKeys);

// A set of keys: bit i stands for kNamedKeys[i].
using KeySet = std::bitset<kKeyCount>;

// The position of a key code in kNamedKeys, or -1 for a code outside it.
constexpr int keyIndex(int keyCode) {
    std::size_t low = 0, high = kKeyCount;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (kNamedKeys[mid].code < keyCode)
            low = mid + 1;
        else
            high = mid;
    }
    return low < kKeyCount && kNamedKeys[low].code == keyCode ? static_cast<int>(low) : -1;
}

// The key's name, or "" for a code outside the table.
std::string_view keyName(int keyCode);
// The code of the key with that name (any case), or 0 for none.
int keyCodeNamed(std::string_view name);

// The set holding these keys (codes outside the table are left out).
KeySet keysOf(std::initializer_list<int> keyCodes);
// Whether the set holds the key (never for a code outside the table).
inline bool holds(const KeySet& keys, int keyCode) {
    const int i = keyIndex(keyCode);
    return i >= 0 && keys[static_cast<std::size_t>(i)];
}
// The lowest key code in a set, or 0 for an empty set.
int lowestKey(const KeySet& keys);

// Whether two key names are the same, whatever the case of their letters.
constexpr bool sameKeyName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

namespace key_table_checks {

// Codes ascend (so keyIndex can search them) and fit a byte.
constexpr bool codesAscend() {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kNamedKeys[i].code <= (i ? kNamedKeys[i - 1].code : 0) || kNamedKeys[i].code > 255)
            return false;
    return true;
}

// A name is printable ASCII without the script's separators (',' between
// keys, '#' before a comment) and without spaces at either end.
constexpr bool namesFitAScript() {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name.empty() || k.name.front() == ' ' || k.name.back() == ' ') return false;
        for (char c : k.name)
            if (c < 0x20 || c > 0x7E || c == ',' || c == '#') return false;
    }
    return true;
}

constexpr bool namesUnique() {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        for (std::size_t j = i + 1; j < kKeyCount; ++j)
            if (sameKeyName(kNamedKeys[i].name, kNamedKeys[j].name)) return false;
    return true;
}

static_assert(codesAscend(), "key codes must ascend and stay below 256");
static_assert(namesFitAScript(), "a key name must be printable ASCII without ',' or '#'");
static_assert(namesUnique(), "each key name once, whatever its case");
static_assert(keyIndex(44) == 43 && keyIndex(211) == int(kKeyCount) - 1 && keyIndex(0) == -1);

}  // namespace key_table_checks

}  // namespace platform
