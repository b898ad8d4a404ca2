#include "play/Hero.h"

#include "foundation/DebugLog.h"
#include "foundation/Int32.h"
#include "media/Input.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "play/StepUnits.h"
#include "stagedata/Stage.h"

namespace {

// The view position that centres a body of nSize at dPos, held in the axis' range.
double FollowPosition(const cScroll& axis, double dPos, int nSize) {
  double view = dPos - SubWrap(axis.m_nView / 2, nSize >> 1);
  if (view < axis.m_nMin)
    view = axis.m_nMin;
  else if (view + axis.m_nView >= axis.m_nMax)
    view = SubWrap(axis.m_nMax, axis.m_nView);
  return view;
}

}  // namespace

void cHero::Setup(int nId, const cCharaParam* pParam, double dHomeX, double dHomeY) {
  cCharaParam record = *pParam;
  if (record.m_byScale == 0) record.m_byScale = 1;
  SetupFromParam(&record, dHomeX, dHomeY, 0);
  int offsetX = 0, offsetY = 0, w = 0, h = 0;
  GetBodyBox(offsetX, offsetY, w, h);
  cObj::Setup(nId, record.m_byControl, record.m_byPlayer, record.m_byGroup, record.m_nGraphic, nullptr, 0, offsetX,
              offsetY, w, h, 32, 32, 1, 0, 0);
  m_pInput = &vInput[record.m_byPlayer];
  SetFlyMode(record.m_byFly, 0, 0, 0);
  SetScale(record.m_byScale, 1, 1);
  m_dFloorDecel = 4.0 / pGameScene->m_dSubSteps;
  m_nFacing = m_nFacingAtStep = record.m_byFacing;
  m_nJumpHold = 0;
  m_bJumpReady = 1;
  m_bNoJumpFloor = 0;
  m_bJumpLock = 0;
  m_nFloorEffect = FLOOR_NONE;
  m_dFloorValue = 0.0;
  m_nFloorTime = 0;
  m_bRectSaved = 0;
  m_rcSaved = DRECT();
  m_nStepCount = 0;
  m_bRestorePending = 0;
  SetFlows(m_Param.m_vFlow, 0, 0);
}

void cHero::GetBodyBox(int& nOffsetX, int& nOffsetY, int& nW, int& nH) const {
  const bool flying = m_bFlying != 0;
  nW = flying ? stgPlay.m_nHeroFlyBlockW : stgPlay.m_nHeroBlockW;
  nH = flying ? stgPlay.m_nHeroFlyBlockH : stgPlay.m_nHeroBlockH;
  const bool bottom = (flying ? stgPlay.m_bHeroFlyBlockBottom : stgPlay.m_bHeroBlockBottom) != 0;
  nOffsetX = SubWrap(32, nW) >> 1;
  nOffsetY = bottom ? SubWrap(32, nH) : SubWrap(32, nH) >> 1;
}

void cHero::SetFlyMode(int nMode, int bScaled, int bKeepRect, int bRestoreLater) {
  const int oldMode = m_Param.m_byFly;
  const int wasFlying = m_bFlying;
  m_Param.m_byFly = static_cast<std::uint8_t>(nMode);
  cObj::SetFlyMode(nMode);
  if (bKeepRect) {
    m_bRectSaved = 1;
    m_rcSaved = m_rcBody;
  }
  if (nMode != oldMode) {
    m_nResizeCountdown = 2;
    if (bRestoreLater) m_bRestorePending = 1;
  }
  if (wasFlying && !m_bFlying) m_dSpeedX = m_dSpeedY = m_dInertiaX = m_dInertiaY = 0.0;
  if (m_bFlying && !OptJumpAfterFlying()) {
    // A hero whose flying ends in mid-air cannot jump before it lands.
    m_bAirborne = 1;
    m_bFallLock = pGameScene->m_nAirborneSteps;
  }
  int offsetX = 0, offsetY = 0, w = 0, h = 0;
  GetBodyBox(offsetX, offsetY, w, h);
  const int scale = bScaled ? GetScale() : 1;
  m_HitBox.nBaseOffsetX = offsetX;
  m_HitBox.nBaseOffsetY = offsetY;
  m_HitBox.nBaseWidth = m_HitBox.nBaseHeight = 32;
  m_nBaseBodyW = w;
  m_nBaseBodyH = h;
  m_HitBox.nOffsetX = MulWrap(offsetX, scale);
  m_HitBox.nOffsetY = MulWrap(offsetY, scale);
  m_HitBox.nWidth = m_HitBox.nHeight = MulWrap(32, scale);
  m_nBodyW = MulWrap(w, scale);
  m_nBodyH = MulWrap(h, scale);
}

void cHero::OnSetX() {
  cScroll& axis = pGameScene->m_ScrollX;
  if (!axis.IsAutoScrolling()) axis.m_dPos = FollowPosition(axis, m_rcBody.dLeft, m_nBodyW);
  ClampX(m_bFlying ? CLAMP_SCROLL : CLAMP_STAGE);
}

void cHero::OnSetY() {
  cScroll& axis = pGameScene->m_ScrollY;
  if (!axis.IsAutoScrolling()) axis.m_dPos = FollowPosition(axis, m_rcBody.dTop, m_nBodyH);
  ClampY(m_bFlying ? CLAMP_SCROLL : CLAMP_STAGE);
}

int cHero::MoveX() {
  if (m_dImpactX != 0) {
    m_dSpeedX = m_dImpactX;
    DebugPrintf("MoveX() m_dSpeedX = %lf, m_dImpactX = %lf", m_dSpeedX, m_dImpactX);
  } else if (m_dInertiaX != 0) {
    ApplyFriction(m_dInertiaX, m_bFrictionX);
    if (m_nFloorTime != 0 && m_nFloorEffect == FLOOR_SPEED) {
      // The speed floor pulls the inertia toward its factor, never past 0.
      const double pull = PerSecondToStep(m_dFloorDecel) * (m_dFloorValue - 1);
      if (m_dInertiaX > 0) {
        m_dInertiaX += pull;
        if (m_dInertiaX < 0) m_dInertiaX = 0.0;
      } else if (m_dInertiaX < 0) {
        m_dInertiaX -= pull;
        if (m_dInertiaX > 0) m_dInertiaX = 0.0;
      }
    }
    m_dSpeedX += m_dInertiaX;
  }
  CapSpeed(m_dSpeedX);
  m_rcBody.dLeft += m_dSpeedX;
  OnSetX();
  return 0;
}

int cHero::MoveY() {
  ApplyImpactY();
  if (m_dImpactY != 0) {
    DebugPrintf("MoveY() m_dSpeedY = %lf, m_dImpactY = %lf", m_dSpeedY, m_dImpactY);
  } else if (m_bFlying && m_dInertiaY != 0) {
    ApplyFriction(m_dInertiaY, m_bFrictionY);
    m_dSpeedY += m_dInertiaY;
  }
  const int code = MoveByY(m_bFlying ? CLAMP_SCROLL : CLAMP_MAP);
  OnSetY();
  if (!m_bFlying && (code == 5 || code == 6)) return 7;
  return code;
}

int cHero::RestoreSavedRect() {
  if (m_nResizeCountdown <= 0) return 0;
  if (m_bRestorePending && m_bRectSaved) {
    m_bRestorePending = 0;
    m_rcBody = m_rcSaved;
  }
  return 1;
}
