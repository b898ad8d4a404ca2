/*
 * Shared chara set-up, copying and placement. A namespace-wide atomic generation counter moves on
 * at construction, destruction, CopyFrom and SetupFromParam. SetupFromParam clears the per-stage
 * state, copies the record, then derives HP, SP, sight, friction, the appear effect and the
 * pattern list from it. The centre setters shift the body rectangle by the gap between the asked
 * centre and the hit box's centre. The ArriveAt forms also zero the command's speed.
 */
#include "play/Chara.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "flow/CmdRun.h"
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/StepUnits.h"
#include "project/Database.h"
#include "stagedata/Tenths.h"

namespace {

// An arrival ends the movement of the command that made it.
void StopRun(cCmdRun* pRun) {
  if (pRun) pRun->m_dVX = pRun->m_dVY = 0.0;
}

// Moved on from whichever game-side thread runs the frames (sub-loops have threads of their own).
std::atomic<std::uint64_t> nCharaGeneration{0};

// Relaxed order: the counter orders no other memory access; only its value is read.
void NextGeneration() { nCharaGeneration.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

cChara::cChara() { NextGeneration(); }

cChara::~cChara() {
  // Unlinked before the generation moves, so that no other chara or shot keeps a pointer to this
  // one.
  UnlinkAll();
  NextGeneration();
}

std::uint64_t cChara::Generation() { return nCharaGeneration.load(std::memory_order_relaxed); }

void cChara::CopyFrom(const cChara& other) {
  // The source must be unlinked in every direction, or the member-wise copy would duplicate
  // pointers that no back-link records.
  assert(other.m_vBackLinks.empty() && other.m_vShotLinks.empty() && !other.m_pParent);
  assert(std::none_of(other.m_vTargets.begin(), other.m_vTargets.end(), [](const cChara* target) { return target; }));
  UnlinkAll();
  // The qualified call copies only the cObj and cChara parts, even when this object is a derived
  // chara.
  cChara::operator=(other);
  NextGeneration();
  // The copied runs still point at the other chara's flows.
  RelinkFlowRuns();
}

void cChara::SetupFromParam(const cCharaParam* pParam, double dHomeX, double dHomeY, std::int16_t nCopyIndex) {
  NextGeneration();
  m_nCopyIndex = nCopyIndex;
  // A chara is set up right after its construction; should it hold links all the same, they go.
  UnlinkAll();
  // UnlinkAll has already dropped the back-links, so the slots can be overwritten with null.
  m_vTargets.assign(kTargetSlots, nullptr);
  // Runs point into the flow list that the record replaces; the set-up installs new ones.
  m_vFlowRuns.clear();
  m_nFlowSerial = 0;
  m_vGroupBusy.assign(kFlowGroups, 0);
  m_vGroupRelease.assign(kFlowGroups, 0);
  m_vGroupHeld.assign(kFlowGroups, 0);
  m_nCmdState1 = m_nCmdState2 = 0;
  m_dHomeX = dHomeX;
  m_dHomeY = dHomeY;
  m_dImpactX = m_dImpactY = m_dPrevImpactY = 0.0;
  m_bImpacted = m_bNoGravity = 0;
  m_nBlockSide = -1;
  m_bAirborne = 1;
  m_bJumping = m_bJumpRise = m_bJumpLock = m_bFallLock = 0;
  m_pFootCell = m_pLastFootCell = m_pPrevFootCell = nullptr;
  m_nResizeCountdown = 0;
  m_bDispXSet = m_bDispYSet = m_nDispX = m_nDispY = 0;
  m_bDead = m_nDeathFrames = 0;
  ResetContacts();
  m_bLeftRide = m_bRiding = m_nRideState = 0;
  m_rcRide = DRECT();
  m_nHp = m_nSp = 0;
  m_HpGauge = m_SpGauge = GAUGEANIM();
  m_vVars.assign(kCharaVariables, 0);
  // Without a record, m_Param keeps its old value and HP and SP stay 0, yet the fields below are
  // still derived from it.
  if (pParam) {
    m_Param = *pParam;
    m_nHp = m_Param.m_nMaxHP;
    m_nSp = m_Param.m_nMaxSP;
  }
  m_bScreenFixed = m_Param.m_byAutoScroll;
  m_bVanishNow = 0;
  // The byte is read as signed half blocks: 4 gives 64 dots, 0xFE gives -32.
  m_nSightRange = HblToDot(m_Param.m_bySightRange);
  m_dFriction = CentiToStep(m_Param.m_nEaseOfStopping);
  StartEffect(m_Param.m_nAppearEffect, m_Param.m_byAppearReverse, m_Param.m_byAppearValue);
  m_nInvincible = 0;
  m_lstAttackerInvincible.clear();
  // Forced, so that the pattern list is rebuilt even when the set number is unchanged.
  SetAnimeSet(m_Param.m_nAnimeSet, 1);
  m_lstAnimes.clear();
  m_bReportHits = 0;
  m_nReportId = 0;
}

void cChara::AdjustYForScale(int nNew, int nOld, int nFlag) {
  const int d = SubWrap(nNew, nOld);
  if (d == 0) return;
  // Either the graphic's bottom edge or the body's stays where it was.
  const bool keepBody = OptScaleNoCounter() ? OptScaleFromFeet() : !nFlag;
  double& y = m_rcBody.dTop;
  // When the scale goes from 1 to 2 with a base body height of 32, d is 1 and the top rises 32
  // dots, keeping the body's bottom fixed.
  if (keepBody)
    y -= MulWrap(d, m_nBaseBodyH);
  else
    y = y - MulWrap(d, m_HitBox.nBaseHeight) + MulWrap(d, m_HitBox.nBaseOffsetY);
  OnSetY();
}

void cChara::SetCenter(int nX, int nY) {
  SetCenterX(nX);
  SetCenterY(nY);
}

void cChara::ArriveAt(int nX, int nY, cCmdRun* pRun) {
  SetCenter(nX, nY);
  StopRun(pRun);
}

void cChara::SetCenterX(int nX) {
  // Width is halved by integer division: left 100 and width 32 give centre 116, so nX 120 moves
  // dLeft by 4.
  const int centre = AddWrap(m_HitBox.nLeft, m_HitBox.nWidth / 2);
  m_rcBody.dLeft += SubWrap(nX, centre);
  OnSetX();
}

void cChara::ArriveAtX(int nX, cCmdRun* pRun) {
  SetCenterX(nX);
  StopRun(pRun);
}

void cChara::SetCenterY(int nY) {
  const int centre = AddWrap(m_HitBox.nTop, m_HitBox.nHeight / 2);
  m_rcBody.dTop += SubWrap(nY, centre);
  OnSetY();
}

void cChara::ArriveAtY(int nY, cCmdRun* pRun) {
  SetCenterY(nY);
  StopRun(pRun);
}

int cChara::SetAnimeSet(int nSet, int bForce) {
  // The result is 0 whether or not the set changed.
  if (!bForce && nSet == m_Param.m_nAnimeSet) return 0;
  m_Param.m_nAnimeSet = static_cast<std::int16_t>(nSet);
  m_Pattern.m_vPattern.clear();
  const cDbAnimeSet& set = dbProject.m_vAnimeSet[m_Param.m_nAnimeSet];
  for (const cDbAnime& anime : set.m_vAction) {
    cVector<PATENTRY>& steps = m_Pattern.m_vPattern.emplace_back();
    for (const cDbAnimeFrame& frame : anime.m_vFrame)
      steps.push_back({frame.m_nCell, MulWrap(frame.m_nDuration, kFramesPerTenth), 1});
    steps.push_back({kPatternRestart, 0, 1});
  }
  // The step and count are reset so that playback starts on the first step of the new list.
  m_Pattern.m_nStep = 0;
  m_Pattern.m_nCount = 0;
  return 0;
}

void cChara::SetHitArea1Box(int bBottomAligned, int nW, int nH) {
  // The box is centred on x 16 of the 32-dot cell, taken relative to the hit box: offsetX 4 and w
  // 20 give 16 - 4 - 10 = 2.
  m_HitArea1.nOffsetX = m_HitArea1.nBaseOffsetX = SubWrap(SubWrap(16, m_HitBox.nOffsetX), nW / 2);
  m_HitArea1.nOffsetY = m_HitArea1.nBaseOffsetY = bBottomAligned ? SubWrap(SubWrap(32, m_HitBox.nOffsetY), nH)
                                                                 : SubWrap(SubWrap(16, m_HitBox.nOffsetY), nH / 2);
  // The base fields are set with the current ones, so later scaling starts from these sizes.
  m_HitArea1.nWidth = m_HitArea1.nBaseWidth = nW;
  m_HitArea1.nHeight = m_HitArea1.nBaseHeight = nH;
}

void cChara::StartEffect(std::int16_t nEffect, std::int32_t nType, std::int32_t nRepeat) {
  // Number 0 is no effect, with or without a table to copy it from.
  if (nEffect == 0)
    m_Effect = cCharaEffect();
  else
    m_Effect.Start(nEffect, nType, nRepeat);
}
