// The flows' part of a chara's step: one runner pass over every running flow, then the
// deletions and group releases that had to wait until no flow of the chara was being stepped.
#include "play/Chara.h"
#include "play/FlowContextGuard.h"
#include "play/SceneGame.h"

int cChara::StepFlowRuns(int bDyingOnly, int bVanishEnds) {
  cFlowContextGuard context(*pGameScene, this, nullptr, nullptr, nullptr);
  StartFlowAnimes();
  for (int i = 0; i < m_vFlowRuns.Count(); ++i) {
    cFlowRun& run = m_vFlowRuns[i];
    if (!run.m_bRunning) continue;
    if (run.m_vCmdRuns.empty()) {
      run.End(*this);
      continue;
    }
    if (run.m_bPaused || run.m_bStopped) continue;
    const int trigger = run.Trigger();
    if (bDyingOnly && trigger != TRIGGER_DEATH) continue;
    if (run.Step()) m_vFlowRuns[i].End(*this);
    if (bVanishEnds && m_bVanishNow) return 1;
    if (!bDyingOnly && trigger != TRIGGER_DEATH && m_nHp <= 0) return 1;
  }
  return 0;
}

void cChara::FinishFlowStep() {
  if (m_nCmdState2) {
    for (int i = 0; i < m_vFlowRuns.Count();) {
      if (m_vFlowRuns[i].m_bDeletePending)
        DeleteFlow(i);
      else
        ++i;
    }
    m_nCmdState2 = 0;
  }
  if (m_nCmdState1) {
    for (int group = 0; group < m_vGroupRelease.Count(); ++group) {
      if (!m_vGroupRelease[group]) continue;
      m_vGroupBusy[group] = 0;
      m_vGroupRelease[group] = 0;
    }
    m_nCmdState1 = 0;
  }
}
