/*
 * Runs a scene's table of member-function handlers. RunProtocol calls Init once and then the
 * current state's handler each frame, and the fade steps move between states and between scenes.
 */
#include "play/Scene.h"

#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "media/Input.h"
#include "media/gfx/Fade.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"

cScene::cScene(int nType) : m_nType(nType) {}

void cScene::Run() {}
void cScene::Init() {}
void cScene::FadeIn() {}
void cScene::Leave() {}

// Entry 0 is always FadeIn and the last entry always Leave, which is why FadeInStep goes to state
// 1 and LeaveTo to Count() - 1.
void cScene::SetStates(std::initializer_list<STATEHANDLER> handlers) {
  m_vState.clear();
  m_vState.push_back(&cScene::FadeIn);
  m_vState.insert(m_vState.end(), handlers.begin(), handlers.end());
  m_vState.push_back(&cScene::Leave);
}

void cScene::SetState(int nState) {
  m_nState = nState;
  m_nSubStep = 0;
}

void cScene::LeaveTo(int nNextType) {
  smMain.m_nNextType = nNextType;
  SetState(m_vState.Count() - 1);
}

void cScene::RunProtocol(int nButtonMask) {
  if (bFatalError) return;
  vInput[0].RepeatDir();
  vInput[0].TriggerButton(nButtonMask);
  if (m_nState == -1) {
    try {
      Init();
    } catch (const char* text) {
      DebugPrintfFatal(hWndMain.load(), "%s", text);
    }
    // State 0 is set even when Init threw, so Init never runs a second time.
    m_nState = 0;
  }
  if (bFatalError) return;
  (this->*m_vState[m_nState])();
}

void cScene::FadeInStep() {
  if (DDFadeIn(palScreen, 0, 255, 0, 0, 0, smMain.m_nFadeStep, palBase, 0)) SetState(1);
}

void cScene::FadeOutStep() {
  if (!DDFadeOut(palScreen, 0, 255, 0, 0, 0, smMain.m_nFadeStep, palBase, 0)) return;
  DDFillPal(&sdBackBuffer, 16);
  FadedOut();
  mcMenu.Reset();
  smMain.m_nPrevType = m_nType;
  smMain.m_nCurrentType = smMain.m_nNextType;
}
