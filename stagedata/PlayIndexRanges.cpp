#include "stagedata/PlayIndexRanges.h"

#include <bit>
#include <cstdint>

#include "stagedata/CmdTable.h"
#include "stagedata/CondList.h"
#include "stagedata/EdShot.h"
#include "stagedata/Flow.h"
#include "stagedata/KeyCondition.h"
#include "stagedata/StageDataHost.h"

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

// The sides of a status condition and of a status operation: a status of an object, a common or
// stage variable, or a flow variable; an operand's kinds from 2 are these.
constexpr int kSideStatus = 0;
constexpr int kSideVariable = 1;
constexpr int kOperandFirstSide = 2;
constexpr int kScopeCommon = 0;
constexpr int kScopeStage = 1;
// Status 0 of a chara is the chara variable of the side's number.
constexpr int kStatusCharaVariable = 0;

// The status operation's parameters that choose its two sides.
enum eStatusOpParam {
  SO_TARGET_KIND = 0,
  SO_TARGET_SCOPE = 1,
  SO_TARGET_NUMBER = 2,
  SO_TARGET_OBJECT = 3,
  SO_TARGET_STATUS = 4,
  SO_OPERAND_KIND = 7,
  SO_OPERAND_SCOPE = 11,
  SO_OPERAND_NUMBER = 12,
  SO_OPERAND_OBJECT = 13,
  SO_OPERAND_STATUS = 14,
};

// The target setting's chara variable filter, which the rules that search charas apply.
enum eTargetParam { TP_RULE = 1, TP_VAR_ON = 11, TP_VAR = 12 };
constexpr int kRuleNearest = 2;
constexpr int kRuleFirstInGroup = 3;
constexpr int kRuleNewestChildFiltered = 6;

// "アニメの実行" removes the anime of its number instead of starting it.
constexpr int kAnimeRemoveParam = 1;

bool Inside(int n, int size) { return n >= 0 && n < size; }

// A variable of a scope; another scope names none.
bool VariableFits(int scope, int number) {
  switch (scope) {
    case kScopeCommon: return Inside(number, kPlayCommonVariables);
    case kScopeStage: return Inside(number, kStageVariables);
    default: return true;
  }
}

// One side of a status condition or operation: the variable it names, or the chara variable that
// status 0 of a chara names (the system's statuses have none).
bool StatusSideFits(int kind, int scope, int object, int status, int number) {
  switch (kind) {
    case kSideStatus:
      return !Inside(object, kPlayStatusCharas) || status != kStatusCharaVariable ||
             Inside(number, kPlayCharaVariables);
    case kSideVariable: return VariableFits(scope, number);
    default: return true;
  }
}

// A status condition's operand names a side from kind 2; a constant or a random number none.
bool StatusOperandFits(int kind, int scope, int object, int status, int number) {
  return kind < kOperandFirstSide || StatusSideFits(kind - kOperandFirstSide, scope, object, status, number);
}

bool ConditionFits(const cCondition& cond) {
  switch (cond.m_byKind) {
    case COND_COMMON_VAR: return Inside(cond.m_nVarNumber, kPlayCommonVariables);
    case COND_STAGE_VAR: return Inside(cond.m_nVarNumber, kStageVariables);
    case COND_CHARA_VAR: return Inside(cond.m_nVarNumber, kPlayCharaVariables);
    case COND_STATUS:
      return StatusSideFits(cond.m_byLeftSource, cond.m_byLeftVarKind, cond.m_byLeftSubject, cond.m_byLeftStatus,
                            cond.m_nVarNumber) &&
             StatusOperandFits(cond.m_byRightSource, cond.m_byRightVarKind, cond.m_byRightSubject,
                               cond.m_byRightStatus, cond.m_nRightVarNumber);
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

bool StatusOpFits(const cVector<std::int32_t>& p) {
  return StatusSideFits(p[SO_TARGET_KIND], p[SO_TARGET_SCOPE], p[SO_TARGET_OBJECT], p[SO_TARGET_STATUS],
                        p[SO_TARGET_NUMBER]) &&
         StatusOperandFits(p[SO_OPERAND_KIND], p[SO_OPERAND_SCOPE], p[SO_OPERAND_OBJECT], p[SO_OPERAND_STATUS],
                           p[SO_OPERAND_NUMBER]);
}

bool TargetFilterFits(const cVector<std::int32_t>& p) {
  const int rule = p[TP_RULE];
  const bool searches = rule == kRuleNearest || rule == kRuleFirstInGroup || rule == kRuleNewestChildFiltered;
  return !searches || !p[TP_VAR_ON] || Inside(p[TP_VAR], kPlayCharaVariables);
}

// The entry of a project's database that a command takes. Number 0 of an effect, a chara
// effect, a picture or a sound is none, and an effect, a picture or an anime out of a database
// without entries is skipped; every other number is taken from the database.
bool DatabaseEntryFits(const cFlowCommand& cmd, int type) {
  const cVector<std::int32_t>& p = cmd.m_vParam;
  const auto entry = [&p](eDatabase database) { return DatabaseIndexValid(database, p[0]); };
  const auto empty = [](eDatabase database) { return StageDataHost().DatabaseCount(database) <= 0; };
  switch (type) {
    case CMD_ANIME: return p[kAnimeRemoveParam] != 0 || empty(DB_ANIME) || entry(DB_ANIME);
    case CMD_EFFECT: return p[0] == 0 || empty(DB_EFFECT) || entry(DB_EFFECT);
    case CMD_PICTURE: return p[0] == 0 || empty(DB_PICTURE) || entry(DB_PICTURE);
    case CMD_CHARA_EFFECT: return p[0] == 0 || entry(DB_CHARA_EFFECT);
    case CMD_SOUND: return p[0] == 0 || entry(DB_SOUND);
    case CMD_SCR_EFFECT: return entry(DB_SCR_EFFECT);
    case CMD_BGM: return entry(DB_BGM);
    default: return true;
  }
}

// The parameters that a command takes as indexes.
bool ParamsFit(const cFlowCommand& cmd, int type) {
  switch (type) {
    case CMD_STATUS: return StatusOpFits(cmd.m_vParam);
    case CMD_TARGET: return TargetFilterFits(cmd.m_vParam);
    default: return DatabaseEntryFits(cmd, type);
  }
}

bool FlowFits(const cFlow& flow);

// A flow runs its commands from the chara table and an item from the item table, by type, and
// each command's parameters are sized by the table of its own set: a command of the other set
// would be read past its parameters. Only an item's flow change hands over flows of its own.
bool CommandFits(const cFlowCommand& cmd, bool bItemList) {
  if ((cmd.m_byCmdSet != CMDSET_CHARA) != bItemList) return false;
  // Play reads the parameters by position: the reader gives every command those of its type.
  const CMDINFO* info = FindCmdInfo(cmd.m_byCmdSet, cmd.m_byType);
  if (!info || cmd.m_vParam.Count() < info->nParamCount) return false;
  if (cmd.m_pCondList && cmd.m_pCondList->m_byEnabled &&
      !ConditionsFit(cmd.m_pCondList->m_vCondition, cmd.m_pCondList->m_byMode))
    return false;
  const int type = cmd.CharaType();
  if (cmd.m_pEdShot && !ShotBlockFits(type, *cmd.m_pEdShot)) return false;
  if (!ParamsFit(cmd, type)) return false;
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

bool FlowsFit(const cVector<cFlow>& flows) {
  for (const cFlow& flow : flows)
    if (!FlowFits(flow)) return false;
  return true;
}

// A chara in play: its group list, its conditions and its flows.
bool CharaFits(const cCharaParam& chara) {
  return Inside(chara.m_byGroup, kPlayGroups) && OwnConditionsFit(chara) && FlowsFit(chara.m_vFlow);
}

// A computer chara: its activation group as well.
bool ComputerCharaFits(const cCharaParam& chara) {
  if (chara.m_byActivationGroupOn && !Inside(chara.m_nActivationGroup, kPlayActivationGroups)) return false;
  return CharaFits(chara);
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

bool HeroIndexesFitPlay(const cCharaParam& chara) { return Inside(chara.m_byPlayer, kPlayInputs) && CharaFits(chara); }

bool CarriedIndexesFitPlay(const cCharaParam& carried) { return FlowsFit(carried.m_vFlow); }

bool StageIndexesFitPlay(const cStage& stage) {
  if (!stage.FitsPlayLayout() || !BlockCellsInsideMap(stage)) return false;
  // The stage end reads a flag for every ranking list.
  if (stage.m_vRankingKind.Count() < kRankingKinds) return false;
  for (const cBlockParam& block : stage.m_vBlock)
    if (!OwnConditionsFit(block)) return false;

  const int hero = stage.FindHero();
  if (hero != -1 && !HeroIndexesFitPlay(stage.m_vChara[hero])) return false;
  for (const cCharaParam& chara : stage.m_vChara)
    if (chara.m_byControl == CONTROL_COMPUTER && !ComputerCharaFits(chara)) return false;
  for (const cItemParam& item : stage.m_vItem)
    if (!ItemFits(item)) return false;
  return PaletteIndexesFitPlay(stage.m_pltStage);
}

bool PaletteIndexesFitPlay(const cPalette& palette) {
  for (const cBlockParam& block : palette.m_vBlock)
    if (!OwnConditionsFit(block)) return false;
  // Only computer charas can be summoned.
  for (const cCharaParam& chara : palette.m_vChara)
    if (chara.m_byControl == CONTROL_COMPUTER && !ComputerCharaFits(chara)) return false;
  for (const cItemParam& item : palette.m_vItem)
    if (!ItemFits(item)) return false;
  return true;
}

bool CommonPaletteIndexesFitPlay(const cPalette& palette) {
  if (!PaletteIndexesFitPlay(palette)) return false;
  for (const cCharaParam& chara : palette.m_vChara)
    if (chara.m_byControl == CONTROL_PLAYER && !HeroIndexesFitPlay(chara)) return false;
  return true;
}
