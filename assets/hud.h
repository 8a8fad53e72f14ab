// The side panel right of the playing field: score, lives, bombs, graze count
// and the title of the tune that is playing.
#pragma once

// Draws the panel into the current draw target, once per stage frame after
// the object pipeline.
void drawHud();
