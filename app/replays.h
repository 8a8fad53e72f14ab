// Replays: the keys of a window run, kept so that the run can be watched
// again with --input.
#pragma once

// A campaign or practice run has just ended (the ending, a game over, the end
// of a practice stage): keeps the recording so far as a replay. Does nothing
// in a run that records no replay (headless).
void keepReplay();
