#include "app/replays.h"

// Placeholder until replays are recorded.
void keepReplay() {}
