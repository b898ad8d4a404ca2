// "メッセージ": a message window shown, replaced or closed by its ID, and the stop of the game
// while it waits for its key or time.
#include "flow/StageCommands.h"
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/Replay.h"
#include "project/SystemData.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Tenths.h"

namespace {

// The parameters of the command.
enum eMsgParam {
  // Indices into m_vParam, in the order the command stores them.
  MP_POS_KIND = 0,
  MP_POS_X,
  MP_POS_Y,
  MP_OFFSET_X,
  MP_OFFSET_Y,
  MP_KEEP_ON_SCREEN,
  MP_CLOSE_MODE,
  MP_TIME,
  MP_STOP_GAME,
  MP_ESCAPES,
  MP_FIX_ON_SCREEN,
  MP_REFRESH,
  MP_HAS_ID,
  MP_ID,
  MP_FRAME,
  MP_CLOSE_BY_ID,
  MP_REFRESH_INTERVAL,
  MP_ONE_FRAME,
  MP_POS_UNIT,
  MP_BRANCHES,
  MP_RESULT_TO_FLOW_VAR,
};

// The sound played when a key-closed message stops the game, unless the message shows without
// delay.
constexpr int kOpenSound = 12;

// Anchors 1-3 follow the subject, 4-6 the player's hero.
std::int32_t TargetId(std::int32_t nPosKind, const cChara* pSubject) {
  // A null subject, or any position kind outside 1-6, gives target ID 0.
  if (nPosKind >= 1 && nPosKind <= 3) return pSubject ? pSubject->m_nId : 0;
  if (nPosKind >= 4 && nPosKind <= 6) {
    const cHero* hero = pGameScene->PlayerHero();
    return hero ? hero->m_nId : 0;
  }
  return 0;
}

}  // namespace

void ExecMessage(cChara* pSubject, const cFlowCommand* pCmd, int bNoDelay) {
  cSceneGame& scene = *pGameScene;
  if (scene.m_bAbort) return;
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  cList<cMsgWnd>& list = scene.m_lstMsgWnd;
  auto kept = list.end();
  // Only windows that have an ID are searched, and the first match is kept.
  if (p[MP_HAS_ID]) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->m_bHasId && it->m_nId == p[MP_ID]) {
        kept = it;
        break;
      }
    }
    // Closing by ID shows nothing. If no window matches, the command does nothing.
    if (p[MP_CLOSE_BY_ID]) {
      if (kept != list.end()) list.erase(kept);
      return;
    }
  }
  // The one-frame flag overrides the time. A time of 15 tenths gives 15 × kFramesPerTenth frames.
  const std::int32_t frames = p[MP_ONE_FRAME] ? 1 : MulWrap(p[MP_TIME], kFramesPerTenth);
  cVector<MSGBRANCH> branches;
  MSGSETUP setup;
  setup.nKind = MSGKIND_TEXT;
  setup.pszText = pCmd->m_strText.c_str();
  setup.nPosKind = p[MP_POS_KIND];
  setup.nPosUnit = p[MP_POS_UNIT];
  setup.nPosX = p[MP_POS_X];
  setup.nPosY = p[MP_POS_Y];
  setup.nOffsetX = p[MP_OFFSET_X];
  setup.nOffsetY = p[MP_OFFSET_Y];
  setup.bKeepOnScreen = p[MP_KEEP_ON_SCREEN];
  setup.bScreenFixed = p[MP_FIX_ON_SCREEN];
  setup.nCloseMode = p[MP_CLOSE_MODE];
  setup.nTime = frames;
  setup.bCountWhilePaused = p[MP_STOP_GAME];
  setup.nTargetId = TargetId(p[MP_POS_KIND], pSubject);
  setup.bNoOpening = bNoDelay;
  setup.bEscapes = p[MP_ESCAPES];
  setup.bRefresh = p[MP_REFRESH];
  setup.nRefreshInterval = p[MP_REFRESH_INTERVAL];
  setup.bFrame = p[MP_FRAME];
  setup.bHasId = p[MP_HAS_ID];
  setup.nId = p[MP_ID];
  setup.bBranches = p[MP_BRANCHES];
  // Only a branching message gets the branch vector; the pause request later reads the player's
  // choice into it.
  setup.pBranches = p[MP_BRANCHES] ? &branches : nullptr;

  const MSGTEXT text = ExpandMsgSetup(setup);
  const cMsgWnd* wnd = nullptr;
  if (kept != list.end()) {
    // A window of the same size is written anew in place on its own surface; another size
    // takes the old window's place in the list.
    if (text.nWidth == kept->m_nWidth && text.nHeight == kept->m_nHeight) {
      kept->Setup(setup, text, 1);
      wnd = &*kept;
    } else {
      // The new window is placed before the old one and the old one is then erased, so the window
      // keeps its place in the list.
      wnd = &*list.emplace(kept, setup, text);
      list.erase(kept);
    }
  } else {
    wnd = &list.emplace_back(setup, text);
  }
  // A message that does not stop the game stays on screen, and the command returns at once.
  if (!p[MP_STOP_GAME]) return;

  cPauseReq& req = scene.m_PauseReq;
  if (p[MP_CLOSE_MODE] == MSGCLOSE_KEY) {
    // A key-closed stop has no time limit; a time-closed stop waits for the computed frames.
    req.Set(PAUSE_MESSAGE, 1, 0, bNoDelay, &branches);
    if (!bNoDelay) PlaySE(kOpenSound);
  } else if (p[MP_CLOSE_MODE] == MSGCLOSE_TIME) {
    req.Set(PAUSE_MESSAGE, 0, frames, bNoDelay, &branches);
  }
  // This blocks until the pause ends. The game stands still while the message waits.
  scene.RunPauseLoop(1);
  if (!branches.empty()) {
    // The choice is used only when it indexes a branch. Flow variable A then gets that branch's
    // value.
    if (p[MP_RESULT_TO_FLOW_VAR] && scene.m_pFlowVars && req.m_nChoice >= 0 && req.m_nChoice < branches.Count()) {
      scene.m_pFlowVars[0] = branches[req.m_nChoice].nValue;
      if (sysProject.m_bCompat981) scene.m_pFlowVars[1] = 0;
    }
    // The choice is recorded for replays, except while a replay is playing.
    if (smMain.m_nEntryItem != ENTRY_REPLAY) rpNow.PushMessageResult(req.m_nChoice);
  }
  // The window of a game-stopping message is removed once the pause ends.
  scene.RemoveMsgWnd(wnd);
}
