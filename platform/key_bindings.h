// The real keyboard as the game reads it: which physical key each game key
// stands for, and which keys went down since the frame presented last. Both
// backends keep these; scripted input never goes through them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/key_names.h"

namespace platform {

class KeyBindings {
public:
    KeyBindings();
    // The game key reads the physical key from now on; bind(k, k) makes k
    // read itself again. A code outside the key table is ignored.
    void bind(int gameKey, int physicalKey);
    // The physical key the game key reads, or 0 when it reads none: a code
    // outside the table, or a key left at its own position while another
    // game key has taken that position.
    int physicalFor(int gameKey) const;

private:
    // By table position: the physical key each game key was bound to, and
    // what it reads once positions taken by other game keys are left out.
    std::array<std::uint8_t, kKeyCount> chosen_{};
    std::array<int, kKeyCount> reads_{};
};

// The keys that went down between two presented frames.
class KeyPresses {
public:
    // A frame was presented with these keys held.
    void framePresented(const KeySet& held) { atPresent_ = held; }
    // The lowest key held now that was not held when the last frame was
    // presented, or 0.
    int newlyPressed(const KeySet& heldNow) const { return lowestKey(heldNow & ~atPresent_); }

private:
    KeySet atPresent_;
};

}  // namespace platform
