// Installing a chara's flows: one run per flow and one command run per command, with the times
// and speeds in sub-steps, the per-type preparations and the animation requests; deleting flows;
// pointing runs at their definitions after the flow list moved.
#include <algorithm>

#include "flow/CmdRunInit.h"
#include "flow/LoopExpand.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "stagedata/Tenths.h"

namespace {

// The command run of command cmd for chara, in sub-steps of the running stage.
void InstallCmdRun(cChara& chara, cCmdRun& run, cFlowCommand& cmd) {
  const cSceneGame& scene = *pGameScene;
  const int copy = chara.m_nCopyIndex;
  run.m_pCmd = &cmd;
  const std::int32_t tenths = AddWrap(MulWrap(cmd.m_nTimePerClone, copy), cmd.m_nTime);
  run.m_nTotal = MulWrap(MulWrap(tenths, scene.m_nSubSteps), kFramesPerTenth);
  if (const cEdMove* move = cmd.m_pEdMove.get()) {
    run.m_dSpeed = AddWrap(MulWrap(move->m_nSpeedPerClone, copy), move->m_nSpeed) * 0.1 / scene.m_dSubSteps;
    if (move->m_byInertia) run.m_dMaxSpeed = move->m_nMaxSpeed * 0.1 / scene.m_dSubSteps;
    run.m_nDirCode = static_cast<std::int8_t>(move->m_byDirection);
  }
  const int type = cmd.m_byType;
  if (type >= 0 && type < CHARA_CMD_COUNT && pfnCmdRunInit[type]) pfnCmdRunInit[type](&run, &chara);
}

// Frames of an animation before its first loop-start frame (all of them when none is one).
int LeadInFrames(const cDbAnime& anime) {
  int tenths = 0;
  for (const cDbAnimeFrame& frame : anime.m_vFrame) {
    if (frame.m_nActionPoint) break;
    tenths = AddWrap(tenths, frame.m_nDuration);
  }
  return MulWrap(tenths, kFramesPerTenth);
}

// The requests of the commands that name their own animation: each starts so that its lead-in
// ends when the command starts, or with the flow, its first frames cut, when the blocking
// commands before it leave too little time.
void BuildAnimeReqs(cFlowRun& run) {
  const int subSteps = pGameScene->m_nSubSteps;
  run.m_vAnimeReqs.clear();
  for (int v = 0; v < run.m_vCmdRuns.Count(); ++v) {
    const cFlowCommand& cmd = *run.m_vCmdRuns[v].m_pCmd;
    if (cmd.m_nAnime == 0 || (cmd.m_pEdMove && cmd.m_pEdMove->m_byMoveAnime != 2)) continue;
    const int leadIn = LeadInFrames(dbProject.m_vAnime[cmd.m_nAnime]);
    const int leadInSteps = MulWrap(leadIn, subSteps);
    int start = 0;
    for (int w = 0; w < v; ++w)
      if (run.m_vCmdRuns[w].m_pCmd->m_byParallel != 1) start = AddWrap(start, run.m_vCmdRuns[w].m_nTotal);
    const auto cmdFrames = static_cast<std::int16_t>(cmd.m_nTime * kFramesPerTenth);
    const std::int32_t stretch = cmd.m_byType == CMD_SWORD || cmd.m_byType == CMD_JUMP ? 0 : 1;
    int remain = leadInSteps;
    bool early = false;
    for (int w = v - 1; w >= 0 && !early; --w) {
      if (run.m_vCmdRuns[w].m_pCmd->m_byParallel == 1) continue;
      remain = SubWrap(remain, run.m_vCmdRuns[w].m_nTotal);
      early = remain <= 0;
    }
    if (early) {
      const int at = SubWrap(start, leadInSteps);
      run.m_vAnimeReqs.push_back(
          {at, at, cmd.m_nAnime, 0, static_cast<std::int16_t>(leadIn), cmdFrames, stretch});
    } else {
      const int skipped = std::min(DivWrap(remain, subSteps), leadIn);
      run.m_vAnimeReqs.push_back({0, 0, cmd.m_nAnime, static_cast<std::int16_t>(skipped),
                                  static_cast<std::int16_t>(leadIn - skipped), cmdFrames, stretch});
    }
  }
}

}  // namespace

int cChara::SetFlows(cVector<cFlow>& flows, int nMode, std::uint32_t nIndex) {
  if (nMode != 0 && nMode != 1) return 0;
  cVector<cFlow>& list = m_Param.m_vFlow;
  const int count = flows.Count();
  int offset = 0;
  if (nMode == 0) {
    if (&flows != &list) list = flows;
    m_vFlowRuns.assign(list.size(), cFlowRun());
  } else {
    offset = nIndex < list.size() ? static_cast<int>(nIndex) : list.Count();
    // Copies first: the caller's flows may live in this list.
    const cVector<cFlow> added = flows;
    list.insert(list.begin() + offset, added.begin(), added.end());
    m_vFlowRuns.insert(m_vFlowRuns.begin() + offset, added.size(), cFlowRun());
  }
  for (int b = 0; b < count; ++b) {
    cFlow& flow = list[offset + b];
    ExpandLoops(flow.m_vCommand, "キャラ", m_Param);
    cFlowRun& run = m_vFlowRuns[offset + b];
    run.m_nSlot = offset + b;
    run.m_pFlow = &flow;
    run.m_nSerial = m_nFlowSerial;
    m_nFlowSerial = AddWrap(m_nFlowSerial, 1);
    run.m_vKeyConds.clear();
    for (cKeyCondition& key : flow.m_vKeyCondition) run.m_vKeyConds.push_back(&key);
    run.m_vCmdRuns.assign(flow.m_vCommand.size(), cCmdRun());
    for (int c = 0; c < flow.m_vCommand.Count(); ++c) InstallCmdRun(*this, run.m_vCmdRuns[c], flow.m_vCommand[c]);
    // A key held while flows are added does not count as a new press.
    if (nMode == 1) run.m_bKeyArmed = flow.m_byKeyRepeat ? 0 : 1;
  }
  if (nMode == 1) RelinkFlowRuns();
  for (int b = 0; b < count; ++b) BuildAnimeReqs(m_vFlowRuns[offset + b]);
  return count;
}

void cChara::DeleteFlow(int nSlot) {
  cFlowRun& run = m_vFlowRuns[nSlot];
  run.End(*this);
  RemoveFlowAnimes(run.m_nSerial);
  const int slot = run.m_nSlot;
  if (slot >= 0 && slot < m_Param.m_vFlow.Count() && slot < m_vFlowRuns.Count()) {
    m_Param.m_vFlow.erase(m_Param.m_vFlow.begin() + slot);
    m_vFlowRuns.erase(m_vFlowRuns.begin() + slot);
  }
  RelinkFlowRuns();
}

int cChara::DeleteFlowsById(std::int8_t nId) {
  if (nId == 0) {
    for (cFlowRun& run : m_vFlowRuns) run.End(*this);
    m_vFlowRuns.clear();
    m_Param.m_vFlow.clear();
    RemoveAllAnimes();
    RelinkFlowRuns();
    return 0;
  }
  int first = -1;
  for (int i = 0; i < m_vFlowRuns.Count();) {
    cFlowRun& run = m_vFlowRuns[i];
    const int id = run.m_pFlow->m_byID;
    if (id == 0 || id != nId) {
      ++i;
      continue;
    }
    run.End(*this);
    RemoveFlowAnimes(run.m_nSerial);
    m_vFlowRuns.erase(m_vFlowRuns.begin() + i);
    m_Param.m_vFlow.erase(m_Param.m_vFlow.begin() + i);
    RelinkFlowRuns();
    if (first < 0) first = i;
  }
  return first;
}

void cChara::AssignFlowRuns(const cVector<cFlowRun>& runs) {
  m_vFlowRuns = runs;
  RelinkFlowRuns();
}

void cChara::RelinkFlowRuns() {
  for (int i = 0; i < m_vFlowRuns.Count(); ++i) {
    cFlowRun& run = m_vFlowRuns[i];
    cFlow& flow = m_Param.m_vFlow[i];
    run.m_nSlot = i;
    run.m_pFlow = &flow;
    run.m_vKeyConds.clear();
    for (cKeyCondition& key : flow.m_vKeyCondition) run.m_vKeyConds.push_back(&key);
    for (int c = 0; c < run.m_vCmdRuns.Count(); ++c) run.m_vCmdRuns[c].m_pCmd = &flow.m_vCommand[c];
  }
}
