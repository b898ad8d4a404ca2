#pragma once
// The vanish command and the removals it shares with the status operation 2: charas leave play
// through their vanish mark (the hero through HP 0), shots at once or, while the hit pass holds
// shot removals back, through their removal mark.
class cChara;
class cFlowCommand;
class cShot;

// A computer chara is marked to leave play at once, the hero's HP drops to 0; a chara other
// than pSubject makes the play frame check HP.
void VanishChara(cChara& chara, const cChara* pSubject);
// Marked while the hit pass runs, else out of its group list and the shot list.
void VanishShot(cShot& shot);
// Every active chara whose parent is this chara, depth first (each child's own children before
// it), with its own shots when bShots; a family deeper than 1000 is cut there.
void VanishChildren(cChara& chara, int nDepth, int bShots);
// Every active shot this chara owns.
void VanishOwnShots(cChara& chara);
// Kinds 0 charas of a group, 1 shots of a group, 2 the subject's children, 3 its shots, 4 its
// shots and its children with theirs, 5 its children with their shots; other kinds nothing.
// With the report, fA and fB get the numbers of charas and shots that left play.
int ExecVanish(cChara* pSubject, const cFlowCommand* pCmd);
