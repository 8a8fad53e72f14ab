// The practice menu (the title's second entry): any stage a campaign has
// reached, and the first, played on its own.
#pragma once

// The stages 1..12 in two columns over the title picture; the cursor stops
// only at stage 1 and the stages the player's campaigns have reached. Z or
// Return plays the stage under the cursor (runPracticeStage), X goes back.
// True when a stage was played (it returned cleared; a game over throws
// GameOver to the title as in a campaign).
bool runPracticeMenu();
