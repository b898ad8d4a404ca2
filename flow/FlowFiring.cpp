// Firing: a chara's idle flows of a trigger that pass their filters, start conditions and key
// conditions start. With the compatibility switches off a flow is examined any number of times
// in a frame until it starts, and starts at most once a frame.
#include "flow/TargetSlot.h"
#include "media/Input.h"
#include "play/Chara.h"
#include "play/FlowContextGuard.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"

void cChara::FireFlowsWith(std::int8_t nTrigger, cChara* pPartner, std::int8_t nId) {
  cSceneGame& scene = *pGameScene;
  cFlowContextGuard context(scene, this, scene.m_pFlowRun, scene.m_pFlowVars, scene.m_pFlowCmd);
  const bool repeat = OptCompatFireRepeat();
  const bool earlyOnce = OptCompatEarlyOnce() && !repeat;
  const bool onceLimit = !OptCompatEarlyOnce() && !repeat;
  const bool onceUntested = OptCompatOnceUntested();
  // By position: a run may start commands that change this chara's flows.
  for (int i = 0; i < m_vFlowRuns.Count(); ++i) {
    cFlowRun& run = m_vFlowRuns[i];
    scene.m_pFlowVars = run.m_nVar;
    const cFlow& flow = *run.m_pFlow;
    if (flow.m_byTrigger != static_cast<std::uint8_t>(nTrigger)) continue;
    if (earlyOnce) {
      if (run.m_bFiredThisFrame) continue;
      run.m_bFiredThisFrame = 1;
    }
    if (run.m_bRunning || run.m_bPaused || run.m_bStopped || run.m_bStartedThisFrame) continue;
    const int group = run.FlagGroup();
    if (nTrigger == TRIGGER_ALWAYS && group != 0 && (m_vGroupBusy[group] || m_vGroupHeld[group])) continue;
    if (nId >= 1 && flow.m_byID != nId) continue;
    if (onceLimit) {
      if (run.m_bFiredThisFrame) continue;
      if (onceUntested) run.m_bFiredThisFrame = 1;
    }
    const int slot = flow.m_byPartnerSlot;
    if (flow.m_byStorePartner && pPartner && slot < kTargetSlots) {
      // The partner is the target while the conditions are tested, and stays when they pass.
      cChara* saved = m_vTargets[slot];
      SetTargetSlot(*this, slot, pPartner, 1);
      if (!scene.TestFlowConditions(run, *this) || !CheckFlowKeys(run)) {
        SetTargetSlot(*this, slot, saved, 1);
        continue;
      }
    } else if (!scene.TestFlowConditions(run, *this) || !CheckFlowKeys(run)) {
      continue;
    }
    if (!onceUntested) run.m_bFiredThisFrame = 1;
    const int player = m_nControl == 0 ? m_Param.m_byPlayer : 0;
    run.m_nStartDir = GetHeldDir(&vInput[player]);
    run.Start(*this);
  }
}

void cChara::ResetFlowFrameFlags() {
  for (cFlowRun& run : m_vFlowRuns) run.m_bFiredThisFrame = run.m_bStartedThisFrame = 0;
  m_vGroupHeld.Fill(0);
}
