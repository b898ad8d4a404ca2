#include "foundation/AppGlobals.h"

std::int32_t bEditorLaunch = 0;
cString strCmdLineStage;
