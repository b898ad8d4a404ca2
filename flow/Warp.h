#pragma once
// The warp: a chara moved at once by a direction and distance or to a coordinate, and put back
// when it would leave the stage or stand in a solid place.
#include <cstdint>

class cChara;
class cFlowCommand;

// Moves the chara as the command's movement block says; bStatusChange for the position writes
// of the status operation and the code texts. 1 when the chara was moved, 0 when not.
int ExecWarp(cChara* pChara, const cFlowCommand* pCmd, int bStatusChange);
