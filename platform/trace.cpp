/*
 * Holds the list of every operation name the trace can show, and the non-template half of Tracer.
 * The debug assertion in head checks names against this list, so a newly traced call must be added
 * here. Opening sets the file and filter, strings and doubles are formatted here, and emit sends
 * each finished line to memory, the file, or both.
 */
#include "platform/trace.h"

namespace platform {

namespace {

constexpr const char* kTracedOperations[] = {
    "BindKey", "CalendarTimeSeconds", "CaptureScreen", "ClearScreen", "CreateFontHandle",
    "CreateRenderImage", "DeleteImage", "DrawCircleShape", "DrawImage", "DrawImageRotated",
    "DrawImageStretched", "DrawRect", "DrawTextLine", "DrawTextLineFont",
    "DrawTextLineFontFormat", "DrawTextLineFormat", "ExitProcess", "FlipScreen",
    "IsMusicPlaying", "KeyDown", "LoadImageFile", "LoadSoundFile", "MakeColor",
    "NewlyPressedKey", "NowMs", "PadState", "PauseKeyPressed", "PauseSound", "PlatformInit", "PlatformShutdown", "PlayMusicFile",
    "PlaySoundHandle", "PlayWaveFile", "PumpMessages", "RandomUpTo", "SetBlendMode",
    "SetDefaultFontSize", "SetDrawTarget", "SetMusicVolume", "SetPadDeadZone", "SetPauseOnFocusLoss", "SetScreenMode",
    "SetSoundVolume", "SetWaitVSync", "SetWindowTitle", "SetWindowZoom", "SetWindowed", "ShowMessageBox",
    "StopMusicFile", "WaitMs",
};

}  // namespace

std::span<const char* const> tracedOperations() { return kTracedOperations; }

bool isTracedOperation(std::string_view op) {
    for (const char* name : kTracedOperations)
        if (op == name) return true;
    return false;
}

// Opening turns memory capture off and clears it, so keepInMemory has to be called after open.
void Tracer::open(const std::string& file, std::set<std::string> only) {
    file_.reset();
    only_ = std::move(only);
    inMemory_ = false;
    memory_.clear();
    // An empty name opens no file. A failed open only warns, and wants() is then false unless
    // memory capture is on.
    if (!file.empty() && !file_.open(file))
        std::fprintf(stderr, "quillspire: cannot write trace %s\n", file.c_str());
}

std::string Tracer::close() {
    file_.finish();
    return file_.problem();
}

void Tracer::appendQuoted(std::string& line, const char* text) {
    if (text == nullptr) {
        line += "null";
        return;
    }
    line += '"';
    // Only these four characters are escaped; other control bytes pass through unchanged. The
    // input a\b comes out as "a\\b".
    for (const char* p = text; *p; ++p) {
        switch (*p) {
            case '"': line += "\\\""; break;
            case '\\': line += "\\\\"; break;
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            default: line += *p;
        }
    }
    line += '"';
}

void Tracer::append(std::string& line, double d) {
    char buffer[64];
    // Up to nine significant digits: 1.0/3 prints 0.333333333 and 1e10 prints 1e+10.
    std::snprintf(buffer, sizeof buffer, "%.9g", d);
    line += buffer;
}

void Tracer::emit(const std::string& line) {
    if (inMemory_) memory_.push_back(line);
    if (file_.isOpen()) {
        file_.write(line);
        file_.write("\n");
    }
}

}  // namespace platform
