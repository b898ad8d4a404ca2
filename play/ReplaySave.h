#pragma once
// Saving the replay of a play from the game scene, and the list of replays it steps through.

// F1 and F2 save the current or the previous play's replay; 1 when a key was handled and the
// frame does nothing else.
int CheckReplaySaveKeys();
// The automatic save of the play's replay at its end, by the user's option; 1 when it saved.
int AutoSaveReplay();
// The replay list holds at least one file.
int ReplayListHasFiles();
