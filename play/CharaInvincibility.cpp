// Invincibility after a hit: a general time, and a time against each attacker that hit.
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

void cChara::StartInvincibility() {
  const std::int32_t frames = m_nControl == CONTROL_PLAYER ? stgPlay.m_nPlayerInvincible : stgPlay.m_nComInvincible;
  // The stage gives frames; the counter holds them multiplied by the scene's sub-step count,
  // wrapping on overflow.
  m_nInvincible = MulWrap(pGameScene->m_nSubSteps, frames);
}

void cChara::StartInvincibilityAgainst(int nAttackerId) {
  StartInvincibility();
  const std::int32_t frames = m_nControl == CONTROL_PLAYER ? stgPlay.m_nPlayerImmunity : stgPlay.m_nComImmunity;
  // Each hit adds an entry, even when the attacker is already listed. One matching entry is enough
  // for IsInvincibleAgainst.
  m_lstAttackerInvincible.push_back({nAttackerId, MulWrap(pGameScene->m_nSubSteps, frames)});
}

int cChara::IsInvincibleAgainst(int nAttackerId) const {
  if (m_nInvincible > 0) return 1;
  for (const ATTACKERINVINCIBLE& entry : m_lstAttackerInvincible)
    if (entry.nAttackerId == nAttackerId) return 1;
  return 0;
}

void cChara::TickInvincibility() {
  // An entry leaves the list on the tick that brings it to 0 or below.
  if (m_nInvincible > 0) m_nInvincible = SubWrap(m_nInvincible, 1);
  for (auto it = m_lstAttackerInvincible.begin(); it != m_lstAttackerInvincible.end();) {
    it->nSteps = SubWrap(it->nSteps, 1);
    if (it->nSteps <= 0)
      it = m_lstAttackerInvincible.erase(it);
    else
      ++it;
  }
}
