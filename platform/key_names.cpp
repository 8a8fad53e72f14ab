/*
 * Translates between key codes, names and KeySets through each key's position in kNamedKeys, so
 * bit i of a set and table entry i always name the same key.
 */
#include "platform/key_names.h"

namespace platform {

std::string_view keyName(int keyCode) {
    const int i = keyIndex(keyCode);
    return i < 0 ? std::string_view{} : kNamedKeys[i].name;
}

int keyCodeNamed(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (sameKeyName(k.name, name)) return k.code;
    return 0;
}

KeySet keysOf(std::initializer_list<int> keyCodes) {
    KeySet keys;
    for (int code : keyCodes)
        if (const int i = keyIndex(code); i >= 0) keys.set(static_cast<std::size_t>(i));
    return keys;
}

int lowestKey(const KeySet& keys) {
    // Positions ascend with codes, so the first set bit holds the lowest code.
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (keys[i]) return kNamedKeys[i].code;
    return 0;
}

}  // namespace platform
