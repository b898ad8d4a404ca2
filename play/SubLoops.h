#pragma once
// The nested frame loops that run on their own threads while the game thread waits: the pause
// loop over the game scene's pause request (messages, game waits, effects, pictures, the
// extra-life notice) and the ranking display. The argument is the game scene. Both answer 1
// when they end by their own rule or by WM_QUIT; the pause loop answers 0 when the scene was
// already aborted.
#include <cstdint>

#include "foundation/Vector.h"
#include "play/MsgWnd.h"

class cSceneGame;

unsigned PauseThreadProc(void* pScene);
unsigned RankingThreadProc(void* pScene);

// The answer a message opens on: the last preselected answer, or the first whose variable holds
// its value; 0 without either.
int PreselectedBranch(const cSceneGame& scene, const cVector<MSGBRANCH>& branches);
// Frames of a played-back message before it closes by itself under the message auto-progress
// option (0 to 20; 21 is off: -1) at the frame rate.
double AutoProgressFrames(std::int32_t nOption, int nFrameRate);
