#pragma once
// The handlers of the shot, sword and summon commands (types 11-15). The shot and summon
// commands act once every tenth of a second while they run; the sword command once per run.
class cChara;
class cCmdRun;

int CmdShot(cChara* pChara, cCmdRun* pRun);
int CmdSword(cChara* pChara, cCmdRun* pRun);
int CmdSummonBlock(cChara* pChara, cCmdRun* pRun);
int CmdSummonChara(cChara* pChara, cCmdRun* pRun);
int CmdSummonItem(cChara* pChara, cCmdRun* pRun);
