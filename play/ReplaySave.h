#pragma once
// Saving the replay of a play from the game scene, and the list of replays it steps through.
#include <cstdint>

// F1 and F2 save the current or the previous play's replay; 1 when a key was handled and the
// frame does nothing else. Called once a frame by every loop of the game scene that waits.
int CheckReplaySaveKeys();
// The automatic save of the play's replay at its end, by the user's option, at most once a
// play; 1 when it saved. The free space of the current folder must be at least
// kReplaySaveFreeBytes, else the play goes on after the message.
int AutoSaveReplay();
// The same with the free space given (the space the check would find).
int AutoSaveReplayWithFreeSpace(std::int32_t nFreeBytes);
// A new play starts (the stage set-up): it may be saved automatically again.
void BeginReplayPlay();
// The replay list holds at least one file.
int ReplayListHasFiles();

constexpr std::int32_t kReplaySaveFreeBytes = 123289600;
