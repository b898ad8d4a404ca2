/*
 * Carries out the warp. ExecWarp saves the body rectangle, hit box, speeds and inertia, then moves
 * the chara by a direction (modes 0-4) or to a coordinate (mode 5), and refreshes the screen
 * rectangle. A place outside the area, or a blocked one, restores the saved state and gives 0.
 * Every position write goes through MoveX or MoveY, so OnSetX and OnSetY follow each change.
 * CmdWarp adds the flow-variable report on top.
 */
#include "flow/Warp.h"

#include "flow/CmdSupport.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/RemapDirection.h"

namespace {

constexpr int kWarpModeCoordinate = 5;
enum eWarpRef { WARPREF_RELATIVE = 0, WARPREF_STAGE = 1, WARPREF_SCREEN = 2 };

// What a refused warp puts back.
struct WARPSAVE {
  DRECT rcBody;
  HITBOX hitBox;
  double dSpeedX, dSpeedY;
  double dInertiaX, dInertiaY;
};

// Writes the left edge, then lets the chara update what depends on its X.
void MoveX(cChara& chara, double dX) {
  chara.m_rcBody.dLeft = dX;
  chara.OnSetX();
}

void MoveY(cChara& chara, double dY) {
  chara.m_rcBody.dTop = dY;
  chara.OnSetY();
}

// Kinds 0-4: by the resolved direction from the chara itself or aligned on a target; 0 for an
// empty target slot.
int WarpByDirection(cChara& chara, const cEdMove& move) {
  cChara* ref = &chara;
  // Destination modes 1-4 take the subject's target slot mode - 1 as the reference.
  if (move.m_byDestMode != 0) {
    ref = chara.m_vTargets[move.m_byDestMode - 1];
    if (!ref) return 0;
  }
  // Without the option the direction is always resolved as for a flying reference.
  const int bFlying = OptWarpDirByFlying() ? ref->m_bFlying : 1;
  const int code = ref->ResolveDirCode(move.m_byDirection, 1, 0, bFlying);
  // The distance counts in steps of 16: (per-clone distance x copy index + distance) x 16. For
  // example, per-clone 2, copy index 3 and distance 1 give 7 x 16 = 112.
  const int d = MulWrap(AddWrap(MulWrap(move.m_nDistancePerClone, chara.m_nCopyIndex), move.m_nDistance), 16);
  const double diagonal = d * kDiagonal;
  double dx = 0.0;
  double dy = 0.0;
  switch (code) {
    case MOVEDIR_LEFT: dx = -d; break;
    case MOVEDIR_RIGHT: dx = d; break;
    case MOVEDIR_UP: dy = -d; break;
    case MOVEDIR_DOWN: dy = d; break;
    case MOVEDIR_UP_LEFT: dx = dy = -diagonal; break;
    case MOVEDIR_DOWN_LEFT:
      dx = -diagonal;
      dy = diagonal;
      break;
    case MOVEDIR_UP_RIGHT:
      dx = diagonal;
      dy = -diagonal;
      break;
    case MOVEDIR_DOWN_RIGHT: dx = dy = diagonal; break;
    default: return 1;  // no way to go: the chara stays, not aligned either
  }
  // Aligning on a target first shifts the chara by the difference between the two screen centres;
  // the direction offset is then added from there.
  if (ref != &chara) {
    MoveX(chara, chara.m_rcBody.dLeft + SubWrap(ref->ScreenCenterX(), chara.ScreenCenterX()));
    MoveY(chara, chara.m_rcBody.dTop + SubWrap(ref->ScreenCenterY(), chara.ScreenCenterY()));
  }
  if (dx != 0.0) MoveX(chara, chara.m_rcBody.dLeft + dx);
  if (dy != 0.0) MoveY(chara, chara.m_rcBody.dTop + dy);
  return 1;
}

// The target value of one axis of a coordinate warp and the half cell that centres it.
void AxisTarget(const cEdMove& move, int nCoordinate, int nOffset, int& nT, int& nC) {
  switch (move.m_byOffsetUnit) {
    case 0:
      // Unit 0 counts blocks of 32 plus an offset, centred later by a half block of 16. Unit 1
      // takes the coordinate plus offset as it is.
      nT = AddWrap(MulWrap(nCoordinate, 32), nOffset);
      nC = 16;
      break;
    case 1:
      nT = AddWrap(nCoordinate, nOffset);
      nC = 0;
      break;
    default:
      nT = 0;
      nC = 16;
      break;
  }
}

// Kind 5: to a coordinate relative to the chara, on the stage or on the screen.
void WarpToCoordinate(cChara& chara, const cEdMove& move, int bStatusChange) {
  const bool bX = move.m_byAimX != 0;
  const bool bY = move.m_byAimY != 0;
  int tx = 0, cx = 0, ty = 0, cy = 0;
  AxisTarget(move, move.m_nTargetX, move.m_nTargetDotX, tx, cx);
  AxisTarget(move, move.m_nTargetY, move.m_nTargetDotY, ty, cy);
  const cSceneGame& scene = *pGameScene;
  const bool feet = IsFootReference(move.m_byRefPoint, chara.m_bFlying) != 0;
  const int halfW = chara.m_nBodyW / 2;
  switch (move.m_byPointKind) {
    case WARPREF_RELATIVE:
      // Mirroring happens only while the chara's facing is 1, and each axis has its own flag.
      if (chara.m_nFacing == 1) {
        if (move.m_byMirrorX) tx = NegWrap(tx);
        if (move.m_byMirrorY) ty = NegWrap(ty);
      }
      if (bX) MoveX(chara, chara.m_rcBody.dLeft + tx);
      if (bY) MoveY(chara, chara.m_rcBody.dTop + ty);
      break;
    case WARPREF_STAGE: {
      // Block placement sets the block position first, then adds the dot offset unscaled and
      // uncentred.
      if (OptWarpBlockPlacement() || (bStatusChange && OptWarpDotOffset())) {
        if (bX) {
          chara.SetBlockX(move.m_nTargetX);
          MoveX(chara, chara.m_rcBody.dLeft + move.m_nTargetDotX);
        }
        if (bY) {
          chara.SetBlockY(move.m_nTargetY, 1);
          MoveY(chara, chara.m_rcBody.dTop + move.m_nTargetDotY);
        }
        break;
      }
      // The stage origin lies margin x 32 inside. For example, margin 0, block 3 in unit 0 and
      // width 32 give 0 - 16 + 96 + 16 + 0.5 = 96.5, which centres the body on block 3.
      const int originX = MulWrap(scene.m_ScrollX.m_nMargin, 32);
      const int originY = MulWrap(scene.m_ScrollY.m_nMargin, 32);
      if (bX) MoveX(chara, AddWrap(AddWrap(SubWrap(originX, halfW), tx), cx) + 0.5);
      if (bY) {
        // Feet placement puts the bottom edge at ty + 16 + cy, which in unit 0 is the block's
        // lower edge.
        const int top = feet ? AddWrap(AddWrap(AddWrap(SubWrap(originY, chara.m_nBodyH), ty), 16), cy)
                             : AddWrap(AddWrap(SubWrap(originY, chara.m_nBodyH / 2), ty), cy);
        MoveY(chara, top + 0.5);
      }
      break;
    }
    case WARPREF_SCREEN: {
      const double posX = scene.m_ScrollX.m_dPos;
      const double posY = scene.m_ScrollY.m_dPos;
      // Block placement on the screen goes from the scroll position plus the hit box offset.
      if (OptWarpBlockPlacement()) {
        if (bX) MoveX(chara, posX + chara.m_HitBox.nOffsetX + tx);
        if (bY) MoveY(chara, posY + chara.m_HitBox.nOffsetY + ty);
        break;
      }
      if (bX) MoveX(chara, tx + posX - halfW + cx + 0.5);
      if (bY) {
        if (feet)
          MoveY(chara, ty + posY - chara.m_nBodyH + (OptWarpFeetHigh() ? 32 : 16) + cy + 0.5);
        else
          MoveY(chara, ty + posY - chara.m_nBodyH / 2 + cy + 0.5);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

int ExecWarp(cChara* pChara, const cFlowCommand* pCmd, int bStatusChange) {
  if (!pChara || !pCmd || !pCmd->m_pEdMove) return 0;
  cChara& chara = *pChara;
  const cEdMove& move = *pCmd->m_pEdMove;
  // The state is saved before any move, so a refusal puts back exactly what was there.
  const WARPSAVE save{chara.m_rcBody, chara.m_HitBox, chara.m_dSpeedX, chara.m_dSpeedY, chara.m_dInertiaX,
                      chara.m_dInertiaY};
  // Drawing pins are cleared first; only a screen warp sets them again below.
  chara.m_bDispXSet = chara.m_bDispYSet = 0;
  if (move.m_byDestMode < kWarpModeCoordinate) {
    if (!WarpByDirection(chara, move)) return 0;
  } else if (move.m_byDestMode == kWarpModeCoordinate) {
    WarpToCoordinate(chara, move, bStatusChange);
  }
  chara.UpdateScreenRect();
  int moved = 1;
  if (!chara.IsInArea(0) || pGameScene->IsCharaPlaceBlocked(chara)) {
    chara.m_rcBody = save.rcBody;
    chara.m_HitBox = save.hitBox;
    chara.m_dSpeedX = save.dSpeedX;
    chara.m_dSpeedY = save.dSpeedY;
    chara.m_dInertiaX = save.dInertiaX;
    chara.m_dInertiaY = save.dInertiaY;
    // Calls OnSetY and OnSetX after the restore, so the derived values match the restored
    // rectangle.
    chara.OnSetY();
    chara.OnSetX();
    chara.UpdateScreenRect();
    moved = 0;
  } else if (!chara.m_bFlying) {
    // A non-flying chara that lands from a warp loses its vertical speed.
    chara.m_dSpeedY = 0.0;
  }
  // Runs whether or not the place was refused, so a refused screen warp pins the restored
  // position.
  if (move.m_byDestMode == kWarpModeCoordinate && move.m_byPointKind == WARPREF_SCREEN) {
    chara.m_bDispXSet = chara.m_bDispYSet = 1;
    chara.m_nDispX = chara.m_HitBox.nLeft;
    chara.m_nDispY = chara.m_HitBox.nTop;
  }
  return moved;
}

int CmdWarp(cChara* pSubject, const cFlowCommand* pCmd) {
  const int moved = ExecWarp(pSubject, pCmd, 0);
  std::int32_t* vars = pGameScene->m_pFlowVars;
  // Reports only when parameter 0 is present and nonzero: fA 1 for moved, 2 for not. The option
  // also zeroes fB.
  if (vars && !pCmd->m_vParam.empty() && pCmd->m_vParam[0]) {
    vars[0] = moved ? 1 : 2;
    if (OptResultClearsSecond()) vars[1] = 0;
  }
  return moved;
}
