// The stage scripts, one function per stage. Each runs its own frame loop and
// returns after its boss is gone, its closing dialogue is over and the pools
// are empty; a game over never returns into it.
#pragma once

void runStage1();
void runStage2();
void runStage3();
void runStage4();
void runStage5();
void runStage6();
void runStage7();
void runStage8();
void runStage9();
void runStage10();
void runStage11();
void runStage12();
