// The dialogue scenes: every story page of the game is shown by one of these
// blocking calls. Each runs its own frame loop, shows its pages one at a time
// in the translucent box across the bottom of the screen, moves on at each new
// press of Z and returns after the reader presses past the last page, with
// enemyPause back at 0.
//
// The page texts come from the story file (data/story.txt), read once at
// start-up by loadStory() (story/story_data.h). A dialogue whose pages could
// not be read still runs: its pages are shown empty.
#pragma once

// Story scenes, called by the campaign between stages.
void sceneOpening();
void sceneAfterStage2a();
void sceneAfterStage2b();
void sceneAfterStage2c();
void sceneBeforeStage6();
void sceneBeforeStage9();
void sceneBeforeStage12();
void sceneAfterStage12();

// In-stage dialogues: boss arrivals (called from the boss's update when its
// entrance ends), stage openings and stage closings.
void dialogueStage1Boss();
void dialogueStage1Clear();
void dialogueStage2Boss();
void dialogueStage3Boss();
void dialogueStage3Clear();
void dialogueStage4Boss();
void dialogueStage4Clear();
void dialogueStage5Boss();
void dialogueStage5Clear();
void dialogueStage6Opening();
void dialogueStage6Boss();
void dialogueStage6Clear();
void dialogueStage7Boss();
void dialogueStage7Clear();
void dialogueStage8Boss();
void dialogueStage8Clear();
void dialogueStage9Boss();
void dialogueStage9Clear();
void dialogueStage10Boss();
void dialogueStage10Clear();
void dialogueStage11Boss();
void dialogueStage11Clear();
void dialogueStage12Opening();
void dialogueStage12Boss();
void dialogueStage12Clear();
