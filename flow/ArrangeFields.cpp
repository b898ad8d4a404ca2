/*
 * For a flow command and a row of its type's arrangement table, finds the command value that the
 * row changes and hands back one handle that reads and writes it at its own width. ArrangeField
 * checks the type and looks up a locator function in a table indexed by command type. The locator
 * maps the row to an entry of the parameter list, the sound, the movement data or the shot data.
 * It returns an empty field when the row is unknown or the data it needs is absent. cArrangeField
 * keeps a pointer into the command, so a field is usable only while that command lives.
 */
#include "flow/ArrangeFields.h"

#include "stagedata/ArrangeParamTable.h"
#include "stagedata/FlowCommand.h"

// Same storage as a plain byte, but Get reads it as signed: byte 254 reads as -2, not 254. Set
// writes the low byte either way.
cArrangeField cArrangeField::Signed(std::uint8_t& value) {
  cArrangeField field(value);
  field.m_eWidth = S8;
  return field;
}

// Widens the stored value to 32 bits by its width; any other width reads 0.
std::int32_t cArrangeField::Get() const {
  switch (m_eWidth) {
    case U8: return *static_cast<std::uint8_t*>(m_pValue);
    // For example, byte 200 reads as -56.
    case S8: return static_cast<std::int8_t>(*static_cast<std::uint8_t*>(m_pValue));
    case S16: return *static_cast<std::int16_t*>(m_pValue);
    case S32: return *static_cast<std::int32_t*>(m_pValue);
    default: return 0;
  }
}

// Narrows by plain truncation with no range check: 300 into a U8 field stores 44, and 40000 into
// an S16 field stores -25536. An unknown width writes nothing.
void cArrangeField::Set(std::int32_t nValue) const {
  switch (m_eWidth) {
    case U8:
    case S8: *static_cast<std::uint8_t*>(m_pValue) = static_cast<std::uint8_t>(nValue); break;
    case S16: *static_cast<std::int16_t*>(m_pValue) = static_cast<std::int16_t>(nValue); break;
    case S32: *static_cast<std::int32_t*>(m_pValue) = nValue; break;
    default: break;
  }
}

namespace {

using LOCATOR = cArrangeField (*)(cFlowCommand& cmd, int index);

// A parameter number past the end of a short parameter list gives an empty field rather than an
// out-of-range access.
cArrangeField Param(cFlowCommand& cmd, int n) {
  if (n < 0 || n >= cmd.m_vParam.Count()) return {};
  return cArrangeField(cmd.m_vParam[n]);
}

// Parameters by row.
template <int... N>
cArrangeField Params(cFlowCommand& cmd, int index) {
  // Row index picks the parameter number: with Params<1, 6, 7, 3, 4>, row 2 is parameter 7, and
  // row 5 or more is empty.
  constexpr int kRows[] = {N...};
  if (index < 0 || index >= static_cast<int>(sizeof...(N))) return {};
  return Param(cmd, kRows[index]);
}

// Only row 0 exists for these types, and it is the command's sound.
cArrangeField Sound(cFlowCommand& cmd, int index) { return index == 0 ? cArrangeField(cmd.m_nSound) : cArrangeField(); }

// Straight and charge movements: target cells, target dots, angles.
cArrangeField MoveTarget(cFlowCommand& cmd, int index) {
  // A command without movement data has no arrangeable values.
  if (!cmd.m_pEdMove) return {};
  cEdMove& m = *cmd.m_pEdMove;
  switch (index) {
    // Row order is x cell, x dots, y cell, y dots, angle, angle per clone.
    case 0: return cArrangeField(m.m_nTargetX);
    case 1: return cArrangeField(m.m_nTargetDotX);
    case 2: return cArrangeField(m.m_nTargetY);
    case 3: return cArrangeField(m.m_nTargetDotY);
    case 4: return cArrangeField(m.m_nAngle);
    case 5: return cArrangeField(m.m_nAnglePerClone);
    default: return {};
  }
}

cArrangeField MoveHoming(cFlowCommand& cmd, int index) {
  if (!cmd.m_pEdMove) return {};
  cEdMove& m = *cmd.m_pEdMove;
  switch (index) {
    // Homing rows lead with the homing values, then the same four target values as MoveTarget.
    case 0: return cArrangeField(m.m_nHoming);
    case 1: return cArrangeField(m.m_nHomingPerClone);
    case 2: return cArrangeField(m.m_nTargetX);
    case 3: return cArrangeField(m.m_nTargetDotX);
    case 4: return cArrangeField(m.m_nTargetY);
    case 5: return cArrangeField(m.m_nTargetDotY);
    default: return {};
  }
}

cArrangeField Warp(cFlowCommand& cmd, int index) {
  if (!cmd.m_pEdMove) return {};
  cEdMove& m = *cmd.m_pEdMove;
  switch (index) {
    // The warp's target rows come in a different order from MoveTarget: x cell, y cell, x dots, y
    // dots.
    case 0: return cArrangeField(m.m_nDistance);
    case 1: return cArrangeField(m.m_nDistancePerClone);
    case 2: return cArrangeField(m.m_nTargetX);
    case 3: return cArrangeField(m.m_nTargetY);
    case 4: return cArrangeField(m.m_nTargetDotX);
    case 5: return cArrangeField(m.m_nTargetDotY);
    default: return {};
  }
}

cArrangeField Shot(cFlowCommand& cmd, int index) {
  // The sound row is checked before the shot data, so it can be arranged even when a command has
  // no shot data.
  if (index == 14) return cArrangeField(cmd.m_nSound);
  if (!cmd.m_pEdShot) return {};
  cEdShot& s = *cmd.m_pEdShot;
  switch (index) {
    case 0: return cArrangeField(s.m_nGraphic);
    case 1: return cArrangeField(s.m_byZ);
    case 2:
    case 3:
    // Rows 2 to 4 are formation values 0 to 2.
    case 4: return cArrangeField(s.m_anFormation[index - 2]);
    case 5: return cArrangeField(s.m_byCount);
    case 6: return cArrangeField(s.m_byClones);
    case 7: return cArrangeField(s.m_nAngle);
    case 8: return cArrangeField(s.m_nAnglePerClone);
    case 9: return cArrangeField(s.m_nSpread);
    case 10: return cArrangeField(s.m_nOffsetX);
    case 11: return cArrangeField(s.m_nOffsetXPerClone);
    case 12: return cArrangeField(s.m_nOffsetY);
    case 13: return cArrangeField(s.m_nOffsetYPerClone);
    case 15: return cArrangeField(s.m_byForce);
    case 16:
    case 17:
    // Rows 16 to 18 are move-type values 0 to 2.
    case 18: return cArrangeField(s.m_anMoveType[index - 16]);
    case 19: return cArrangeField(s.m_nSpeed);
    case 20: return cArrangeField(s.m_nSpeedPerClone);
    case 21: return cArrangeField(s.m_nAccel);
    case 22: return cArrangeField(s.m_nAccelPerClone);
    case 23: return cArrangeField(s.m_nRange);
    case 24: return cArrangeField(s.m_nRangePerClone);
    case 25: return cArrangeField(s.m_nLifetime);
    case 26: return cArrangeField(s.m_nLifetimePerClone);
    case 27: return cArrangeField(s.m_byVanish);
    case 28: return cArrangeField(s.m_nPower);
    case 29: return cArrangeField::Signed(s.m_byImpact);
    case 30: return cArrangeField(s.m_nEffect);
    case 31: return cArrangeField(s.m_nItem);
    default: return {};
  }
}

cArrangeField Sword(cFlowCommand& cmd, int index) {
  if (index == 6) return cArrangeField(cmd.m_nSound);
  if (!cmd.m_pEdShot) return {};
  cEdShot& s = *cmd.m_pEdShot;
  switch (index) {
    case 0: return cArrangeField(s.m_byForce);
    case 1: return cArrangeField(s.m_byZ);
    case 2: return cArrangeField(s.m_nPower);
    case 3: return cArrangeField::Signed(s.m_byImpact);
    case 4: return cArrangeField(s.m_nEffect);
    case 5: return cArrangeField(s.m_nItem);
    default: return {};
  }
}

// The summons: the summoned entry, [the lifetime,] [the group,] the formation values, the
// count, the offsets, the sound; nFirstFormation is the row of the first formation value.
cArrangeField Summon(cFlowCommand& cmd, int index, int nFirstFormation, bool bLifetime, bool bGroup) {
  // The sound row follows the three formation values, the count and two offsets. Blocks (first
  // formation row 1) get row 7, charas (3) get 9 and items (2) get 8. These match the sound rows
  // that ReferenceValid checks.
  const int soundRow = nFirstFormation + 6;
  if (index == soundRow) return cArrangeField(cmd.m_nSound);
  if (!cmd.m_pEdShot) return {};
  cEdShot& s = *cmd.m_pEdShot;
  if (index == 0) return cArrangeField(s.m_nSummon);
  // The lifetime is kept in m_nRange and the group in m_byForce.
  if (bLifetime && index == 1) return cArrangeField(s.m_nRange);
  if (bGroup && index == 2) return cArrangeField(s.m_byForce);
  // Traced for charas (first formation row 3): rows 3 to 5 are formations, 6 is the count, 7 and 8
  // are the offsets. For blocks, rows 1 to 3 are formations and 4 is the count.
  switch (index - nFirstFormation) {
    case 0:
    case 1:
    case 2: return cArrangeField(s.m_anFormation[index - nFirstFormation]);
    case 3: return cArrangeField(s.m_byCount);
    case 4: return cArrangeField(s.m_nOffsetX);
    case 5: return cArrangeField(s.m_nOffsetY);
    default: return {};
  }
}

cArrangeField SummonBlock(cFlowCommand& cmd, int index) { return Summon(cmd, index, 1, false, false); }
cArrangeField SummonChara(cFlowCommand& cmd, int index) { return Summon(cmd, index, 3, true, true); }
cArrangeField SummonItem(cFlowCommand& cmd, int index) { return Summon(cmd, index, 2, true, false); }

// The status operation's variable numbers follow the kind of their side: a flow variable has
// its own parameter.
cArrangeField StatusOp(cFlowCommand& cmd, int index) {
  const cVector<std::int32_t>& p = cmd.m_vParam;
  constexpr int kFlowVarSide = 2;
  constexpr int kFlowVarOperand = 4;
  switch (index) {
    // When side kind 0 is a flow variable (p[0] == 2), the variable number is parameter 5;
    // otherwise it is parameter 2.
    case 0: return Param(cmd, p.Count() > 0 && p[0] == kFlowVarSide ? 5 : 2);
    case 1:
    case 2:
    // Rows 1 to 3 are parameters 8 to 10.
    case 3: return Param(cmd, index + 7);
    // Operand kind 4, a flow variable, keeps its number in parameter 15; other kinds use 12.
    case 4: return Param(cmd, p.Count() > 7 && p[7] == kFlowVarOperand ? 15 : 12);
    default: return {};
  }
}

// Movements that turn back on the ground, circle or avoid the screen's edge keep nothing an
// arrangement may change.
cArrangeField Nothing(cFlowCommand&, int) { return {}; }

// Indexed by command type. A null entry and Nothing both yield an empty field, so ApplyArrange
// leaves those commands unchanged.
const LOCATOR pfnArrangeField[kArrangeTypeCount] = {
    nullptr,              // 0
    nullptr,              // 1
    MoveTarget,           // 2 "直線移動"
    Nothing,              // 3 "地上折り返し移動"
    Nothing,              // 4 "円移動"
    MoveTarget,           // 5 "突撃移動"
    MoveHoming,           // 6 "誘導移動"
    Nothing,              // 7 "画面外回避移動"
    nullptr,              // 8
    Sound,                // 9 "向き変更"
    Sound,                // 10 "ジャンプ"
    Shot,                 // 11 "ショット"
    Sword,                // 12 "ソード"
    SummonBlock,          // 13 "ブロック召喚"
    SummonChara,          // 14 "キャラ召喚"
    SummonItem,           // 15 "アイテム召喚"
    nullptr,              // 16
    Params<1, 6, 7, 3, 4>,   // 17 "ステージクリア"
    nullptr,              // 18
    Params<13, 1, 2, 3, 4>,  // 19 "メッセージ"
    Warp,                 // 20 "ワープ"
    Params<2, 10, 13>,    // 21 "ターゲットの設定"
    StatusOp,             // 22 "ステータスの操作"
    nullptr,              // 23
    Params<1>,            // 24 "消滅"
    Params<1>,            // 25 "アイテムの取得"
    Params<1, 2>,         // 26 "グラフィックの変更"
    nullptr,              // 27
    nullptr,              // 28
    Params<0, 2, 3, 4, 5, 7>,      // 29 "エフェクトの実行"
    Params<0>,            // 30 "キャラエフェクトの実行"
    Params<0>,            // 31 "画面エフェクトの実行"
    Params<0, 13, 2, 3, 4, 5, 7>,  // 32 "ピクチャーの表示"
    Params<0, 1, 2, 3>,   // 33 "画面の色を変更"
    Params<0>,            // 34 "背景の変更"
    Params<0>,            // 35 "効果音の再生"
    Params<0>,            // 36 "BGMの再生"
    nullptr,              // 37
    nullptr,              // 38
    nullptr,              // 39
};

}  // namespace

cArrangeField ArrangeField(cFlowCommand& cmd, int type, int index) {
  // Bounds and null checks come before the call, so any out-of-table type gives an empty field.
  if (type < 0 || type >= kArrangeTypeCount || !pfnArrangeField[type]) return {};
  return pfnArrangeField[type](cmd, index);
}
