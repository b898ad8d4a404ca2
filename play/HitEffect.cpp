/*
 * Adds a hit effect to the scene, but only when the effect table has entries under the label
 * passed to HasEffectEntries.
 */
#include "play/HitEffect.h"

#include "play/SceneGame.h"

void StartHitEffect(std::int16_t nEffect, const DRECT& rcVictim, const DRECT& rcAttacker, int nScale) {
  if (!HasEffectEntries("ヒットエフェクト")) return;
  pGameScene->m_lstEffect.emplace_back(nEffect, rcVictim, rcAttacker, nScale);
}
