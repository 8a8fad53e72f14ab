// The pause point: where a stage, a boss fight or a dialogue may stop for the
// pause menu. Each of their loops passes it once a frame, after the frame is
// drawn and before it is presented; the game installs the menu at start-up.
#pragma once

// Runs the pause menu over the frame just drawn and returns when the game
// goes on, the frame as it was back in the back buffer. (It may also leave
// by throwing, to retry the run or to end it.)
using PauseHandler = void (*)();

// Installs the handler the pause point runs (nullptr: none, nothing pauses).
void setPauseHandler(PauseHandler handler);

// Runs the installed handler when a pause key went down in this frame.
void pausePoint();
