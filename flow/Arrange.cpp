// Applying one arrangement: the value, the variable it is computed from, the range it is held
// in and the lists that a reference must name an entry of.
#include "flow/ArrangeFields.h"
#include "flow/FlowArranges.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "stagedata/ArrangeParamTable.h"
#include "stagedata/CalcStatus.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/PaletteRefs.h"
#include "stagedata/StageDataHost.h"

namespace {

enum eArrangeSource { ARRSRC_COMMON = 0, ARRSRC_STAGE, ARRSRC_CHARA, ARRSRC_FLOW };

bool ReadVar(const cVector<std::int32_t>& list, int n, std::int32_t& out) {
  if (n >= list.Count()) return false;
  out = list[n];
  return true;
}

// The variable an arrangement computes with; false when there is none.
bool ReadArrangeVar(int nSource, int n, const cChara* pOwner, std::int32_t& out) {
  if (n <= 0) return false;
  switch (nSource) {
    case ARRSRC_COMMON: return ReadVar(svPlay.m_vCommonVar, n, out);
    case ARRSRC_STAGE: return ReadVar(pGameScene->m_vStageVar, n, out);
    case ARRSRC_CHARA: return pOwner && ReadVar(pOwner->m_vVars, n, out);
    case ARRSRC_FLOW: {
      const std::int32_t* vars = pGameScene->m_pFlowVars;
      if (n > 2 || !vars) return false;
      out = vars[n - 1];
      return true;
    }
    default: return false;
  }
}

// The summons' palette byte: 0 the common palette, any other the stage's.
ePaletteSource SummonPalette(const cFlowCommand& cmd) {
  return cmd.m_pEdShot && cmd.m_pEdShot->m_bySummonPalette == 0 ? PALETTE_COMMON : PALETTE_STAGE;
}

// The item a shot or sword gives: its palette byte says 1 common, 2 stage; another names none.
bool InShotItemPalette(const cFlowCommand& cmd, int v) {
  if (!cmd.m_pEdShot) return false;
  switch (cmd.m_pEdShot->m_byItemPalette) {
    case 1: return PaletteIndexValid(PALETTE_COMMON, PALETTE_ITEMS, v);
    case 2: return PaletteIndexValid(PALETTE_STAGE, PALETTE_ITEMS, v);
    default: return false;
  }
}

// A variable number of one side of the status operation, in the list its kind and scope choose:
// a chara variable, a common or a stage variable, or flow variable 1 or 2. A side without a
// variable (a constant or random operand) names none.
bool InStatusVarList(int nKind, int nScope, int v) {
  switch (nKind) {
    case 0: return v >= 0 && v < kCharaVariables;
    case 1:
      if (nScope == 0) return v >= 0 && v < svPlay.m_vCommonVar.Count();
      if (nScope == 1) return v >= 0 && v < pGameScene->m_vStageVar.Count();
      return false;
    case 2: return v <= 2;
    default: return false;
  }
}

constexpr int kPlainGraphics = 120;
constexpr int kExcGraphicSource = 4;

// Whether a new value of a reference names an entry of its list; values that are no references
// always do.
bool ReferenceValid(const cFlowCommand& cmd, int type, int index, int v) {
  const cVector<std::int32_t>& p = cmd.m_vParam;
  const auto param = [&p](int n) { return n < p.Count() ? p[n] : -1; };
  switch (type) {
    case CMD_TURN:
    case CMD_JUMP:
    case CMD_SOUND: return DatabaseIndexValid(DB_SOUND, v);
    case CMD_SHOT:
      if (index == 14) return DatabaseIndexValid(DB_SOUND, v);
      if (index == 30) return DatabaseIndexValid(DB_EFFECT, v);
      if (index == 31) return InShotItemPalette(cmd, v);
      return true;
    case CMD_SWORD:
      if (index == 4) return DatabaseIndexValid(DB_EFFECT, v);
      if (index == 5) return InShotItemPalette(cmd, v);
      if (index == 6) return DatabaseIndexValid(DB_SOUND, v);
      return true;
    case CMD_SUMMON_BLOCK:
      if (index == 0) return PaletteIndexValid(SummonPalette(cmd), PALETTE_BLOCKS, v);
      if (index == 7) return DatabaseIndexValid(DB_SOUND, v);
      return true;
    case CMD_SUMMON_CHARA:
      if (index == 0) return PaletteIndexValid(SummonPalette(cmd), PALETTE_CHARAS, v);
      if (index == 9) return DatabaseIndexValid(DB_SOUND, v);
      return true;
    case CMD_SUMMON_ITEM:
      if (index == 0) return PaletteIndexValid(SummonPalette(cmd), PALETTE_ITEMS, v);
      if (index == 8) return DatabaseIndexValid(DB_SOUND, v);
      return true;
    case CMD_STATUS:
      if (index == 0) return InStatusVarList(param(0), param(1), v);
      // The operand kinds 2-4 are the side kinds 0-2; constants and random numbers name none.
      if (index == 4) return param(7) >= 2 && InStatusVarList(param(7) - 2, param(11), v);
      return true;
    case CMD_GET_ITEM:
      if (param(0) == 0) return PaletteIndexValid(PALETTE_COMMON, PALETTE_ITEMS, v);
      if (param(0) == 1) return PaletteIndexValid(PALETTE_STAGE, PALETTE_ITEMS, v);
      return false;
    case CMD_GRAPHIC:
      if (index != 0) return true;
      return param(0) == kExcGraphicSource ? DatabaseIndexValid(DB_BMP_CHARA_EXC, v) : v < kPlainGraphics;
    case CMD_EFFECT: return index != 0 || DatabaseIndexValid(DB_EFFECT, v);
    case CMD_CHARA_EFFECT: return DatabaseIndexValid(DB_CHARA_EFFECT, v);
    case CMD_SCR_EFFECT: return DatabaseIndexValid(DB_SCR_EFFECT, v);
    case CMD_PICTURE: return index != 0 || DatabaseIndexValid(DB_PICTURE, v);
    case CMD_BGM: return DatabaseIndexValid(DB_BGM, v);
    default: return true;
  }
}

}  // namespace

void ApplyArrange(cFlowCommand* pCmd, const cVector<std::int32_t>& entry, cChara* pOwner) {
  if (!pCmd || entry.Count() < kArrangeEntrySize) return;
  const int type = pCmd->CharaType();
  if (entry[ARR_TYPE] != type || type < 0 || type >= kArrangeTypeCount) return;
  const int index = entry[ARR_INDEX];
  if (index < 0 || index >= tblArrangeParam[type].Count()) return;
  const cArrangeField field = ArrangeField(*pCmd, type, index);
  if (!field) return;
  std::int32_t x = 0;
  if (!ReadArrangeVar(entry[ARR_SOURCE], entry[ARR_NUMBER], pOwner, x)) return;
  const int formation = pCmd->m_pEdShot ? pCmd->m_pEdShot->m_byFormation : 0;
  const int shotMove = pCmd->m_pEdShot ? pCmd->m_pEdShot->m_byMoveType : 0;
  if (!ArrangeParamKindKnown(type, index, formation, shotMove)) return;
  const PARAMRANGE range = ArrangeParamRange(type, index, formation, shotMove);
  std::int32_t v = field.Get();
  CalcStatus(&v, x, entry[ARR_OP], range.nMin, range.nMax);
  if (!ReferenceValid(*pCmd, type, index, v)) return;
  field.Set(v);
}
