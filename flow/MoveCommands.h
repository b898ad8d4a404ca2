#pragma once
// The movement command handlers: each computes the chara's velocity for the sub-step and hands
// it to the chara, whose own moves then carry it out.
class cChara;
class cCmdRun;

// "直線移動": along a direction (turned by an angle) or toward a point, the velocity fixed on the
// first sub-step.
int CmdStraightMove(cChara* pChara, cCmdRun* pRun);
// "ジャンプ": the chara's own jump, every sub-step of the command.
int CmdJump(cChara* pChara, cCmdRun* pRun);
