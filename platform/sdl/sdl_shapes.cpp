/*
 * Draws rectangles and circles onto a Canvas through SDL's renderer, reporting each touched area
 * through canvas.drawn. drawRect clamps its corners, puts them in order and skips empty
 * rectangles. Both circle forms come from midpointOctant: circleOutline mirrors each step into
 * eight octants and removes duplicates, and circleSpans turns the steps into one row span per
 * line. drawCircle hands them the canvas's reusable points, spans and rects buffers, so no
 * allocation is needed once those buffers have grown.
 */
#include "platform/sdl/sdl_shapes.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

namespace {

// Largest radius drawn; a bigger circle would cover any screen anyway.
constexpr int kMaxRadius = 1 << 14;

// Walks one octant of the midpoint circle, calling f(x, y) for each step with
// x >= y >= 0.
template <typename F>
void midpointOctant(int r, F&& f) {
    // err is the midpoint test: below zero, the midpoint is inside the circle and x stays. For r =
    // 2 the steps are (2,0) then (2,1); then x drops to 1, below y = 2, and the walk stops.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        f(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

}  // namespace

void drawRect(Canvas& canvas, int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    x1 = clampCoord(x1);
    y1 = clampCoord(y1);
    x2 = clampCoord(x2);
    y2 = clampCoord(y2);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Exclusive corners make equal coordinates a zero-sized rectangle, which draws nothing.
    if (x2 == x1 || y2 == y1) return;
    const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
    canvas.useColour(colour);
    canvas.drawn(rect);
    if (filled)
        SDL_RenderFillRect(canvas.renderer, &rect);
    else
        SDL_RenderDrawRect(canvas.renderer, &rect);
}

void circleOutline(int cx, int cy, int r, std::vector<SDL_Point>& out) {
    out.clear();
    // r = 0 still yields the single centre pixel, as eight copies collapsed to one.
    if (r < 0) return;
    r = std::min(r, kMaxRadius);
    midpointOctant(r, [&](int x, int y) {
        const SDL_Point octants[8] = {{cx + x, cy + y}, {cx - x, cy + y}, {cx + x, cy - y},
                                      {cx - x, cy - y}, {cx + y, cy + x}, {cx - y, cy + x},
                                      {cx + y, cy - x}, {cx - y, cy - x}};
        out.insert(out.end(), octants, octants + 8);
    });
    // The octants meet on the axes and the diagonals: keep each pixel once.
    std::sort(out.begin(), out.end(), [](const SDL_Point& a, const SDL_Point& b) {
        // Sorting by row and then column brings equal points next to each other, which std::unique
        // needs.
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const SDL_Point& a, const SDL_Point& b) {
                              return a.x == b.x && a.y == b.y;
                          }),
              out.end());
}

void circleSpans(int cx, int cy, int r, std::vector<int>& halfWidths, std::vector<SDL_Rect>& out) {
    out.clear();
    if (r < 0) return;
    r = std::min(r, kMaxRadius);
    // halfWidths[dy] = how far the outline reaches on row cy + dy and cy - dy.
    halfWidths.assign(static_cast<std::size_t>(r) + 1, 0);
    midpointOctant(r, [&](int x, int y) {
        halfWidths[static_cast<std::size_t>(y)] = std::max(halfWidths[static_cast<std::size_t>(y)], x);
        // Each step also fills the mirrored row. For r = 2: (2,0) sets [0]=2 and [2]=0, then (2,1)
        // sets [1]=2 and [2]=1. The rows are then 3, 5, 5, 5, 3 pixels wide.
        halfWidths[static_cast<std::size_t>(x)] = std::max(halfWidths[static_cast<std::size_t>(x)], y);
    });
    for (int dy = -r; dy <= r; ++dy) {
        const int hw = halfWidths[static_cast<std::size_t>(dy < 0 ? -dy : dy)];
        out.push_back(SDL_Rect{cx - hw, cy + dy, 2 * hw + 1, 1});
    }
}

void drawCircle(Canvas& canvas, int x, int y, int r, Colour colour, bool filled) {
    if (r < 0) return;
    x = clampCoord(x);
    y = clampCoord(y);
    canvas.useColour(colour);
    // The drawn area uses the same radius cap as the shapes, so it covers every pixel plotted.
    const int reach = std::min(r, kMaxRadius);
    canvas.drawn(SDL_Rect{x - reach, y - reach, 2 * reach + 1, 2 * reach + 1});
    if (filled) {
        circleSpans(x, y, r, canvas.spans, canvas.rects);
        SDL_RenderFillRects(canvas.renderer, canvas.rects.data(),
                            static_cast<int>(canvas.rects.size()));
    } else {
        circleOutline(x, y, r, canvas.points);
        SDL_RenderDrawPoints(canvas.renderer, canvas.points.data(),
                             static_cast<int>(canvas.points.size()));
    }
}

}  // namespace platform::sdl
