// The pause menu: Escape, P, Pause or a controller's Start during a stage, a
// boss fight or a dialogue freezes the frame, dimmed, under RESUME, RETRY and
// QUIT TO TITLE.
#pragma once

// The menu over the frame just drawn. No game frame runs meanwhile: the
// world, the timeline, the random generators and the hit state stand still,
// the music and sounds hold where they were and the frame pacer does not
// count the time. RESUME (or a pause key again) returns with the frame back
// in the back buffer; RETRY and QUIT TO TITLE leave through abandonRun.
void runPauseMenu();

// Makes runPauseMenu what the pause point runs. Start-up calls it.
void installPauseMenu();
