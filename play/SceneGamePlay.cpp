// One frame of play (phase 2): the close after an abort, the pause key, the replay save keys,
// the input (live or from the replay), the play time and the time limit, then the sub-steps and
// the frame's drawing.
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "media/Input.h"
#include "media/Sound.h"
#include "platform/MessageQueue.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/Replay.h"
#include "project/SystemData.h"

void cSceneGame::Play() {
  if (m_bAbort) {
    // A sub-loop ended by an abort that did not close the program (a headless run's end): the
    // close is asked for here.
    m_bAbort = 0;
    PostMessage(hWndMain.load(), WM_CLOSE, 0, 0);
    return;
  }
  if (CheckPauseKey()) {
    SetPhase(PHASE_PAUSE_MENU);
    return;
  }
  if (CheckReplaySaveKeys()) return;
  m_nFrame = AddWrap(m_nFrame, 1);
  if (ReadPlayInput() == FRAME_END) return;
  TickPlayTime();
  cHero& hero = *PlayerHero();
  if (TickTimeLimit(-1) == 1 && !hero.m_bDead) {
    ExitHeroDies();
    return;
  }
  hero.ResetFlowFrameFlags();
  for (cNpc& chara : m_World.m_lstChara)
    if (!chara.m_bDead) chara.ResetFlowFrameFlags();
  for (cNpc& chara : m_World.m_lstChara) chara.m_bDispXSet = chara.m_bDispYSet = 0;
  hero.m_bDispXSet = hero.m_bDispYSet = 0;
  for (int k = 1; k <= m_nSubSteps; ++k)
    if (RunSubStep(k) == FRAME_END) return;
  Draw(1, 0, 1, 1);
}

int cSceneGame::ReadPlayInput() {
  cInput& input = vInput[0];
  if (smMain.m_nEntryItem == ENTRY_REPLAY) {
    input.ClearDir();
    input.ClearButton();
    std::int16_t words[2] = {};
    if (rpNow.PlayFrame(words)) {
      StepReplay(0, 0);
      SetupStage(1, 1);
      SetPhase(PHASE_READY);
      return FRAME_END;
    }
    input.m_wDir = static_cast<std::uint16_t>(words[0]);
    input.m_wButton = static_cast<std::uint16_t>(words[1]);
    input.m_nDirNum = cInput::GetDirNum(input);
    input.RecordHistory();
    input.UpdateRuns();
    return FRAME_GO_ON;
  }
  const cHero& hero = *PlayerHero();
  if (hero.m_bNoDirInput) input.ClearDir();
  if (hero.m_bNoButtonInput) input.ClearButton();
  if (input.m_wButton == 0)
    m_bButtonMask = 0;
  else if (m_bButtonMask)
    input.m_wButton = 0;
  input.RecordHistory();
  input.UpdateRuns();
  if (sysProject.m_bReplayOn) {
    const std::int16_t words[2] = {static_cast<std::int16_t>(input.m_wDir), static_cast<std::int16_t>(input.m_wButton)};
    rpNow.RecordFrame(words);
  }
  return FRAME_GO_ON;
}
