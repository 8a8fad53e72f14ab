// The forced-exit check every interactive loop makes once per frame.
#pragma once

// A closed window shuts the platform down, shows the forced-exit box and ends
// the process with -1.
void checkQuit();
