// "ステージクリア" and "ゲームウエイト".
#include <algorithm>

#include "flow/StageCommands.h"
#include "foundation/ErrorBox.h"
#include "foundation/Int32.h"
#include "foundation/PathName.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Tenths.h"

namespace {

// Parameter 0 picks the next part: the present part plus one, parameter 1, the present part with
// the stage file named in the command's text, or part 0 with no stage.
enum eClearNext { NEXT_PART = 0, NEXT_PART_GIVEN = 1, NEXT_STAGE_FILE = 2, NEXT_NONE = 3 };
constexpr int kHeroFacingNow = 2;

// A world-map cell inside the map.
std::int32_t ClampToMap(std::int32_t n, std::int32_t size) { return std::max(0, std::min(n, size - 1)); }

}  // namespace

// Writes the next destination, the world-map cell and the hero's start into the play save, then
// returns END_CLEAR; an unknown parameter 0 leaves the next part and stage untouched.
int ExecStageClear(cChara*, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  cSaveData& save = svPlay;
  switch (p[0]) {
    case NEXT_PART:
      save.m_nNextPart = AddWrap(save.m_nPart, 1);
      save.m_strNextStage.clear();
      break;
    case NEXT_PART_GIVEN:
      save.m_nNextPart = p[1];
      save.m_strNextStage.clear();
      break;
    case NEXT_STAGE_FILE:
      save.m_nNextPart = save.m_nPart;
      save.m_strNextStage.clear();
      if (pCmd->m_strText.empty()) {
        ErrorBoxf("ステージファイル %s が不正です。\nステージファイルとして認識できません。", "");
      } else {
        save.m_strNextStage = pCmd->m_strText;
        RemoveExtensionStr(save.m_strNextStage);
        save.m_strNextStage += '.';
      }
      break;
    case NEXT_NONE:
      save.m_nNextPart = 0;
      save.m_strNextStage.clear();
      break;
    default:
      break;
  }
  cSceneGame& scene = *pGameScene;
  // Only a new or continued story records the clear flag and the world-map cell; with the
  // project's option 9 set the flag is 1, otherwise it is parameter 9.
  if (smMain.m_nEntryItem == ENTRY_NEW_STORY || smMain.m_nEntryItem == ENTRY_CONTINUE_STORY) {
    scene.m_bClearCommand = sysProject.m_bClearCmdOption9 ? 1 : p[9];
    if (p[2]) {
      // Parameters 3 and 4 are held inside 0 to size-1, for example 12 on a map 10 cells wide
      // becomes 9; the map direction resets to 0.
      save.m_nMapX = ClampToMap(p[3], wmProject.m_nWidth);
      save.m_nMapY = ClampToMap(p[4], wmProject.m_nHeight);
      save.m_nMapDir = 0;
    }
  }
  if (p[5]) {
    save.m_bHeroStart = 1;
    save.m_nHeroStartX = p[6];
    save.m_nHeroStartY = p[7];
    // Without a player's hero there is no present facing to keep: facing 0.
    const cHero* hero = scene.PlayerHero();
    save.m_nHeroStartDir = p[8] != kHeroFacingNow ? p[8] : hero ? hero->m_nFacing : 0;
  } else {
    save.m_bHeroStart = 0;
  }
  save.m_bReplayCleared = p[10] != 0 ? 1 : 0;
  return END_CLEAR;
}

// Shows a screen-fixed wait window timed to parameter 0 tenths that counts while paused, runs the
// pause loop for those frames, then removes that same window.
void ExecGameWait(cChara*, const cFlowCommand* pCmd) {
  cSceneGame& scene = *pGameScene;
  const std::int32_t frames = MulWrap(pCmd->m_vParam[0], kFramesPerTenth);
  MSGSETUP setup;
  setup.nKind = MSGKIND_WAIT;
  setup.bScreenFixed = 1;
  setup.nCloseMode = MSGCLOSE_TIME;
  setup.nTime = frames;
  setup.bCountWhilePaused = 1;
  const cMsgWnd* wnd = &scene.m_lstMsgWnd.emplace_back(setup);
  scene.m_PauseReq.Set(PAUSE_WAIT, 0, frames, 0, nullptr);
  scene.RunPauseLoop(0);
  scene.RemoveMsgWnd(wnd);
}
