#include "platform/key_bindings.h"

namespace platform {

KeyBindings::KeyBindings() {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        chosen_[i] = static_cast<std::uint8_t>(i);
        reads_[i] = kNamedKeys[i].code;
    }
}

void KeyBindings::bind(int gameKey, int physicalKey) {
    const int game = keyIndex(gameKey), physical = keyIndex(physicalKey);
    if (game < 0 || physical < 0) return;
    chosen_[static_cast<std::size_t>(game)] = static_cast<std::uint8_t>(physical);
    for (std::size_t i = 0; i < kKeyCount; ++i) reads_[i] = kNamedKeys[chosen_[i]].code;
    // A position another game key took no longer counts as its own key,
    // unless that key was moved elsewhere too.
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (const std::size_t taken = chosen_[i]; taken != i && chosen_[taken] == taken)
            reads_[taken] = 0;
}

int KeyBindings::physicalFor(int gameKey) const {
    const int i = keyIndex(gameKey);
    return i < 0 ? 0 : reads_[static_cast<std::size_t>(i)];
}

}  // namespace platform
