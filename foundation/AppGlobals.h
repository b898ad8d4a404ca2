#pragma once
// How the program was started, read by the data readers.
#include <cstdint>

#include "foundation/String.h"

// 1 when the editor started the program for a test play.
extern std::int32_t bEditorLaunch;
// The stage file named on the command line of a test play.
extern cString strCmdLineStage;
