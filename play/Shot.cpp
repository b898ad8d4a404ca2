/*
 * Sets up and moves the shots and swords a chara fires. Setup copies the editor parameters, sizes
 * the body and hit area, places the object on the map, and turns spawn velocities and lifetimes
 * into per-sub-step values. RegisterLinks then records the shot with its target and its owner.
 * Each sub-step, StepTrajectory runs StepShot (trajectory, acceleration, time and range lives) or
 * StepSword (frame-by-frame placement beside the owner). MoveX and MoveY apply the speeds, and
 * ClampMapX keeps the body inside the map. The links are released when the shot is destroyed.
 */
#include "play/Shot.h"

#include <algorithm>
#include <cmath>

#include "foundation/Int32.h"
#include "flow/CmdSupport.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "play/ShotFormations.h"
#include "play/StepUnits.h"
#include "project/Database.h"
#include "stagedata/Stage.h"
#include "stagedata/Tenths.h"

namespace {

// A sword's pattern: frames 0, 1, 2 and then the end, never advanced; a shot's: frames 0 and 1
// over and over.
const PATENTRY kSwordSteps[] = {{0, 7, 0}, {1, 7, 0}, {2, 7, 0}, {kPatternEnd, 0, 0}};
const PATENTRY kShotSteps[] = {{0, 8, 0}, {1, 8, 0}, {kPatternRestart, 0, 0}};
// The list of patterns handed to cObj::Setup ends in a null entry.
const PATENTRY* const kShotPatterns[] = {kSwordSteps, kShotSteps, nullptr};

}  // namespace

const cDbSwordType& SwordTypeOf(const cEdShot& param) { return dbProject.m_vSwordType[param.m_byMoveType]; }

// Releasing the links removes this shot from its target's and owner's records.
cShot::~cShot() { ReleaseLinks(); }

void cShot::Setup(int nId, cChara& owner, int nKind, const cEdShot& param, const SHOTSPAWN& spawn) {
  const cSceneGame& scene = *pGameScene;
  m_Param = param;
  m_Param.m_bySize = static_cast<std::uint8_t>(m_Param.Scale());
  // Facing follows the sign of the horizontal spawn velocity. A zero velocity takes the owner's
  // facing.
  const int facing = spawn.dVX > 0 ? 1 : spawn.dVX < 0 ? 0 : owner.m_nFacing;
  int bodyW = kShotCell, bodyH = kShotCell;
  if (nKind == kSwordKind) {
    const cDbSwordTypeEntry& first = SwordTypeOf(m_Param).m_vFrame[0];
    bodyW = first.m_nWidth;
    bodyH = first.m_nHeight;
  }
  m_bIsShot = nKind == kSwordKind ? 0 : 1;
  m_nOwnerId = owner.m_nId;
  cObj::Setup(nId, owner.m_nControl, owner.m_nOwnerTag, m_Param.m_byForce, m_Param.m_nGraphic, kShotPatterns,
              m_bIsShot, 0, 0, bodyW, bodyH, kShotCell, kShotCell, facing, 1, spawn.nCopyIndex);
  // This runs after cObj::Setup, so Setup got the row's own force. Only the stored parameter and
  // the block group take the owner's group.
  if (m_Param.m_byOwnerGroup) {
    m_Param.m_byForce = static_cast<std::uint8_t>(owner.m_nBlockGroup);
    m_nBlockGroup = owner.m_nBlockGroup;
  }
  if (m_bIsShot) {
    const int w = owner.m_nControl == 0 ? stgPlay.m_nPlayerShotW : stgPlay.m_nComShotW;
    const int h = owner.m_nControl == 0 ? stgPlay.m_nPlayerShotH : stgPlay.m_nComShotH;
    // The hit area is centred on the point (8, 8) of the cell. For example, a width of 6 starts at
    // 5.
    m_areaHit.SetBase(8 - w / 2, 8 - h / 2, w, h);
  } else {
    m_areaHit.SetBase(0, 0, bodyW, bodyH);
  }
  SetScale(m_Param.m_bySize, 1, 1);
  m_rcBody.dLeft = spawn.nX;
  ClampMapX();
  m_rcBody.dTop = spawn.nY;
  ClampY(CLAMP_MAP);

  const double n = scene.m_dSubSteps;
  // Spawn velocities are per frame. For example, dVX 6 with 2 sub-steps moves 3 per sub-step.
  m_dVelX = spawn.dVX / n;
  m_dVelY = spawn.dVY / n;
  if (m_Param.m_byAccelOn) {
    m_bAccel = 1;
    // For example, an acceleration of 10, 5 per clone, copy 2 and 2 sub-steps give (10 + 10) × 0.1
    // / 2 = 1.0.
    m_dAccel = (m_Param.m_nAccel + m_Param.m_nAccelPerClone * spawn.nCopyIndex) * 0.1 / n;
    SplitAccel(m_dInertiaX, m_dInertiaY, spawn.dVX, spawn.dVY);
  } else {
    m_bAccel = 0;
    m_dAccel = m_dInertiaX = m_dInertiaY = 0.0;
  }
  m_dSpeedX = m_dSpeedY = 0.0;
  m_bScreenFixed = m_Param.m_byScreenFixed;
  // The lifetime in sub-steps is nTime tenths × sub-steps × kFramesPerTenth.
  if (m_Param.m_byTimeOn) m_nTimeLife = MulWrap(MulWrap(spawn.nTime, scene.m_nSubSteps), kFramesPerTenth);
  if (m_Param.m_byRangeOn) {
    const int w = m_nBodyW;
    const double s = std::fabs(spawn.dSpeed / n);
    // The distance is the range in 16-dot units less the body width. For example, range 10 and
    // width 16 give 144; at a speed of 4 per sub-step that is 36 sub-steps.
    const double d = std::max(0.0, spawn.nRange * 16.0 - w);
    if (d > 0 && s > 0) {
      m_nRangeLife = DoubleToInt(d / s);
    } else {
      // With no distance or no speed, the life is one frame of sub-steps. It is fewer when one
      // frame's movement would exceed the body width.
      m_nRangeLife = scene.m_nSubSteps;
      if (s > 0 && DoubleToInt(n * s) > w) m_nRangeLife = DoubleToInt(w / s);
    }
    if (m_nRangeLife < scene.m_nSubSteps) {
      // The range would be covered within one frame: the shot covers it in exactly one.
      const double sum = std::fabs(spawn.dVX) + std::fabs(spawn.dVY);
      // The velocities are rescaled so that |vx| + |vy| per sub-step is d / n. For example, d 12,
      // n 2, dVX 3 and dVY 1 give 4.5 and 1.5.
      m_dVelX = sum != 0 ? d / n * spawn.dVX / sum : 0.0;
      m_dVelY = sum != 0 ? d / n * spawn.dVY / sum : 0.0;
      m_nRangeLife = scene.m_nSubSteps;
    }
  }
  m_nStepCount = m_nSwordFrame = 0;
  m_nTrackStart = m_nTrackEnd = m_bTrackDone = 0;
  // Target and owner are only stored here. RegisterLinks records the shot with them.
  m_pTarget = owner.m_vTargets[m_Param.m_byTargetSlot];
  m_pOwner = &owner;
  m_bRemovePending = 0;
  m_bOwnerHitFlows = m_Param.m_byReportHits;
  m_nOwnerHitId = static_cast<std::int8_t>(m_Param.m_byReportId);
}

void cShot::RegisterLinks() {
  cChara* target = m_pTarget;
  cChara* owner = m_pOwner;
  // Clearing the pointers first makes LinkTarget and LinkOwner see a change and call AddShotLink.
  // Swords and non-tracking shots link no target.
  m_pTarget = m_pOwner = nullptr;
  if (m_bIsShot && IsTargetTrajectory(m_Param.m_byMoveType)) LinkTarget(target);
  LinkOwner(owner);
}

void cShot::SplitAccel(double& dOutX, double& dOutY, double dVX, double dVY) const {
  const double k = m_dAccel;
  // A diagonal velocity splits the acceleration along its direction; for example (3, 4) gives 0.6k
  // and 0.8k. A single axis gets the full value with its sign. Zero gets none.
  if (dVX != 0 && dVY != 0) {
    const double v = std::sqrt(dVX * dVX + dVY * dVY);
    dOutX = PerSecondToStep(dVX / v * k);
    dOutY = PerSecondToStep(dVY / v * k);
  } else if (dVX != 0) {
    dOutX = dVX > 0 ? PerSecondToStep(k) : -PerSecondToStep(k);
    dOutY = 0.0;
  } else if (dVY != 0) {
    dOutX = 0.0;
    dOutY = dVY > 0 ? PerSecondToStep(k) : -PerSecondToStep(k);
  } else {
    dOutX = dOutY = 0.0;
  }
}

int cShot::StepTrajectory() { return m_bIsShot ? StepShot() : StepSword(); }

int cShot::StepShot() {
  TakeBaseSpeeds();
  RunTrajectory(*this);
  if (m_bAccel) {
    m_dVelX += m_dInertiaX;
    // On the ground, the Y acceleration goes straight into the speed rather than the velocity.
    if (m_bFlying)
      m_dVelY += m_dInertiaY;
    else
      m_dSpeedY += m_dInertiaY;
  }
  m_dSpeedX += m_dVelX;
  if (m_bFlying) m_dSpeedY += m_dVelY;
  if (m_Param.m_byTimeOn) {
    // With a life of L, the shot ends on call L + 1, after that call's speeds are added.
    if (m_nTimeLife <= 0) return 1;
    --m_nTimeLife;
  }
  if (m_dSpeedX != 0) m_nFacing = m_dSpeedX >= 0 ? 1 : 0;
  if (m_Param.m_byRangeOn) {
    if (m_nRangeLife > 0) {
      --m_nRangeLife;
    } else {
      // At the end of its range the shot either ends or stops: no velocity, move type 0,
      // scroll-based speed. The range life stays 0, so this branch repeats on every later
      // sub-step.
      if (!m_Param.m_byStopAtRange) return 1;
      m_dVelX = m_dVelY = 0.0;
      m_Param.m_byMoveType = 0;
      TakeScrollSpeeds();
    }
  }
  return 0;
}

void cShot::TakeScrollSpeeds() {
  const cSceneGame& scene = *pGameScene;
  // A shot not fixed to the screen stands still on the stage. A fixed one moves with the automatic
  // scroll. An axis at its limit leaves that speed as it was, and Y applies only while flying.
  if (!m_bScreenFixed) {
    m_dSpeedX = m_dSpeedY = 0.0;
    return;
  }
  if (!scene.m_ScrollX.m_bAtLimit) m_dSpeedX = scene.m_ScrollX.m_dAutoSpeed;
  if (m_bFlying && !scene.m_ScrollY.m_bAtLimit) m_dSpeedY = scene.m_ScrollY.m_dAutoSpeed;
}

int cShot::StepSword() {
  const cSceneGame& scene = *pGameScene;
  cChara* owner = FindObjectById(m_nOwnerId);
  // The owner is looked up by id on each step. If it is gone, the sword ends.
  if (!owner) return 1;
  owner->UpdateScreenRect();
  m_nFacing = owner->m_nFacing;
  const cDbSwordType& type = SwordTypeOf(m_Param);
  const cDbSwordTypeEntry& entry = type.m_vFrame[m_nSwordFrame];
  const int scale = m_Param.m_bySize;
  // On the first step of each frame, the body and hit sizes are taken from that frame's entry and
  // scaled.
  if (m_nStepCount == 0) {
    m_HitBox.nBaseWidth = m_nBaseBodyW = m_areaHit.nBaseWidth = entry.m_nWidth;
    m_HitBox.nBaseHeight = m_nBaseBodyH = m_areaHit.nBaseHeight = entry.m_nHeight;
    m_HitBox.nWidth = m_nBodyW = m_areaHit.nWidth = MulWrap(scale, entry.m_nWidth);
    m_HitBox.nHeight = m_nBodyH = m_areaHit.nHeight = MulWrap(scale, entry.m_nHeight);
  }
  const OWNERRECT o = OwnerStageRect(*owner);
  const int w = m_nBodyW;
  const int h = m_nBodyH;
  const bool right = owner->m_nFacing != 0;
  double x = 0.0, y = 0.0;
  // Placement 0 is in front of the owner, 1 behind it with the facing turned, 2 above it centred
  // and 3 below it centred. Any other value puts the sword at (0, 0) before the offsets.
  switch (entry.m_nPlacement) {
    case 0:
      x = right ? o.nR + 1 : o.nL - w;
      y = o.nCY - h / 2;
      break;
    case 1:
      m_nFacing = right ? 0 : 1;
      x = right ? o.nL - w : o.nR + 1;
      y = o.nCY - h / 2;
      break;
    case 2:
      x = o.nCX - w / 2;
      y = o.nT - h;
      break;
    case 3:
      x = o.nCX - w / 2;
      y = o.nB + 1;
      break;
    default:
      break;
  }
  const int dx = MulWrap(entry.m_nOffsetX, scale);
  const int dy = MulWrap(entry.m_nOffsetY, scale);
  // The offsets are mirrored only when the owner faces right and the entry's reverse flag is set.
  x += right && entry.m_bReverseX ? -dx : dx;
  y += right && entry.m_bReverseY ? -dy : dy;
  m_rcBody.dLeft = x;
  ClampMapX();
  m_rcBody.dTop = y;
  ClampY(CLAMP_MAP);
  m_nStepCount = AddWrap(m_nStepCount, 1);
  // A frame with a limit L holds for L + 1 calls. For example, L = 4 lasts 5 sub-steps.
  if (MulWrap(MulWrap(entry.m_nDuration, kFramesPerTenth), scene.m_nSubSteps) >= m_nStepCount) return 0;
  m_nStepCount = 0;
  ++m_nSwordFrame;
  // The sword ends after the last frame in its type's list.
  return m_nSwordFrame >= type.m_vFrame.Count() ? 1 : 0;
}

int cShot::MoveY() {
  if (m_dInertiaY != 0) m_dSpeedY += m_dInertiaY;
  if (m_dSpeedY != 0) MoveByY(CLAMP_MAP);
  return 0;
}

int cShot::MoveX() {
  if (m_dInertiaX != 0) m_dSpeedX += m_dInertiaX;
  if (m_dSpeedX != 0) {
    // The speed is capped before the body moves.
    CapSpeed(m_dSpeedX);
    m_rcBody.dLeft += m_dSpeedX;
    ClampMapX();
  }
  return 0;
}

int cShot::ClampMapX() {
  const cScroll& axis = pGameScene->m_ScrollX;
  const int span = axis.m_nSpan;
  const int margin = MulWrap(axis.m_nMargin, 32);
  const int w = m_nBodyW;
  int result = 0;
  double& x = m_rcBody.dLeft;
  // Only bodies narrower than the map margin are pushed back inside [0, span − w]. When they are,
  // the result is 3.
  if (x >= 0) {
    if (x + w - 1 >= span && w < margin) {
      x = SubWrap(span, w);
      result = 3;
    }
  } else if (w < margin) {
    x = 0;
    result = 3;
  }
  FinishX();
  return result;
}

int cShot::HitsBlock() const {
  if (m_Param.m_byPassBlocks == 1) return 0;
  // Bodies up to 32 dots wide are tested only at their corners.
  if (m_nBodyW <= 32) return HitsBlockAtCorners();
  cSceneGame& scene = *pGameScene;
  const int left = DoubleToInt(m_rcBody.dLeft);
  const int top = DoubleToInt(m_rcBody.dTop);
  const int right = DoubleToInt(m_rcBody.dRight);
  const int bottom = DoubleToInt(m_rcBody.dBottom);
  // Every 32 dots from the top-left corner, and the last row and column however near.
  for (long long y = top;; y += 32) {
    const int row = static_cast<int>(std::min<long long>(y, bottom));
    for (long long x = left;; x += 32) {
      const int col = static_cast<int>(std::min<long long>(x, right));
      // Coordinates shifted right by 5 give 32-dot cell indices.
      if (scene.GetCellHitType(col >> 5, row >> 5, m_nBlockGroup)) return 1;
      if (col >= right) break;
    }
    if (row >= bottom) break;
  }
  return 0;
}

void cShot::OnMovedX() { m_areaHit.PlaceX(m_rcBody.dLeft); }

void cShot::OnMovedY() { m_areaHit.PlaceY(m_rcBody.dTop); }

void cShot::OnScale(int nNew) {
  m_areaHit.Scale(nNew);
  ClampMapX();
  ClampY(CLAMP_MAP);
}

void cShot::AdjustYForScale(int nNew, int nOld, int) {
  if (nNew == nOld) return;
  // The top moves up by half the base height per scale step, so the body grows about its middle.
  // For example, base 16 going from 1 to 2 moves up 8.
  m_rcBody.dTop -= MulWrap(SubWrap(nNew, nOld), m_nBaseBodyH >> 1);
  ClampY(CLAMP_MAP);
}

void cShot::LinkTarget(cChara* pTarget) {
  // Relinking the same target does nothing. Otherwise the old target is unregistered before the
  // new one is registered.
  if (m_pTarget == pTarget) return;
  if (m_pTarget) m_pTarget->RemoveShotLink(this, kShotLinkTarget);
  m_pTarget = pTarget;
  if (pTarget) pTarget->AddShotLink(this, kShotLinkTarget);
}

void cShot::LinkOwner(cChara* pOwner) {
  if (m_pOwner == pOwner) return;
  if (m_pOwner) m_pOwner->RemoveShotLink(this, kShotLinkOwner);
  m_pOwner = pOwner;
  if (pOwner) pOwner->AddShotLink(this, kShotLinkOwner);
}

void cShot::ReleaseLinks() {
  LinkTarget(nullptr);
  LinkOwner(nullptr);
}

bool cShot::HasHit(std::int32_t nCharaId) const {
  // This is a linear search of the ids the shot has already hit.
  return std::find(m_lstHit.begin(), m_lstHit.end(), nCharaId) != m_lstHit.end();
}
