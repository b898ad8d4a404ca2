/*
 * Cell solidity: conditions are checked before the pass group, which reads as signed, so byte 255
 * matches group -1.
 */
#include "play/BlockCell.h"

#include "play/SceneGame.h"

std::uint8_t cBlockCell::GetHitType(int nGroup) {
  if (!m_vCondition.empty() && !pGameScene->TestBlockConditions(*this)) return 0;
  if (static_cast<std::int8_t>(m_byPassGroup) == nGroup) return 0;
  return m_byHitType;
}
