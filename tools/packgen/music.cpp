// The tune compiler: our text notation (data/music/*.qsm) to a Standard MIDI
// File (format 1, 480 ticks per quarter note, General MIDI).
//
// A tune file:
//
//   # comment
//   title  Chaos Start
//   tempo  132                 quarter notes per minute
//   meter  4/4                 beats per bar / 4 (only quarter beats)
//   chords Am F | G Em | ...   one bar per "|" cell; the chords of a bar
//                              share it evenly (more lines append bars)
//   part lead program=81 volume=100 pan=64 octave=5 [from=3]
//   | e8 g a4 b4. a8 | ...      written notes (see below)
//   part bass program=39 volume=110 octave=2 style=pulse8
//   drums volume=100 style=rock [fill=4] [from=1]
//
// A part with style= is played from the chords; one without is written out.
// Written notes: a-g, then + or # (sharp) or - (flat), then a length 1, 2,
// 4, 8, 16 or 32 with an optional dot (else the last length). The octave is
// the part's octave= until o5 sets it or > and < step it. r is a rest,
// _ holds the last note longer. [ ... ]N repeats bars N times. Every bar must
// add up to a full bar, and every part must last as long as the chords: the
// loop then ends exactly on its last bar line, with every note off.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "packgen.hpp"

namespace packgen {
namespace {

// Ticks per quarter note. A whole note is 1920 ticks, an eighth is 240 and a dotted quarter is
// 720.
constexpr int kPpq = 480;

struct Chord {
    int root = 0;            // pitch class
    std::vector<int> tones;  // semitones above the root
    int bass = -1;           // slash bass pitch class
    // Both are in absolute ticks from the start of the tune, not from the start of the bar.
    int start = 0, len = 0;  // ticks
};

struct Note {
    // tick is the absolute start, key is a MIDI key 0..127 and vel is the velocity before
    // clamping.
    int tick, len, key, vel;
};

struct Part {
    std::string name;
    bool drums = false;
    // from is the 1-based first bar that styled and drum parts play. fill makes every fill-th bar
    // a drum fill, and 0 means no fills.
    int program = 0, volume = 100, pan = 64, octave = 4, from = 1, fill = 0, reverb = 40;
    std::string style;
    // Only written parts collect lines. Styled and drum parts build their notes from the chords
    // instead.
    std::vector<std::pair<int, std::string>> lines;  // written notes, with line numbers
    std::vector<Note> notes;
};

struct Tune {
    std::string source, title;
    double tempo = 120;
    int beats = 4;
    // Always beats * kPpq. For example, 3/4 gives 1440.
    int barTicks = 4 * kPpq;
    std::vector<std::vector<Chord>> bars;
    std::vector<Part> parts;
    // Every part must end exactly at this tick. For example, 8 bars of 4/4 give 15360.
    int length() const { return static_cast<int>(bars.size()) * barTicks; }
};

// The [[noreturn]] marker lets callers write fail(...) as the only branch of an if without
// returning a value.
[[noreturn]] void fail(const Tune& t, int line, const std::string& msg) {
    throw std::runtime_error(t.source + ":" + std::to_string(line) + ": " + msg);
}

// Gives the semitones above C for a letter, so 'A' and 'a' both give 9. The letter must be a..g,
// because anything else indexes outside the table.
int pitchClass(char c) {
    static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return pcs[std::tolower(c) - 'a'];
}

// For example, "F#m7/C#" gives root 5 + 1 = 6 and quality "m7" with tones {0, 3, 7, 10}, and the
// slash part "C#" gives bass 1. Only a lowercase b after the letter is read as a flat.
Chord parseChord(const Tune& t, int line, const std::string& s) {
    Chord c;
    size_t i = 0;
    if (s.empty() || std::toupper(s[0]) < 'A' || std::toupper(s[0]) > 'G')
        fail(t, line, "bad chord " + s);
    c.root = pitchClass(s[i++]);
    if (i < s.size() && (s[i] == '#' || s[i] == 'b'))
        c.root = (c.root + (s[i++] == '#' ? 1 : 11)) % 12;
    std::string q = s.substr(i), slash;
    if (auto p = q.find('/'); p != std::string::npos) {
        slash = q.substr(p + 1);
        q = q.substr(0, p);
    }
    // Intervals in semitones above the root. "5" adds the octave (12), and the add9 chords add a
    // ninth (14), so these keys can sit more than an octave up.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
        {"5", {0, 7, 12}},       {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
        {"m7b5", {0, 3, 6, 10}}, {"dim7", {0, 3, 6, 9}}};
    auto it = qualities.find(q);
    if (it == qualities.end()) fail(t, line, "unknown chord quality in " + s);
    c.tones = it->second;
    if (!slash.empty()) {
        c.bass = pitchClass(slash[0]);
        if (slash.size() > 1 && (slash[1] == '#' || slash[1] == 'b'))
            c.bass = (c.bass + (slash[1] == '#' ? 1 : 11)) % 12;
    }
    return c;
}

// Reads the rest of the line as key=value words. If a key appears twice, the later value wins. A
// word without '=' is an error.
std::map<std::string, std::string> options(const Tune& t, int line, std::istringstream& in) {
    std::map<std::string, std::string> o;
    std::string kv;
    while (in >> kv) {
        auto eq = kv.find('=');
        if (eq == std::string::npos) fail(t, line, "expected key=value, got " + kv);
        o[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    return o;
}

// std::map visits keys in sorted order, not in the order they were written. Every value except
// style must parse as an integer. stoi reads leading digits, so "100x" gives 100.
void applyOptions(const Tune& t, int line, Part& p, const std::map<std::string, std::string>& o) {
    for (auto& [k, v] : o) {
        int n = 0;
        if (k != "style") {
            try {
                n = std::stoi(v);
            } catch (...) {
                fail(t, line, "bad number for " + k);
            }
        }
        if (k == "program")
            p.program = n;
        else if (k == "volume")
            p.volume = n;
        else if (k == "pan")
            p.pan = n;
        else if (k == "octave")
            p.octave = n;
        else if (k == "from")
            p.from = n;
        else if (k == "fill")
            p.fill = n;
        else if (k == "reverb")
            p.reverb = n;
        else if (k == "style")
            p.style = v;
        else
            fail(t, line, "unknown option " + k);
    }
    // Part starts with program 0, so a melodic part that leaves out program= fails here. Drums
    // pass because parseTune sets their program to 1 first.
    if (p.program < 1 || p.program > 128)
        fail(t, line, "program must be 1..128 (General MIDI numbering)");
}

// Expands [ ... ]N (not nested).
std::string expandRepeats(const Tune& t, int line, const std::string& s) {
    // For example, "[ a4 b4 ]2 c2" becomes " a4 b4  a4 b4  c2". The spaces keep the copies from
    // running into the words around them. The first ']' after a '[' closes it, so brackets cannot
    // nest.
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '[') {
            size_t close = s.find(']', i);
            if (close == std::string::npos) fail(t, line, "unclosed [");
            std::string body = s.substr(i + 1, close - i - 1);
            size_t j = close + 1;
            int n = 0;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                n = n * 10 + (s[j++] - '0');
            // The count must follow the ']' directly, so "] 2" counts as no count at all.
            if (n < 1) fail(t, line, "a repeat needs a count after ]");
            for (int k = 0; k < n; ++k) out += " " + body + " ";
            i = j;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Walks the tokens with a running absolute tick, the current octave and lastLen, which starts at a
// quarter. A length given on one note carries on to the notes after it. barStart is where the last
// bar line was, and each bar that ends in '|' is checked against barTicks.
void parseWritten(const Tune& t, Part& p) {
    int tick = 0, octave = p.octave, lastLen = kPpq;
    int barStart = 0;
    bool anyBar = false;
    Note* last = nullptr;
    for (auto& [line, rawText] : p.lines) {
        std::string text = expandRepeats(t, line, rawText);
        std::istringstream in(text);
        std::string tok;
        while (in >> tok) {
            if (tok == "|") {
                // A bar line at the same tick as the previous one adds nothing. This lets a line
                // end with "|" and the next line start with "|".
                if (tick == barStart) continue;  // "| |" across a line break
                if (anyBar && tick - barStart != t.barTicks)
                    fail(t, line,
                         "part " + p.name + ": bar " +
                             std::to_string(tick / t.barTicks + (tick % t.barTicks ? 1 : 0)) +
                             " lasts " + std::to_string(tick - barStart) + " ticks, not " +
                             std::to_string(t.barTicks));
                barStart = tick;
                anyBar = true;
                continue;
            }
            // o followed by digits sets the octave outright. A bare "o" falls through to the note
            // parser and fails as a bad note.
            if (tok[0] == 'o' && tok.size() > 1 &&
                std::isdigit(static_cast<unsigned char>(tok[1]))) {
                octave = std::stoi(tok.substr(1));
                continue;
            }
            if (tok == ">") {
                ++octave;
                continue;
            }
            if (tok == "<") {
                --octave;
                continue;
            }
            size_t i = 0;
            char c = static_cast<char>(std::tolower(tok[0]));
            bool rest = c == 'r', hold = c == '_';
            if (!rest && !hold && (c < 'a' || c > 'g')) fail(t, line, "bad note " + tok);
            ++i;
            int key = 0;
            if (!rest && !hold) {
                int pc = pitchClass(c);
                // Accidentals add up, so "c++" is two semitones up. A flat can take the pitch
                // below the letter's C: c- in octave 4 gives key 59.
                while (i < tok.size() && (tok[i] == '+' || tok[i] == '#' || tok[i] == '-'))
                    pc += (tok[i++] == '-') ? -1 : 1;
                // Octave 4 c gives (4+1)*12 + 0 = 60, and octave 5 a gives 72 + 9 = 81.
                key = (octave + 1) * 12 + pc;
                if (key < 0 || key > 127) fail(t, line, "note out of range: " + tok);
            }
            if (i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i]))) {
                int d = 0;
                while (i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i])))
                    d = d * 10 + (tok[i++] - '0');
                if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32)
                    fail(t, line, "bad length in " + tok);
                // d = 4 gives 480, d = 8 gives 240 and d = 32 gives 60. A dot adds half, so "4."
                // is 720. The dotted value also becomes the remembered length for later tokens.
                lastLen = 4 * kPpq / d;
                if (i < tok.size() && tok[i] == '.') {
                    lastLen += lastLen / 2;
                    ++i;
                }
            } else if (i < tok.size() && tok[i] == '.') {
                fail(t, line, "a dot needs a length: " + tok);
            }
            if (i != tok.size()) fail(t, line, "bad token " + tok);
            if (hold) {
                if (!last) fail(t, line, "_ with no note before it");
                // A hold adds the current length to the most recent note and still moves the tick
                // forward. A rest clears last, so a '_' right after a rest is an error.
                last->len += lastLen;
            } else if (!rest) {
                // The downbeat of a bar gets 104, other quarter beats get 96 and everything else
                // gets 90. This relies on tick counting from the start of the tune, where every
                // bar begins at a multiple of barTicks.
                int vel = 90 + ((tick % t.barTicks == 0) ? 14 : (tick % kPpq == 0 ? 6 : 0));
                p.notes.push_back({tick, lastLen, key, vel});
                // last is taken again after every push_back, so it always refers to the newest
                // element of notes.
                last = &p.notes.back();
            } else {
                last = nullptr;
            }
            tick += lastLen;
        }
    }
    // A part may end without a final "|", but the bar it ends in must still be full.
    if (tick - barStart != t.barTicks && tick != barStart)
        fail(t, p.lines.back().first, "part " + p.name + ": last bar is not full");
    // Each part must last exactly as long as the chords, so that its notes stop on the loop's last
    // bar line.
    if (tick != t.length())
        fail(t, p.lines.empty() ? 0 : p.lines.back().first,
             "part " + p.name + " lasts " + std::to_string(tick) + " ticks; the chords last " +
                 std::to_string(t.length()));
}

// Chord tones near the part's octave, ascending.
std::vector<int> voicing(const Chord& c, int octave) {
    std::vector<int> keys;
    for (int s : c.tones) keys.push_back((octave + 1) * 12 + c.root + s);
    return keys;
}

// Plays the part's style once for each chord, from bar p.from on. The bass note uses the slash
// bass if there is one, and otherwise the root, both in the part's octave. Each pattern's loop
// counter starts at every chord, so a pattern restarts at each chord change.
void styled(const Tune& t, Part& p) {
    const int q = kPpq, e8 = kPpq / 2, s16 = kPpq / 4;
    for (size_t b = 0; b < t.bars.size(); ++b) {
        if (static_cast<int>(b) + 1 < p.from) continue;
        for (const Chord& c : t.bars[b]) {
            int root = (p.octave + 1) * 12 + (c.bass >= 0 ? c.bass : c.root);
            // Drops notes that start at or after the chord's end and shortens notes that would run
            // past it, so each chord's notes stay within that chord's own ticks.
            auto add = [&](int tick, int len, int key, int vel) {
                if (tick < c.start + c.len)
                    p.notes.push_back({tick, std::min(len, c.start + c.len - tick), key, vel});
            };
            auto v = voicing(c, p.octave);
            const std::string& s = p.style;
            if (s == "hold") {
                for (int k : v) add(c.start, c.len, k, 80);
            } else if (s == "root") {
                add(c.start, c.len, root, 96);
            } else if (s == "pulse8") {
                // Eighth notes 220 ticks long leave a 20-tick gap between them. The accent falls
                // on notes whose absolute tick lands on a quarter beat.
                for (int x = c.start; x < c.start + c.len; x += e8)
                    add(x, e8 - 20, root, (x % q) ? 84 : 100);
            } else if (s == "octave8") {
                for (int x = c.start, i = 0; x < c.start + c.len; x += e8, ++i)
                    add(x, e8 - 20, root + (i % 2) * 12, 96);
            } else if (s == "gallop") {
                for (int x = c.start; x < c.start + c.len; x += q) {
                    add(x, e8 - 10, root, 104);
                    add(x + e8, s16 - 10, root, 86);
                    add(x + e8 + s16, s16 - 10, root, 90);
                }
            } else if (s == "walk4") {
                const int steps[] = {0, 7, 12, 7};
                for (int x = c.start, i = 0; x < c.start + c.len; x += q, ++i)
                    add(x, q - 30, root + steps[i % 4], 96);
            } else if (s == "halftime") {
                for (int x = c.start; x < c.start + c.len; x += 2 * q) {
                    add(x, q + e8 - 20, root, 100);
                    add(x + q + e8, e8 - 20, root + 12, 84);
                }
            } else if (s == "stab8") {
                // Offbeat eighths only, the "and" of each beat, 180 ticks long.
                for (int x = c.start + e8; x < c.start + c.len; x += q)
                    for (int k : v) add(x, e8 - 60, k, 76);
            } else if (s == "stab4") {
                // From the second quarter of the chord, then every half note. A one-bar 4/4 chord
                // is struck on beats 2 and 4.
                for (int x = c.start + q; x < c.start + c.len; x += 2 * q)
                    for (int k : v) add(x, q / 2, k, 80);
            } else if (s == "arp8") {
                for (int x = c.start, i = 0; x < c.start + c.len; x += e8, ++i) {
                    // Cycles through the chord's tones and moves up an octave on every second
                    // pass. For a triad, steps 0-2 are in the base octave, 3-5 are an octave up,
                    // and 6 starts over.
                    int k = v[i % v.size()] + 12 * ((i / static_cast<int>(v.size())) % 2);
                    add(x, e8, k, 78);
                }
            } else if (s == "arp16") {
                std::vector<int> seq;
                for (int k : v) seq.push_back(k);
                for (int k : v) seq.push_back(k + 12);
                // Goes up through two octaves and back down, leaving out both ends. For a triad
                // the sequence is r, 3, 5, R, 3', 5', then seq[4], seq[3], seq[2], seq[1], which
                // is 10 steps. Every fourth sixteenth is accented.
                for (int i = static_cast<int>(v.size()) * 2 - 2; i > 0; --i) seq.push_back(seq[i]);
                for (int x = c.start, i = 0; x < c.start + c.len; x += s16, ++i)
                    add(x, s16, seq[i % seq.size()], (i % 4) ? 70 : 86);
            } else if (s == "broken") {
                const int pattern[] = {0, 2, 1, 2, 3, 2, 1, 2};
                // Four keys are taken and sorted: the bass an octave up, the second and third
                // tones (the min clamps the index for short chords), and the root two octaves up.
                // The pattern then indexes into that sorted list.
                std::vector<int> ks = {root + 12, v[std::min<size_t>(1, v.size() - 1)] + 12,
                                       v[std::min<size_t>(2, v.size() - 1)], v[0] + 24};
                std::sort(ks.begin(), ks.end());
                for (int x = c.start, i = 0; x < c.start + c.len; x += e8, ++i)
                    add(x, e8 * 2, ks[pattern[i % 8]], 72);
            } else {
                // This error fires only when a chord from bar p.from on is reached, not when the
                // part line is read.
                throw std::runtime_error(t.source + ": part " + p.name + ": unknown style " + s);
            }
        }
    }
}

// General MIDI percussion keys.
enum Drum {
    kKick = 36,
    kSnare = 38,
    kClap = 39,
    kHatClosed = 42,
    kHatOpen = 46,
    kTomLow = 45,
    kTomMid = 48,
    kTomHigh = 50,
    kCrash = 49,
    kRide = 51,
    kRim = 37,
    kTambourine = 54
};

// Builds each bar from bar p.from on, walking sixteenth steps over the groove. Every hit is a
// short 60-tick note at the bar's start s plus its offset.
void drumPart(const Tune& t, Part& p) {
    const int q = kPpq, e8 = kPpq / 2, s16 = kPpq / 4;
    const int bars = static_cast<int>(t.bars.size());
    for (int b = p.from - 1; b < bars; ++b) {
        int s = b * t.barTicks;
        auto hit = [&](int tick, int key, int vel) {
            p.notes.push_back({s + tick, s16 / 2, key, vel});
        };
        // With fill=4, bars 4, 8, 12 and so on are fill bars. Their groove stops one quarter
        // early, and that last quarter gets the fill.
        bool fillBar = p.fill > 0 && (b + 1) % p.fill == 0;
        int end = fillBar ? t.barTicks - q : t.barTicks;
        // A crash marks the first bar the drums play, unless the style is "none".
        if (b == p.from - 1 && p.style != "none") hit(0, kCrash, 100);
        const std::string& st = p.style;
        for (int x = 0; x < end; x += s16) {
            int beat = x / q, inBeat = x % q;
            bool onBeat = inBeat == 0, on8 = inBeat % e8 == 0;
            if (st == "rock") {
                if (onBeat && beat % 2 == 0) hit(x, kKick, 110);
                if (onBeat && beat % 2 == 1) hit(x, kSnare, 104);
                if (on8) hit(x, kHatClosed, onBeat ? 84 : 64);
                // This extra kick falls on the "and" of beat 3, at tick 1200.
                if (x == 2 * q + e8) hit(x, kKick, 90);
            } else if (st == "drive") {
                if (onBeat) hit(x, kKick, 112);
                if (onBeat && beat % 2 == 1) hit(x, kSnare, 108);
                if (on8 && !onBeat) hit(x, kHatOpen, 70);
                if (onBeat) hit(x, kHatClosed, 60);
            } else if (st == "blast") {
                if (on8) hit(x, kKick, 100);
                if (onBeat && beat % 2 == 1) hit(x, kSnare, 112);
                hit(x, kHatClosed, on8 ? 76 : 56);
            } else if (st == "half") {
                if (x == 0 || x == 3 * q + e8) hit(x, kKick, 108);
                if (x == 2 * q) hit(x, kSnare, 104);
                if (on8) hit(x, kHatClosed, onBeat ? 76 : 58);
            } else if (st == "ballad") {
                if (x == 0 || x == 2 * q + e8) hit(x, kKick, 92);
                if (x == q || x == 3 * q) hit(x, kRim, 80);
                if (onBeat) hit(x, kRide, 70);
            } else if (st == "march") {
                if (onBeat) hit(x, kKick, 96);
                hit(x, kSnare, onBeat ? 96 : (on8 ? 70 : 50));
            } else if (st == "tribal") {
                if (onBeat) hit(x, kTomLow, 104);
                if (x % (q * 2) == q + e8) hit(x, kTomMid, 90);
                if (on8 && !onBeat) hit(x, kTambourine, 60);
                if (x == 0) hit(x, kKick, 100);
            } else if (st == "shuffle") {
                if (onBeat && beat % 2 == 0) hit(x, kKick, 104);
                if (onBeat && beat % 2 == 1) hit(x, kClap, 100);
                if (inBeat == 0 || inBeat == 3 * s16) hit(x, kHatClosed, inBeat ? 62 : 80);
            } else if (st == "none") {
            } else {
                throw std::runtime_error(t.source + ": unknown drum style " + st);
            }
        }
        if (fillBar && st != "none") {
            const int toms[] = {kSnare,  kSnare,  kTomHigh, kTomHigh,
                                kTomMid, kTomMid, kTomLow,  kTomLow};
            // Four sixteenths over the last quarter, moving from snare down to the low tom, at
            // velocities 90, 96, 102, 108. In 4/4 they fall on ticks 1440, 1560, 1680, 1800 of the
            // bar.
            for (int i = 0; i < 4; ++i)
                hit(t.barTicks - q + i * s16, toms[i * 2 + (b / p.fill) % 2], 90 + i * 6);
        }
    }
}

// Reads every line first and saves the chord lines, so meter can come after chords. The chord
// lines are then cut into bars, and last each part is turned into notes. This order matters
// because all three note builders need t.bars and t.length().
Tune parseTune(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open tune " + path);
    Tune t;
    t.source = path;
    std::string line;
    int lineNo = 0;
    Part* current = nullptr;
    std::vector<std::pair<int, std::string>> chordLines;
    while (std::getline(in, line)) {
        ++lineNo;
        // a comment starts with # at the start of a word ("F#" is a chord)
        for (size_t h = line.find('#'); h != std::string::npos; h = line.find('#', h + 1)) {
            // Keeps "#" that follow a letter, as in "F#" or "c#4". Only a '#' at the start of the
            // line or after whitespace starts a comment.
            if (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1]))) {
                line = line.substr(0, h);
                break;
            }
        }
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word)) continue;
        // word[0] == '|' also catches a bar line written against a note, as in "|e8". The whole
        // line is kept and parsed later with its line number.
        if (word == "|" || word[0] == '|') {
            if (!current || current->drums || !current->style.empty())
                fail(t, lineNo, "notes outside a written part");
            current->lines.push_back({lineNo, line});
            continue;
        }
        if (word == "title") {
            std::getline(ls, t.title);
            // Only leading spaces are removed, not tabs.
            t.title.erase(0, t.title.find_first_not_of(' '));
        } else if (word == "tempo") {
            if (!(ls >> t.tempo) || t.tempo < 20 || t.tempo > 300)
                fail(t, lineNo, "tempo must be 20..300");
        } else if (word == "meter") {
            std::string m;
            ls >> m;
            // Beats must be 2..7. A valid meter sets barTicks to beats * 480, so 3/4 gives 1440.
            if (std::sscanf(m.c_str(), "%d/4", &t.beats) != 1 || t.beats < 2 || t.beats > 7)
                fail(t, lineNo, "meter must be N/4");
            t.barTicks = t.beats * kPpq;
        } else if (word == "chords") {
            std::string rest;
            std::getline(ls, rest);
            chordLines.push_back({lineNo, rest});
        } else if (word == "part" || word == "drums") {
            Part p;
            p.drums = word == "drums";
            if (p.drums) {
                p.name = "drums";
                p.program = 1;
            } else if (!(ls >> p.name)) {
                fail(t, lineNo, "part needs a name");
            }
            applyOptions(t, lineNo, p, options(t, lineNo, ls));
            if (p.drums && p.style.empty()) fail(t, lineNo, "drums need a style");
            t.parts.push_back(p);
            // Only the newest part is pointed to, and current is set again after each push_back,
            // so later note lines go to this part.
            current = &t.parts.back();
        } else {
            fail(t, lineNo, "unknown word " + word);
        }
    }
    // chords, now that the meter is known
    for (auto& [ln, text] : chordLines) {
        const std::string& all = text;
        size_t pos = 0;
        // The cells between '|' marks are bars in the order written, continuing across chords
        // lines. Empty cells, such as the one before a leading '|', add no bar. Using <= lets the
        // cell after the last '|' be read too.
        while (pos <= all.size()) {
            size_t bar = all.find('|', pos);
            std::string c =
                all.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
            std::istringstream w(c);
            std::vector<std::string> names;
            std::string n;
            while (w >> n) names.push_back(n);
            if (!names.empty()) {
                std::vector<Chord> chords;
                int start = static_cast<int>(t.bars.size()) * t.barTicks;
                // The chords share the bar evenly. In 4/4, three chords get 640 ticks each. Seven
                // chords fail, because 274 * 7 = 1918, not 1920.
                int each = t.barTicks / static_cast<int>(names.size());
                if (each * static_cast<int>(names.size()) != t.barTicks)
                    fail(t, ln, "chords do not split the bar evenly");
                for (size_t i = 0; i < names.size(); ++i) {
                    Chord c = parseChord(t, ln, names[i]);
                    c.start = start + static_cast<int>(i) * each;
                    c.len = each;
                    chords.push_back(c);
                }
                t.bars.push_back(chords);
            }
            if (bar == std::string::npos) break;
            pos = bar + 1;
        }
    }
    // An empty tune would have length 0, so both checks run before any part is built.
    if (t.bars.empty()) throw std::runtime_error(path + ": no chords");
    if (t.parts.empty()) throw std::runtime_error(path + ": no parts");
    for (Part& p : t.parts) {
        if (p.drums)
            drumPart(t, p);
        else if (!p.style.empty())
            styled(t, p);
        else
            parseWritten(t, p);
    }
    return t;
}

// ---- writing the SMF ----

void varLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
    while (n) out.push_back(buf[--n]);
}

struct Event {
    int tick;
    int order;  // at one tick: 0 setup, 1 note off, 2 note on, 3 end
    std::vector<uint8_t> bytes;
};

// The stable sort orders events by tick, then by order, and keeps insertion order among equals. At
// one tick, setup comes before notes, and a note-off comes before a note-on, so a repeated key is
// not cut off. Each event is written with its delta from the previous one, and the end-of-track
// event comes at endTick.
std::vector<uint8_t> trackChunk(std::vector<Event> evs, int endTick) {
    std::stable_sort(evs.begin(), evs.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int now = 0;
    for (auto& e : evs) {
        varLen(body, static_cast<uint32_t>(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    varLen(body, static_cast<uint32_t>(endTick - now));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
    uint32_t n = static_cast<uint32_t>(body.size());
    // The chunk length is 4 bytes, big-endian.
    for (int i = 3; i >= 0; --i) out.push_back((n >> (8 * i)) & 255);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Builds a meta event: FF, then the type, then the length as a variable-length number, then the
// text bytes.
std::vector<uint8_t> metaText(uint8_t type, const std::string& s) {
    std::vector<uint8_t> b = {0xFF, type};
    varLen(b, static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

}  // namespace

// Track 0 carries the title, the tempo, the time signature and, unless once is set, markers named
// loopStart at tick 0 and loopEnd at the tune's end. Each part then gets its own track with its
// controller setup and notes. The file is format 1 with 480 ticks per quarter.
void compileTune(const std::string& sourcePath, bool once, const std::string& outPath) {
    Tune t = parseTune(sourcePath);
    const int end = t.length();
    std::vector<std::vector<uint8_t>> tracks;
    {
        std::vector<Event> ev;
        ev.push_back({0, 0, metaText(0x03, t.title)});
        // Microseconds per quarter note. For example, 120 bpm gives 500000 and 132 bpm gives
        // 454545.
        uint32_t usPerQuarter = static_cast<uint32_t>(std::lround(60000000.0 / t.tempo));
        ev.push_back({0,
                      0,
                      {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8),
                       uint8_t(usPerQuarter)}});
        // Time signature meta event: beats over 2^2 (quarter notes), 24 MIDI clocks per click and
        // 8 thirty-seconds per quarter.
        ev.push_back({0, 0, {0xFF, 0x58, 0x04, uint8_t(t.beats), 2, 24, 8}});
        if (!once) {
            ev.push_back({0, 0, metaText(0x06, "loopStart")});
            ev.push_back({end, 0, metaText(0x06, "loopEnd")});
        }
        tracks.push_back(trackChunk(ev, end));
    }
    // Melodic parts get rising channel numbers that jump over 9. The drum part always ends up on
    // channel 9, and more than 16 channels is an error.
    int nextChannel = 0;
    for (Part& p : t.parts) {
        int ch = p.drums ? 9 : nextChannel++;
        if (ch == 9) ch = nextChannel++;
        if (p.drums) ch = 9;
        if (ch > 15) throw std::runtime_error(t.source + ": too many parts");
        std::vector<Event> ev;
        ev.push_back({0, 0, metaText(0x03, p.name)});
        // Controllers 7 (volume), 10 (pan) and 91 (reverb send), each clamped to 0..127.
        ev.push_back({0, 0, {uint8_t(0xB0 | ch), 7, uint8_t(std::clamp(p.volume, 0, 127))}});
        ev.push_back({0, 0, {uint8_t(0xB0 | ch), 10, uint8_t(std::clamp(p.pan, 0, 127))}});
        ev.push_back({0, 0, {uint8_t(0xB0 | ch), 91, uint8_t(std::clamp(p.reverb, 0, 127))}});
        // The tune file counts programs 1..128, and the MIDI program change counts 0..127.
        if (!p.drums) ev.push_back({0, 0, {uint8_t(0xC0 | ch), uint8_t(p.program - 1)}});
        for (const Note& n : p.notes) {
            // Every note lasts at least one tick and ends no later than the tune's end. Notes that
            // start at or after the end are dropped, so nothing sounds past the loop point.
            int off = std::min(n.tick + std::max(n.len, 1), end);
            if (n.tick >= end) continue;
            ev.push_back(
                {n.tick,
                 2,
                 {uint8_t(0x90 | ch), uint8_t(n.key), uint8_t(std::clamp(n.vel, 1, 127))}});
            ev.push_back({off, 1, {uint8_t(0x80 | ch), uint8_t(n.key), 0}});
        }
        tracks.push_back(trackChunk(ev, end));
    }
    // Header: chunk length 6 and format 1. The track count and the 480 division follow as 16-bit
    // big-endian values.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(uint8_t(tracks.size() >> 8));
    out.push_back(uint8_t(tracks.size()));
    out.push_back(uint8_t(kPpq >> 8));
    out.push_back(uint8_t(kPpq & 255));
    for (auto& tr : tracks) out.insert(out.end(), tr.begin(), tr.end());
    writeFile(outPath, out);
}

}  // namespace packgen
