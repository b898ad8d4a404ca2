// "エフェクトの実行", "キャラエフェクトの実行" and "背景の変更".
#include "flow/SceneCommands.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "foundation/Report.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Stage.h"
#include "stagedata/Tenths.h"

namespace {

enum eEffectParam { EP_EFFECT = 0, EP_MODE, EP_X, EP_Y, EP_OFFSET_X, EP_OFFSET_Y, EP_LAYER, EP_PERCENT, EP_STOP, EP_UNIT };
enum eEffectMode {
  EFFPOS_SCREEN_CENTRE = 0,
  EFFPOS_SUBJECT,
  EFFPOS_HERO,
  EFFPOS_SCREEN,
  EFFPOS_SCREEN_CENTRED,
  EFFPOS_STAGE,
  EFFPOS_STAGE_CENTRED,
  kEffectModes
};
enum eBackgroundAction { BGACT_SHOW = 0, BGACT_HIDE = 1, BGACT_TOGGLE = 2 };

// One axis of a position: c is the centre of the screen or of the object's graphic, g its size
// on screen, scroll the view and origin the axis's cell origin.
double EffectAxis(int nMode, int nUnit, double dScroll, int nOrigin, int nCentre, int v, int nOffset, int size) {
  // The 64-bit operands keep val * 32 and the offset sums from overflowing int before the result
  // becomes double.
  const std::int64_t half = size / 2, off = nOffset, val = v, origin = nOrigin;
  // Unit 0 counts in cells of 32; any other unit counts in raw pixels.
  const bool blocks = nUnit == 0;
  switch (nMode) {
    case EFFPOS_SCREEN:
      return dScroll + static_cast<double>((blocks ? val * 32 : val) + off);
    case EFFPOS_SCREEN_CENTRED:
      // Example: scroll 100, cell units, v = 2, size 20 and offset 0 give 100 + 64 + 16 - 10 =
      // 170, centring the graphic on the cell.
      return dScroll + static_cast<double>(blocks ? val * 32 + 16 - half + off : val - half + off);
    case EFFPOS_STAGE:
      return static_cast<double>((blocks ? val * 32 : val) + origin * 32 + off);
    case EFFPOS_STAGE_CENTRED:
      return static_cast<double>(blocks ? (val + origin) * 32 + off - half + 16 : val + off + origin * 32 - half);
    // Modes 0 to 2 centre the graphic on c, shifted by the scroll.
    default:
      return dScroll + static_cast<double>(static_cast<std::int64_t>(nCentre) - half + off);
  }
}

}  // namespace

void GetEffectPos(double& dX, double& dY, int w, int h, const cChara* pSubject, int nMode, int nUnit, int nX, int nY,
                  int nOffsetX, int nOffsetY) {
  const cSceneGame& scene = *pGameScene;
  // The screen centre 320, 240 stays in use when the mode names no chara, or when the hero is
  // wanted but absent.
  int cx = 320, cy = 240;
  const cChara* obj = nMode == EFFPOS_SUBJECT ? pSubject : nMode == EFFPOS_HERO ? scene.PlayerHero() : nullptr;
  if (obj) {
    cx = obj->ScreenCenterX();
    cy = obj->ScreenCenterY();
  }
  dX = EffectAxis(nMode, nUnit, scene.m_ScrollX.m_dPos, scene.m_ScrollX.m_nMargin, cx, nX, nOffsetX, w);
  dY = EffectAxis(nMode, nUnit, scene.m_ScrollY.m_dPos, scene.m_ScrollY.m_nMargin, cy, nY, nOffsetY, h);
}

void ExecRunEffect(cChara* pSubject, const cFlowCommand* pCmd) {
  cSceneGame& scene = *pGameScene;
  if (scene.m_bAbort) return;
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  // Effect number 0 removes every running effect instead of starting one.
  if (p[EP_EFFECT] == 0) {
    scene.m_lstEffect.clear();
    return;
  }
  if (!HasEffectEntries("「エフェクトの実行」")) return;
  const int mode = p[EP_MODE];
  // Modes outside 0 to kEffectModes - 1 are reported and nothing starts.
  if (mode < 0 || mode >= kEffectModes) {
    ReportPrintf("「エフェクトの実行」の位置の指定(%d)が正しくないため、実行しませんでした。", mode);
    return;
  }
  const cDbEffect& entry = dbProject.m_vEffect[p[EP_EFFECT]];
  // Both sizes are scaled by the same percent parameter.
  const int w = CalcPercent(entry.m_nCellWidth, p[EP_PERCENT], 1);
  const int h = CalcPercent(entry.m_nCellHeight, p[EP_PERCENT], 1);
  double x = 0.0, y = 0.0;
  GetEffectPos(x, y, w, h, pSubject, mode, p[EP_UNIT], p[EP_X], p[EP_Y], p[EP_OFFSET_X], p[EP_OFFSET_Y]);
  scene.m_lstEffect.emplace_back(p[EP_EFFECT], x, y, w, h, p[EP_LAYER], p[EP_STOP]);
  // A nonzero stop parameter pauses the game for the effect's whole length: the frame seconds
  // times kFramesPerTenth, summed with wrapping.
  if (!p[EP_STOP]) return;
  std::int32_t frames = 0;
  for (const cDbEffectFrame& frame : entry.m_vFrame) frames = AddWrap(frames, MulWrap(kFramesPerTenth, frame.m_nSecond));
  scene.m_PauseReq.Set(PAUSE_EFFECT, 0, frames, 0, nullptr);
  scene.RunPauseLoop(0);
}

void ExecRunCharaEffect(cChara* pSubject, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  // The first parameter is narrowed to 16 bits before it reaches StartEffect.
  pSubject->StartEffect(static_cast<std::int16_t>(p[0]), p[1], p[2]);
}

void ExecChangeBackground(cChara*, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  const int layer = p[0];
  // Layers are numbered from 1; numbers outside the background list are ignored.
  if (layer < 1 || layer > stgPlay.m_vBackground.Count()) return;
  std::int32_t& visible = stgPlay.m_vBackground[layer - 1].m_bVisible;
  switch (p[1]) {
    case BGACT_SHOW: visible = 1; break;
    case BGACT_HIDE: visible = 0; break;
    case BGACT_TOGGLE: visible = visible ? 0 : 1; break;
    // An unknown action leaves visibility unchanged.
    default: break;
  }
}
