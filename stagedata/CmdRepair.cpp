/*
 * Brings the parameters, type numbers and attached blocks of an older flow command up to the
 * current format. The chara steps form one table sorted by the version that brought each change; a
 * command at version v runs every step whose bound exceeds v and whose type matches, in table
 * order, so each step sees the command as the earlier ones left it. Item commands past the flow
 * change reuse that history through an offset into the chara types.
 */
#include "stagedata/CmdRepair.h"

#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"

namespace {

// A command under repair: its chara type as numbered at the step's version, its parameters and
// its blocks. Steps that test parameters before any resize assume that the file stored them;
// on a shorter vector (a damaged file) such a step is skipped.
struct REPAIR {
  cFlowCommand& cmd;
  int type;

  bool Has(int count) const { return cmd.m_vParam.Count() >= count; }
  std::int32_t& p(int index) { return cmd.m_vParam[index]; }
  // Growing pads with 0 and shrinking drops the tail, so a step that resizes before writing can
  // index safely.
  void Resize(int count) { cmd.m_vParam.resize(static_cast<std::size_t>(count), 0); }
  // Keeps the length: the values from index on move one place up, the last is dropped.
  void Insert(std::int32_t value, int index) {
    // Every use resizes to the command's new count first, so on a vector that held the old count
    // the value dropped is a padded 0.
    cmd.ShiftParamsUp(index);
    p(index) = value;
  }
};

constexpr int kEveryType = -1;

struct REPAIRSTEP {
  std::int32_t nBelow;
  int nType;  // the chara type the step tests, as numbered before the step's version
  void (*Apply)(REPAIR&);
};

// "ステータスの操作": status rows were inserted at fromRow of the chara status table.
void ShiftStatusRows(REPAIR& r, int fromRow) {
  // p(13) is read, so 14 values must be present. Each of the two status references moves up when
  // it points at fromRow or later: with fromRow 10, row 12 becomes 13 and row 9 stays.
  if (!r.Has(14)) return;
  if (r.p(0) == 0 && r.p(3) != 2 && r.p(4) >= fromRow) ++r.p(4);
  if (r.p(6) == 2 && r.p(12) != 2 && r.p(13) >= fromRow) ++r.p(13);
}

// Before the renumbering at 734, chara types of 24 and more are one lower than today.
const REPAIRSTEP kCharaSteps[] = {
    {145, 17, [](REPAIR& r) { r.Resize(11); }},
    {166, 35, [](REPAIR& r) { r.Resize(2); r.p(1) = 1; }},
    {168, 22, [](REPAIR& r) { ShiftStatusRows(r, 10); }},
    {189, 21, [](REPAIR& r) { r.Resize(17); r.Insert(0, 2); }},
    {194, 31, [](REPAIR& r) { r.Resize(16); r.Insert(1, 6); }},
    {195, 29, [](REPAIR& r) { r.Resize(3); r.Insert(0, 1); }},
    {195, 30, [](REPAIR& r) { r.Resize(3); r.Insert(0, 1); }},
    {203, 14, [](REPAIR& r) { r.Resize(0); }},
    {203, 15, [](REPAIR& r) { r.Resize(0); }},
    {203, 16, [](REPAIR& r) { r.Resize(5); }},
    {203, 22, [](REPAIR& r) { ShiftStatusRows(r, 5); }},
    {210, 23, [](REPAIR& r) { if (r.Has(2) && r.p(0) != 2 && r.p(1) >= 6) ++r.p(1); }},
    {219, 25, [](REPAIR& r) { if (r.Has(2) && r.p(0) == 3 && ++r.p(1) > 119) r.p(1) = 119; }},
    {220, 11, [](REPAIR& r) {
       // The shot graphic number moves up one and is capped at 119, so 50 becomes 51 and 119 stays
       // 119.
       if (r.cmd.m_pEdShot && ++r.cmd.m_pEdShot->m_nGraphic > 119) r.cmd.m_pEdShot->m_nGraphic = 119;
     }},
    {514, 5, [](REPAIR& r) {
       if (!r.cmd.m_pEdMove) return;
       r.cmd.m_pEdMove->m_nAngle = r.cmd.m_pEdMove->m_nAnglePerClone = 0;
       r.cmd.m_pEdMove->m_byMirrorAngle = 1;
     }},
    {545, 19, [](REPAIR& r) { r.Resize(21); r.p(10) = 1; }},
    {545, 31, [](REPAIR& r) { r.Resize(16); r.p(11) = 0; }},
    {546, 19, [](REPAIR& r) { if (r.Has(11)) r.p(10) = (r.p(0) == 0 || r.p(0) == 7) ? 1 : 0; }},
    {547, 19, [](REPAIR& r) {
       r.Resize(21);
       r.p(11) = r.p(12) = r.p(13) = 0;
       r.p(14) = 1;
       r.p(15) = 0;
     }},
    {547, 31, [](REPAIR& r) { r.Resize(16); r.p(12) = r.p(13) = 0; }},
    {556, 19, [](REPAIR& r) { r.Resize(21); r.p(16) = 1; }},
    {722, 17, [](REPAIR& r) { if (r.Has(1) && r.p(0) >= 2) ++r.p(0); }},
    {723, 19, [](REPAIR& r) { r.Resize(21); r.p(17) = 0; }},
    {723, 31, [](REPAIR& r) { r.Resize(16); r.p(14) = 0; }},
    {726, 37, [](REPAIR& r) { r.Resize(5); r.p(0) = 11; }},
    {727, 37, [](REPAIR& r) {
       // Thresholds are tested against the value as already raised, so the moves add up: 2 passes
       // 2, 3 and 4 and becomes 5; 13 passes all seven and becomes 20; 1 stays.
       if (!r.Has(2) || r.p(0) != 11) return;
       for (const int reached : {2, 3, 4, 14, 15, 16, 17})
         if (r.p(1) >= reached) ++r.p(1);
     }},
    {734, kEveryType, [](REPAIR& r) { if (r.type >= 24) ++r.type; }},
    {734, 38, [](REPAIR& r) { if (r.Has(1) && r.p(0) >= 24) ++r.p(0); }},
    {747, 21, [](REPAIR& r) { r.Resize(17); r.p(10) = 0; r.p(11) = 1; r.p(14) = 0; }},
    {760, 16, [](REPAIR& r) { r.Resize(5); r.p(3) = 0; }},
    {764, 16, [](REPAIR& r) { MakeCondList(r.cmd.m_pCondList); }},
    {767, 9, [](REPAIR& r) { if (r.Has(1) && r.p(0) >= 4) r.p(0) += 6; }},
    {767, 20, [](REPAIR& r) {
       if (r.cmd.m_pEdMove && r.cmd.m_pEdMove->m_byDestMode >= 2) r.cmd.m_pEdMove->m_byDestMode += 3;
     }},
    {767, 21, [](REPAIR& r) { r.Resize(17); r.Insert(0, 0); }},
    {767, 22, [](REPAIR& r) {
       if (!r.Has(13)) return;
       if (r.p(0) == 0 && r.p(3) >= 2) r.p(3) += 3;
       if (r.p(6) == 2 && r.p(12) >= 2) r.p(12) += 3;
     }},
    {767, 23, [](REPAIR& r) { if (r.Has(1) && r.p(0) >= 2) r.p(0) += 3; }},
    {820, 23, [](REPAIR& r) { r.Resize(6); }},
    {879, 28, [](REPAIR& r) { r.Resize(2); r.p(1) = 0; }},
    {882, 20, [](REPAIR& r) {
       if (r.cmd.m_pEdMove) r.cmd.m_pEdMove->m_byAimX = r.cmd.m_pEdMove->m_byAimY = 1;
     }},
    {882, 22, [](REPAIR& r) {
       r.Resize(25);
       r.p(18) = r.p(19) = 0;
       // Resizing first makes indices up to 24 exist; a status reference at 6 or beyond moves up
       // two, so 7 becomes 9, unless p(3) or p(12) respectively is 5.
       if (r.p(0) == 0 && r.p(3) != 5 && r.p(4) >= 6) r.p(4) += 2;
       if (r.p(6) == 2 && r.p(12) != 5 && r.p(13) >= 6) r.p(13) += 2;
     }},
    {891, 19, [](REPAIR& r) { r.Resize(21); if (r.p(0) == 8) r.p(0) = 9; }},
    {891, 29, [](REPAIR& r) { r.Resize(10); if (r.p(1) == 4) r.p(1) = 5; }},
    {891, 32, [](REPAIR& r) { r.Resize(16); if (r.p(1) == 4) r.p(1) = 5; }},
    {892, 20, [](REPAIR& r) { if (r.cmd.m_pEdMove) r.cmd.m_pEdMove->m_byRefPoint = 2; }},
    {892, 22, [](REPAIR& r) { r.Resize(25); r.p(20) = 2; r.p(21) = 0; }},
    {898, 38, [](REPAIR& r) { if (r.Has(2) && r.p(0) == 32 && r.p(1) >= 0) ++r.p(1); }},
    {899, 38, [](REPAIR& r) {
       if (!r.Has(2)) return;
       // The second value moves by an amount chosen by the first: for 11 only values from 14 up
       // move one, for 13, 14, 15 and 29 any non-negative value moves one, for 22 it moves two;
       // other targets stay.
       const std::int32_t target = r.p(0);
       if (target == 11) {
         if (r.p(1) >= 14) ++r.p(1);
       } else if (target == 13 || target == 14 || target == 15 || target == 29) {
         if (r.p(1) >= 0) ++r.p(1);
       } else if (target == 22) {
         if (r.p(1) >= 0) r.p(1) += 2;
       }
     }},
    {915, 17, [](REPAIR& r) { r.Resize(11); }},
    {944, 17, [](REPAIR& r) { r.Resize(11); r.p(10) = 1; }},
    {965, 29, [](REPAIR& r) { r.Resize(10); r.Insert(1, 6); }},
    {969, 19, [](REPAIR& r) { r.Resize(21); r.p(19) = 0; }},
    {969, 22, [](REPAIR& r) { r.Resize(25); r.Insert(0, 14); }},
    {971, 16, [](REPAIR& r) { r.Resize(5); r.p(4) = 0; }},
    {971, 19, [](REPAIR& r) { r.Resize(21); r.p(20) = 0; }},
    {971, 20, [](REPAIR& r) { r.Resize(1); r.p(0) = 0; }},
    {971, 21, [](REPAIR& r) { r.Resize(17); r.p(16) = 0; }},
    {971, 22, [](REPAIR& r) { r.Resize(25); r.p(23) = 0; }},
    {971, 23, [](REPAIR& r) { r.Resize(6); r.p(5) = 0; }},
    {971, 24, [](REPAIR& r) { r.Resize(4); r.p(3) = 0; }},
    {973, 22, [](REPAIR& r) { r.Resize(25); r.cmd.ShiftParamsUp(5); }},
    {983, 13, [](REPAIR& r) { r.Resize(1); r.p(0) = 0; }},
    {983, 14, [](REPAIR& r) { r.Resize(1); r.p(0) = 0; }},
    {984, 22, [](REPAIR& r) {
       if (!r.Has(16)) return;
       if (r.p(0) == 2) ++r.p(5);
       if (r.p(7) == 4) ++r.p(15);
     }},
    {985, 22, [](REPAIR& r) {
       if (!r.Has(16)) return;
       if (r.p(5) == 0) r.p(5) = 1;
       if (r.p(15) == 0) r.p(15) = 1;
     }},
};

void RepairCharaSteps(REPAIR& r, std::int32_t version) {
  // The type tests use r.type as changed by earlier steps: the every-type step at 734 comes before
  // the type-38 step of that version, so that step and all later ones test today's numbers, while
  // earlier ones test the old ones.
  for (const REPAIRSTEP& step : kCharaSteps)
    if (version < step.nBelow && (step.nType == kEveryType || step.nType == r.type)) step.Apply(r);
}

}  // namespace

void RepairCommandParams(cFlowCommand& command, std::int32_t version) {
  if (command.m_byCmdSet == CMDSET_CHARA) {
    REPAIR r{command, command.m_byType};
    RepairCharaSteps(r, version);
    command.m_byType = static_cast<std::int8_t>(r.type);
  } else if (command.m_byType == ITEMCMD_FLOW_CHANGE) {
    // The item flow-change command keeps its own history, and item types below it are never
    // repaired.
    REPAIR r{command, ITEMCMD_FLOW_CHANGE};
    // A file below 971 is first padded to five values and then cut to two by the next step; from
    // 971 on only the cut applies.
    if (version < 971) {
      r.Resize(5);
      r.p(4) = 0;
    }
    if (version < 972) r.Resize(2);
  } else if (command.m_byType > ITEMCMD_FLOW_CHANGE) {
    // The item set shares the chara types from "ステージクリア" on, with the same history.
    REPAIR r{command, command.m_byType + kItemCmdOffset};
    // The offset turns an item type into the chara type with the same history, so the shared steps
    // apply; the result is shifted back after any renumbering.
    RepairCharaSteps(r, version);
    command.m_byType = static_cast<std::int8_t>(r.type - kItemCmdOffset);
  }
}
