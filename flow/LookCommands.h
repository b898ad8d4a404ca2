#pragma once
// The commands that change how the subject looks: its graphic, its anime set and the animes it
// plays besides its own pattern.
class cChara;
class cFlowCommand;

// The object's sheet kind and graphic number; the chara record keeps them with the frame offset.
void ExecChangeGraphic(cChara* pSubject, const cFlowCommand* pCmd);
// Nothing when the set is the current one.
void ExecChangeBaseAnimeSet(cChara* pSubject, const cFlowCommand* pCmd);
// Starts the anime in front of the others, for the flow run of serial nSerial (-1: none), or
// removes every running anime of its number.
void ExecRunAnime(cChara* pSubject, const cFlowCommand* pCmd, int nSerial);
