/*
 * Sets up the hero from its placed record and keeps its body box, three hit areas and area marks
 * in step with its fly mode and scale. SetFlyMode takes the body from the stage's hero settings
 * through GetBodyBox, places the contact, shot and item areas relative to the 32-dot graphic cell,
 * then rebuilds the marks. The moves apply an impact or the inertia, then OnSetX and OnSetY make
 * the view follow the body, unless the axis scrolls by itself, and clamp the body. Stay items are
 * remembered by id, so each fires once per touch.
 */
#include "play/Hero.h"

#include <algorithm>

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
  // Example: a 320-dot view and a 32-dot body at 100 give 100 - (160 - 16) = -44, which is held at
  // m_nMin; the upper clamp keeps the whole view below m_nMax.
  double view = dPos - SubWrap(axis.m_nView / 2, nSize >> 1);
  if (view < axis.m_nMin)
    view = axis.m_nMin;
  else if (view + axis.m_nView >= axis.m_nMax)
    view = SubWrap(axis.m_nMax, axis.m_nView);
  return view;
}

// A hit area of w x h centred on the 32-dot graphic cell whose body lies at offset (nOffsetX,
// nOffsetY) in it.
void CentreArea(DRECTEX& area, int nOffsetX, int nOffsetY, int nW, int nH) {
  // The cell's centre lies at 16 minus the offset in body coordinates; with offset 4 and a 16-dot
  // area, the area starts at 16 - 4 - 8 = 4.
  area.SetBase(SubWrap(SubWrap(16, nOffsetX), nW / 2), SubWrap(SubWrap(16, nOffsetY), nH / 2), nW, nH);
}

// Hit-area kinds of a chara record: which box the hero's contact area takes.
enum eContactBox { CONTACT_CHARA = 0, CONTACT_HERO_SHOT = 1, CONTACT_PLAYER_SHOT = 2, CONTACT_CELL = 3 };

// Colour setting 2, for instance, gives palette entry 208 + 8 = 216.
AREAMARK MakeMark(int nKind, int nMode, int nColorSetting, int nX, int nY, int nW, int nH) {
  AREAMARK mark;
  mark.nKind = nKind;
  mark.nMode = nMode;
  // Each colour setting names the first of four neighbouring palette entries that the mark
  // cycles through.
  mark.nColor = AddWrap(208, MulWrap(4, nColorSetting));
  mark.nX = nX;
  mark.nY = nY;
  mark.nWidth = nW;
  mark.nHeight = nH;
  return mark;
}

}  // namespace

void cHero::Setup(int nId, const cCharaParam* pParam, double dHomeX, double dHomeY) {
  // Works on a copy, so the placed record keeps its scale 0 where it has one; a scale of 0 is
  // treated as 1.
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
  // With 4 sub-steps per frame the floor deceleration is 1.0.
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
  BuildHitAreaMarks();
  m_lstItemContacts.clear();
  SetFlows(m_Param.m_vFlow, 0, 0);
}

void cHero::GetBodyBox(int& nOffsetX, int& nOffsetY, int& nW, int& nH) const {
  const bool flying = m_bFlying != 0;
  nW = flying ? stgPlay.m_nHeroFlyBlockW : stgPlay.m_nHeroBlockW;
  nH = flying ? stgPlay.m_nHeroFlyBlockH : stgPlay.m_nHeroBlockH;
  const bool bottom = (flying ? stgPlay.m_bHeroFlyBlockBottom : stgPlay.m_bHeroBlockBottom) != 0;
  // Example: a 24 x 28 body gives offset x 4, and offset y 4 at the bottom of the cell or 2 when
  // centred.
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
  // Only a real change of mode starts the 2-step countdown that RestoreSavedRect reads, and only
  // then is a restore requested.
  if (nMode != oldMode) {
    m_nResizeCountdown = 2;
    if (bRestoreLater) m_bRestorePending = 1;
  }
  // Leaving flight drops the speed and the inertia, so none of the flying velocity carries into
  // walking.
  if (wasFlying && !m_bFlying) m_dSpeedX = m_dSpeedY = m_dInertiaX = m_dInertiaY = 0.0;
  if (m_bFlying && !OptJumpAfterFlying()) {
    // A hero whose flying ends in mid-air cannot jump before it lands.
    m_bAirborne = 1;
    m_bFallLock = pGameScene->m_nAirborneSteps;
  }
  int offsetX = 0, offsetY = 0, w = 0, h = 0;
  GetBodyBox(offsetX, offsetY, w, h);
  m_HitBox.nOffsetX = m_HitBox.nBaseOffsetX = offsetX;
  m_HitBox.nOffsetY = m_HitBox.nBaseOffsetY = offsetY;
  // The graphic's hit box stays the 32-dot cell; only the body inside it changes with the fly
  // mode.
  m_HitBox.nWidth = m_HitBox.nHeight = m_HitBox.nBaseWidth = m_HitBox.nBaseHeight = 32;
  m_nBodyW = m_nBaseBodyW = w;
  m_nBodyH = m_nBaseBodyH = h;
  const cStage& s = stgPlay;
  // Only the contact area follows the record's box kind; for the chara kind, the fly state picks
  // between the stage's flying and walking sizes.
  switch (m_Param.m_byBodyBox) {
    case CONTACT_CHARA:
      if (m_bFlying)
        SetHitArea1Box(s.m_bHeroFlyCharaBottom, s.m_nHeroFlyCharaW, s.m_nHeroFlyCharaH);
      else
        SetHitArea1Box(s.m_bHeroCharaBottom, s.m_nHeroCharaW, s.m_nHeroCharaH);
      break;
    case CONTACT_HERO_SHOT: SetHitArea1Box(0, s.m_nHeroShotW, s.m_nHeroShotH); break;
    case CONTACT_PLAYER_SHOT: SetHitArea1Box(0, s.m_nPlayerShotW, s.m_nPlayerShotH); break;
    default: SetHitArea1Box(0, 32, 32); break;
  }
  // The shot and item areas are always centred on the cell with the stage's sizes.
  CentreArea(m_HitArea2, offsetX, offsetY, s.m_nHeroShotW, s.m_nHeroShotH);
  CentreArea(m_areaItem, offsetX, offsetY, s.m_nHeroAreaW, s.m_nHeroAreaH);
  if (bScaled) {
    const int scale = GetScale();
    m_nBodyW = MulWrap(w, scale);
    m_nBodyH = MulWrap(h, scale);
    m_HitBox.nOffsetX = MulWrap(offsetX, scale);
    m_HitBox.nOffsetY = MulWrap(offsetY, scale);
    m_HitBox.nWidth = m_HitBox.nHeight = MulWrap(32, scale);
    m_HitArea1.Scale(scale);
    m_HitArea2.Scale(scale);
    m_areaItem.Scale(scale);
  }
  BuildHitAreaMarks();
}

void cHero::BuildHitAreaMarks() {
  const cStage& s = stgPlay;
  m_vAreaMarks.clear();
  // Each mark copies the area's offset and size as they are now; OnScale does not rebuild them.
  m_vAreaMarks.push_back(MakeMark(MARK_AREA_BODY, s.m_nMarkBlock, s.m_nMarkBlockColor, 0, 0, m_nBodyW, m_nBodyH));
  m_vAreaMarks.push_back(MakeMark(MARK_AREA_ITEM, s.m_nMarkArea, s.m_nMarkAreaColor, m_areaItem.nOffsetX,
                                  m_areaItem.nOffsetY, m_areaItem.nWidth, m_areaItem.nHeight));
  m_vAreaMarks.push_back(MakeMark(MARK_AREA_CONTACT, s.m_nMarkChara, s.m_nMarkCharaColor, m_HitArea1.nOffsetX,
                                  m_HitArea1.nOffsetY, m_HitArea1.nWidth, m_HitArea1.nHeight));
  m_vAreaMarks.push_back(MakeMark(MARK_AREA_SHOT, s.m_nMarkShot, s.m_nMarkShotColor, m_HitArea2.nOffsetX,
                                  m_HitArea2.nOffsetY, m_HitArea2.nWidth, m_HitArea2.nHeight));
  // The stage keeps no drawing order for the marks: they are drawn in the order built.
}

void cHero::OnScale(int nNew) {
  // The areas are rescaled first, so OnSetX and OnSetY re-follow the view and re-clamp the body at
  // the new size.
  m_HitArea1.Scale(nNew);
  m_HitArea2.Scale(nNew);
  m_areaItem.Scale(nNew);
  OnSetX();
  OnSetY();
}

void cHero::OnMovedX() {
  m_HitArea1.PlaceX(m_rcBody.dLeft);
  m_HitArea2.PlaceX(m_rcBody.dLeft);
  m_areaItem.PlaceX(m_rcBody.dLeft);
}

void cHero::OnMovedY() {
  m_HitArea1.PlaceY(m_rcBody.dTop);
  m_HitArea2.PlaceY(m_rcBody.dTop);
  m_areaItem.PlaceY(m_rcBody.dTop);
}

void cHero::UpdateScreenRect() {
  const cScroll& sx = pGameScene->m_ScrollX;
  const cScroll& sy = pGameScene->m_ScrollY;
  // While the axis scrolls by itself, each operand is truncated first: left 10.2, position 3.6 and
  // offset 4 give 10 - 3 - 4 = 3, where truncating once gives 2.
  if (sx.IsAutoScrolling())
    m_HitBox.nLeft = SubWrap(SubWrap(DoubleToInt(m_rcBody.dLeft), DoubleToInt(sx.m_dPos)), m_HitBox.nOffsetX);
  else
    m_HitBox.nLeft = DoubleToInt(m_rcBody.dLeft - sx.m_dPos - m_HitBox.nOffsetX);
  if (sy.IsAutoScrolling())
    m_HitBox.nTop = SubWrap(SubWrap(DoubleToInt(m_rcBody.dTop), DoubleToInt(sy.m_dPos)), m_HitBox.nOffsetY);
  else
    m_HitBox.nTop = DoubleToInt(m_rcBody.dTop - sy.m_dPos - m_HitBox.nOffsetY);
  // Right and bottom are inclusive, so a 32-dot box at 0 ends at 31.
  m_HitBox.nRight = SubWrap(AddWrap(m_HitBox.nLeft, m_HitBox.nWidth), 1);
  m_HitBox.nBottom = SubWrap(AddWrap(m_HitBox.nTop, m_HitBox.nHeight), 1);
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
  // An impact replaces the speed outright; the inertia path only runs without one.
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
  // The vertical impact is applied first; while one is in effect, the inertia is not added.
  ApplyImpactY();
  if (m_dImpactY != 0) {
    DebugPrintf("MoveY() m_dSpeedY = %lf, m_dImpactY = %lf", m_dSpeedY, m_dImpactY);
  } else if (m_bFlying && m_dInertiaY != 0) {
    ApplyFriction(m_dInertiaY, m_bFrictionY);
    m_dSpeedY += m_dInertiaY;
  }
  const int code = MoveByY(m_bFlying ? CLAMP_SCROLL : CLAMP_MAP);
  OnSetY();
  // Codes 5 and 6 of a walking hero are reported as 7; a flying hero's codes come back unchanged.
  if (!m_bFlying && (code == 5 || code == 6)) return 7;
  return code;
}

int cHero::RestoreSavedRect() {
  // Returns 0 once the countdown is 0 or less; the saved rectangle is put back at most once per
  // request.
  if (m_nResizeCountdown <= 0) return 0;
  if (m_bRestorePending && m_bRectSaved) {
    m_bRestorePending = 0;
    m_rcBody = m_rcSaved;
  }
  return 1;
}

int cHero::IsNewItemContact(int nId) const {
  return std::find(m_lstItemContacts.begin(), m_lstItemContacts.end(), nId) == m_lstItemContacts.end() ? 1 : 0;
}

void cHero::ForgetItemContact(int nId) { m_lstItemContacts.remove(nId); }
