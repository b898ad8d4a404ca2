/*
 * Plays the command's sound-database sound unless it is limited to the screen and the subject is
 * off it, and hands parameters 0 and 1 to the stage music request.
 */
#include "flow/SoundCommands.h"

#include "media/Sound.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

enum { BGM_NUMBER = 0, BGM_PARAM = 1 };

}  // namespace

void ExecPlaySound(cChara* pSubject, const cFlowCommand* pCmd) {
  if (pCmd->m_bySoundOnScreen && !pSubject->m_bOnScreen) return;
  PlaySEdb(pCmd->m_vParam[0]);
}

void ExecPlayBgm(cChara*, const cFlowCommand* pCmd) {
  cSceneGame::RequestStageBgm(pCmd->m_vParam[BGM_NUMBER], pCmd->m_vParam[BGM_PARAM]);
}
