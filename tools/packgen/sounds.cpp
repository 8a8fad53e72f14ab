// Sound effects, synthesised: 16-bit mono PCM at 44.1 kHz. Each is
// normalised to a peak of 0.8 of full scale and faded in and out over a few
// milliseconds so it never clicks.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "packgen.hpp"

namespace packgen {
namespace {

// This one rate sets sample counts, frequency steps and the WAV header fields.
constexpr int kRate = 44100;
constexpr double kPeak = 0.8;

using Buffer = std::vector<double>;

// The length is truncated to whole samples: 0.045 s gives 1984.5, stored as 1984.
Buffer make(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// A sine sweep from f0 to f1 (exponential), added in with envelope env(t).
template <typename Env>
void sweep(Buffer& b, double start, double len, double f0, double f1, double amp, Env env,
           int harmonics = 1) {
    // Phase is accumulated sample by sample instead of computed as f * t, so the waveform stays
    // continuous while the frequency changes.
    double phase = 0;
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
    // Writes stop at the buffer's end, so a sweep that runs past it is cut off rather than
    // overflowing.
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        double t = static_cast<double>(i) / n;
        // The frequency moves exponentially between f0 and f1. Halfway through a 1900→700 sweep it
        // is about 1153 Hz, their geometric mean. f0 must not be zero.
        double f = f0 * std::pow(f1 / f0, t);
        phase += 2 * M_PI * f / kRate;
        double v = 0;
        // Harmonic h is added at 1/h amplitude; harmonics = 1 leaves a pure sine.
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
        // Samples are added, not assigned, so several sweeps and noises layer in one buffer.
        b[s0 + i] += amp * env(t) * v;
    }
}

// Filtered noise: cutoff in Hz moves from c0 to c1.
template <typename Env>
void noise(Buffer& b, Rng& rng, double start, double len, double c0, double c1, double amp,
           Env env) {
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
    // The noise passes through two one-pole low-pass stages in series, y then y2, for a steeper
    // roll-off above the cutoff.
    double y = 0, y2 = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        double t = static_cast<double>(i) / n;
        double c = c0 * std::pow(c1 / c0, t);
        // The filter coefficient is k = 1 - exp(-2πc / rate). At c = 6000 Hz this is about 0.575;
        // lower cutoffs give smaller k and smoother noise.
        double k = 1 - std::exp(-2 * M_PI * c / kRate);
        y += k * (rng.range(-1, 1) - y);
        y2 += k * (y - y2);
        // The 2.5 gain offsets the level lost in filtering; finish later rescales the whole buffer
        // anyway.
        b[s0 + i] += amp * env(t) * y2 * 2.5;
    }
}

// t runs from 0 to 1 over a sweep, so decay(4) ends at e^-4, about 0.018 of its start.
auto decay(double k) {
    return [k](double t) { return std::exp(-k * t); };
}
auto attackDecay(double a, double k) {
    // The level rises linearly over the first fraction a of the span, then decays exponentially
    // from 1.
    return [a, k](double t) { return t < a ? t / a : std::exp(-k * (t - a)); };
}

void finish(Buffer& b) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    // The buffer is scaled so its largest magnitude becomes kPeak. An all-silent buffer is left
    // alone, which avoids dividing by zero.
    if (peak > 0)
        for (double& v : b) v *= kPeak / peak;
    // The fade-in lasts 2 ms (88 samples) and the fade-out 6 ms (264), each capped at a quarter of
    // the buffer for very short sounds.
    size_t fadeIn = std::min<size_t>(b.size() / 4, kRate * 2 / 1000);
    size_t fadeOut = std::min<size_t>(b.size() / 4, kRate * 6 / 1000);
    for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<double>(i) / fadeIn;
    // i = 0 scales the last sample by 0, so every sound ends exactly at silence.
    for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
}

// This writes a little-endian RIFF/WAVE file: a 44-byte header, then 16-bit samples.
std::vector<uint8_t> encodeWav(const Buffer& b) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 255);
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(v & 255);
        out.push_back(v >> 8);
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    tag("RIFF");
    // The RIFF size field counts every byte after itself: the 36 remaining header bytes plus the
    // data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // The byte rate is kRate × 2 bytes per frame, for mono 16-bit audio; the block align below is
    // 2.
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double v : b) {
        // Samples are clamped to [-1, 1], then scaled by 32767, so full scale is symmetric and
        // never overflows int16.
        long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return out;
}

// ---- the sounds ----

Buffer shot() {  // soft quick zap, plays constantly
    Buffer b = make(0.045);
    sweep(b, 0, 0.045, 1900, 700, 0.6, decay(4.0), 3);
    return b;
}

Buffer enemyDown(Rng& rng) {  // small digital explosion
    Buffer b = make(0.32);
    noise(b, rng, 0, 0.32, 6000, 300, 1.0, decay(6.0));
    sweep(b, 0, 0.2, 420, 60, 0.8, decay(5.0));
    return b;
}

Buffer bossDown(Rng& rng) {  // a chain of blasts into a long rumble
    Buffer b = make(1.7);
    // A long rumble runs under the whole sound, with a 1 % attack.
    noise(b, rng, 0, 1.7, 3000, 80, 1.0, attackDecay(0.01, 3.2));
    for (int i = 0; i < 5; ++i) {
        // Five blasts start 0.16 s apart. Their tones start at 300, 270, 240, 210 and 180 Hz, and
        // the last ends at 1.14 s, inside the buffer.
        double t = i * 0.16;
        noise(b, rng, t, 0.4, 8000, 400, 0.6, decay(7.0));
        sweep(b, t, 0.5, 300 - i * 30, 40, 0.6, decay(5.0));
    }
    return b;
}

Buffer shipHit(Rng& rng) {  // falling tone with a crackle of static
    Buffer b = make(0.75);
    sweep(b, 0, 0.75, 900, 90, 0.7, decay(3.5), 4);
    noise(b, rng, 0, 0.5, 9000, 1200, 0.5, decay(5.0));
    return b;
}

Buffer bomb(Rng& rng) {  // a rising charge, then the deletion wave
    Buffer b = make(1.6);
    sweep(
        b, 0, 0.45, 200, 1600, 0.5, [](double t) { return t; }, 3);
    noise(b, rng, 0.4, 1.2, 5000, 150, 1.0, attackDecay(0.02, 3.0));
    sweep(b, 0.4, 1.2, 110, 35, 0.9, decay(3.0));
    return b;
}

Buffer item() {  // two rising pings
    Buffer b = make(0.11);
    sweep(b, 0, 0.05, 1320, 1320, 0.5, decay(3.0), 2);
    // The second ping, at 1.5× the first, starts at 0.045 s, just before the first ends at 0.05,
    // and runs to the buffer's end at 0.11.
    sweep(b, 0.045, 0.065, 1980, 1980, 0.5, decay(4.0), 2);
    return b;
}

Buffer graze(Rng& rng) {  // a tiny bright tick
    Buffer b = make(0.035);
    noise(b, rng, 0, 0.035, 12000, 6000, 0.5, decay(8.0));
    sweep(b, 0, 0.035, 3200, 2600, 0.4, decay(6.0));
    return b;
}

Buffer thunder(Rng& rng) {  // crack, then rolling rumble
    Buffer b = make(1.8);
    noise(b, rng, 0, 0.12, 12000, 4000, 1.0, decay(9.0));
    // The rumble fills 0.03–1.8 s. The product of two sines on its envelope gives a slow, uneven
    // roll.
    noise(b, rng, 0.03, 1.77, 900, 60, 1.2, [](double t) {
        return std::exp(-2.2 * t) * (0.7 + 0.3 * std::sin(t * 40) * std::sin(t * 13));
    });
    return b;
}

Buffer ricochet() {  // a metallic ping with a pitch drop
    Buffer b = make(0.16);
    sweep(b, 0, 0.16, 2600, 1700, 0.6, decay(5.0));
    sweep(b, 0, 0.16, 3900, 2500, 0.25, decay(8.0));
    return b;
}

Buffer flash(Rng& rng) {  // a shimmering sweep
    Buffer b = make(0.35);
    sweep(
        b, 0, 0.35, 600, 4000, 0.5, [](double t) { return std::sin(M_PI * t); }, 2);
    noise(b, rng, 0, 0.35, 4000, 12000, 0.3, [](double t) { return std::sin(M_PI * t); });
    return b;
}

Buffer appear() {  // a swelling chord: something big arrives
    Buffer b = make(1.0);
    auto env = [](double t) { return t < 0.3 ? t / 0.3 : std::exp(-3.5 * (t - 0.3)); };
    // Five partials each rise by a factor of 1.5 over the second, sharing a 30 % swell before the
    // decay.
    for (double f : {110.0, 164.8, 220.0, 277.2, 329.6}) sweep(b, 0, 1.0, f, f * 1.5, 0.3, env, 3);
    return b;
}

Buffer alarm() {  // a two-tone alert, three cycles
    Buffer b = make(3.0);
    // Six beeps alternate 880 and 660 Hz, each 0.48 s with a 0.02 s gap. The envelope ramps over
    // the first and last 5 % of each beep.
    for (int i = 0; i < 6; ++i)
        sweep(
            b, i * 0.5, 0.48, i % 2 ? 660 : 880, i % 2 ? 660 : 880, 0.5,
            [](double t) { return std::min(1.0, std::min(t * 20, (1 - t) * 20)); }, 5);
    return b;
}

Buffer linkCut(Rng& rng) {  // data chatter, static, a falling disconnect tone
    Buffer b = make(2.2);
    for (int i = 0; i < 10; ++i) {
        // Each chirp starts at 900 Hz plus 220 Hz steps chosen by rng.below(6), 0.06 s apart.
        double f = 900 + rng.below(6) * 220;
        sweep(
            b, i * 0.06, 0.05, f, f, 0.35, [](double t) { return std::min(1.0, (1 - t) * 10); }, 2);
    }
    // Static runs from 0.6 to 1.5 s. The disconnect tone then runs from 1.4 s to the buffer's end
    // at 2.2.
    noise(b, rng, 0.6, 0.9, 7000, 2000, 0.7,
          [](double t) { return std::sin(M_PI * t) * (0.6 + 0.4 * std::sin(t * 90)); });
    sweep(b, 1.4, 0.8, 700, 90, 0.6, decay(2.5), 3);
    return b;
}

}  // namespace

void writeSound(const Entry& e, const std::string& outPath) {
    // The generator is seeded by the file name, so an entry's noise-based sounds come out
    // sample-identical on every build.
    Rng rng(hashName(e.file));
    const std::string& r = e.recipe;
    Buffer b;
    // The recipe name picks a builder. An unknown name throws before anything is written.
    if (r == "shot")
        b = shot();
    else if (r == "enemy_down")
        b = enemyDown(rng);
    else if (r == "boss_down")
        b = bossDown(rng);
    else if (r == "ship_hit")
        b = shipHit(rng);
    else if (r == "bomb")
        b = bomb(rng);
    else if (r == "item")
        b = item();
    else if (r == "graze")
        b = graze(rng);
    else if (r == "thunder")
        b = thunder(rng);
    else if (r == "ricochet")
        b = ricochet();
    else if (r == "flash")
        b = flash(rng);
    else if (r == "appear")
        b = appear();
    else if (r == "alarm")
        b = alarm();
    else if (r == "link_cut")
        b = linkCut(rng);
    else
        throw std::runtime_error(e.file + ": unknown sound recipe " + r);
    // Normalising and fading happen once, after all layers are mixed, so the peak reflects the
    // whole sound.
    finish(b);
    writeFile(outPath, encodeWav(b));
}

}  // namespace packgen
