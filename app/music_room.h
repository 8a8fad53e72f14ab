// The music room (the title's third entry): every tune of the game.
#pragma once

// The 19 tunes by their titles; Z plays the one under the cursor, looping,
// and the right side shows the title of the tune playing; X stops the music
// and goes back.
void runMusicRoom();
