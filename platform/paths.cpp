/*
 * Maps a path written the game's way onto the real file system one name at a time. splitComponents
 * cuts the path and trims its names, findEntry looks each name up in the folder reached so far,
 * and resolveGamePath walks them from the data folder. missingDataFolders uses the same lookup to
 * check for the three data subfolders, and defaultDataFolder takes the first candidate folder near
 * the program that has all of them.
 */
#include "platform/paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    // A name left empty after trimming, as between doubled separators, is dropped, so
    // "png\\\\a.png" splits like "png\\a.png".
    auto flush = [&] {
        // Windows ignores trailing dots and spaces of a name.
        while (!current.empty() && (current.back() == '.' || current.back() == ' '))
            current.pop_back();
        if (!current.empty()) parts.push_back(current);
        current.clear();
    };
    for (char c : path) {
        if (c == '\\' || c == '/')
            flush();
        else
            current.push_back(c);
    }
    flush();
    return parts;
}

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / fs::path(name);
    // The exact name is tried first, so it wins over a match that differs only in case. Otherwise
    // the first entry equal without regard to ASCII case is taken, in whatever order the directory
    // yields them. A folder that cannot be read ends the scan with nullopt.
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (equalsIgnoringAsciiCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> resolveGamePath(const std::string& dataDir, const std::string& gamePath) {
    std::vector<std::string> parts = splitComponents(gamePath);
    if (parts.empty()) return std::nullopt;
    // An empty data folder means the working directory.
    fs::path current = fs::path(dataDir.empty() ? std::string(".") : dataDir);
    for (const std::string& part : parts) {
        if (part == "." || part == "..") return std::nullopt;
        std::optional<fs::path> next = findEntry(current, part);
        if (!next) return std::nullopt;
        current = *next;
    }
    std::error_code ec;
    // Folders are accepted at every step of the walk; only the last entry must be a regular file.
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current.string();
}

std::vector<std::string> missingDataFolders(const std::string& dataDir) {
    std::vector<std::string> missing;
    std::error_code ec;
    const fs::path dir(dataDir.empty() ? std::string(".") : dataDir);
    const bool isFolder = fs::is_directory(dir, ec);
    for (const char* name : {"png", "sound", "BGM"}) {
        // When dataDir is not a folder, no lookup is made and all three names are reported as
        // missing.
        std::optional<fs::path> entry = isFolder ? findEntry(dir, name) : std::nullopt;
        if (!entry || !fs::is_directory(*entry, ec)) missing.emplace_back(name);
    }
    return missing;
}

std::string executableFolder() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running program. When it cannot be read, the result
    // is an empty string.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return "";
    return self.parent_path().string();
}

std::vector<std::string> dataFolderCandidates(const std::string& exeFolder) {
    const fs::path base(exeFolder.empty() ? std::string(".") : exeFolder);
    return {(base / "pack").string(),
            (base / ".." / "share" / "games" / "quillspire").lexically_normal().string()};
}

std::string defaultDataFolder() {
    const std::vector<std::string> candidates = dataFolderCandidates(executableFolder());
    for (const std::string& c : candidates)
        if (missingDataFolders(c).empty()) return c;
    return candidates.front();
}

}  // namespace platform
