#pragma once
// The handlers of the two command sets, by type, and the calls that pick one.
#include "stagedata/CmdTable.h"

class cChara;
class cCmdRun;
class cFlowCommand;
class cHero;

// A chara command handler runs once per sub-step of its command, with the scene's flow context
// set; the runner does not use its result.
using CHARACMDFUNC = int (*)(cChara* pSubject, cCmdRun* pCmd);
// An item command handler runs once, with the hero as the object, when the hero takes the item.
using ITEMCMDFUNC = int (*)(cHero* pHero, const cFlowCommand* pCmd);

extern const CHARACMDFUNC pfnCharaCmd[CHARA_CMD_COUNT];
extern const ITEMCMDFUNC pfnItemCmd[ITEM_CMD_COUNT];

// Calls the handler of the command's type. A type outside the table has no handler: the command
// only lasts its time.
void DispatchCommand(cChara* pSubject, cCmdRun* pCmd);
// Calls the item handler of the command's type; a type outside the table does nothing (0).
int DispatchItemCommand(cHero* pHero, const cFlowCommand* pCmd);
