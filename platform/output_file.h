// A file a run writes as it goes (the trace, the recording): every write, the
// flushes and the final close are checked, and the first failure is kept, so
// that a full disk or a file-size limit is named instead of leaving a cut
// file behind a clean exit.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class OutputFile {
public:
    OutputFile() = default;
    // Takes over an open file (may be null) that is known as `name` in messages.
    OutputFile(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    ~OutputFile() { finish(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens `path` for writing (truncated); false (and problem()) when it cannot.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }

    // Nothing more is written once a write has failed.
    void write(std::string_view text);
    void flush();
    // Flushes and closes the file; problem() then says whether all of it was
    // written. Safe to call twice.
    void finish();
    // Closes the file and forgets what went wrong with it.
    void reset() {
        finish();
        problem_.clear();
    }

    // "cannot write NAME (reason)" for the first failure, "" while all is well.
    const std::string& problem() const { return problem_; }

private:
    void fail(int error);

    std::FILE* file_ = nullptr;
    std::string name_;
    std::string problem_;
};

}  // namespace platform
