#include "world/random.h"

#include <cstdint>
#include <limits>

std::uint32_t lfsrState = 1;

namespace {

// The runtime library's generator: the classic linear congruential generator
// with 15-bit outputs.
std::uint32_t crtState = 1;

// The modulus for a draw in 0..n: n + 1, or 1 when n + 1 is not a positive
// 32-bit value (every negative n, and INT32_MAX).
std::uint32_t modulusFor(std::int32_t n) {
    if (n >= 0 && n < std::numeric_limits<std::int32_t>::max())
        return static_cast<std::uint32_t>(n) + 1u;
    return 1u;
}

}  // namespace

void seedLfsr(std::uint32_t seed) { lfsrState = seed != 0 ? seed : 1u; }

std::int32_t lfsrRandom(std::int32_t n) {
    const bool out = (lfsrState & 1u) != 0;
    lfsrState >>= 1;
    if (out) lfsrState ^= 0xD0000001u;
    return static_cast<std::int32_t>(lfsrState % modulusFor(n));
}

void seedCrt(std::uint32_t seed) { crtState = seed; }

std::uint32_t crtStateNow() { return crtState; }

std::int32_t crtRaw() {
    crtState = crtState * 214013u + 2531011u;
    return static_cast<std::int32_t>((crtState >> 16) & 0x7FFFu);
}

std::int32_t crtRandom(std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crtRaw()) % modulusFor(n));
}
