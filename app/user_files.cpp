// The settings and progress file, settings.ini: read leniently, written
// atomically.
//
//   # comment
//   [screen]
//   full_screen = yes            yes or no
//   window_size = 1x             1x, 1.5x, 2x or fit (none: the largest whole
//                                multiple that fits the desktop, else fit)
//   vsync = no                   yes or no
//   pause_on_focus_loss = yes    yes or no
//   [sound]
//   music_volume = 100           0..100 (percent)
//   sound_volume = 100           0..100 (percent)
//   [keys]
//   up = Up                      a key name for each of up, down, left,
//   ...                          right, fire, bomb and slow
//   [pad]
//   dead_zone = 49               5..95 (percent of the stick's travel)
//   [game]
//   language = ja                ja or en (left out: the first start follows
//                                the locale)
//   [progress]
//   reached = 1,2,3              the stages a campaign has reached
//   practice_best = 1:52340      STAGE:SCORE, the best score of each practice stage
//   campaign_best = 523400,7     SCORE,STAGE: the best campaign and the stage
//                                it reached (13: the ending)
//   phases_seen = 1.1,1.2        STAGE.PHASE: the boss phases seen in any run
//   phase_practice = 1.3:5:2     STAGE.PHASE:ATTEMPTS:CLEARS of boss-phase practice
//
// A line that cannot be used (unknown section or key, bad or out-of-range
// value, a key set twice, no "key = value", not UTF-8, a NUL byte) is named
// on standard error and skipped; what it would have set keeps its default.
#include "app/user_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "app/player_files.h"
#include "assets/language.h"
#include "platform/key_names.h"
#include "platform/script.h"
#include "platform/utf8.h"

namespace {

UserData current;
// While a replay runs with the stages its recording offered: the player's own
// progress, which is what the file keeps.
std::optional<Progress> playersProgress;
// Where saveUserData writes: the folder loadUserData read ("" none).
std::string currentFolder;
// The file was there at start-up but could not be read: it is never
// replaced, so that nothing the player had is lost to the defaults.
bool keptNowhere = false;
bool saidKeptNowhere = false;

constexpr int kFirstStage = 1;
constexpr int kLastStage = 12;
// Bad lines named one by one before the rest are only counted.
constexpr std::size_t kMaxProblemsShown = 5;
// The most of a bad line quoted in a message: enough to recognise one's own
// typing, too little to copy out another file's lines (a settings.ini that
// is a link to a private file).
constexpr std::size_t kMaxQuotedChars = 16;

// Keys are written by the platform's key names (any letter case reads).
using platform::keyCodeNamed;
using platform::keyName;

// ---- the fields of the file ----

enum class ValueKind { YesNo, Number, Key, WindowSize, Language, Stages, PracticeBest, CampaignBest, PhasesSeen, PhasePractice };

struct Field {
    std::string_view section;
    std::string_view key;
    ValueKind kind;
    int Settings::*number = nullptr;  // Number: which setting, and its range
    int min = 0;
    int max = 0;
    int action = 0;  // Key: which action
    bool Settings::*flag = nullptr;  // YesNo: which setting
};

// The window sizes by their names in the file (Auto has none: it is not written).
constexpr std::string_view kWindowSizeNames[kWindowSizes] = {"", "1x", "1.5x", "2x", "fit"};

constexpr int actionIndex(Action a) { return static_cast<int>(a); }

// Every field in the order the file is written; a section's fields together.
constexpr Field kFields[] = {
    {"screen", "full_screen", ValueKind::YesNo, nullptr, 0, 0, 0, &Settings::fullScreen},
    {"screen", "window_size", ValueKind::WindowSize},
    {"screen", "vsync", ValueKind::YesNo, nullptr, 0, 0, 0, &Settings::vsync},
    {"screen", "pause_on_focus_loss", ValueKind::YesNo, nullptr, 0, 0, 0, &Settings::pauseOnFocusLoss},
    {"sound", "music_volume", ValueKind::Number, &Settings::musicVolume, 0, 100},
    {"sound", "sound_volume", ValueKind::Number, &Settings::soundVolume, 0, 100},
    {"keys", "up", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Up)},
    {"keys", "down", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Down)},
    {"keys", "left", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Left)},
    {"keys", "right", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Right)},
    {"keys", "fire", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Fire)},
    {"keys", "bomb", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Bomb)},
    {"keys", "slow", ValueKind::Key, nullptr, 0, 0, actionIndex(Action::Slow)},
    {"pad", "dead_zone", ValueKind::Number, &Settings::padDeadZone, 5, 95},
    {"game", "language", ValueKind::Language},
    {"progress", "reached", ValueKind::Stages},
    {"progress", "practice_best", ValueKind::PracticeBest},
    {"progress", "campaign_best", ValueKind::CampaignBest},
    {"progress", "phases_seen", ValueKind::PhasesSeen},
    {"progress", "phase_practice", ValueKind::PhasePractice},
};
constexpr std::size_t kFieldCount = std::size(kFields);

constexpr bool fieldsWellFormed() {
    int keyFields = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        if (f.kind == ValueKind::Number && (f.number == nullptr || f.min > f.max)) return false;
        if (f.kind == ValueKind::YesNo && f.flag == nullptr) return false;
        if (f.kind == ValueKind::Key) {
            if (f.action != keyFields) return false;  // every action once, in order
            ++keyFields;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kFields[j].section == f.section && kFields[j].key == f.key) return false;
            // A section that comes back after another would be written twice.
            if (kFields[j].section == f.section && kFields[i - 1].section != f.section)
                return false;
        }
    }
    return keyFields == kActionCount;
}
static_assert(fieldsWellFormed(), "each key once, a section's keys together, every action once");

bool knownSection(std::string_view section) {
    return std::any_of(std::begin(kFields), std::end(kFields),
                       [&](const Field& f) { return f.section == section; });
}

// Where the field of an action's key sits in kFields.
std::size_t keyFieldIndex(int action) {
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (kFields[i].kind == ValueKind::Key && kFields[i].action == action) return i;
    return 0;
}

const Field* fieldNamed(std::string_view section, std::string_view key) {
    for (const Field& f : kFields)
        if (f.section == section && f.key == key) return &f;
    return nullptr;
}

// ---- reading ----

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string quoted(std::string_view text) {
    std::string out = "'";
    out.append(platform::quotable(text, kMaxQuotedChars)).append("'");
    return out;
}

std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

std::optional<std::int64_t> score(std::string_view text) {
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n < 0)
        return std::nullopt;
    return n;
}

// The parts of an item split at `separator` ("1.3:5:2" at ':' is "1.3", "5", "2").
std::vector<std::string_view> parts(std::string_view item, char separator) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = item.find(separator);
        out.push_back(trim(item.substr(0, at)));
        if (at == std::string_view::npos) return out;
        item.remove_prefix(at + 1);
    }
}

// STAGE.PHASE: a stage 1..12 and a phase 1..16.
bool stageAndPhase(std::string_view text, int& stage, int& phase) {
    const std::vector<std::string_view> sp = parts(text, '.');
    if (sp.size() != 2) return false;
    const std::optional<int> s = wholeNumber(sp[0]);
    const std::optional<int> p = wholeNumber(sp[1]);
    if (!s || !p || *s < kFirstStage || *s > kLastStage || *p < 1 || *p > kMaxBossPhases)
        return false;
    stage = *s;
    phase = *p;
    return true;
}

// Reads a comma-separated list item by item: the good items are kept even
// when another is bad, so that one damaged record loses nothing else. ""
// when every item was good, else what is wrong with the first bad one.
template <class ReadItem>
std::string readList(std::string_view key, std::string_view value, std::string_view form,
                     ReadItem readItem) {
    std::string wrong;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view item = trim(value.substr(0, comma));
        if (!readItem(item) && wrong.empty())
            wrong.append(key).append(" lists ").append(form).append(", not ").append(quoted(item));
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
        if (value.empty()) wrong = std::string(key).append(" ends in a comma");
    }
    return wrong;
}

// Reads `value` into `data` for `field`; "" when it was read, else what is wrong.
std::string readValue(const Field& field, std::string_view value, UserData& data) {
    Settings& s = data.settings;
    switch (field.kind) {
        case ValueKind::YesNo:
            if (value == "yes" || value == "no") {
                s.*field.flag = value == "yes";
                return "";
            }
            return std::string(field.key) + " must be yes or no, not " + quoted(value);
        case ValueKind::Number: {
            std::optional<int> n = wholeNumber(value);
            if (n && *n >= field.min && *n <= field.max) {
                s.*field.number = *n;
                return "";
            }
            return std::string(field.key) + " must be a whole number from " +
                   std::to_string(field.min) + " to " + std::to_string(field.max) + ", not " +
                   quoted(value);
        }
        case ValueKind::WindowSize:
            for (int i = 1; i < kWindowSizes; ++i)
                if (value == kWindowSizeNames[i]) {
                    s.windowSize = static_cast<WindowSize>(i);
                    return "";
                }
            return std::string(field.key) + " must be 1x, 1.5x, 2x or fit, not " + quoted(value);
        case ValueKind::Key:
            if (int code = keyCodeNamed(value); code != 0) {
                s.keys[field.action] = code;
                return "";
            }
            return "no key is named " + quoted(value);
        case ValueKind::Language: {
            if (languageWithCode(value) >= 0) {
                s.language = std::string(value);
                return "";
            }
            return "language must be " + languageCodes() + ", not " + quoted(value);
        }
        case ValueKind::Stages: {
            // The good numbers are kept even when another on the line is bad:
            // one damaged number should not lose the rest of the progress.
            std::string wrong;
            std::uint16_t reached = 1;
            while (!value.empty()) {
                const std::size_t comma = value.find(',');
                const std::string_view item = trim(value.substr(0, comma));
                const std::optional<int> n = wholeNumber(item);
                if (n && *n >= kFirstStage && *n <= kLastStage)
                    reached |= static_cast<std::uint16_t>(1u << (*n - 1));
                else if (wrong.empty())
                    wrong = "reached lists stages from 1 to 12, not " + quoted(item);
                if (comma == std::string_view::npos) break;
                value.remove_prefix(comma + 1);
                if (value.empty()) wrong = "reached ends in a comma";
            }
            data.progress.reachedStages = reached;
            return wrong;
        }
        case ValueKind::PracticeBest:
            return readList(field.key, value, "STAGE:SCORE", [&](std::string_view item) {
                const std::vector<std::string_view> p = parts(item, ':');
                const std::optional<int> stage = p.size() == 2 ? wholeNumber(p[0]) : std::nullopt;
                const std::optional<std::int64_t> best = p.size() == 2 ? score(p[1]) : std::nullopt;
                if (!stage || !best || *stage < kFirstStage || *stage > kLastStage) return false;
                data.progress.practiceBest[*stage - 1] = *best;
                return true;
            });
        case ValueKind::CampaignBest: {
            const std::vector<std::string_view> p = parts(value, ',');
            const std::optional<std::int64_t> best = p.size() == 2 ? score(p[0]) : std::nullopt;
            const std::optional<int> stage = p.size() == 2 ? wholeNumber(p[1]) : std::nullopt;
            if (best && stage && *stage >= kFirstStage && *stage <= kCampaignEndingStage) {
                data.progress.campaignBest = *best;
                data.progress.campaignBestStage = *stage;
                return "";
            }
            return std::string(field.key) + " must be SCORE,STAGE (a stage from 1 to 13), not " +
                   quoted(value);
        }
        case ValueKind::PhasesSeen:
            return readList(field.key, value, "STAGE.PHASE", [&](std::string_view item) {
                int stage = 0, phase = 0;
                if (!stageAndPhase(item, stage, phase)) return false;
                data.progress.phasesSeen[stage - 1] |= static_cast<std::uint16_t>(1u << (phase - 1));
                return true;
            });
        case ValueKind::PhasePractice:
            return readList(field.key, value, "STAGE.PHASE:ATTEMPTS:CLEARS", [&](std::string_view item) {
                const std::vector<std::string_view> p = parts(item, ':');
                int stage = 0, phase = 0;
                if (p.size() != 3 || !stageAndPhase(p[0], stage, phase)) return false;
                const std::optional<int> attempts = wholeNumber(p[1]);
                const std::optional<int> clears = wholeNumber(p[2]);
                if (!attempts || !clears || *attempts < 0 || *clears < 0 || *clears > *attempts)
                    return false;
                data.progress.phaseRecords[stage - 1][phase - 1] = {*attempts, *clears};
                return true;
            });
    }
    return "";
}

}  // namespace

UserData parseUserFile(std::string_view text, const std::string& name,
                       std::vector<std::string>& problems) {
    UserData data;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    enum class Place { BeforeAnySection, Known, Unknown };
    Place place = Place::BeforeAnySection;
    std::string_view section;
    std::array<int, kFieldCount> setOnLine{};  // the line that set each field, 0 none
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto report = [&](const std::string& what) {
            problems.push_back(name + ":" + std::to_string(lineNo) + ": " + what);
        };

        if (line.find('\0') != std::string_view::npos) {
            report("holds a NUL byte");
            continue;
        }
        if (!platform::isValidUtf8(line)) {
            report("not UTF-8 text");
            continue;
        }
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            const std::string_view inner = line.back() == ']' && line.size() >= 2
                                               ? trim(line.substr(1, line.size() - 2))
                                               : std::string_view();
            section = inner;
            if (knownSection(inner)) {
                place = Place::Known;
            } else {
                // Its lines are skipped without a word each: this one says it.
                place = Place::Unknown;
                const std::string what =
                    inner.empty()
                        ? "not a [section] line: " + quoted(line)
                        : "unknown section [" + platform::quotable(inner, kMaxQuotedChars) + "]";
                report(what + "; the lines under it are ignored");
            }
            continue;
        }

        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) {
            report("not a 'key = value' line: " + quoted(line));
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (place == Place::Unknown) continue;
        if (place == Place::BeforeAnySection) {
            report(quoted(key) + " comes before any [section]");
            continue;
        }
        const Field* field = fieldNamed(section, key);
        if (!field) {
            report("unknown key " + quoted(key) + " in [" + std::string(section) + "]");
            continue;
        }
        int& setOn = setOnLine[field - kFields];
        if (setOn != 0) {
            report(std::string(key) + " is set again (first on line " + std::to_string(setOn) +
                   "); this line is ignored");
            continue;
        }
        if (std::string wrong = readValue(*field, value, data); !wrong.empty()) {
            report(wrong);
            // A list keeps its good items: set, but named as bad.
            if (field->kind != ValueKind::Stages && field->kind != ValueKind::PracticeBest &&
                field->kind != ValueKind::PhasesSeen && field->kind != ValueKind::PhasePractice)
                continue;
        }
        setOn = lineNo;
    }

    // Two actions on one key would make one press count as both: the keys
    // are then all put back as they come.
    std::array<int, kActionCount>& keys = data.settings.keys;
    for (int a = 0; a < kActionCount; ++a) {
        for (int b = 0; b < a; ++b) {
            if (keys[a] != keys[b]) continue;
            const int line = std::max(setOnLine[keyFieldIndex(a)], setOnLine[keyFieldIndex(b)]);
            problems.push_back(name + ":" + std::to_string(line) + ": " +
                               std::string(kFields[keyFieldIndex(b)].key) + " and " +
                               std::string(kFields[keyFieldIndex(a)].key) + " are both " +
                               std::string(keyName(keys[a])) +
                               "; every key is back to its default");
            keys = kActionGameKeys;
            return data;
        }
    }
    return data;
}

namespace {

// Adds one item, its parts joined, to a comma-separated list.
void appendItem(std::string& list, std::initializer_list<std::string> parts) {
    if (!list.empty()) list += ',';
    for (const std::string& part : parts) list += part;
}

}  // namespace

std::string formatUserFile(const UserData& data) {
    const Settings& s = data.settings;
    std::string out =
        "# Quillspire's settings and progress, kept by the game. A line it cannot\n"
        "# use is named on standard error and ignored.\n";
    std::string_view section;
    for (const Field& f : kFields) {
        std::string value;
        switch (f.kind) {
            case ValueKind::YesNo: value = s.*f.flag ? "yes" : "no"; break;
            case ValueKind::WindowSize:
                value = kWindowSizeNames[static_cast<int>(s.windowSize)];
                break;
            case ValueKind::Number: value = std::to_string(s.*f.number); break;
            case ValueKind::Key: value = keyName(s.keys[f.action]); break;
            case ValueKind::Language: value = s.language; break;
            case ValueKind::Stages:
                for (int stage = kFirstStage; stage <= kLastStage; ++stage)
                    if (data.progress.reached(stage)) {
                        if (!value.empty()) value += ',';
                        value += std::to_string(stage);
                    }
                break;
            case ValueKind::PracticeBest:
                for (int stage = kFirstStage; stage <= kLastStage; ++stage)
                    if (const std::int64_t best = data.progress.practiceBest[stage - 1]; best > 0)
                        appendItem(value, {std::to_string(stage), ":", std::to_string(best)});
                break;
            case ValueKind::CampaignBest:
                if (data.progress.campaignBestStage > 0)
                    appendItem(value, {std::to_string(data.progress.campaignBest), ",",
                                       std::to_string(data.progress.campaignBestStage)});
                break;
            case ValueKind::PhasesSeen:
                for (int stage = kFirstStage; stage <= kLastStage; ++stage)
                    for (int phase = 1; phase <= kMaxBossPhases; ++phase)
                        if (data.progress.seen(stage, phase))
                            appendItem(value, {std::to_string(stage), ".", std::to_string(phase)});
                break;
            case ValueKind::PhasePractice:
                for (int stage = kFirstStage; stage <= kLastStage; ++stage)
                    for (int phase = 1; phase <= kMaxBossPhases; ++phase)
                        if (const PhaseRecord& r = data.progress.phaseRecords[stage - 1][phase - 1];
                            r.attempts > 0)
                            appendItem(value, {std::to_string(stage), ".", std::to_string(phase),
                                               ":", std::to_string(r.attempts), ":",
                                               std::to_string(r.clears)});
                break;
        }
        // A key with no name (none the game offers) is left to its default,
        // a language not chosen yet to the locale of the next start.
        if (value.empty()) continue;
        if (f.section != section) {
            section = f.section;
            out += "\n[" + std::string(section) + "]\n";
        }
        out += std::string(f.key) + " = " + value + "\n";
    }
    return out;
}

namespace {

// ---- the file on disk ----

std::string settingsPath(const std::string& folder) { return folder + "/" + kSettingsFileName; }

void reportProblems(const std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < problems.size() && i < kMaxProblemsShown; ++i)
        std::fprintf(stderr, "quillspire: %s\n", problems[i].c_str());
    if (problems.size() > kMaxProblemsShown)
        std::fprintf(stderr, "quillspire: %s: %zu more bad lines ignored\n",
                     settingsPath(currentFolder).c_str(), problems.size() - kMaxProblemsShown);
}

enum class FileState { Missing, Read, Unreadable };

// The first kMaxSettingsFileBytes of the file into `text`. Anything but a
// missing file is named in `problems`.
FileState readSettingsFile(const std::string& path, std::vector<std::string>& problems,
                           std::string& text) {
    text.clear();
    // O_NONBLOCK: a FIFO in the file's place must not hold the game up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return FileState::Missing;
        problems.push_back(path + ": cannot read it: " + std::strerror(error));
        // A folder on the way that is a file: there is no settings file to lose.
        return error == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problems.push_back(path + ": not a regular file");
        ::close(fd);
        return FileState::Unreadable;
    }
    text.assign(kMaxSettingsFileBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problems.push_back(path + ": cannot read it: " + std::strerror(errno));
            ::close(fd);
            text.clear();
            return FileState::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (got > kMaxSettingsFileBytes) {
        // Only whole lines of the part read: a line cut at the limit could
        // read as another value ("100" cut to "1").
        text.resize(kMaxSettingsFileBytes);
        text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        problems.push_back(path + ": longer than " + std::to_string(kMaxSettingsFileBytes) +
                           " bytes; only the lines before that are read");
    }
    return FileState::Read;
}

// An advisory lock on the user folder, held while the settings file is read
// back and replaced (and while temporary files left by a killed game are
// cleared), so that two games on one folder take turns. Without a folder to
// lock the work goes on unlocked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // lets go of the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// The temporary files of a save: settings.ini.tmp- and six characters.
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::size_t kTemporaryUniqueChars = 6;

bool isTemporarySettingsFile(std::string_view name) {
    const std::string prefix = std::string(kSettingsFileName) + std::string(kTemporarySuffix);
    return name.size() == prefix.size() + kTemporaryUniqueChars && name.starts_with(prefix);
}

// Removes the temporary files a game killed in the middle of a save left in
// the folder (a save in progress holds the folder's lock, so none is ours or
// another running game's). Only plain files so named.
void removeLeftTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporarySettingsFile(entry->d_name)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Writes the text to a new file beside `path` and renames it over `path`, so
// that the file is always either the old one or the new one whole. "" when
// it was written, else what went wrong (and nothing was changed).
std::string replaceFile(const std::string& folder, const std::string& path,
                        const std::string& text) {
    std::string temporary;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (std::string problem = writeNewFile(folder, name + std::string(kTemporarySuffix) + "XXXXXX",
                                           text, temporary);
        !problem.empty())
        return problem;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + path + ": " + std::strerror(error);
    }
    // The rename itself is kept once the folder is synced.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

}  // namespace

std::string userFolder(const std::string& configOption, bool headless) {
    if (!configOption.empty()) return configOption;
    if (headless) return "";
    return xdgFolder("XDG_CONFIG_HOME", "quillspire", ".config/quillspire");
}

UserData& userData() { return current; }

Progress mergedProgress(const Progress& mine, const Progress& theirs) {
    Progress merged = mine;
    keepTheBetter(merged, theirs);
    return merged;
}

void loadUserData(const std::string& folder) {
    current = {};
    playersProgress.reset();
    currentFolder = folder;
    keptNowhere = saidKeptNowhere = false;
    if (folder.empty()) return;
    std::vector<std::string> problems;
    const std::string path = settingsPath(folder);
    std::string text;
    FileState state;
    {
        FolderLock lock(folder);
        removeLeftTemporaries(folder);
        state = readSettingsFile(path, problems, text);
    }
    if (state == FileState::Read) current = parseUserFile(text, path, problems);
    keptNowhere = state == FileState::Unreadable;
    reportProblems(problems);
}

bool saveUserData() {
    if (currentFolder.empty()) return true;
    const std::string path = settingsPath(currentFolder);
    if (keptNowhere) {
        if (!saidKeptNowhere)
            std::fprintf(stderr,
                         "quillspire: the settings will not be kept this run (the file could "
                         "not be read at start-up); %s is as it was\n",
                         path.c_str());
        saidKeptNowhere = true;
        return false;
    }
    std::string problem = makeFolders(currentFolder);
    if (problem.empty()) {
        FolderLock lock(currentFolder);
        // Another game on the same folder may have saved since this one read
        // the file: its progress is kept too (the settings are this game's).
        // While a replay runs, the file keeps the player's own progress.
        Progress& mine = playersProgress ? *playersProgress : current.progress;
        std::vector<std::string> ignored;
        std::string text;
        switch (readSettingsFile(path, ignored, text)) {
            case FileState::Missing:
                break;
            case FileState::Read:
                mine = mergedProgress(mine, parseUserFile(text, path, ignored).progress);
                break;
            case FileState::Unreadable:
                problem = "it can no longer be read";
                break;
        }
        UserData kept = current;
        kept.progress = mine;
        if (problem.empty()) problem = replaceFile(currentFolder, path, formatUserFile(kept));
    }
    if (problem.empty()) return true;
    // Whatever the file held before is still there; where there was none (the
    // folder could not be made), the run's settings are kept nowhere.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        std::fprintf(stderr, "quillspire: the settings were not saved (%s); %s is as it was\n",
                     problem.c_str(), path.c_str());
    else
        std::fprintf(stderr, "quillspire: the settings were not saved (%s); nothing was kept\n",
                     problem.c_str());
    return false;
}

int languageForRun(const std::string& option, const Settings& settings, bool haveUserFolder) {
    if (const int chosen = languageWithCode(option); chosen >= 0) return chosen;
    if (const int kept = languageWithCode(settings.language); kept >= 0) return kept;
    if (!haveUserFolder) return kJapanese;
    return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}

void applySettings(const Settings& settings) {
    SetMusicVolume(settings.musicVolume);
    SetSoundVolume(settings.soundVolume);
    for (int a = 0; a < kActionCount; ++a) BindKey(kActionGameKeys[a], settings.keys[a]);
    SetPadDeadZone(settings.padDeadZone);
    SetPauseOnFocusLoss(settings.pauseOnFocusLoss ? 1 : 0);
    SetWaitVSync(settings.vsync ? 1 : 0);
    SetWindowZoom(windowZoomFor(settings.windowSize));
    SetWindowed(settings.fullScreen ? 0 : 1);
}

int windowZoomFor(WindowSize size) {
    switch (size) {
        case WindowSize::Single: return 100;
        case WindowSize::OneAndHalf: return 150;
        case WindowSize::Double: return 200;
        case WindowSize::Fit: return kWindowFit;
        case WindowSize::Auto: break;
    }
    return kWindowAuto;
}

void useProgressForReplay(const Progress& progress) {
    if (!playersProgress) playersProgress = current.progress;
    current.progress = progress;
}

void endProgressForReplay() {
    if (playersProgress) current.progress = *playersProgress;
    playersProgress.reset();
}

void markStageReached(int stage) {
    if (stage < kFirstStage || stage > kLastStage || current.progress.reached(stage)) return;
    current.progress.reachedStages |= static_cast<std::uint16_t>(1u << (stage - 1));
    saveUserData();
}

void keepTheBetter(Progress& into, const Progress& other) {
    into.reachedStages |= other.reachedStages;
    for (int i = 0; i < kStageCount; ++i) {
        into.practiceBest[i] = std::max(into.practiceBest[i], other.practiceBest[i]);
        into.phasesSeen[i] |= other.phasesSeen[i];
        for (int p = 0; p < kMaxBossPhases; ++p) {
            PhaseRecord& mine = into.phaseRecords[i][p];
            const PhaseRecord& theirs = other.phaseRecords[i][p];
            mine.attempts = std::max(mine.attempts, theirs.attempts);
            mine.clears = std::max(mine.clears, theirs.clears);
        }
    }
    if (other.campaignBest > into.campaignBest ||
        (other.campaignBest == into.campaignBest &&
         other.campaignBestStage > into.campaignBestStage)) {
        into.campaignBest = other.campaignBest;
        into.campaignBestStage = other.campaignBestStage;
    }
}

void keepPracticeScore(int stage, std::int64_t score) {
    if (stage < kFirstStage || stage > kLastStage) return;
    std::int64_t& best = current.progress.practiceBest[stage - 1];
    if (score <= best) return;
    best = score;
    saveUserData();
}

void keepCampaignScore(std::int64_t score, int stage) {
    if (stage < kFirstStage || stage > kCampaignEndingStage) return;
    Progress run;
    run.campaignBest = score;
    run.campaignBestStage = stage;
    const Progress before = current.progress;
    keepTheBetter(current.progress, run);
    if (current.progress != before) saveUserData();
}

void markPhaseSeen(int stage, int phase) {
    if (stage < kFirstStage || stage > kLastStage || phase < 1 || phase > kMaxBossPhases ||
        current.progress.seen(stage, phase))
        return;
    current.progress.phasesSeen[stage - 1] |= static_cast<std::uint16_t>(1u << (phase - 1));
    saveUserData();
}

void countPhaseAttempt(int stage, int phase) {
    if (stage < kFirstStage || stage > kLastStage || phase < 1 || phase > kMaxBossPhases) return;
    current.progress.phaseRecords[stage - 1][phase - 1].attempts += 1;
    saveUserData();
}

void countPhaseClear(int stage, int phase) {
    if (stage < kFirstStage || stage > kLastStage || phase < 1 || phase > kMaxBossPhases) return;
    PhaseRecord& r = current.progress.phaseRecords[stage - 1][phase - 1];
    r.clears = std::min(r.clears + 1, r.attempts);
    saveUserData();
}
