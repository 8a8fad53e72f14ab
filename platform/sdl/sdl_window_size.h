// The window's size and how the picture is scaled into it: plain arithmetic,
// kept apart from SDL's calls so that it can be checked on its own.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace platform::sdl {

struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
};

// The window for a picture of `screen` at SetWindowZoom's `zoom` (100, 150,
// 200, kWindowFit or kWindowAuto), with `room` the usable area of the desktop
// less the window's frame: the zoom's multiple; for fit, the largest size of
// the picture's shape that fits the room; for auto, the largest whole
// multiple that fits, else as for fit.
inline Size windowSizeFor(int zoom, Size screen, Size room) {
    auto times = [screen](double k) {
        return Size{std::max(1, static_cast<int>(std::lround(screen.w * k))),
                    std::max(1, static_cast<int>(std::lround(screen.h * k)))};
    };
    const double fit = std::min(static_cast<double>(std::max(1, room.w)) / screen.w,
                                static_cast<double>(std::max(1, room.h)) / screen.h);
    switch (zoom) {
        case 100: return times(1.0);
        case 150: return times(1.5);
        case 200: return times(2.0);
        case kWindowFit: return times(fit);
        default: {
            const int whole = std::min(room.w / screen.w, room.h / screen.h);
            return whole >= 1 ? times(whole) : times(fit);
        }
    }
}

// Where the picture goes in a window of `out`: the largest of its shape that
// fits, centred, the rest black.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    // A whole multiple (1x, 2x, ...): drawn pixel for pixel (nearest), any
    // other size smoothed.
    bool pixelForPixel = false;
    bool operator==(const Placement&) const = default;
};
inline Placement placePicture(Size screen, Size out) {
    const double scale =
        std::min(static_cast<double>(out.w) / screen.w, static_cast<double>(out.h) / screen.h);
    const int w = std::max(1, static_cast<int>(std::lround(screen.w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.h * scale)));
    const bool whole = scale >= 1.0 && std::abs(scale - std::round(scale)) < 1e-9;
    return {(out.w - w) / 2, (out.h - h) / 2, w, h, whole};
}

}  // namespace platform::sdl
