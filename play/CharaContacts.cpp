// Landing on and bumping into blocks, the per-sub-step touch records, crushes and riding.
#include "foundation/Int32.h"
#include "play/BlockCell.h"
#include "play/Chara.h"
#include "play/GameOptions.h"

namespace {

constexpr double kCrushEpsilon = 1e-8;

// Pressed from both sides: the two touching objects move toward each other (or one of them
// does) and the first is not the slower.
int IsCrushed(int bTouchA, int bTouchB, double dSpeedA, double dSpeedB) {
  return bTouchA && bTouchB && (dSpeedA > kCrushEpsilon || dSpeedB < -kCrushEpsilon) && dSpeedA >= dSpeedB ? 1 : 0;
}

// One side's touch record: the flag, and the toucher's speed unless the project keeps the
// earlier contact rules.
void Touch(std::int32_t& bTouch, double& dSpeed, double dToucherSpeed) {
  bTouch = 1;
  if (!OptLegacyContact()) dSpeed = dToucherSpeed;
}

}  // namespace

int cChara::IsStandingOnBlock() const {
  return (m_pFootCell && m_pFootCell->GetHitType(m_nBlockGroup)) || m_bRiding ? 1 : 0;
}

void cChara::LandOnBlock() {
  m_dTouchSpeedBottom = 0.0;
  m_dSpeedY = 0.0;
  m_dInertiaY = 0.0;
  m_bTouchBottom = 1;
  m_bFallLock = m_bAirborne = m_bJumpRise = m_bJumping = m_bImpacted = 0;
  if (m_nControl != 0) m_bJumpLock = 0;
  // The bottom edge moves to the last dot of the cell above.
  m_rcBody.dTop -= AddWrap(DoubleToInt(m_rcBody.dBottom) & 31, 1);
  OnSetY();
  FireFlows(11);
  FireFlows(15);
  FireFlows(17);
}

void cChara::HitCeiling() {
  m_bJumping = m_bJumpRise = m_bTouchTop = m_bJumpLock = 1;
  m_dSpeedY = 0.0;
  m_dInertiaY = 0.0;
  if (!OptKeepRiseImpact()) ResetImpactY();
  // The top moves down to the next cell boundary.
  m_rcBody.dTop += SubWrap(32, DoubleToInt(m_rcBody.dTop) & 31);
  OnSetY();
  FireFlows(11);
  FireFlows(15);
  FireFlows(16);
}

void cChara::ResetContacts() {
  m_bTouchLeft = m_bTouchRight = m_bTouchTop = m_bTouchBottom = 0;
  m_dTouchSpeedLeft = m_dTouchSpeedRight = m_dTouchSpeedTop = m_dTouchSpeedBottom = 0.0;
}

void cChara::SetTouchLeft(const cObj& other) { Touch(m_bTouchLeft, m_dTouchSpeedLeft, other.m_dSpeedX); }

void cChara::SetTouchRight(const cObj& other) { Touch(m_bTouchRight, m_dTouchSpeedRight, other.m_dSpeedX); }

void cChara::SetTouchTop(const cObj& other) { Touch(m_bTouchTop, m_dTouchSpeedTop, other.m_dSpeedY); }

void cChara::SetTouchBottom(const cObj& other) { Touch(m_bTouchBottom, m_dTouchSpeedBottom, other.m_dSpeedY); }

int cChara::IsCrushedX() const { return IsCrushed(m_bTouchLeft, m_bTouchRight, m_dTouchSpeedLeft, m_dTouchSpeedRight); }

int cChara::IsCrushedY() const { return IsCrushed(m_bTouchTop, m_bTouchBottom, m_dTouchSpeedTop, m_dTouchSpeedBottom); }

void cChara::EndRide(int bStepOff) {
  m_bRiding = 0;
  if (m_dImpactY == 0) m_dSpeedY = 0.0;
  if (bStepOff) m_bLeftRide = 1;
}
