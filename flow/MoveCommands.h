#pragma once
// The handlers of the chara commands that move or turn the chara (types 2-10). Each runs once
// per sub-step of its command and leaves the moving to the chara's step.
class cChara;
class cCmdRun;

int CmdStraightMove(cChara* pChara, cCmdRun* pRun);
int CmdGroundTurnMove(cChara* pChara, cCmdRun* pRun);
int CmdCircleMove(cChara* pChara, cCmdRun* pRun);
int CmdChargeMove(cChara* pChara, cCmdRun* pRun);
int CmdHomingMove(cChara* pChara, cCmdRun* pRun);
int CmdAvoidMove(cChara* pChara, cCmdRun* pRun);
int CmdDisableMove(cChara* pChara, cCmdRun* pRun);
int CmdTurn(cChara* pChara, cCmdRun* pRun);
int CmdJump(cChara* pChara, cCmdRun* pRun);
