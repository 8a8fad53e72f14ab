// The call trace: one line per platform call.
//
//   FRAME Op(arg, arg, ...)[ = RESULT][ -> "FORMATTED TEXT"]
//
// FRAME is the number of frames presented so far; Op is the operation's name;
// integers print in decimal, doubles with up to 9 significant digits,
// strings in double quotes with \" \\ \n \t escaped (so a game path "png\a.png"
// shows as "png\\a.png"), a null string as null. Operations with a result add
// " = RESULT"; the formatting operations add the formatted text after " -> ".
#pragma once

#include <cstdio>
#include <cassert>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/output_file.h"

namespace platform {

// Every operation the trace can show, by name (what --trace-only accepts).
std::span<const char* const> tracedOperations();
bool isTracedOperation(std::string_view op);

// A string argument, quoted in the trace.
struct Str {
    const char* text;
};

class Tracer {
public:
    void open(const std::string& file, std::set<std::string> only);
    // Flushes and closes the trace file: "" when every line reached it, else
    // what went wrong.
    std::string close();
    void keepInMemory(bool on) { inMemory_ = on; }
    const std::vector<std::string>& memory() const { return memory_; }
    void clearMemory() { memory_.clear(); }
    void flush() { file_.flush(); }

    bool wants(const char* op) const {
        return (file_.isOpen() || inMemory_) && (only_.empty() || only_.count(op) != 0);
    }

    template <typename... Args>
    void call(long frame, const char* op, const Args&... args) {
        std::string line = head(frame, op);
        appendArgs(line, args...);
        line += ')';
        emit(line);
    }

    template <typename R, typename... Args>
    void callWithResult(long frame, const char* op, const R& result, const Args&... args) {
        std::string line = head(frame, op);
        appendArgs(line, args...);
        line += ") = ";
        append(line, result);
        emit(line);
    }

    template <typename... Args>
    void callFormatted(long frame, const char* op, const std::string& text,
                       const Args&... args) {
        std::string line = head(frame, op);
        appendArgs(line, args...);
        line += ") -> ";
        appendQuoted(line, text.c_str());
        emit(line);
    }

    static void appendQuoted(std::string& line, const char* text);

private:
    static std::string head(long frame, const char* op) {
        assert(isTracedOperation(op) && "add the operation to tracedOperations()");
        return std::to_string(frame) + ' ' + op + '(';
    }
    static void append(std::string& line, const Str& s) { appendQuoted(line, s.text); }
    static void append(std::string& line, double d);
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    static void append(std::string& line, T v) {
        line += std::to_string(v);
    }
    static void appendArgs(std::string&) {}
    template <typename First, typename... Rest>
    static void appendArgs(std::string& line, const First& first, const Rest&... rest) {
        append(line, first);
        if constexpr (sizeof...(rest) > 0) {
            line += ", ";
            appendArgs(line, rest...);
        }
    }
    void emit(const std::string& line);

    OutputFile file_;
    bool inMemory_ = false;
    std::set<std::string> only_;
    std::vector<std::string> memory_;
};

}  // namespace platform
