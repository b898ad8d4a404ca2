#pragma once
// The commands that play a sound of the sound database and change the stage's music.
class cChara;
class cFlowCommand;

// Nothing from a subject off the screen when the command plays only on screen.
void ExecPlaySound(cChara* pSubject, const cFlowCommand* pCmd);
// Asks the UI thread for the music (0 stops it) with its parameter.
void ExecPlayBgm(cChara* pSubject, const cFlowCommand* pCmd);
