// The sub-loops: frames drawn while a message, a game wait, an effect, a picture or the
// extra-life notice holds the game, and the ranking display at a stage clear.
#include <algorithm>
#include <cmath>

#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "media/Input.h"
#include "media/Sound.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadName.h"
#include "platform/Time.h"
#include "play/MenuCursor.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/SubLoops.h"
#include "project/OptionData.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"

namespace {

// How long the pause loop keeps idling after it sees an abort before it posts WM_QUIT to its own
// thread.
constexpr DWORD kAbortWaitMs = 2000;
constexpr int kMessageCloseSound = 13;
constexpr int kDecideSound = 1;
constexpr int kListSound = 6;
constexpr int kRankingX = 184;  // the ranking display's place
constexpr int kRankingY = 64;

// The loop that draws is told to the scene manager while it runs.
class cLoopMark {
 public:
  // The destructor puts the previous loop number back, so nested loops unwind in order on every
  // return path.
  explicit cLoopMark(int nLoop) : m_nPrevious(smMain.m_nLoop) { smMain.m_nLoop = nLoop; }
  ~cLoopMark() { smMain.m_nLoop = m_nPrevious; }
  cLoopMark(const cLoopMark&) = delete;
  cLoopMark& operator=(const cLoopMark&) = delete;

 private:
  std::int32_t m_nPrevious;
};

// Takes the thread's waiting messages; false on WM_QUIT.
bool PumpMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == WM_QUIT) return false;
  return true;
}

// An index outside the list never holds.
bool VariableHolds(const cVector<std::int32_t>& vars, std::int32_t nIndex, std::int32_t nValue) {
  return nIndex >= 0 && nIndex < vars.Count() && vars[nIndex] == nValue;
}

}  // namespace

// A preselected row is remembered and the scan goes on, but the first condition that holds returns
// at once: [preselected, failing stage var, holding common var] gives 2.
int PreselectedBranch(const cSceneGame& scene, const cVector<MSGBRANCH>& branches) {
  int row = 0;
  for (int i = 0; i < branches.Count(); ++i) {
    const MSGBRANCH& b = branches[i];
    bool holds = false;
    switch (b.nKind) {
      case BRANCH_PRESELECTED:
        row = i;
        continue;
      case BRANCH_COMMON_VAR: holds = VariableHolds(svPlay.m_vCommonVar, b.nIndex, b.nValue); break;
      case BRANCH_STAGE_VAR: holds = VariableHolds(scene.m_vStageVar, b.nIndex, b.nValue); break;
      case BRANCH_CHARA_VAR: holds = scene.m_pFlowObj && VariableHolds(scene.m_pFlowObj->m_vVars, b.nIndex, b.nValue); break;
      case BRANCH_FLOW_VAR: {
        // Only flow variables 1 and 2 exist, stored at 0 and 1; any other index, or no flow
        // variables, reads as 0.
        const std::int32_t value =
            scene.m_pFlowVars && (b.nIndex == 1 || b.nIndex == 2) ? scene.m_pFlowVars[b.nIndex - 1] : 0;
        holds = value == b.nValue;
        break;
      }
      default: continue;
    }
    if (holds) return i;
  }
  return row;
}

// Option 0 means 0.1 s; others give half a second per step truncated to whole seconds, so option 1
// gives 0 frames and option 3 gives trunc(1.5) = 1 s, 60 frames at 60 fps.
double AutoProgressFrames(std::int32_t nOption, int nFrameRate) {
  if (nOption < 0 || nOption >= kMsgProgressOff) return -1.0;
  const double seconds = nOption == 0 ? 0.1 : std::trunc(nOption * 0.5);
  return seconds * nFrameRate;
}

unsigned PauseThreadProc(void* pScene) {
  NameCurrentThread("pause");
  cSceneGame& scene = *static_cast<cSceneGame*>(pScene);
  // An aborted scene returns 0 before the loop mark is set or the input is touched.
  if (scene.m_bAbort) return 0;
  const cLoopMark mark(FRAMELOOP_PAUSE);
  cPauseReq& req = scene.m_PauseReq;
  cInput& input = vInput[0];
  cInput saved;
  // Player one's input is saved and cleared so the pause starts without held keys, and reloaded
  // after the loop breaks.
  input.SaveTo(saved);
  input.ClearHistory();
  input.ClearRuns();
  input.ClearDir();
  input.ClearButton();
  const bool playback = smMain.m_nEntryItem == ENTRY_REPLAY;
  if (req.m_nBranches > 0) {
    mcMenu.Reset();
    // During replay playback the answer comes from the recording, otherwise from
    // PreselectedBranch.
    const int row = playback ? rpNow.NextMessageResult() : PreselectedBranch(scene, req.m_vBranch);
    // A recorded answer outside the answers takes the nearest one.
    req.m_nChoice = std::clamp(row, 0, req.m_nBranches - 1);
    mcMenu.Top().nRow = req.m_nChoice;
  }
  // Only playback closes a waiting message by itself; -1 means it never does.
  const double autoFrames = playback ? AutoProgressFrames(optUser.m_nReplayMsgProgress, scene.TargetFrameRate()) : -1.0;
  int counter = 0;
  bool abortSeen = false;
  DWORD abortStart = 0;
  for (;;) {
    if (!PumpMessages()) return 1;
    if (!bAppActive) {
      Sleep(1);
      continue;
    }
    if (scene.m_bAbort) {
      // The first aborted frame starts the clock; once kAbortWaitMs has passed, WM_QUIT is posted
      // so the next PumpMessages ends the loop.
      if (!abortSeen) {
        abortSeen = true;
        abortStart = timeGetTime();
      } else if (timeGetTime() - abortStart >= kAbortWaitMs) {
        PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
      }
      Sleep(1);
      continue;
    }
    smMain.WaitFrame();
    if (!smMain.RestoreLostSurfaces()) FatalErrorPath();
    smMain.PollInput(vInput);
    input.RecordHistory();
    input.TriggerButton(0);
    // The answer cursor moves only once the delay has run out.
    if (req.m_nBranches > 0 && req.m_nDelay < 1) {
      input.RepeatDir();
      mcMenu.MoveGrid(&input.m_wDir, 0, 0, 0, 16, 0, req.m_nBranches);
      req.m_nChoice = mcMenu.Top().nRow;
      PlayCursorSound(&input.m_wDir, 2, 0);
    }
    // A replay-save key takes the whole frame: no countdown and no draw.
    if (CheckReplaySaveKeys()) continue;
    if (req.m_nDelay >= 1) {
      --req.m_nDelay;
    } else if (req.m_bWaitKey) {
      // A fresh press of button 1, down now but not one frame back, closes the wait.
      if ((input.m_wButton & 1) && !(input.GetHistory(1, 1) & 1)) {
        scene.m_bButtonMask = 1;
        break;
      }
      if (autoFrames >= 0.0) {
        if (counter >= autoFrames) break;
        ++counter;
      }
    } else if (--req.m_nFrames < 0) {
      return 1;
    }
    scene.Draw(0, 1, 0, 1);
    smMain.Present();
  }
  // The close sound plays for a message without answers, the decide sound for everything else.
  PlaySE(req.m_nKind == PAUSE_MESSAGE && req.m_nBranches == 0 ? kMessageCloseSound : kDecideSound);
  input.LoadFrom(saved);
  return 1;
}

unsigned RankingThreadProc(void* pScene) {
  NameCurrentThread("ranking");
  cSceneGame& scene = *static_cast<cSceneGame*>(pScene);
  const cLoopMark mark(FRAMELOOP_RANKING);
  const int mode = smMain.m_nPlayMode;
  // StepRankingList is called with 0 on entry and with 1 for each press of button 8, which only
  // cycles when the mode has more than one flag.
  svPlay.StepRankingList(mode, 0);
  cInput& input = vInput[0];
  for (;;) {
    if (!PumpMessages()) return 1;
    if (!bAppActive) {
      Sleep(1);
      continue;
    }
    smMain.WaitFrame();
    if (!smMain.RestoreLostSurfaces()) FatalErrorPath();
    smMain.PollInput(vInput);
    input.TriggerButton(0);
    input.RepeatDir();
    if (input.m_wButton & 1) break;
    if ((input.m_wButton & 8) && sysProject.CountModeFlags(mode) > 1) {
      PlaySE(kListSound);
      svPlay.StepRankingList(mode, 1);
    }
    scene.Draw(0, 1, 0, 1);
    const int list = svPlay.m_nRankingList;
    // The ranking list is drawn over the scene at a fixed place, with the scene's rank position
    // for that list.
    rkStage.Draw(&sdBackBuffer, kRankingX, kRankingY, list, scene.m_vRankPos[list], mode);
    smMain.Present();
  }
  PlaySE(kDecideSound);
  return 1;
}
