#include "play/Npc.h"

int cNpc::IsInActivityRange(cVector<std::uint8_t>& marks) {
  if (!IsOnScreenAxes(m_bIgnoreRangeX, m_bIgnoreRangeY)) {
    m_bInRange = 0;
    return 0;
  }
  m_bInRange = 1;
  if (m_Param.m_byActivationGroupOn) marks[m_Param.m_nActivationGroup] = 1;
  return 1;
}

int cNpc::IsAwake(cVector<std::uint8_t>& marks) {
  const bool byGroup = m_Param.m_byActivationGroupOn && marks[m_Param.m_nActivationGroup];
  // A walker in the middle of a jump, or falling once it has acted, goes on acting; a flyer out
  // of range sleeps.
  const bool inAir = !m_bFlying && (m_bJumpRise || (m_bActivatedOnce && m_bAirborne));
  if (!m_bInRange && !byGroup && !inAir) return 0;
  m_bActivatedOnce = 1;
  if (m_Param.m_byActivationMode == 1) m_bIgnoreRangeX = m_bIgnoreRangeY = 1;
  UpdateScreenRect();
  return 1;
}
