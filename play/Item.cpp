#include "play/Item.h"

#include "flow/LoopExpand.h"
#include "foundation/Int32.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

namespace {

// Frames 0 and 1 for a quarter second each, both locked, over and over.
const PATENTRY kItemSteps[] = {{0, 15, 1}, {1, 15, 1}, {kPatternRestart, 0, 0}};
const PATENTRY* const kItemPatterns[] = {kItemSteps, nullptr};

}  // namespace

void cItem::Setup(int nId, const cItemParam* pParam, int bHeld) {
  m_Param = *pParam;
  if (m_Param.m_byScale == 0) m_Param.m_byScale = 1;
  const int w = stgPlay.m_nItemW;
  const int h = stgPlay.m_nItemH;
  cObj::Setup(nId, 0, 0, 0, m_Param.m_nGraphic, kItemPatterns, 0, SubWrap(16, w / 2), SubWrap(16, h / 2), w, h, 32,
              32, 0, 1, 0);
  m_bScreenFixed = 0;
  m_nFlowVar[0] = m_nFlowVar[1] = 0;
  m_bHeld = bHeld;
  if (bHeld)
    m_bActive = 1;
  else
    SetScale(m_Param.m_byScale, 1, 1);
  ExpandLoops(m_Param.m_vCommand, "アイテム", m_Param);
}

void cItem::PlaceAtCell(int nCol, int nRow, int nFlag) {
  const cSceneGame& scene = *pGameScene;
  const int left = AddWrap(MulWrap(AddWrap(nCol, scene.m_ScrollX.m_nMargin), 32), m_HitBox.nBaseOffsetX);
  m_rcBody.dLeft = left + 0.5;
  m_rcBody.dTop = AddWrap(MulWrap(AddWrap(nRow, scene.m_ScrollY.m_nMargin), 32), m_HitBox.nBaseOffsetY);
  ScaleShift(GetScale(), 1, nFlag);
  ClampX(CLAMP_MAP);
  ClampY(CLAMP_MAP);
}

void cItem::AdjustYForScale(int nNew, int nOld, int) {
  if (nNew != nOld) m_rcBody.dTop -= MulWrap(SubWrap(nNew, nOld), AddWrap(m_nBaseBodyH, m_HitBox.nBaseOffsetY));
  ClampY(CLAMP_MAP);
}
