/*
 * Finds, makes and writes user files on POSIX: xdgFolder picks a folder from an XDG variable or
 * HOME, makeFolders creates it with its parents, and writeNewFile puts text into a new uniquely
 * named file there, synced to disk. makeFolders and writeNewFile return their problem as text,
 * with "" for success.
 */
#include "app/player_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// write may take only part of the text, so this loops. EINTR retries, and a zero-byte write sets
// errno to EIO so the caller's strerror still has a reason.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string xdgFolder(const char* xdgVariable, const std::string& below,
                      const std::string& homeBelow) {
    // Only absolute values count; an unset, empty or relative variable falls through to HOME, and
    // then to "".
    auto absolute = [](const char* value) { return value && value[0] == '/'; };
    auto join = [](std::string base, const std::string& name) {
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        // "/home/a//" joined with "x" gives "/home/a/x"; a lone "/" is kept, giving "/x".
        return base + (base.back() == '/' ? "" : "/") + name;
    };
    if (const char* xdg = std::getenv(xdgVariable); absolute(xdg)) return join(xdg, below);
    if (const char* home = std::getenv("HOME"); absolute(home)) return join(home, homeBelow);
    return "";
}

std::string makeFolders(const std::string& folder) {
    // Searching from 1 skips the leading slash, so "/a/b" makes "/a" then "/a/b" with mode 0700.
    // EEXIST is accepted because it also appears for a file, which the stat below catches.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make " + part + ": " + std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return "cannot make " + folder + ": " + std::strerror(errno);
    if (S_ISREG(st.st_mode)) return folder + " is a file, not a folder";
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
    return "";
}

std::string writeNewFile(const std::string& folder, const std::string& pattern,
                         const std::string& text, std::string& path) {
    path = folder + "/" + pattern;
    // The pattern ends in the XXXXXX that mkostemp replaces in place inside path.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        path.clear();
        return "cannot make a file in " + folder + ": " + std::strerror(error);
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // errno is saved before close can change it.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return "";
    const int error = !written ? writeError : errno;
    ::unlink(path.c_str());
    const std::string problem = "cannot write " + path + ": " + std::strerror(error);
    path.clear();
    return problem;
}
