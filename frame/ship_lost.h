// What a stage does when the ship has lost its last life. The stage loop only
// reports the loss; the game installs the game-over screen at start-up.
#pragma once

// Thrown once a lost ship has been dealt with; the title loop catches it and
// resumes, so every stage, scene and campaign call in between unwinds with
// its destructors run.
struct GameOver {};

// Never returns: it shows its screen and ends by throwing GameOver.
using ShipLostHandler = void (*)();

// Installs the handler shipLost runs (nullptr: none).
void setShipLostHandler(ShipLostHandler handler);

// Runs the installed handler. With none installed, or one that returns, it
// throws GameOver at once, so a loss always unwinds to the title.
[[noreturn]] void shipLost();
