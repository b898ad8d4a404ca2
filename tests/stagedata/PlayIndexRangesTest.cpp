/*
 * Checks that the play index checks accept a stage, a palette, a hero or a carried record exactly
 * when every number in it lands inside the table play reads it from. Each test builds one baseline
 * the editor could write and asserts that it passes. Then, for each row, it copies the baseline
 * afresh, applies the row's setter with the row's value and compares the verdict with the row's
 * expected answer. Rows are FIELDCASE entries built by AddField, so one setter lambda serves every
 * value of its field. The database test instead writes database counts into the fixture's m_host
 * before each check, and the verdict depends on them.
 */
#include "stagedata/PlayIndexRanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "StageDataFixture.h"
#include "stagedata/CmdTable.h"
#include "stagedata/CondList.h"
#include "stagedata/EdShot.h"

using namespace stagedata_test;

namespace {

// Uses cStageDataTest's setup unchanged; only the database test touches its m_host, writing the
// database counts before each check.
class PlayIndexRangesTest : public cStageDataTest {};

// Sets the set before the type and then calls Validate. The tests rely on the result already
// holding its parameter vector and, for shots, swords and summons, its shot record: later code
// indexes m_vParam up to entry 14 and dereferences m_pEdShot without creating either.
cFlowCommand Command(int type, int set = CMDSET_CHARA) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(set);
  command.m_byType = static_cast<std::int8_t>(type);
  command.Validate();
  return command;
}

// Only the kind and the number are set. The number is cut to 16 bits, so a row can hold -1 or
// 30000 but nothing beyond the short range.
cCondition Condition(int kind, int number) {
  cCondition cond;
  cond.m_byKind = static_cast<std::uint8_t>(kind);
  cond.m_nVarNumber = static_cast<std::int16_t>(number);
  return cond;
}

// A stage the editor could write, with every kind of record play indexes its tables from: 20 x 15
// cells (a block map of 64 x 35 cells), two blocks, the hero shooting and striking, a computer
// chara with an activation group, summoning and holding a command condition, an item, and stage
// palette entries that commands create objects from, each with a condition.
cStage PlayableStage() {
  cStage stage;
  stage.m_nWidth = 20;
  stage.m_nHeight = 15;
  cBlockParam block;
  block.m_nGraphic = 1;
  block.m_nX = 0;
  // Block 0 sits on the last row of the 15-row stage and block 1 (x 19, y 0) in the opposite
  // corner, so both start inside; the cell cases move block 0 only.
  block.m_nY = 14;
  block.m_vCondition = {Condition(COND_STAGE_VAR, 0)};
  // Both blocks are copies, so each carries the stage-variable condition that the block condition
  // cases change through block 0.
  stage.m_vBlock = {block, block};
  stage.m_vBlock[1].m_nX = 19;
  stage.m_vBlock[1].m_nY = 0;

  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_byGroup = 0;
  cFlow attack;
  attack.m_vCommand = {Command(CMD_SHOT), Command(CMD_SWORD)};
  hero.m_vFlow = {attack};

  cCharaParam enemy;
  enemy.m_byControl = CONTROL_COMPUTER;
  enemy.m_nGraphic = 2;
  enemy.m_byGroup = 1;
  enemy.m_byActivationGroupOn = 1;
  enemy.m_nActivationGroup = 5;
  enemy.m_vCondition = {Condition(COND_COMMON_VAR, 0)};
  cFlow summon;
  summon.m_vCondition = {Condition(COND_CHARA_VAR, 1)};
  summon.m_vCommand = {Command(CMD_SUMMON_CHARA), Command(CMD_SUMMON_ITEM), Command(CMD_VANISH)};
  // The command condition list is created here. CmdConditions and the palette cases dereference
  // it, and its one stage-variable condition is what they vary.
  MakeCondList(summon.m_vCommand[2].m_pCondList);
  summon.m_vCommand[2].m_pCondList->m_byEnabled = 1;
  summon.m_vCommand[2].m_pCondList->m_vCondition = {Condition(COND_STAGE_VAR, 1)};
  enemy.m_vFlow = {summon};
  // The enemy comes first and the hero last. Enemy and Hero index 0 and 1, and the test of a stage
  // without a hero drops the hero with pop_back.
  stage.m_vChara = {enemy, hero};

  cItemParam item;
  item.m_vCondition = {Condition(COND_STAGE_VAR, 2)};
  // The item command's type is the chara type minus kItemCmdOffset, the same form ItemCommand
  // builds.
  item.m_vCommand = {Command(CMD_GET_ITEM - kItemCmdOffset, CMDSET_ITEM)};
  stage.m_vItem = {item};

  // Each palette list keeps a default entry at index 0. The conditioned block and item sit at 1,
  // the computer chara at 1 and the player chara at 2, where the palette cases reach them.
  stage.m_pltStage.m_vBlock.resize(2);
  stage.m_pltStage.m_vBlock[1].m_vCondition = {Condition(COND_STAGE_VAR, 3)};
  stage.m_pltStage.m_vChara.resize(3);
  stage.m_pltStage.m_vChara[1] = enemy;
  stage.m_pltStage.m_vChara[2] = hero;  // a player chara is never summoned
  stage.m_pltStage.m_vItem.resize(2);
  stage.m_pltStage.m_vItem[1] = item;
  return stage;
}

// These helpers hard-code the record order set up by PlayableStage, so changing that order there
// moves what every case sets.
cCharaParam& Hero(cStage& s) { return s.m_vChara[1]; }
cCharaParam& Enemy(cStage& s) { return s.m_vChara[0]; }
// The hero's one flow holds the shot at command 0 and the sword at command 1, each with its shot
// record.
cEdShot& HeroShot(cStage& s) { return *Hero(s).m_vFlow[0].m_vCommand[0].m_pEdShot; }
cEdShot& HeroSword(cStage& s) { return *Hero(s).m_vFlow[0].m_vCommand[1].m_pEdShot; }
// The enemy's flow holds the chara summon at command 0, the item summon at 1 and, at 2, the vanish
// command that owns the condition list.
cEdShot& Summon(cStage& s) { return *Enemy(s).m_vFlow[0].m_vCommand[0].m_pEdShot; }
cEdShot& ItemSummon(cStage& s) { return *Enemy(s).m_vFlow[0].m_vCommand[1].m_pEdShot; }
cCondList& CmdConditions(cStage& s) { return *Enemy(s).m_vFlow[0].m_vCommand[2].m_pCondList; }
// Byte and Short cut a row's int to the field's width, so 255 stays 255 but 256 would become 0;
// the rows stay within each width so the value written is the one the row names.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }
std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

// A command added to the computer chara's flow, or to the placed item's list.
cFlowCommand& EnemyCommand(cStage& s, int type) {
  // Appends to the enemy's one flow, after its three fixed commands, and returns the new command
  // so a case can fill in its parameters.
  return Enemy(s).m_vFlow[0].m_vCommand.emplace_back(Command(type));
}
// The caller passes a chara command type such as CMD_STATUS or CMD_TARGET; subtracting
// kItemCmdOffset gives the item set's type for the same command.
cFlowCommand& ItemCommand(cStage& s, int charaType) {
  return s.m_vItem[0].m_vCommand.emplace_back(Command(charaType - kItemCmdOffset, CMDSET_ITEM));
}

// The sides of a status condition or operation: a status of an object (the subject, a target,
// the system), a variable of a scope, or a flow variable. An operand's kinds 2-4 are these; 0 is
// a constant and 1 a random number.
constexpr int kSideStatus = 0, kSideVariable = 1, kSideFlowVar = 2;
// An operand's kind is a side kind plus kOperandFirstSide: a stage variable (side 1) is written as
// operand kind 3, and a flow variable (side 2) as 4.
constexpr int kOperandConst = 0, kOperandRandom = 1, kOperandFirstSide = 2;
constexpr int kScopeCommon = 0, kScopeStage = 1;
// The objects a status side can name: the chara itself, target 4 and the system.
constexpr int kSelf = 0, kTarget4 = 4, kSystem = 5;

// One side of a condition or operation, holding its kind, scope, object and status; strName only
// labels the failure messages.
struct SIDE {
  std::string strName;
  int nKind, nScope, nObject, nStatus;
};

// The sides that name a number, each with its values; status 0 of a chara is a chara variable.
struct SIDECASE {
  SIDE side;
  // Each number to try on this side, paired with whether play accepts it there.
  std::vector<std::pair<int, bool>> values;
};

// The rows give the bounds. Common variables run 0 through 1000, stage variables 0 through 999,
// and chara variables, own or of target 4, 0 through 8, with -1 refused. A variable of scope 2,
// HP, the system's status 0 and a flow variable hold no index, so -1, 9, 1000 or 30000 all pass.
std::vector<SIDECASE> SideCases() {
  return {
      {{"common variable", kSideVariable, kScopeCommon, 0, 0}, {{0, true}, {1000, true}, {1001, false}, {-1, false}}},
      {{"stage variable", kSideVariable, kScopeStage, 0, 0}, {{0, true}, {999, true}, {1000, false}, {-1, false}}},
      {{"variable of no scope", kSideVariable, 2, 0, 0}, {{-1, true}, {30000, true}}},
      {{"own chara variable", kSideStatus, 0, kSelf, 0}, {{0, true}, {8, true}, {9, false}, {-1, false}}},
      {{"target 4's chara variable", kSideStatus, 0, kTarget4, 0}, {{8, true}, {9, false}, {-1, false}}},
      {{"own HP", kSideStatus, 0, kSelf, 1}, {{9, true}, {-1, true}}},
      {{"the system's time (status 0)", kSideStatus, 0, kSystem, 0}, {{9, true}, {-1, true}}},
      {{"flow variable", kSideFlowVar, kScopeStage, 0, 0}, {{1000, true}, {-1, true}}},
  };
}

// The left side (bRight false) or the operand of a condition made of a side, with number v.
void SetConditionSide(cCondition& cond, bool bRight, const SIDE& side, int v) {
  // The operand's source gets kOperandFirstSide added, so it lands past the constant and random
  // kinds. The left number goes to m_nVarNumber, the same field that plain variable conditions
  // use.
  if (bRight) {
    cond.m_byRightSource = Byte(side.nKind + kOperandFirstSide);
    cond.m_byRightVarKind = Byte(side.nScope);
    cond.m_byRightSubject = Byte(side.nObject);
    cond.m_byRightStatus = Byte(side.nStatus);
    cond.m_nRightVarNumber = Short(v);
  } else {
    cond.m_byLeftSource = Byte(side.nKind);
    cond.m_byLeftVarKind = Byte(side.nScope);
    cond.m_byLeftSubject = Byte(side.nObject);
    cond.m_byLeftStatus = Byte(side.nStatus);
    cond.m_nVarNumber = Short(v);
  }
}

// The changed side (bOperand false) or the operand of a status operation, with number v.
void SetStatusOpSide(cVector<std::int32_t>& p, bool bOperand, const SIDE& side, int v) {
  // The changed side sits at entries 1 to 4, with its kind in entry 0; the operand sits at 11 to
  // 14, with its kind in entry 7. Each group is laid out as scope, number, object, status. For
  // example, an operand stage variable 999 writes p[7] 3, p[11] 1, p[12] 999, p[13] 0 and p[14] 0.
  const int first = bOperand ? 11 : 1;
  if (bOperand) p[7] = side.nKind + kOperandFirstSide;
  else p[0] = side.nKind;
  p[first] = side.nScope;
  p[first + 1] = v;
  p[first + 2] = side.nObject;
  p[first + 3] = side.nStatus;
}

// A status condition ("ステータス条件") that compares its chara's HP with the constant 0.
cCondition StatusCondition() {
  // Only the kind and the left status are set, so the left side keeps source 0, a status of the
  // subject. The side cases then overwrite one side and keep the other as built here.
  cCondition cond;
  cond.m_byKind = COND_STATUS;
  cond.m_byLeftStatus = 1;
  return cond;
}

// One number of a stage or a palette set to a value, and whether play can use it then.
template <class T>
struct FIELDCASE {
  // Printed with the value when a row fails, so the label names the field being changed.
  std::string strField;
  int nValue;
  bool bAccepted;
  // Writes the row's value into a fresh copy of the baseline record, possibly changing or
  // appending other fields the field depends on.
  std::function<void(T&, int)> set;
};
using CASE = FIELDCASE<cStage>;

// The rows of one field: each value with its answer.
template <class T>
void AddField(std::vector<FIELDCASE<T>>& cases, const std::string& field,
              const std::type_identity_t<std::function<void(T&, int)>>& set,
              std::initializer_list<std::pair<int, bool>> values) {
  // Each value becomes its own row sharing the one setter. The setter parameter uses
  // std::type_identity_t so that T is deduced from the vector alone; otherwise a lambda argument
  // would fail deduction against std::function.
  for (const auto& [value, accepted] : values) cases.push_back({field, value, accepted, set});
}

// Each row changes one field of PlayableStage. Every row gets a fresh stage, so rows never
// combine, and a setter may append commands or charas freely.
std::vector<CASE> Cases() {
  std::vector<CASE> cases;
  // Cells: the editor places blocks inside the stage; play finds any cell of its map, margins and
  // the row padding up to the power of two included.
  AddField(cases, "block x", [](cStage& s, int v) { s.m_vBlock[0].m_nX = Short(v); },
           {{0, true}, {19, true}, {-10, true}, {53, true}, {-11, true}, {32767, false}});
  // y passes from -10 through 24, the 35 rows of the map for a 15-row stage, and fails at 25, -11
  // and -32768. x, above, passes from -10 through 53 (64 columns) and at -11, failing only far out
  // at 32767.
  AddField(cases, "block y", [](cStage& s, int v) { s.m_vBlock[0].m_nY = Short(v); },
           {{0, true}, {14, true}, {24, true}, {25, false}, {-10, true}, {-11, false}, {-32768, false}});
  // Block 1 is moved to row 0 as well, so only block 0's row decides; with height 0, row 9 is the
  // last one accepted.
  AddField(cases, "block y at height 0",
           [](cStage& s, int v) {
             s.m_nHeight = 0;
             s.m_vBlock[0].m_nY = Short(v);
             s.m_vBlock[1].m_nY = 0;
           },
           {{9, true}, {10, false}, {14, false}});
  // A width of 0 is accepted, while a negative width or INT_MAX is refused.
  AddField(cases, "stage width", [](cStage& s, int v) { s.m_nWidth = v; }, {{0, true}, {-1, false}, {INT_MAX, false}});

  // Groups and slots of the charas in play.
  AddField(cases, "computer chara group", [](cStage& s, int v) { Enemy(s).m_byGroup = Byte(v); },
           {{0, true}, {7, true}, {8, false}, {255, false}});
  // The hero's groups run 0 through 7, as the computer chara's do, and the hero's player must be
  // 0.
  AddField(cases, "hero group", [](cStage& s, int v) { Hero(s).m_byGroup = Byte(v); }, {{7, true}, {8, false}});
  AddField(cases, "hero player", [](cStage& s, int v) { Hero(s).m_byPlayer = Byte(v); }, {{0, true}, {1, false}});
  // With activation on, activation groups 0 through 59 pass. With activation off, or on the hero,
  // the number is never read, so -1 and 60 pass.
  AddField(cases, "activation group", [](cStage& s, int v) { Enemy(s).m_nActivationGroup = Short(v); },
           {{0, true}, {59, true}, {60, false}, {-1, false}, {32767, false}});
  AddField(cases, "activation group while off",
           [](cStage& s, int v) {
             Enemy(s).m_byActivationGroupOn = 0;
             Enemy(s).m_nActivationGroup = Short(v);
           },
           {{-1, true}, {60, true}});
  AddField(cases, "hero's activation group",
           [](cStage& s, int v) {
             Hero(s).m_byActivationGroupOn = 1;
             Hero(s).m_nActivationGroup = Short(v);
           },
           {{60, true}});
  AddField(cases, "placed player chara beside the hero, group",
           [](cStage& s, int v) {
             // The copy is pushed after the hero, so it is not the chara the stage takes as its
             // hero; with player 3 its group 8 passes.
             cCharaParam other = Hero(s);
             other.m_byGroup = Byte(v);
             other.m_byPlayer = 3;
             s.m_vChara.push_back(other);
           },
           {{8, true}});
  // Palette computer charas keep the same group and activation bounds as placed ones, while the
  // palette player chara at index 2 may hold group 8.
  AddField(cases, "stage palette computer chara group",
           [](cStage& s, int v) { s.m_pltStage.m_vChara[1].m_byGroup = Byte(v); }, {{7, true}, {8, false}});
  AddField(cases, "stage palette activation group",
           [](cStage& s, int v) { s.m_pltStage.m_vChara[1].m_nActivationGroup = Short(v); }, {{59, true}, {60, false}});
  AddField(cases, "stage palette player chara group",
           [](cStage& s, int v) { s.m_pltStage.m_vChara[2].m_byGroup = Byte(v); }, {{8, true}});

  // Shots and swords.
  AddField(cases, "shot aim slot", [](cStage& s, int v) { HeroShot(s).m_byAimSlot = Byte(v); },
           {{0, true}, {3, true}, {4, false}, {255, false}});
  // Shot aim and target slots both run 0 through 3.
  AddField(cases, "shot target slot", [](cStage& s, int v) { HeroShot(s).m_byTargetSlot = Byte(v); },
           {{3, true}, {4, false}});
  // With the owner group cleared, the force must be 0 through 7. With the shot's default owner
  // group the force is not read, so 8 and 255 pass.
  AddField(cases, "shot force",
           [](cStage& s, int v) {
             HeroShot(s).m_byOwnerGroup = 0;
             HeroShot(s).m_byForce = Byte(v);
           },
           {{0, true}, {7, true}, {8, false}});
  AddField(cases, "shot force with the owner's group", [](cStage& s, int v) { HeroShot(s).m_byForce = Byte(v); },
           {{8, true}, {255, true}});
  // Movement type 2 reads its group from m_anMoveType[1], and types 5 and 7 from m_anMoveType[2],
  // each 0 through 7. A straight shot reads neither, so 999 in both passes.
  AddField(cases, "nearest-chara shot group",
           [](cStage& s, int v) {
             HeroShot(s).m_byMoveType = 2;
             HeroShot(s).m_anMoveType[1] = Short(v);
           },
           {{0, true}, {7, true}, {8, false}, {-1, false}});
  for (int type : {5, 7}) {
    AddField(cases, "homing shot group, movement type " + std::to_string(type),
             [type](cStage& s, int v) {
               HeroShot(s).m_byMoveType = Byte(type);
               HeroShot(s).m_anMoveType[2] = Short(v);
             },
             {{7, true}, {8, false}});
  }
  AddField(cases, "straight shot's movement value",
           [](cStage& s, int v) { HeroShot(s).m_anMoveType[1] = HeroShot(s).m_anMoveType[2] = Short(v); },
           {{999, true}});
  // A sword reads its target slot, 0 through 3, but not its aim slot, so 200 passes.
  AddField(cases, "sword target slot", [](cStage& s, int v) { HeroSword(s).m_byTargetSlot = Byte(v); },
           {{3, true}, {4, false}});
  AddField(cases, "sword aim slot", [](cStage& s, int v) { HeroSword(s).m_byAimSlot = Byte(v); }, {{200, true}});
  AddField(cases, "sword force",
           [](cStage& s, int v) {
             // As with the shot, clearing the owner group makes the force read, bounded 0 through
             // 7.
             HeroSword(s).m_byOwnerGroup = 0;
             HeroSword(s).m_byForce = Byte(v);
           },
           {{7, true}, {8, false}});

  // Summons.
  AddField(cases, "summoned chara's force",
           [](cStage& s, int v) {
             // Only group mode 2 reads the summon's force, 0 through 7; modes 0 and 1 accept 8.
             Summon(s).m_bySummonGroupMode = 2;
             Summon(s).m_byForce = Byte(v);
           },
           {{0, true}, {7, true}, {8, false}});
  for (int mode : {0, 1}) {
    AddField(cases, "force beside group mode " + std::to_string(mode),
             [mode](cStage& s, int v) {
               Summon(s).m_bySummonGroupMode = Byte(mode);
               Summon(s).m_byForce = Byte(v);
             },
             {{8, true}});
  }
  // The aim slot, 0 through 3, is read when the summon aims at its target, or when formation 3 or
  // 5 lines it up on the target. Lining up on the hero (m_byAimOrigin 1), or doing neither, leaves
  // the slot unread, so 200 passes.
  AddField(cases, "summon aim slot, aiming", [](cStage& s, int v) {
             Summon(s).m_byAimAtTarget = 1;
             Summon(s).m_byAimSlot = Byte(v);
           },
           {{3, true}, {4, false}});
  AddField(cases, "summon aim slot, not aiming", [](cStage& s, int v) { ItemSummon(s).m_byAimSlot = Byte(v); },
           {{200, true}});
  for (int formation : {3, 5}) {
    AddField(cases, "summon aim slot, lined up on the target, formation " + std::to_string(formation),
             [formation](cStage& s, int v) {
               ItemSummon(s).m_byFormation = Byte(formation);
               ItemSummon(s).m_byAimSlot = Byte(v);
             },
             {{3, true}, {4, false}});
    AddField(cases, "summon aim slot, lined up on the hero, formation " + std::to_string(formation),
             [formation](cStage& s, int v) {
               ItemSummon(s).m_byFormation = Byte(formation);
               ItemSummon(s).m_byAimOrigin = 1;
               ItemSummon(s).m_byAimSlot = Byte(v);
             },
             {{200, true}});
  }

  // Command sets: a flow runs chara commands, an item its own set (any set but 0).
  AddField(cases, "command set in a flow",
           [](cStage& s, int v) { Hero(s).m_vFlow[0].m_vCommand[0].m_byCmdSet = Byte(v); },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}, {255, false}});
  // An item's own commands accept CMDSET_ITEM or 2 but refuse CMDSET_CHARA.
  AddField(cases, "command set of an item", [](cStage& s, int v) { s.m_vItem[0].m_vCommand[0].m_byCmdSet = Byte(v); },
           {{CMDSET_ITEM, true}, {2, true}, {CMDSET_CHARA, false}});
  // A flow handed over by an item's flow-change command runs as a chara flow, so its commands must
  // be CMDSET_CHARA. The command is added to palette item 1, so stage palette items are read for
  // this too.
  AddField(cases, "command set in a flow an item hands over",
           [](cStage& s, int v) {
             cFlowCommand change = Command(ITEMCMD_FLOW_CHANGE, CMDSET_ITEM);
             cFlow flow;
             flow.m_vCommand = {Command(CMD_WAIT)};
             flow.m_vCommand[0].m_byCmdSet = Byte(v);
             change.m_vFlow = {flow};
             s.m_pltStage.m_vItem[1].m_vCommand.push_back(change);
           },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}});
  // Flows stored in a chara command are never handed over, so their command set is not read and
  // CMDSET_ITEM passes.
  AddField(cases, "command set in flows a chara command holds but never hands over",
           [](cStage& s, int v) {
             cFlow flow;
             flow.m_vCommand = {Command(CMD_WAIT)};
             flow.m_vCommand[0].m_byCmdSet = Byte(v);
             Hero(s).m_vFlow[0].m_vCommand[0].m_vFlow = {flow};
           },
           {{CMDSET_ITEM, true}});

  // Lists play reads a fixed number of entries from; longer ones keep their extra entries unread.
  AddField(cases, "ranking flags", [](cStage& s, int v) { s.m_vRankingKind.resize(static_cast<std::size_t>(v), 1); },
           {{kRankingKinds, true}, {kRankingKinds + 1, true}, {kRankingKinds - 1, false}, {0, false}});
  // A key step needs at least kKeyStateCount states, and ranking flags at least kRankingKinds
  // entries; extra entries pass and fewer fail.
  AddField(cases, "states of a key step",
           [](cStage& s, int v) {
             cKeyCondition key;
             key.m_vState.resize(static_cast<std::size_t>(v), KEY_ANY);
             Hero(s).m_vFlow[0].m_vKeyCondition = {key};
           },
           {{kKeyStateCount, true}, {kKeyStateCount + 3, true}, {kKeyStateCount - 1, false}, {1, false}});

  // Variables of conditions, wherever conditions are tested.
  AddField(cases, "stage variable of a block condition",
           [](cStage& s, int v) { s.m_vBlock[0].m_vCondition[0].m_nVarNumber = Short(v); },
           {{0, true}, {999, true}, {1000, false}, {-1, false}});
  // Common variables reach 1000, stage variables 999 and chara variables 8, whether the condition
  // belongs to a block, a chara, a flow or a command.
  AddField(cases, "common variable of a chara condition",
           [](cStage& s, int v) { Enemy(s).m_vCondition[0].m_nVarNumber = Short(v); },
           {{1000, true}, {1001, false}, {-1, false}});
  AddField(cases, "chara variable of a flow condition",
           [](cStage& s, int v) { Enemy(s).m_vFlow[0].m_vCondition[0].m_nVarNumber = Short(v); },
           {{0, true}, {8, true}, {9, false}});
  AddField(cases, "stage variable of a command condition",
           [](cStage& s, int v) { CmdConditions(s).m_vCondition[0].m_nVarNumber = Short(v); },
           {{999, true}, {1000, false}});
  // A disabled command condition list is never tested, so its variable 1000 passes.
  AddField(cases, "command condition switched off",
           [](cStage& s, int v) {
             CmdConditions(s).m_byEnabled = 0;
             CmdConditions(s).m_vCondition[0].m_nVarNumber = Short(v);
           },
           {{1000, true}});
  // Condition mode 2 tests no condition of the chara, so even 1001 passes.
  AddField(cases, "condition list of a mode that tests nothing",
           [](cStage& s, int v) {
             Enemy(s).m_byCondMode = 2;
             Enemy(s).m_vCondition[0].m_nVarNumber = Short(v);
           },
           {{1001, true}});
  // COND_STATUS2's number is not a variable index, so -1 and 30000 pass.
  AddField(cases, "status condition's number", [](cStage& s, int v) {
             Enemy(s).m_vCondition[0].m_byKind = COND_STATUS2;
             Enemy(s).m_vCondition[0].m_nVarNumber = Short(v);
           },
           {{-1, true}, {30000, true}});
  // Conditions of placed items and of stage palette blocks and items share the stage variable
  // bound of 999.
  AddField(cases, "stage variable of an item condition",
           [](cStage& s, int v) { s.m_vItem[0].m_vCondition[0].m_nVarNumber = Short(v); }, {{1000, false}});
  AddField(cases, "stage variable of a stage palette block",
           [](cStage& s, int v) { s.m_pltStage.m_vBlock[1].m_vCondition[0].m_nVarNumber = Short(v); },
           {{999, true}, {1000, false}});
  AddField(cases, "stage variable of a stage palette item",
           [](cStage& s, int v) { s.m_pltStage.m_vItem[1].m_vCondition[0].m_nVarNumber = Short(v); },
           {{1000, false}});
  // Status conditions ("ステータス条件") and status operations ("ステータスの操作", in a flow and
  // in an item's list): either side may name a variable or a chara's variable.
  for (const SIDECASE& c : SideCases()) {
    // Each side and value yields three rows on the same value: the enemy's own condition rewritten
    // as a status condition, a status operation added to its flow, and one added to the item's
    // list. right selects the operand.
    for (bool right : {false, true}) {
      const std::string side = (right ? "right " : "left ") + c.side.strName;
      const SIDE shape = c.side;
      for (const auto& [value, accepted] : c.values) {
        // The lambdas capture right and a copy of the side by value, since the loop variables are
        // gone by the time the rows run.
        cases.push_back({"status condition, " + side, value, accepted, [right, shape](cStage& s, int v) {
                           Enemy(s).m_vCondition[0] = StatusCondition();
                           SetConditionSide(Enemy(s).m_vCondition[0], right, shape, v);
                         }});
        cases.push_back({"status operation, " + side, value, accepted, [right, shape](cStage& s, int v) {
                           SetStatusOpSide(EnemyCommand(s, CMD_STATUS).m_vParam, right, shape, v);
                         }});
        cases.push_back({"item's status operation, " + side, value, accepted, [right, shape](cStage& s, int v) {
                           SetStatusOpSide(ItemCommand(s, CMD_STATUS).m_vParam, right, shape, v);
                         }});
      }
    }
  }
  // A constant or random operand holds no index, so its number is unread. The side is first
  // written as a stage variable and then its kind is overwritten, so 1000 and -1 pass.
  for (int kind : {kOperandConst, kOperandRandom}) {
    AddField(cases, "status condition, number beside operand kind " + std::to_string(kind),
             [kind](cStage& s, int v) {
               cCondition& cond = Enemy(s).m_vCondition[0] = StatusCondition();
               SetConditionSide(cond, true, {"", kSideVariable, kScopeStage, 0, 0}, v);
               cond.m_byRightSource = Byte(kind);
             },
             {{1000, true}, {-1, true}});
    AddField(cases, "status operation, number beside operand kind " + std::to_string(kind),
             [kind](cStage& s, int v) {
               cVector<std::int32_t>& p = EnemyCommand(s, CMD_STATUS).m_vParam;
               SetStatusOpSide(p, true, {"", kSideVariable, kScopeStage, 0, 0}, v);
               p[7] = kind;
             },
             {{1000, true}, {-1, true}});
  }
  // Status conditions of blocks and of command condition lists are bounded just as the chara's
  // are.
  AddField(cases, "status condition of a block, left stage variable",
           [](cStage& s, int v) {
             cCondition& cond = s.m_vBlock[0].m_vCondition[0] = StatusCondition();
             SetConditionSide(cond, false, {"", kSideVariable, kScopeStage, 0, 0}, v);
           },
           {{999, true}, {1000, false}});
  AddField(cases, "status condition of a command, right common variable",
           [](cStage& s, int v) {
             cCondition& cond = CmdConditions(s).m_vCondition[0] = StatusCondition();
             SetConditionSide(cond, true, {"", kSideVariable, kScopeCommon, 0, 0}, v);
           },
           {{1000, true}, {1001, false}});

  // Target setting ("ターゲットの設定"): the rules that search charas filter them by a chara
  // variable.
  for (int rule : {2, 3, 6}) {
    // Rules 2, 3 and 6 with p[11] set to 1 read p[12] as a chara variable, bounded 0 through 8.
    AddField(cases, "target setting's chara variable, rule " + std::to_string(rule),
             [rule](cStage& s, int v) {
               cVector<std::int32_t>& p = EnemyCommand(s, CMD_TARGET).m_vParam;
               p[1] = rule;
               p[11] = 1;
               p[12] = v;
             },
             {{0, true}, {8, true}, {9, false}, {-1, false}});
  }
  AddField(cases, "item's target setting's chara variable",
           [](cStage& s, int v) {
             cVector<std::int32_t>& p = ItemCommand(s, CMD_TARGET).m_vParam;
             p[1] = 2;
             p[11] = 1;
             p[12] = v;
           },
           {{8, true}, {9, false}});
  // With p[11] left at its default, the number is unread, so 9 passes. Rules 0, 1, 4, 5 and 7
  // never read it even with p[11] set.
  AddField(cases, "target setting's chara variable, filter off",
           [](cStage& s, int v) {
             cVector<std::int32_t>& p = EnemyCommand(s, CMD_TARGET).m_vParam;
             p[1] = 2;
             p[12] = v;
           },
           {{9, true}});
  for (int rule : {0, 1, 4, 5, 7}) {
    AddField(cases, "target setting's chara variable, rule " + std::to_string(rule) + " that does not search",
             [rule](cStage& s, int v) {
               cVector<std::int32_t>& p = EnemyCommand(s, CMD_TARGET).m_vParam;
               p[1] = rule;
               p[11] = 1;
               p[12] = v;
             },
             {{9, true}});
  }

  // Play reads the parameters of a command by position.
  AddField(cases, "parameters of a status operation",
           [](cStage& s, int v) { EnemyCommand(s, CMD_STATUS).m_vParam.resize(static_cast<std::size_t>(v)); },
           {{25, true}, {26, true}, {24, false}, {0, false}});
  // A status operation needs at least 25 parameters (26 pass, 24 and 0 fail), and a chara
  // command's type must be below CHARA_CMD_COUNT and not negative.
  AddField(cases, "type of a command in a flow",
           [](cStage& s, int v) { EnemyCommand(s, CMD_WAIT).m_byType = static_cast<std::int8_t>(v); },
           {{CMD_WAIT, true}, {CHARA_CMD_COUNT, false}, {-1, false}});

  // A handed-over flow's conditions are checked as a chara flow's are: chara variable 8 passes and
  // 9 fails.
  AddField(cases, "chara variable in a flow an item hands over",
           [](cStage& s, int v) {
             cFlowCommand change = Command(ITEMCMD_FLOW_CHANGE, CMDSET_ITEM);
             cFlow flow;
             flow.m_vCondition = {Condition(COND_CHARA_VAR, v)};
             change.m_vFlow = {flow};
             s.m_vItem[0].m_vCommand.push_back(change);
           },
           {{8, true}, {9, false}});
  return cases;
}

// Both the free function and cStage::FitsPlay must give the row's answer. The baseline is asserted
// first, so any refusal can be laid to the one changed field.
TEST_F(PlayIndexRangesTest, AStageIsPlayableExactlyWhenPlayFindsEveryNumberInItsTable) {
  ASSERT_TRUE(StageIndexesFitPlay(PlayableStage()));
  for (const CASE& c : Cases()) {
    // A fresh stage per row keeps earlier setters, which append commands and charas, from leaking
    // into later rows.
    cStage stage = PlayableStage();
    c.set(stage, c.nValue);
    EXPECT_EQ(StageIndexesFitPlay(stage), c.bAccepted) << c.strField << " = " << c.nValue;
    EXPECT_EQ(stage.FitsPlay(), c.bAccepted) << c.strField << " = " << c.nValue;
  }
}

// A command that takes an entry of a project's database: the entry must be there, unless its
// number is one that play takes as none, or play skips the command for a database without
// entries. The reader has put every number out of the database at 1 or 0 before.
struct DBCASE {
  int nType;
  eDatabase eDb;
  // Entries the database holds, written into m_host before the check.
  int nCount;
  // Written to parameter 0 of the command.
  int nEntry;
  int nSecond;  // parameter 1
  bool bAccepted;
};

// From the rows: with entries, numbers below the count pass, while the count itself and -1 fail.
// With none, the effect, picture, anime and sound commands pass any entry, the chara effect passes
// only 0, and screen effect and BGM refuse even 0. An anime whose parameter 1 is 1 passes entry 1
// on a database of one.
TEST_F(PlayIndexRangesTest, ACommandTakesOnlyEntriesItsDatabaseHolds) {
  const DBCASE cases[] = {
      {CMD_EFFECT, DB_EFFECT, 3, 2, 0, true},
      {CMD_EFFECT, DB_EFFECT, 3, 3, 0, false},
      {CMD_EFFECT, DB_EFFECT, 3, -1, 0, false},
      {CMD_EFFECT, DB_EFFECT, 1, 1, 0, false},
      {CMD_EFFECT, DB_EFFECT, 0, 1, 0, true},
      {CMD_EFFECT, DB_EFFECT, 0, 0, 0, true},
      {CMD_PICTURE, DB_PICTURE, 3, 2, 0, true},
      {CMD_PICTURE, DB_PICTURE, 1, 1, 0, false},
      {CMD_PICTURE, DB_PICTURE, 1, 0, 0, true},
      {CMD_PICTURE, DB_PICTURE, 0, 1, 0, true},
      {CMD_ANIME, DB_ANIME, 3, 2, 0, true},
      {CMD_ANIME, DB_ANIME, 1, 1, 0, false},
      {CMD_ANIME, DB_ANIME, 1, 1, 1, true},
      {CMD_ANIME, DB_ANIME, 0, 1, 0, true},
      {CMD_CHARA_EFFECT, DB_CHARA_EFFECT, 3, 2, 0, true},
      {CMD_CHARA_EFFECT, DB_CHARA_EFFECT, 1, 1, 0, false},
      {CMD_CHARA_EFFECT, DB_CHARA_EFFECT, 0, 1, 0, false},
      {CMD_CHARA_EFFECT, DB_CHARA_EFFECT, 0, 0, 0, true},
      {CMD_SCR_EFFECT, DB_SCR_EFFECT, 3, 2, 0, true},
      {CMD_SCR_EFFECT, DB_SCR_EFFECT, 1, 0, 0, true},
      {CMD_SCR_EFFECT, DB_SCR_EFFECT, 1, 1, 0, false},
      {CMD_SCR_EFFECT, DB_SCR_EFFECT, 0, 0, 0, false},
      {CMD_SOUND, DB_SOUND, 3, 2, 0, true},
      {CMD_SOUND, DB_SOUND, 1, 1, 0, false},
      {CMD_SOUND, DB_SOUND, 0, 0, 0, true},
      {CMD_BGM, DB_BGM, 3, 2, 0, true},
      {CMD_BGM, DB_BGM, 1, 0, 0, true},
      {CMD_BGM, DB_BGM, 1, 1, 0, false},
      {CMD_BGM, DB_BGM, 0, 0, 0, false},
  };
  // Each row runs twice, as a chara command in the enemy's flow and, through ItemCommand, in the
  // item's list.
  for (const DBCASE& c : cases) {
    for (bool item : {false, true}) {
      // Every database is set to 1000 first, so only the row's database can refuse; otherwise
      // counts from the previous row would carry over.
      m_host.m_anCount.fill(1000);
      m_host.m_anCount[c.eDb] = c.nCount;
      cStage stage = PlayableStage();
      cVector<std::int32_t>& p = (item ? ItemCommand(stage, c.nType) : EnemyCommand(stage, c.nType)).m_vParam;
      p[0] = c.nEntry;
      // Parameter 1 is written only when the command has more than one parameter.
      if (p.Count() > 1) p[1] = c.nSecond;
      EXPECT_EQ(StageIndexesFitPlay(stage), c.bAccepted)
          << "type " << c.nType << (item ? " of an item" : "") << ", database of " << c.nCount << ", entry " << c.nEntry
          << ", parameter 1 " << c.nSecond;
    }
  }
}

// A common palette the editor could write, with an entry of every kind that enters play from it:
// the stage's block, its computer chara (shooting and striking as well as summoning), its hero
// (a player chara, never summoned) and its item.
cPalette PlayablePalette() {
  // The enemy takes the hero's flow as its flow 1, so the palette shot and sword cases reach
  // commands 0 and 1 of that flow. Index 0 of each list is a default entry.
  const cStage stage = PlayableStage();
  cCharaParam enemy = stage.m_vChara[0];
  enemy.m_vFlow.push_back(stage.m_vChara[1].m_vFlow[0]);
  cPalette palette;
  palette.m_vBlock = {cBlockParam(), stage.m_vBlock[0]};
  palette.m_vChara = {cCharaParam(), enemy, stage.m_vChara[1]};
  palette.m_vItem = {cItemParam(), stage.m_vItem[0]};
  return palette;
}

// Indexes follow PlayablePalette: computer chara 1, player chara 2, item 1.
cCharaParam& PaletteEnemy(cPalette& p) { return p.m_vChara[1]; }
cCharaParam& PalettePlayer(cPalette& p) { return p.m_vChara[2]; }
cItemParam& PaletteItem(cPalette& p) { return p.m_vItem[1]; }
// Flow 0 is the summoning flow (summon, item summon, vanish with conditions); flow 1 is the
// borrowed shot and sword.
cFlowCommand& PaletteEnemyCommand(cPalette& p, int flow, int command) {
  return PaletteEnemy(p).m_vFlow[flow].m_vCommand[command];
}

using PALETTECASE = FIELDCASE<cPalette>;

// PaletteIndexesFitPlay bounds the computer chara, block and item as the stage does, but reads
// neither the player chara's group nor its shot slots: group 8 or 255 and aim slot 4 pass there.
std::vector<PALETTECASE> PaletteCases() {
  std::vector<PALETTECASE> cases;
  AddField(cases, "block condition's stage variable",
           [](cPalette& p, int v) { p.m_vBlock[1].m_vCondition[0].m_nVarNumber = Short(v); },
           {{999, true}, {1000, false}, {-1, false}});
  AddField(cases, "computer chara's group", [](cPalette& p, int v) { PaletteEnemy(p).m_byGroup = Byte(v); },
           {{7, true}, {8, false}});
  AddField(cases, "computer chara's activation group",
           [](cPalette& p, int v) { PaletteEnemy(p).m_nActivationGroup = Short(v); },
           {{59, true}, {60, false}, {-1, false}});
  AddField(cases, "player chara's group", [](cPalette& p, int v) { PalettePlayer(p).m_byGroup = Byte(v); },
           {{8, true}, {255, true}});
  AddField(cases, "player chara's shot aim slot",
           [](cPalette& p, int v) { PalettePlayer(p).m_vFlow[0].m_vCommand[0].m_pEdShot->m_byAimSlot = Byte(v); },
           {{4, true}});
  AddField(cases, "computer chara condition's common variable",
           [](cPalette& p, int v) { PaletteEnemy(p).m_vCondition[0].m_nVarNumber = Short(v); },
           {{1000, true}, {1001, false}});
  AddField(cases, "flow condition's chara variable",
           [](cPalette& p, int v) { PaletteEnemy(p).m_vFlow[0].m_vCondition[0].m_nVarNumber = Short(v); },
           {{8, true}, {9, false}});
  AddField(cases, "command condition's stage variable",
           [](cPalette& p, int v) {
             cCondList& list = *PaletteEnemyCommand(p, 0, 2).m_pCondList;
             list.m_vCondition[0].m_nVarNumber = Short(v);
           },
           {{999, true}, {1000, false}});
  AddField(cases, "status condition, left common variable",
           [](cPalette& p, int v) {
             cCondition& cond = PaletteEnemy(p).m_vCondition[0] = StatusCondition();
             SetConditionSide(cond, false, {"", kSideVariable, kScopeCommon, 0, 0}, v);
           },
           {{1000, true}, {1001, false}});
  AddField(cases, "summoned chara's force",
           [](cPalette& p, int v) {
             cEdShot& summon = *PaletteEnemyCommand(p, 0, 0).m_pEdShot;
             summon.m_bySummonGroupMode = 2;
             summon.m_byForce = Byte(v);
           },
           {{7, true}, {8, false}});
  AddField(cases, "shot aim slot",
           [](cPalette& p, int v) { PaletteEnemyCommand(p, 1, 0).m_pEdShot->m_byAimSlot = Byte(v); },
           {{3, true}, {4, false}});
  AddField(cases, "sword target slot",
           [](cPalette& p, int v) { PaletteEnemyCommand(p, 1, 1).m_pEdShot->m_byTargetSlot = Byte(v); },
           {{3, true}, {4, false}});
  AddField(cases, "status operation, stage variable",
           [](cPalette& p, int v) {
             cVector<std::int32_t>& op =
                 PaletteEnemy(p).m_vFlow[0].m_vCommand.emplace_back(Command(CMD_STATUS)).m_vParam;
             SetStatusOpSide(op, false, {"", kSideVariable, kScopeStage, 0, 0}, v);
           },
           {{999, true}, {1000, false}});
  AddField(cases, "target setting's chara variable",
           [](cPalette& p, int v) {
             cVector<std::int32_t>& t =
                 PaletteEnemy(p).m_vFlow[0].m_vCommand.emplace_back(Command(CMD_TARGET)).m_vParam;
             t[1] = 2;
             t[11] = 1;
             t[12] = v;
           },
           {{8, true}, {9, false}});
  AddField(cases, "command set in a flow",
           [](cPalette& p, int v) { PaletteEnemyCommand(p, 0, 2).m_byCmdSet = Byte(v); },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}});
  AddField(cases, "states of a key step",
           [](cPalette& p, int v) {
             cKeyCondition key;
             key.m_vState.resize(static_cast<std::size_t>(v), KEY_ANY);
             PaletteEnemy(p).m_vFlow[0].m_vKeyCondition = {key};
           },
           {{kKeyStateCount, true}, {kKeyStateCount - 1, false}});
  AddField(cases, "item condition's stage variable",
           [](cPalette& p, int v) { PaletteItem(p).m_vCondition[0].m_nVarNumber = Short(v); },
           {{999, true}, {1000, false}});
  AddField(cases, "command set of an item",
           [](cPalette& p, int v) { PaletteItem(p).m_vCommand[0].m_byCmdSet = Byte(v); },
           {{CMDSET_ITEM, true}, {CMDSET_CHARA, false}});
  AddField(cases, "item's status operation, common variable",
           [](cPalette& p, int v) {
             cVector<std::int32_t>& op =
                 PaletteItem(p).m_vCommand.emplace_back(Command(CMD_STATUS - kItemCmdOffset, CMDSET_ITEM)).m_vParam;
             SetStatusOpSide(op, true, {"", kSideVariable, kScopeCommon, 0, 0}, v);
           },
           {{1000, true}, {1001, false}});
  AddField(cases, "effect of an item's command (a database of 1,000)",
           [](cPalette& p, int v) {
             PaletteItem(p).m_vCommand.emplace_back(Command(CMD_EFFECT - kItemCmdOffset, CMDSET_ITEM)).m_vParam[0] = v;
           },
           {{999, true}, {1000, false}});
  AddField(cases, "chara variable in a flow an item hands over",
           [](cPalette& p, int v) {
             cFlowCommand change = Command(ITEMCMD_FLOW_CHANGE, CMDSET_ITEM);
             cFlow flow;
             flow.m_vCondition = {Condition(COND_CHARA_VAR, v)};
             change.m_vFlow = {flow};
             PaletteItem(p).m_vCommand.push_back(change);
           },
           {{8, true}, {9, false}});
  return cases;
}

// Each row uses a fresh palette after the baseline is asserted.
TEST_F(PlayIndexRangesTest, APaletteIsPlayableExactlyWhenPlayFindsEveryNumberOfItsEntriesInItsTable) {
  ASSERT_TRUE(PaletteIndexesFitPlay(PlayablePalette()));
  for (const PALETTECASE& c : PaletteCases()) {
    cPalette palette = PlayablePalette();
    c.set(palette, c.nValue);
    EXPECT_EQ(PaletteIndexesFitPlay(palette), c.bAccepted) << c.strField << " = " << c.nValue;
  }
}

// The common palette's player charas enter every stage as the heroes that take their groups from
// them: each is checked as a hero, beside every entry the palette check reads.
TEST_F(PlayIndexRangesTest, TheCommonPaletteChecksItsPlayerCharasAsHeroes) {
  // Unlike the plain palette check, this check bounds the player chara's group to 0 through 7, its
  // player to 0 and its aim slot to 0 through 3. It also still checks the computer chara's group.
  ASSERT_TRUE(CommonPaletteIndexesFitPlay(PlayablePalette()));
  std::vector<PALETTECASE> cases;
  AddField(cases, "player chara's group", [](cPalette& p, int v) { PalettePlayer(p).m_byGroup = Byte(v); },
           {{7, true}, {8, false}, {255, false}});
  AddField(cases, "player chara's player", [](cPalette& p, int v) { PalettePlayer(p).m_byPlayer = Byte(v); },
           {{0, true}, {1, false}});
  AddField(cases, "player chara's shot aim slot",
           [](cPalette& p, int v) { PalettePlayer(p).m_vFlow[0].m_vCommand[0].m_pEdShot->m_byAimSlot = Byte(v); },
           {{3, true}, {4, false}});
  AddField(cases, "player chara's condition, common variable",
           [](cPalette& p, int v) { PalettePlayer(p).m_vCondition = {Condition(COND_COMMON_VAR, v)}; },
           {{1000, true}, {1001, false}});
  AddField(cases, "player chara's flow condition, chara variable",
           [](cPalette& p, int v) { PalettePlayer(p).m_vFlow[0].m_vCondition = {Condition(COND_CHARA_VAR, v)}; },
           {{8, true}, {9, false}, {-1, false}});
  AddField(cases, "player chara's status operation, common variable",
           [](cPalette& p, int v) {
             cVector<std::int32_t>& op =
                 PalettePlayer(p).m_vFlow[0].m_vCommand.emplace_back(Command(CMD_STATUS)).m_vParam;
             SetStatusOpSide(op, false, {"", kSideVariable, kScopeCommon, 0, 0}, v);
           },
           {{1000, true}, {1001, false}});
  AddField(cases, "player chara's command set",
           [](cPalette& p, int v) { PalettePlayer(p).m_vFlow[0].m_vCommand[0].m_byCmdSet = Byte(v); },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}});
  // A player chara is never summoned: its activation group is never read.
  AddField(cases, "player chara's activation group",
           [](cPalette& p, int v) {
             // With activation switched on, 60 still passes.
             PalettePlayer(p).m_byActivationGroupOn = 1;
             PalettePlayer(p).m_nActivationGroup = Short(v);
           },
           {{60, true}});
  AddField(cases, "computer chara's group", [](cPalette& p, int v) { PaletteEnemy(p).m_byGroup = Byte(v); },
           {{7, true}, {8, false}});
  // A fresh palette per row, as in the other tables.
  for (const PALETTECASE& c : cases) {
    cPalette palette = PlayablePalette();
    c.set(palette, c.nValue);
    EXPECT_EQ(CommonPaletteIndexesFitPlay(palette), c.bAccepted) << c.strField << " = " << c.nValue;
  }
}

// A chara that play takes as the hero is checked as the stage's hero is, whatever control its
// record names: the input it reads, its group, its conditions and its flows; never an activation
// group.
TEST_F(PlayIndexRangesTest, AHeroIsCheckedAsTheStagesHeroIs) {
  using HEROCASE = FIELDCASE<cCharaParam>;
  std::vector<HEROCASE> cases;
  // Appends a chara command to the hero's first flow and returns it for the row to fill.
  const auto flowCommand = [](cCharaParam& hero, int type) -> cFlowCommand& {
    return hero.m_vFlow[0].m_vCommand.emplace_back(Command(type));
  };
  AddField(cases, "group", [](cCharaParam& h, int v) { h.m_byGroup = Byte(v); }, {{0, true}, {7, true}, {8, false}});
  AddField(cases, "player", [](cCharaParam& h, int v) { h.m_byPlayer = Byte(v); }, {{0, true}, {1, false}});
  // Control does not decide the check: CONTROL_COMPUTER passes, and that record's activation
  // group, 60 or -1, is still unread.
  AddField(cases, "control", [](cCharaParam& h, int v) { h.m_byControl = Byte(v); },
           {{CONTROL_PLAYER, true}, {CONTROL_COMPUTER, true}});
  AddField(cases, "activation group of a record of control 1",
           [](cCharaParam& h, int v) {
             h.m_byControl = CONTROL_COMPUTER;
             h.m_byActivationGroupOn = 1;
             h.m_nActivationGroup = Short(v);
           },
           {{60, true}, {-1, true}});
  AddField(cases, "own condition, stage variable",
           [](cCharaParam& h, int v) { h.m_vCondition = {Condition(COND_STAGE_VAR, v)}; },
           {{999, true}, {1000, false}});
  AddField(cases, "flow condition, common variable",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCondition = {Condition(COND_COMMON_VAR, v)}; },
           {{1000, true}, {1001, false}, {-1, false}});
  AddField(cases, "flow condition, stage variable",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCondition = {Condition(COND_STAGE_VAR, v)}; },
           {{999, true}, {1000, false}});
  AddField(cases, "flow condition, chara variable",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCondition = {Condition(COND_CHARA_VAR, v)}; },
           {{8, true}, {9, false}, {-1, false}});
  AddField(cases, "status operation's target, common variable",
           [flowCommand](cCharaParam& h, int v) {
             SetStatusOpSide(flowCommand(h, CMD_STATUS).m_vParam, false, {"", kSideVariable, kScopeCommon, 0, 0}, v);
           },
           {{1000, true}, {1001, false}});
  AddField(cases, "status operation's operand, own chara variable",
           [flowCommand](cCharaParam& h, int v) {
             SetStatusOpSide(flowCommand(h, CMD_STATUS).m_vParam, true, {"", kSideStatus, 0, kSelf, 0}, v);
           },
           {{8, true}, {9, false}});
  AddField(cases, "target setting's chara variable",
           [flowCommand](cCharaParam& h, int v) {
             cVector<std::int32_t>& p = flowCommand(h, CMD_TARGET).m_vParam;
             p[1] = 2;
             p[11] = 1;
             p[12] = v;
           },
           {{8, true}, {9, false}});
  // Type 7 of the item set is its status operation; a chara flow runs type 7 of its own table.
  AddField(cases, "set of a status operation",
           [](cCharaParam& h, int v) {
             // CMDSET_CHARA appends the chara status command; any other value appends the item-set
             // one, which a chara flow refuses.
             h.m_vFlow[0].m_vCommand.push_back(v == CMDSET_CHARA ? Command(CMD_STATUS)
                                                                 : Command(CMD_STATUS - kItemCmdOffset, CMDSET_ITEM));
           },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}});
  AddField(cases, "shot target slot",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCommand[0].m_pEdShot->m_byTargetSlot = Byte(v); },
           {{3, true}, {4, false}});
  // The hero is copied out of a temporary stage, so each row starts from the same record.
  const cCharaParam hero = [] {
    cStage stage = PlayableStage();
    return Hero(stage);
  }();
  ASSERT_TRUE(HeroIndexesFitPlay(hero));
  for (const HEROCASE& c : cases) {
    cCharaParam changed = hero;
    c.set(changed, c.nValue);
    EXPECT_EQ(HeroIndexesFitPlay(changed), c.bAccepted) << c.strField << " = " << c.nValue;
  }
}

// A save's carried record hands the stage's hero its flows and never its input, group or own
// conditions: only its flows are checked, as the hero's own are.
TEST_F(PlayIndexRangesTest, ACarriedRecordIsCheckedForWhatItHandsToTheHero) {
  using CARRIEDCASE = FIELDCASE<cCharaParam>;
  std::vector<CARRIEDCASE> cases;
  // Group, player and own conditions are never handed over, so out-of-range values pass; flow
  // conditions and command sets keep the hero's bounds.
  AddField(cases, "group", [](cCharaParam& h, int v) { h.m_byGroup = Byte(v); }, {{8, true}, {255, true}});
  AddField(cases, "player", [](cCharaParam& h, int v) { h.m_byPlayer = Byte(v); }, {{1, true}});
  AddField(cases, "own condition, common variable",
           [](cCharaParam& h, int v) { h.m_vCondition = {Condition(COND_COMMON_VAR, v)}; }, {{1001, true}});
  AddField(cases, "own condition, chara variable",
           [](cCharaParam& h, int v) { h.m_vCondition = {Condition(COND_CHARA_VAR, v)}; }, {{9, true}});
  AddField(cases, "flow condition, common variable",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCondition = {Condition(COND_COMMON_VAR, v)}; },
           {{1000, true}, {1001, false}});
  AddField(cases, "flow condition, chara variable",
           [](cCharaParam& h, int v) { h.m_vFlow[0].m_vCondition = {Condition(COND_CHARA_VAR, v)}; },
           {{8, true}, {9, false}, {-1, false}});
  AddField(cases, "set of a status operation",
           [](cCharaParam& h, int v) {
             h.m_vFlow[0].m_vCommand.push_back(v == CMDSET_CHARA ? Command(CMD_STATUS)
                                                                 : Command(CMD_STATUS - kItemCmdOffset, CMDSET_ITEM));
           },
           {{CMDSET_CHARA, true}, {CMDSET_ITEM, false}});
  // The same hero record as in the hero test, so both checks start from one baseline.
  const cCharaParam hero = [] {
    cStage stage = PlayableStage();
    return Hero(stage);
  }();
  ASSERT_TRUE(CarriedIndexesFitPlay(hero));
  for (const CARRIEDCASE& c : cases) {
    cCharaParam changed = hero;
    c.set(changed, c.nValue);
    EXPECT_EQ(CarriedIndexesFitPlay(changed), c.bAccepted) << c.strField << " = " << c.nValue;
  }
}

// A refused number is refused wherever the stage holds its record: in a stage without a hero the
// charas are still checked.
TEST_F(PlayIndexRangesTest, AStageWithoutAHeroIsStillChecked) {
  cStage stage = PlayableStage();
  // Dropping the last chara removes the hero and leaves the enemy at index 0, where Enemy expects
  // it.
  stage.m_vChara.pop_back();
  ASSERT_EQ(stage.FindHero(), -1);
  // The stage still passes without a hero, and the enemy's group 8 is still refused.
  EXPECT_TRUE(StageIndexesFitPlay(stage));
  Enemy(stage).m_byGroup = 8;
  EXPECT_FALSE(StageIndexesFitPlay(stage));
}

}  // namespace
