#pragma once
// The warp: a chara moved at once by a direction and distance or to a coordinate, and put back
// when it would leave the stage or stand in a solid place.
#include <cstdint>

class cChara;
class cFlowCommand;

// Moves the chara as the command's movement block says; bStatusChange for the position writes
// of the status operation and the code texts. 1 when the chara was moved, 0 when not (an empty
// target slot, or the place refused). A warp to the screen pins the chara's drawing to the
// screen position it reached for the rest of the frame.
int ExecWarp(cChara* pChara, const cFlowCommand* pCmd, int bStatusChange);
// The warp command of both sets: the warp, and with parameter 0 the report (fA 1 moved, 2 not).
int CmdWarp(cChara* pSubject, const cFlowCommand* pCmd);
