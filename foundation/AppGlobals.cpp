/*
 * Defines the start-up flags and window state; GLOBAL_ORDER places the stage name's construction.
 */
#include "foundation/AppGlobals.h"

#include "foundation/GlobalOrder.h"

std::int32_t bEditorLaunch = 0;
std::int32_t bTestPlay = 0;
std::int32_t bStartFilePlay = 0;
std::atomic<std::int32_t> bAppActive{1};
cString strCmdLineStage GLOBAL_ORDER(GLOBAL_CMD_LINE_STAGE);
