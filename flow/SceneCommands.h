#pragma once
// The commands that show something on the stage, shared by both command sets: effects, chara
// effects, pictures and the background layers' visibility.
class cChara;
class cFlowCommand;

// Starts an effect at the command's position (or, for effect 0, removes every effect); one that
// stops the game waits until its frames have played.
void ExecRunEffect(cChara* pSubject, const cFlowCommand* pCmd);
// The top-left corner of a w x h effect for position mode nMode (0-6): the screen centre, the
// subject, the player's hero, a screen point, a stage point (top-left or centred), X and Y in
// blocks (nUnit 0) or dots.
void GetEffectPos(double& dX, double& dY, int w, int h, const cChara* pSubject, int nMode, int nUnit, int nX, int nY,
                  int nOffsetX, int nOffsetY);
// Starts a chara effect on the subject.
void ExecRunCharaEffect(cChara* pSubject, const cFlowCommand* pCmd);
// Shows a picture, replaces or closes the one kept under an ID, or closes every picture; one that
// stops the game is closed again when the game goes on.
void ExecShowPicture(cChara* pSubject, const cFlowCommand* pCmd);
// Shows, hides or toggles a background layer of the stage.
void ExecChangeBackground(cChara* pSubject, const cFlowCommand* pCmd);
