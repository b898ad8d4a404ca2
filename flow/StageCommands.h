#pragma once
// The commands that act on the stage as a whole, shared by both command sets: the stage clear,
// the game wait and the message.
#include <cstdint>

class cChara;
class cFlowCommand;

// Says what follows the clear (the next part, a part, another stage file, nothing), the world-map
// cell and the hero's start cell of the next stage; 1, the request to clear the stage now.
int ExecStageClear(cChara* pSubject, const cFlowCommand* pCmd);
// Stops the game for the command's time in tenths of a second.
void ExecGameWait(cChara* pSubject, const cFlowCommand* pCmd);
// Shows, replaces or closes a message window; a window that stops the game waits for its key or
// time and leaves the chosen answer in the first flow variable. bNoDelay: it follows a message
// closed by a key, so it opens at once and without its sound.
void ExecMessage(cChara* pSubject, const cFlowCommand* pCmd, int bNoDelay);
