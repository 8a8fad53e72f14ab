#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace platform {

namespace {

struct KeyName {
    const char* name;
    int code;
};
constexpr KeyName kKeyNames[] = {
    {"Up", KEY_UP},         {"Down", KEY_DOWN},     {"Left", KEY_LEFT}, {"Right", KEY_RIGHT},
    {"Z", KEY_Z},           {"X", KEY_X},           {"C", KEY_C},       {"LShift", KEY_LSHIFT},
    {"RShift", KEY_RSHIFT}, {"Return", KEY_RETURN},
};

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::uint32_t InputScript::keyBit(int keyCode) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i].code == keyCode) return 1u << i;
    return 0;
}

InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    long lastFrame = -1;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            throw ScriptError(sourceName + ":" + std::to_string(lineNo) + ": " + why + ": \"" +
                              trim(raw) + "\"");
        };
        std::string line = raw.substr(0, raw.find('#'));
        line = trim(line);
        if (line.empty()) continue;
        std::size_t i = 0;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
        if (i == 0) fail("expected a frame number");
        if (i > 9) fail("frame number too large");
        long frame = std::stol(line.substr(0, i));
        if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            fail("expected a space after the frame number");
        std::string keys = trim(line.substr(i));
        if (keys.empty()) fail("expected keys, '-' or 'close'");
        if (frame < lastFrame) fail("frame goes backwards");
        lastFrame = frame;
        if (keys == "close") {
            if (!script.closeFrame_) script.closeFrame_ = frame;
            continue;
        }
        std::uint32_t bits = 0;
        if (keys != "-") {
            std::stringstream list(keys);
            std::string name;
            while (std::getline(list, name, ',')) {
                name = trim(name);
                auto it = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                       [&](const KeyName& k) { return name == k.name; });
                if (it == std::end(kKeyNames)) fail("unknown key '" + name + "'");
                bits |= keyBit(it->code);
            }
        }
        script.changes_.push_back({frame, bits});
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScriptError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << file.rdbuf();
    return parse(buffer.str(), path);
}

std::uint32_t InputScript::keysAt(long frame) const {
    // The last change at or before `frame` wins.
    auto it = std::upper_bound(changes_.begin(), changes_.end(), frame,
                               [](long f, const Change& c) { return f < c.frame; });
    if (it == changes_.begin()) return 0;
    return std::prev(it)->keys;
}

bool InputScript::held(long frame, int keyCode) const {
    std::uint32_t bit = keyBit(keyCode);
    return bit != 0 && (keysAt(frame) & bit) != 0;
}

bool InputScript::anyHeld(long frame) const { return keysAt(frame) != 0; }

}  // namespace platform
