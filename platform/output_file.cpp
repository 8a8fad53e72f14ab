/*
 * Wraps a stdio file so that open, write, flush and finish all report failure through fail, which
 * keeps only the first message; once a message is set, write and flush do nothing more.
 */
#include "platform/output_file.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool OutputFile::open(const std::string& path) {
    finish();
    name_ = path;
    problem_.clear();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) fail(errno);
    return file_ != nullptr;
}

void OutputFile::fail(int error) {
    if (!problem_.empty()) return;
    problem_ = "cannot write " + name_ + " (" + std::strerror(error != 0 ? error : EIO) + ")";
}

void OutputFile::write(std::string_view text) {
    if (!file_ || !problem_.empty()) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) fail(errno);
}

void OutputFile::flush() {
    if (!file_ || !problem_.empty()) return;
    errno = 0;
    if (std::fflush(file_) != 0) fail(errno);
}

void OutputFile::finish() {
    if (!file_) return;
    flush();
    errno = 0;
    // The stream's error flag is read before fclose, since it is gone once the file is closed, and
    // its errno is saved so the close cannot overwrite it.
    const bool clean = !std::ferror(file_);
    const int error = errno;
    errno = 0;
    if (std::fclose(file_) != 0) fail(errno);
    if (!clean) fail(error);
    file_ = nullptr;
}

}  // namespace platform
