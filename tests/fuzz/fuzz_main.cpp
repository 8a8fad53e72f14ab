// A seeded mutation fuzzer for the readers of outside text: the story
// loader, the input-script parser, the settings file and a recording's first
// line.
//
//   qs_fuzz story|script|settings|replay-header [--cases N] [--seed S] [--case K]
//
// Case K of seed S is always the same input, made by applying a few random
// mutations (bit flips, inserted, deleted or repeated bytes, pieces of the
// format's own syntax, splices with another seed input) to one of the seed
// inputs. Each case is checked for what must hold for any input; a broken
// rule aborts, and a crash or a sanitizer report names the case and writes
// its input to fuzz-failure.bin, so `--case K` runs it alone again.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QS_HAVE_SANITIZER 1
#endif

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

#ifndef QS_SOURCE_DIR
#define QS_SOURCE_DIR "."
#endif

namespace {

struct Target {
    const char* name;
    void (*run)(const std::string& input);
    std::vector<std::string> (*seeds)();
    std::vector<std::string> tokens;  // pieces of the format's syntax
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> storySeeds() {
    const std::string story = readFile(std::string(QS_SOURCE_DIR) + "/data/story.txt");
    // The whole file, and each section alone (small inputs mutate faster).
    std::vector<std::string> seeds{story};
    for (std::size_t at = story.find("\n["); at != std::string::npos;) {
        std::size_t next = story.find("\n[", at + 1);
        seeds.push_back(story.substr(at + 1, next == std::string::npos ? next : next - at));
        at = next;
    }
    return seeds;
}

std::vector<std::string> scriptSeeds() {
    return {
        "# FRAME KEYS\n0   -\n30  Down        # held\n31  -\n40  Z,LShift\n90  close\n",
        "1 Down\n2 -\n3 Down\n4 -\n5 Z\n",
        "0 Up,Down,Left,Right,Z,X,C,LShift,RShift,Return\n999999999 -\n",
        "\xEF\xBB\xBF" "5 Z\r\n6 -\r\n",
        "# quillspire replay: --seed 1 --stage 2\n# format: 2\n# version: 1.0.0\n0 Z\n"
        "# check 60 stage=60 score=0 lives=4 ship=0a1b2c3d\n# check 120 stage=120 score=100\n"
        "# result: mode=campaign-from-2 stage=2 score=100 cleared=no\n# end: 121\n",
    };
}

std::vector<std::string> settingsSeeds() {
    return {
        "# Quillspire's settings and progress, kept by the game.\n\n[screen]\nfull_screen = yes\n\n"
        "[sound]\nmusic_volume = 100\nsound_volume = 100\n\n[keys]\nup = Up\ndown = Down\n"
        "left = Left\nright = Right\nfire = Z\nbomb = X\nslow = LShift\n\n[pad]\n"
        "dead_zone = 49\n\n[progress]\nreached = 1,2,3\n",
        "\xEF\xBB\xBF[screen]\r\nfull_screen = no\r\n[keys]\r\nfire = Keypad Enter\r\n"
        "bomb = space\r\n",
        "[progress]\nreached = 1, 4,x,13,7,0\n[pad]\ndead_zone = 95\n",
        "[keys]\nup = W\ndown = S\nleft = A\nright = D\nfire = J\nbomb = K\nslow = Space\n",
    };
}

std::vector<std::string> replayHeaderSeeds() {
    return {
        "# quillspire replay: --seed 1718000000 --stage 3 --invincible\n0   Z\n41  Z,Left\n",
        "# quillspire replay: --seed 0\n0 -\n",
        "# quillspire replay: --seed 5 --stage 12 --at-boss\n10 close\n",
        "\xEF\xBB\xBF# quillspire replay: --invincible --seed 18446744073709551615\r\n",
    };
}

const Target kTargets[] = {
    {"story", fuzzStoryText, storySeeds,
     {"[", "]", "\n", "\r\n", "* ", "| ", "|", "! sound", "! flash", "! blank", "# ",
      "[dialogueStage1Boss]\n", "[sceneOpening]\n", "\xEF\xBB\xBF", "\xE3\x81", "\xF4\x90\x80\x80",
      "\xC0\xAF", "\xED\xA0\x80", "%s%n", std::string(1001, 'x')}},
    {"script", fuzzScriptText, scriptSeeds,
     {" ", ",", "\n", "#", "-", "close", "Z", "Up", "LShift", "999999999", "0", "\xEF\xBB\xBF",
      "\t", "\r", std::string(1, '\0'), "\x1b[2J", "# check ", "=", "# end: ", "ship=ff",
      std::string(4097, 'x')}},
    {"settings", fuzzSettingsText, settingsSeeds,
     {"[", "]", "=", " = ", "\n", "\r\n", "#", ",", "[screen]\n", "[sound]\n", "[keys]\n",
      "[pad]\n", "[progress]\n", "full_screen", "music_volume", "dead_zone", "reached", "fire",
      "yes", "no", "100", "-1", "96", "99999999999999999999", "Keypad *", "Z", "LShift",
      "\xEF\xBB\xBF", "\xC3\x28", "\xED\xA0\x80", std::string(1, '\0'), std::string(300, 'x')}},
    {"replay-header", fuzzReplayHeader, replayHeaderSeeds,
     {"# quillspire replay:", " ", "\t", "\n", "\r", "--seed", "--stage", "--at-boss",
      "--invincible", "--trace", "--data", "-1", "0", "13", "12", "18446744073709551616",
      "99999999999999999999", "\xEF\xBB\xBF", std::string(1, '\0'), "\x1b[2J", "%s%n"}},
};

std::string mutate(std::string s, const std::vector<std::string>& seeds, const Target& target,
                   std::mt19937_64& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const int rounds = 1 + static_cast<int>(rng() % 8);
    for (int r = 0; r < rounds; ++r) {
        const std::size_t at = pick(s.size() + 1);
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1:  // a random byte in
                s.insert(at, 1, static_cast<char>(rng()));
                break;
            case 2: {  // a run out
                const std::size_t n = std::min<std::size_t>(1 + pick(64), s.size() - std::min(at, s.size()));
                s.erase(std::min(at, s.size()), n);
                break;
            }
            case 3: {  // a run repeated, now and then many times
                if (s.empty()) break;
                const std::size_t from = pick(s.size());
                const std::string run = s.substr(from, 1 + pick(80));
                const std::size_t times = rng() % 16 == 0 ? 1 + pick(2000) : 1;
                for (std::size_t i = 0; i < times; ++i) s.insert(at, run);
                break;
            }
            case 4:  // a piece of syntax
                s.insert(at, target.tokens[pick(target.tokens.size())]);
                break;
            case 5: {  // a splice with another seed
                const std::string& other = seeds[pick(seeds.size())];
                const std::size_t from = pick(other.size());
                s.insert(at, other.substr(from, 1 + pick(400)));
                break;
            }
            default:  // cut the end off
                s.resize(at);
                break;
        }
    }
    return s;
}

const std::string* currentInput = nullptr;
long currentCase = -1;
const char* currentTarget = "";

void onDeath() {
    std::fprintf(stderr, "qs_fuzz: failed at %s case %ld; its input is in fuzz-failure.bin\n",
                 currentTarget, currentCase);
    if (currentInput) std::ofstream("fuzz-failure.bin", std::ios::binary) << *currentInput;
}

extern "C" void onAbort(int) {
    onDeath();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

int usage() {
    std::fputs("usage: qs_fuzz story|script|settings|replay-header [--cases N] [--seed S] "
               "[--case K]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const Target* target = nullptr;
    for (const Target& t : kTargets)
        if (std::strcmp(argv[1], t.name) == 0) target = &t;
    if (!target) return usage();
    long cases = 10000, first = 0;
    unsigned long long seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cases") == 0) {
            cases = std::atol(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--case") == 0) {
            first = std::atol(argv[i + 1]);
            cases = 1;
        } else {
            return usage();
        }
    }
    const std::vector<std::string> seeds = target->seeds();
    if (seeds.empty() || seeds.front().empty()) {
        std::fputs("qs_fuzz: no seed inputs\n", stderr);
        return 2;
    }
#ifdef QS_HAVE_SANITIZER
    __sanitizer_set_death_callback(onDeath);
#endif
    std::signal(SIGABRT, onAbort);  // a broken rule
    currentTarget = target->name;
    // The seeds themselves first, as they are (case -1).
    for (const std::string& s : seeds) {
        currentInput = &s;
        target->run(s);
    }
    for (long k = first; k < first + cases; ++k) {
        std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + static_cast<unsigned long long>(k));
        const std::string input = mutate(seeds[rng() % seeds.size()], seeds, *target, rng);
        currentInput = &input;
        currentCase = k;
        target->run(input);
    }
    currentInput = nullptr;
    std::printf("qs_fuzz: %s: %ld cases from seed %llu, no fault\n", target->name, cases, seed);
    return 0;
}
