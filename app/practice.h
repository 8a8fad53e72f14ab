// The practice menu (the title's second entry): any stage a campaign has
// reached, and the first, played on its own.
#pragma once

// The stages 1..12 in two columns over the title picture, each with its best
// practice score, and the best campaign below; the cursor stops only at
// stage 1 and the stages the player's campaigns have reached. Z or Return
// plays the stage under the cursor (runPracticeStage), X goes back.
// C or Tab turns to the second page, the boss phases seen in any run by
// boss in stage order, with how often each was cleared and tried: Z plays
// one (runPhaseAttempt), shows its result and comes back to the list; C or
// Tab turns back. True when a stage was played (it returned cleared; a game
// over throws GameOver to the title as in a campaign).
bool runPracticeMenu();
