#pragma once
// The command "アイテムの取得": the hero takes an item of the common or the stage's palette as if
// picked up.
class cChara;
class cFlowCommand;

// Items that give items are followed this deep; deeper ones are not taken.
constexpr int kItemGetDepthLimit = 32;

// Runs the item's commands on the player's hero; their answer becomes the scene's end request.
void ExecGetItem(cChara* pSubject, const cFlowCommand* pCmd);
