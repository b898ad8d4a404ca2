#include "stagedata/PlayIndexRanges.h"

#include <bit>
#include <cstdint>

#include "stagedata/CmdTable.h"
#include "stagedata/CondList.h"
#include "stagedata/EdShot.h"
#include "stagedata/Flow.h"
#include "stagedata/KeyCondition.h"

namespace {

constexpr std::int64_t kMarginCells = 10;
// Formations that line their shots or objects up with an aim origin.
constexpr int kFormationRain = 3;
constexpr int kFormationRing = 5;
constexpr int kAimOriginTarget = 0;
// Shot movement types that look for the nearest chara of a group given by a movement value.
constexpr int kMoveAimNearest = 2;
constexpr int kMoveHomeNearestOnce = 5;
constexpr int kMoveHomeNearest = 7;
// Summon group modes that take the summoned record's own group or the owner's.
constexpr int kSummonRecordGroup = 0;
constexpr int kSummonOwnerGroup = 1;

bool Inside(int n, int size) { return n >= 0 && n < size; }

bool ConditionFits(const cCondition& cond) {
  switch (cond.m_byKind) {
    case COND_COMMON_VAR: return Inside(cond.m_nVarNumber, kPlayCommonVariables);
    case COND_STAGE_VAR: return Inside(cond.m_nVarNumber, kStageVariables);
    case COND_CHARA_VAR: return Inside(cond.m_nVarNumber, kPlayCharaVariables);
    default: return true;
  }
}

// A list is tested only in mode 0 (all must hold) and 1 (one must hold).
bool ConditionsFit(const cVector<cCondition>& list, int mode) {
  if (mode != 0 && mode != 1) return true;
  for (const cCondition& cond : list)
    if (!ConditionFits(cond)) return false;
  return true;
}

// A shot or sword joins the list of its force unless it takes its owner's group.
bool ShotGroupFits(const cEdShot& shot) { return shot.m_byOwnerGroup || Inside(shot.m_byForce, kPlayGroups); }

// The group a shot searches for its nearest chara.
bool SearchedGroupFits(const cEdShot& shot) {
  switch (shot.m_byMoveType) {
    case kMoveAimNearest: return Inside(shot.m_anMoveType[1], kPlayGroups);
    case kMoveHomeNearestOnce:
    case kMoveHomeNearest: return Inside(shot.m_anMoveType[2], kPlayGroups);
    default: return true;
  }
}

// A summon reads its aim slot only when it aims at the target, or lines up on the target.
bool SummonAimFits(const cEdShot& summon) {
  const bool onTarget = (summon.m_byFormation == kFormationRain || summon.m_byFormation == kFormationRing) &&
                        summon.m_byAimOrigin == kAimOriginTarget;
  return (!summon.m_byAimAtTarget && !onTarget) || Inside(summon.m_byAimSlot, kPlayTargetSlots);
}

bool ShotBlockFits(int type, const cEdShot& shot) {
  switch (type) {
    case CMD_SHOT:
      return Inside(shot.m_byAimSlot, kPlayTargetSlots) && Inside(shot.m_byTargetSlot, kPlayTargetSlots) &&
             ShotGroupFits(shot) && SearchedGroupFits(shot);
    case CMD_SWORD:
      return Inside(shot.m_byTargetSlot, kPlayTargetSlots) && ShotGroupFits(shot);
    case CMD_SUMMON_CHARA:
      return SummonAimFits(shot) &&
             (shot.m_bySummonGroupMode == kSummonRecordGroup || shot.m_bySummonGroupMode == kSummonOwnerGroup ||
              Inside(shot.m_byForce, kPlayGroups));
    case CMD_SUMMON_BLOCK:
    case CMD_SUMMON_ITEM:
      return SummonAimFits(shot);
    default:
      return true;
  }
}

bool FlowFits(const cFlow& flow);

// A flow runs its commands from the chara table and an item from the item table, by type, and
// each command's parameters are sized by the table of its own set: a command of the other set
// would be read past its parameters. Only an item's flow change hands over flows of its own.
bool CommandFits(const cFlowCommand& cmd, bool bItemList) {
  if ((cmd.m_byCmdSet != CMDSET_CHARA) != bItemList) return false;
  if (cmd.m_pCondList && cmd.m_pCondList->m_byEnabled &&
      !ConditionsFit(cmd.m_pCondList->m_vCondition, cmd.m_pCondList->m_byMode))
    return false;
  if (cmd.m_pEdShot && !ShotBlockFits(cmd.CharaType(), *cmd.m_pEdShot)) return false;
  if (bItemList && cmd.m_byType == ITEMCMD_FLOW_CHANGE) {
    for (const cFlow& flow : cmd.m_vFlow)
      if (!FlowFits(flow)) return false;
  }
  return true;
}

bool CommandsFit(const cVector<cFlowCommand>& cmds, bool bItemList) {
  for (const cFlowCommand& cmd : cmds)
    if (!CommandFits(cmd, bItemList)) return false;
  return true;
}

// Play reads every input run list's state from each step of a key sequence.
bool KeysFit(const cVector<cKeyCondition>& keys) {
  for (const cKeyCondition& key : keys)
    if (key.m_vState.Count() < kKeyStateCount) return false;
  return true;
}

bool FlowFits(const cFlow& flow) {
  return ConditionsFit(flow.m_vCondition, flow.m_byCondMode) && KeysFit(flow.m_vKeyCondition) &&
         CommandsFit(flow.m_vCommand, false);
}

bool OwnConditionsFit(const cParamRecord& record) { return ConditionsFit(record.m_vCondition, record.m_byCondMode); }

// A chara in play: its group list, its conditions and its flows; a computer chara's activation
// group as well.
bool CharaFits(const cCharaParam& chara) {
  if (!Inside(chara.m_byGroup, kPlayGroups)) return false;
  if (chara.m_byControl == CONTROL_COMPUTER && chara.m_byActivationGroupOn &&
      !Inside(chara.m_nActivationGroup, kPlayActivationGroups))
    return false;
  if (!OwnConditionsFit(chara)) return false;
  for (const cFlow& flow : chara.m_vFlow)
    if (!FlowFits(flow)) return false;
  return true;
}

bool ItemFits(const cItemParam& item) { return OwnConditionsFit(item) && CommandsFit(item.m_vCommand, true); }

// The cell play puts a placed block in: rows of a power of two cells, a margin of ten cells on
// every side.
bool BlockCellsInsideMap(const cStage& stage) {
  const std::int64_t pitch =
      static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(stage.m_nWidth + 2 * kMarginCells)));
  const std::int64_t cells = pitch * (stage.m_nHeight + 2 * kMarginCells);
  for (const cBlockParam& block : stage.m_vBlock) {
    const std::int64_t index = (block.m_nX + kMarginCells) + (block.m_nY + kMarginCells) * pitch;
    if (index < 0 || index >= cells) return false;
  }
  return true;
}

}  // namespace

bool StageIndexesFitPlay(const cStage& stage) {
  if (!stage.FitsPlayLayout() || !BlockCellsInsideMap(stage)) return false;
  // The stage end reads a flag for every ranking list.
  if (stage.m_vRankingKind.Count() < kRankingKinds) return false;
  for (const cBlockParam& block : stage.m_vBlock)
    if (!OwnConditionsFit(block)) return false;
  for (const cBlockParam& block : stage.m_pltStage.m_vBlock)
    if (!OwnConditionsFit(block)) return false;

  const int hero = stage.FindHero();
  if (hero != -1 && !Inside(stage.m_vChara[hero].m_byPlayer, kPlayInputs)) return false;
  for (int i = 0; i < stage.m_vChara.Count(); ++i) {
    const cCharaParam& chara = stage.m_vChara[i];
    if ((i == hero || chara.m_byControl == CONTROL_COMPUTER) && !CharaFits(chara)) return false;
  }
  // Only computer charas can be summoned.
  for (const cCharaParam& chara : stage.m_pltStage.m_vChara)
    if (chara.m_byControl == CONTROL_COMPUTER && !CharaFits(chara)) return false;

  for (const cItemParam& item : stage.m_vItem)
    if (!ItemFits(item)) return false;
  for (const cItemParam& item : stage.m_pltStage.m_vItem)
    if (!ItemFits(item)) return false;
  return true;
}
