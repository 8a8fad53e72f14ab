// The game's three random sources: its own 32-bit Galois shift register, the
// runtime library's 15-bit generator, and the platform's RandomUpTo.
#pragma once

#include <cstdint>

extern std::uint32_t lfsrState;

// Sets the shift register's state. A seed of 0 would leave the register stuck
// at 0 for ever, so 0 is replaced by 1.
void seedLfsr(std::uint32_t seed);
// Advances the register one step and returns a value in 0..n (0 for n < 0 or
// n = INT32_MAX).
std::int32_t lfsrRandom(std::int32_t n);

// The runtime library's generator: 15-bit values 0..32767.
void seedCrt(std::uint32_t seed);
std::int32_t crtRaw();
// The runtime generator's state (for replay checkpoints).
std::uint32_t crtStateNow();
// A value of the runtime generator in 0..n (0 for n < 0 or n = INT32_MAX).
std::int32_t crtRandom(std::int32_t n);
