/*
 * Performs status operation 2 on a chara or on the automatic scroll. ExecStatusOp2 picks the
 * object, and ApplyItem either sets the chosen switch in the chara's parameters or calls the
 * chara's own routines. When a report is asked for, the result goes to the scene's flow variables.
 * Scale and fly mode need extra work on the chara, and the scroll item resets the scene's scroll
 * speed for its axis.
 */
#include "flow/StatusOp2.h"

#include "flow/StatusValues.h"
#include "flow/Vanish.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Stage.h"

namespace {

enum eStatus2Param { S2_OBJECT = 0, S2_ITEM, S2_VALUE, S2_KEEP_RECT, S2_RESTORE_LATER, S2_REPORT, kStatus2Params };
enum eStatus2Item {
  S2ITEM_REMOVE = 0,
  S2ITEM_HIDDEN,
  S2ITEM_TURNING,
  S2ITEM_FLY,
  S2ITEM_INVINCIBLE,
  S2ITEM_SCALE,
  S2ITEM_SCREEN_FIXED
};
// Object 5 selects the automatic scroll instead of a chara.
constexpr int kObjectScroll = 5;
// The length of the resize countdown, set only when the scale really changes.
constexpr int kResizeFrames = 2;

// Item 0 switches the horizontal automatic scroll, item 1 the vertical; the axis takes the
// stage's speed of that axis again.
void SwitchAutoScroll(int nItem, int nValue) {
  cSceneGame& scene = *pGameScene;
  // Item numbers other than 0 and 1 change nothing, yet the command still reports success.
  if (nItem == 0) {
    stgPlay.m_nScrollTypeX = nValue;
    scene.m_ScrollX.SetAutoSpeed(stgPlay.m_nScrollTypeX, stgPlay.m_nAutoScrollX, scene.m_dSubSteps);
  } else if (nItem == 1) {
    stgPlay.m_nScrollTypeY = nValue;
    scene.m_ScrollY.SetAutoSpeed(stgPlay.m_nScrollTypeY, stgPlay.m_nAutoScrollY, scene.m_dSubSteps);
  }
}

// The scale is a byte of the record, 0 read as 1.
void ChangeScale(cChara& chara, int nValue) {
  const int oldScale = chara.GetScale();
  const std::uint8_t stored = static_cast<std::uint8_t>(nValue);
  // A stored scale of 0 means 1, so a value of 256 stores 0 and scales to 1.
  const int newScale = stored ? stored : 1;
  if (newScale != oldScale && !OptScaleNoCounter()) chara.m_nResizeCountdown = kResizeFrames;
  chara.SetScale(newScale, oldScale, 0);
  // The stored byte, not the effective scale, goes into the record, so a 0 stays 0 there.
  chara.m_Param.m_byScale = stored;
  // Heroes rebuild their hit-area marks for the new size.
  if (cHero* hero = dynamic_cast<cHero*>(&chara)) hero->BuildHitAreaMarks();
}

bool ApplyItem(cChara& chara, cChara* pSubject, const cVector<std::int32_t>& p) {
  const int value = p[S2_VALUE];
  cCharaParam& param = chara.m_Param;
  switch (p[S2_ITEM]) {
    case S2ITEM_REMOVE: VanishChara(chara, pSubject); return true;
    case S2ITEM_HIDDEN: param.m_byTransparent = static_cast<std::uint8_t>(value); return true;
    case S2ITEM_TURNING: param.m_byFixedFacing = static_cast<std::uint8_t>(value); return true;
    case S2ITEM_FLY: {
      cHero* hero = dynamic_cast<cHero*>(&chara);
      // Fly mode exists only for heroes, and it fails for a computer-controlled one.
      if (!hero || chara.m_nControl == CONTROL_COMPUTER) return false;
      hero->SetFlyMode(value, 1, p[S2_KEEP_RECT], p[S2_RESTORE_LATER]);
      return true;
    }
    case S2ITEM_INVINCIBLE: param.m_byInvincible = static_cast<std::uint8_t>(value); return true;
    case S2ITEM_SCALE: ChangeScale(chara, value); return true;
    case S2ITEM_SCREEN_FIXED:
      param.m_byAutoScroll = static_cast<std::uint8_t>(value);
      // Screen fixing is kept both in the record and in the chara's own flag.
      chara.m_bScreenFixed = value;
      return true;
    default: return false;
  }
}

}  // namespace

int ExecStatusOp2(cChara* pSubject, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  if (p.Count() < kStatus2Params) return 0;
  bool done = true;
  const int object = p[S2_OBJECT];
  if (object == kObjectScroll) {
    SwitchAutoScroll(p[S2_ITEM], p[S2_VALUE]);
  } else {
    // Slot numbers pick a target. Object 0 and any other number apart from 5 act on the subject.
    // An empty slot fails.
    cChara* chara = object >= 1 && object <= kTargetSlots ? StatusObject(object, pSubject) : pSubject;
    done = chara && ApplyItem(*chara, pSubject, p);
  }
  std::int32_t* vars = pGameScene->m_pFlowVars;
  if (vars && p[S2_REPORT]) {
    vars[0] = done ? 1 : 2;
    // With this option, the report also clears the second flow variable.
    if (OptResultClearsSecond()) vars[1] = 0;
  }
  return done ? 1 : 0;
}
