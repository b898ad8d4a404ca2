#pragma once
// The per-type preparations of a command's run when its flow is installed: the movements'
// times and speeds from their distances, the circle's radius and angles, the homing delay, the
// jump's speed and flight time.
#include "stagedata/CmdTable.h"

class cChara;
class cCmdRun;

using CMDRUNINITFUNC = void (*)(cCmdRun* pRun, cChara* pChara);

// Indexed by chara command type; empty for the types that need nothing.
extern const CMDRUNINITFUNC pfnCmdRunInit[CHARA_CMD_COUNT];
