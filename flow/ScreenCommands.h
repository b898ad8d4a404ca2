#pragma once
// "画面エフェクトの実行" and "画面の色を変更": the commands that transform or tint the whole stage
// frame, shared by both command sets.

class cChara;
class cFlowCommand;

// Starts screen effect parameter 0 (direction parameter 1: 1 backward, 2 there and back;
// repeat parameter 2) in place of the running one.
void ExecRunScreenEffect(cChara* pSubject, const cFlowCommand* pCmd);
// Hands the command's eight parameters to the scene's screen colour.
void ExecChangeScreenColor(cChara* pSubject, const cFlowCommand* pCmd);
