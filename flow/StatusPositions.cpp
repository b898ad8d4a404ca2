/*
 * Reads and writes chara positions for the status operations. GetPosX and GetPosY take the hitbox
 * centre or the feet and convert them to the requested reference through ReadPos. WarpToX and
 * WarpToY build a one-axis warp command on the spot and run it through ExecWarp. Converting from
 * screen to stage uses the scene's scroll axis.
 */
#include "flow/StatusPositions.h"

#include "flow/CmdSupport.h"
#include "flow/Warp.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"

namespace {

enum eRef { REF_RELATIVE = 0, REF_STAGE = 1, REF_SCREEN = 2 };
constexpr int kWarpToCoordinate = 5;
constexpr int kUnitBlocks = 0;
constexpr int kUnitDots = 1;

int PositionCentreX(const cChara& chara) { return AddWrap(chara.m_HitBox.nLeft, chara.m_HitBox.nWidth >> 1); }
int CentreY(const cChara& chara) { return AddWrap(chara.m_HitBox.nTop, chara.m_HitBox.nHeight >> 1); }

// A screen coordinate of the axis in stage dots.
int ToStage(int nScreen, const cScroll& axis) {
  // Converting screen to stage adds the axis's scroll position and subtracts its margin at 32 dots
  // per unit: screen 10, scroll 200.0 and margin 1 give 178.
  return SubWrap(AddWrap(nScreen, DoubleToInt(axis.m_dPos)), MulWrap(axis.m_nMargin, 32));
}

int ReadPos(std::int32_t* pOut, int nPoint, int nCentre, int nSubjectCentre, int nRef, const cChara* pSubject,
            const cScroll& axis) {
  switch (nRef) {
    // A relative reading uses the two centres, not the point, so the feet reference never changes
    // a relative value.
    case REF_RELATIVE:
      if (!pSubject) return 0;
      *pOut = SubWrap(nCentre, nSubjectCentre);
      return 1;
    case REF_STAGE: *pOut = ToStage(nPoint, axis); return 1;
    // The screen reference returns the point unchanged.
    case REF_SCREEN: *pOut = nPoint; return 1;
    default: return 0;
  }
}

// A warp to a coordinate on one axis; the block's other settings keep their defaults. With the
// dot-offset option the value rides in the dot offset of cell 0, less the half cell that the
// warp adds back for the stage and the screen.
int WarpTo(cChara* pObj, int nValue, int nRef, int nRefPoint, bool bVertical) {
  // The warp command is a local built for this one move and passed to ExecWarp with a single zero
  // parameter.
  cFlowCommand warp;
  warp.m_byType = CMD_WARP;
  warp.m_vParam.assign(1, 0);
  MakeEdMove(warp.m_pEdMove);
  cEdMove& move = *warp.m_pEdMove;
  move.m_byDestMode = kWarpToCoordinate;
  move.m_byAimX = bVertical ? 0 : 1;
  move.m_byAimY = bVertical ? 1 : 0;
  move.m_byPointKind = static_cast<std::uint8_t>(nRef);
  move.m_byRefPoint = static_cast<std::uint8_t>(nRefPoint);
  std::int16_t& coordinate = bVertical ? move.m_nTargetY : move.m_nTargetX;
  std::int16_t& offset = bVertical ? move.m_nTargetDotY : move.m_nTargetDotX;
  if (sysProject.m_bCompat895) {
    move.m_byOffsetUnit = kUnitBlocks;
    // In the block-unit branch only the offset is set; for the stage and screen references 16 dots
    // are subtracted first, so a value of 100 is stored as 84.
    offset = static_cast<std::int16_t>(nRef == REF_RELATIVE ? nValue : nValue - 16);
  } else {
    move.m_byOffsetUnit = kUnitDots;
    // Otherwise the value goes into the coordinate itself, truncated to 16 bits, so 70000 arrives
    // as 4464.
    coordinate = static_cast<std::int16_t>(nValue);
  }
  return ExecWarp(pObj, &warp, 1);
}

}  // namespace

int GetPosX(std::int32_t* pOut, const cChara* pObj, int nRef, const cChara* pSubject) {
  if (!pObj) return 0;
  const int centre = PositionCentreX(*pObj);
  return ReadPos(pOut, centre, centre, pSubject ? PositionCentreX(*pSubject) : 0, nRef, pSubject, pGameScene->m_ScrollX);
}

int GetPosY(std::int32_t* pOut, const cChara* pObj, int nRef, int nRefPoint, const cChara* pSubject) {
  if (!pObj || nRefPoint < 0 || nRefPoint > 2) return 0;
  const int centre = CentreY(*pObj);
  // The foot point is 15 dots above the hitbox bottom; whether the feet are used depends on the
  // reference point and the flying flag.
  const int point = IsFootReference(nRefPoint, pObj->m_bFlying) ? SubWrap(pObj->m_HitBox.nBottom, 15) : centre;
  // With no subject, its centre is passed as 0; ReadPos then refuses the relative reference
  // anyway.
  return ReadPos(pOut, point, centre, pSubject ? CentreY(*pSubject) : 0, nRef, pSubject, pGameScene->m_ScrollY);
}

int WarpToX(int nValue, cChara* pObj, int nRef) { return WarpTo(pObj, nValue, nRef, 0, false); }

int WarpToY(int nValue, cChara* pObj, int nRef, int nRefPoint) { return WarpTo(pObj, nValue, nRef, nRefPoint, true); }
