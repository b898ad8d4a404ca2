#pragma once
// How the program was started, read by the data readers, and whether it is in front.
#include <atomic>
#include <cstdint>

#include "foundation/String.h"

// 1 when the editor started the program for a test play.
extern std::int32_t bEditorLaunch;
// 1 while a stage file is played directly (a start file or the editor's test play).
extern std::int32_t bTestPlay;
// 1 when that stage is the project's own start stage rather than an editor test play.
extern std::int32_t bStartFilePlay;
// The stage file named on the command line of a test play.
extern cString strCmdLineStage;
// The last activation state of the main window; 0 makes the game and its sub-loops stand still.
// The program starts active.
extern std::atomic<std::int32_t> bAppActive;
