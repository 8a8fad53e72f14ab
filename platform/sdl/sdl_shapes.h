// Rectangles and circles drawn with the current colour and blend.
#pragma once

#include <vector>

#include "platform/sdl/sdl_canvas.h"

namespace platform::sdl {

// x2 and y2 are exclusive; reversed corners are put in order.
void drawRect(Canvas& canvas, int x1, int y1, int x2, int y2, Colour colour, bool filled);
void drawCircle(Canvas& canvas, int x, int y, int r, Colour colour, bool filled);

// The circle's outline as a midpoint circle, every pixel once (so a blended
// outline has no darker overlaps).
void circleOutline(int cx, int cy, int r, std::vector<SDL_Point>& out);
// The filled circle as one span per row (a rectangle of height 1), inside the
// same outline.
void circleSpans(int cx, int cy, int r, std::vector<int>& halfWidths, std::vector<SDL_Rect>& out);

}  // namespace platform::sdl
