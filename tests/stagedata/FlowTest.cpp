/*
 * Tests flows and flow commands end to end. It covers file round trips through cFlowFile, the byte
 * layout of a reset command, versioned repairs of condition blocks and triggers, dropped names,
 * the removal of test-play flows, the nesting depth limit, failing loads on impossible counts and
 * deep copies. MakeCommand and FlowOfEveryType build each type of both sets with each mix of
 * blocks, so one save and load covers them all. Files live under m_dir from cStageDataTest, and
 * the host's sword frames are set in SetUp.
 */
#include <gtest/gtest.h>

#include "StageDataFixture.h"
#include "foundation/AppGlobals.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Flow.h"

using namespace stagedata_test;
using namespace testing_support;

namespace {

// A file holding a list of flows, as parameter records hold them.
class cFlowFile : public cRecord {
 public:
  // The record registers no fields, so its base part is empty and only the flow vector follows it
  // in the file.
  cFlowFile() { DefineFields(nVersion); }
  void DefineFields(std::int32_t) override { ClearFields(); }
  // Base record first, then the flows; Write keeps the same order so Read can follow it.
  void Read(cRecordFile& file) override {
    cRecord::Read(file);
    ReadRecordVector(m_vFlow, file);
  }
  void Write(cRecordFile& file) override {
    cRecord::Write(file);
    WriteRecordVector(m_vFlow, file);
  }
  cVector<cFlow> m_vFlow;
};

enum eBlocks { WITH_MOVE = 1, WITH_SHOT = 2, WITH_CONDS = 4, WITH_FLOWS = 8 };

cCondition MakeCondition(int kind, int value) {
  cCondition condition;
  condition.m_byKind = static_cast<std::uint8_t>(kind);
  condition.m_nValue = value;
  condition.m_byOperator = 2;
  return condition;
}

// A command of the set and type with the blocks asked for; its parameters count up from 1.
cFlowCommand MakeCommand(int set, int type, unsigned blocks, int seed) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(set);
  command.m_byType = static_cast<std::int8_t>(type);
  command.m_nTime = static_cast<std::int16_t>(seed);
  command.m_nTimePerClone = -3;
  // Odd seeds make parallel commands, so both values occur in the round trip.
  command.m_byParallel = seed & 1;
  command.m_nSound = 2;
  command.m_bySoundOnScreen = 0;
  command.m_nAnime = 1;
  command.m_strText = "text " + std::to_string(seed);
  // Taking the count from the table means Validate neither cuts nor pads these parameters;
  // FindCmdInfo must return a row for the set and type.
  const CMDINFO* info = FindCmdInfo(set, type);
  for (int i = 0; i < info->nParamCount; ++i) command.m_vParam.push_back(i + 1);
  if (blocks & WITH_MOVE) {
    MakeEdMove(command.m_pEdMove);
    command.m_pEdMove->m_nSpeed = static_cast<std::int16_t>(seed);
    command.m_pEdMove->m_dBraking = 0.5;
  }
  if (blocks & WITH_SHOT) {
    MakeEdShot(command.m_pEdShot);
    command.m_pEdShot->m_nPower = -seed;
    command.m_pEdShot->m_anMoveType[2] = 7;
  }
  if (blocks & WITH_CONDS) {
    MakeCondList(command.m_pCondList);
    command.m_pCondList->m_byEnabled = 1;
    command.m_pCondList->m_vCondition = {MakeCondition(COND_STAGE_VAR, seed), MakeCondition(COND_DISTANCE, 2)};
  }
  if (blocks & WITH_FLOWS) {
    cFlow nested;
    nested.m_byID = 3;
    nested.m_byTrigger = TRIGGER_NONE;
    // The nested flow holds one block-free wait command, so the recursion stops after one level.
    nested.m_vCommand = {MakeCommand(CMDSET_CHARA, CMD_WAIT, 0, seed + 1)};
    command.m_vFlow = {nested};
  }
  return command;
}

// Every type of the set, each without blocks, with each block alone and with all of them.
cFlow FlowOfEveryType(int set) {
  cFlow flow;
  flow.m_byID = 1;
  flow.m_byFlagGroup = 2;
  flow.m_byCondMode = 1;
  flow.m_byOnce = 1;
  flow.m_byTrigger = 6;
  flow.m_byStorePartner = 1;
  flow.m_byPartnerSlot = 3;
  flow.m_byKeyStep = 7;
  flow.m_byKeyRepeat = 1;
  flow.m_vCondition = {MakeCondition(COND_COMMON_VAR, 4), MakeCondition(COND_STATUS, -8)};
  cKeyCondition key;
  key.m_nHoldMin = 1;
  key.m_nHoldMax = 30;
  key.m_vState[2] = KEY_PRESSED;
  flow.m_vKeyCondition = {key, cKeyCondition()};
  const int types = set == CMDSET_CHARA ? int(CHARA_CMD_COUNT) : int(ITEM_CMD_COUNT);
  int seed = 0;
  // Six commands per type, at index 6 * type + variant; 15 sets all four flags. The unary plus
  // turns the enumerators into int so the braced list has one type. Seeds run from 1.
  for (int type = 0; type < types; ++type)
    for (int blocks : {0, +WITH_MOVE, +WITH_SHOT, +WITH_CONDS, +WITH_FLOWS, 15})
      flow.m_vCommand.push_back(MakeCommand(set, type, static_cast<unsigned>(blocks), ++seed));
  return flow;
}

class FlowTest : public cStageDataTest {
 protected:
  void SetUp() override {
    cStageDataTest::SetUp();
    // Sword type 0 lasts 4 + 6 frames and type 1 lasts 12.
    m_host.m_vSwordFrames = {{4, 6}, {12}};
  }
};

// Save, load and save again: the second file must equal the first byte for byte, and the loaded
// values must match what MakeCommand set.
TEST_F(FlowTest, FlowsOfEveryCommandTypeAndBlockRoundTripByteForByte) {
  cFlowFile file;
  file.m_vFlow = {FlowOfEveryType(CMDSET_CHARA), FlowOfEveryType(CMDSET_ITEM)};
  const std::string first = m_dir.Game("first.dat");
  ASSERT_EQ(file.SaveFile(first.c_str()), 1);

  cFlowFile loaded;
  ASSERT_EQ(loaded.LoadFile(first.c_str()), 1);
  ASSERT_EQ(loaded.m_vFlow.size(), 2u);
  EXPECT_EQ(loaded.m_vFlow[0].m_vCommand.size(), 40u * 6);
  EXPECT_EQ(loaded.m_vFlow[1].m_vCommand.size(), 25u * 6);
  const std::string second = m_dir.Game("second.dat");
  ASSERT_EQ(loaded.SaveFile(second.c_str()), 1);
  EXPECT_EQ(ReadBytes(m_dir / "second.dat"), ReadBytes(m_dir / "first.dat"));

  // What was read is what was written.
  const cFlowCommand& shot = loaded.m_vFlow[0].m_vCommand[6 * CMD_SHOT + 5];
  ASSERT_TRUE(shot.m_pEdMove && shot.m_pEdShot && shot.m_pCondList);
  EXPECT_EQ(shot.m_pEdMove->m_dBraking, 0.5);
  EXPECT_EQ(shot.m_pEdShot->m_anMoveType[2], 7);
  EXPECT_EQ(shot.m_pCondList->m_vCondition.size(), 2u);
  ASSERT_EQ(shot.m_vFlow.size(), 1u);
  EXPECT_EQ(shot.m_vFlow[0].m_vCommand[0].m_byType, CMD_WAIT);
  // Item type 4 without blocks; its seed is 6 * 4 + 1 = 25, so the text is "text 25".
  const cFlowCommand& plain = loaded.m_vFlow[1].m_vCommand[6 * 4];
  EXPECT_EQ(plain.m_byType, 4);
  EXPECT_FALSE(plain.m_pEdMove || plain.m_pEdShot || plain.m_pCondList);
  EXPECT_EQ(plain.m_vParam.Count(), 21);
  EXPECT_EQ(plain.m_vParam[20], 21);
  EXPECT_EQ(plain.m_strText, "text 25");
  // The sword's time is its sword type's frames together (type 0: 4 + 6).
  EXPECT_EQ(loaded.m_vFlow[0].m_vCommand[6 * CMD_SWORD + 2].m_nTime, 10);
}

// BodyOf of a movement type lacking its block creates one. The expected body therefore sets the
// move entry to 1 and follows it with a fresh block's body, before the four zero counts for shot,
// conditions, flows and parameters.
TEST_F(FlowTest, AResetCommandHasTheDocumentedBody) {
  cFlowCommand command;
  command.m_byType = CMD_WAIT;
  command.m_strText = "ab";
  EXPECT_EQ(ToHex(BodyOf(command)), ToHex(Hex("08 00 00 00 | 00 | 01 | 00 00 | 00 00 | 00 | 00 00 | 01 | 00 00 |"
                                              "01 00 00 00 03 00 00 00 61 62 00 |"
                                              "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00")));

  // A movement command needs its block: one without it is given a new one.
  command.m_byType = CMD_MOVE_GROUND;
  cEdMove fresh;
  // Written before the ASSERT, because writing is what gives the command its move block.
  const Bytes body = BodyOf(command);
  ASSERT_TRUE(command.m_pEdMove);
  const Bytes expected = cBytes()
                             .Append(Hex("08 00 00 00 00 03 00 00 00 00 00 00 00 01 00 00"))
                             .Append(Hex("01 00 00 00 03 00 00 00 61 62 00"))
                             .I32(1)
                             .Append(BodyOf(fresh))
                             .Append(Hex("00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00"))
                             .Get();
  EXPECT_EQ(ToHex(body), ToHex(expected));
}

// Files at 763 store no condition entry; from 764 they store the entry and list header, and from
// 766 the conditions too. CMD_GAME_WAIT keeps what the file gives. CMD_FLOW_OPERATION always ends
// with a list, disabled when the file had none.
TEST_F(FlowTest, TheConditionBlockEntryIsStoredFrom764AndItsListFrom766) {
  const Bytes condition = BodyAt(kConditionFields, 766, std::vector<double>(23, 0));
  struct CASE {
    std::int32_t nVersion;
    Bytes conds;
    bool bBlock;
    size_t nConditions;
  };
  const CASE cases[] = {
      {763, {}, false, 0},
      {764, Hex("02 00 00 00 01 00 00 00 00 00"), true, 0},
      {765, Hex("02 00 00 00 01 01 00 00 00 00"), true, 0},
      {766, cBytes().Append(Hex("02 00 00 00 01 00 00 00 00 00 01 00 00 00")).Append(condition).Get(), true, 1},
  };
  for (const CASE& c : cases) {
    // "ゲームウエイト" keeps its block through the repairs; "フローの操作" gets a new one below 764.
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, CommandAt(c.nVersion, CMDSET_CHARA, CMD_GAME_WAIT, {5}, {}, {}, c.conds), c.nVersion))
        << c.nVersion;
    EXPECT_EQ(static_cast<bool>(command.m_pCondList), c.bBlock) << c.nVersion;
    if (command.m_pCondList) {
      EXPECT_EQ(command.m_pCondList->m_byEnabled, 1);
      EXPECT_EQ(command.m_pCondList->m_vCondition.size(), c.nConditions);
    }
    cFlowCommand operation;
    ASSERT_TRUE(ReadBody(operation, CommandAt(c.nVersion, CMDSET_CHARA, CMD_FLOW_OPERATION, {1, 2, 3, 4, 5}, {}, {},
                                              c.conds),
                         c.nVersion));
    ASSERT_TRUE(operation.m_pCondList) << c.nVersion;
    EXPECT_EQ(operation.m_pCondList->m_byEnabled, c.nVersion >= 764 ? 1 : 0) << c.nVersion;
  }
}

// A stored count of 0 gives each chara type its table row of zeros. Three sevens are cut or padded
// to each item type's table count.
TEST_F(FlowTest, AParameterCountOfZeroGivesTheTableRowOfZeros) {
  for (int type = 0; type < CHARA_CMD_COUNT; ++type) {
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, CommandAt(kFormatVersion, CMDSET_CHARA, type, {})));
    EXPECT_EQ(command.m_vParam, cVector<std::int32_t>(static_cast<size_t>(tblCharaCmd[type].nParamCount), 0)) << type;
  }
  for (int type = 0; type < ITEM_CMD_COUNT; ++type) {
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, CommandAt(kFormatVersion, CMDSET_ITEM, type, {7, 7, 7})));
    EXPECT_EQ(command.m_vParam.Count(), tblItemCmd[type].nParamCount) << type;
  }
}

// A flow body as a file of the version wrote it, with no conditions, keys or commands.
Bytes FlowAt(std::int32_t version, int trigger, int group, const std::string& name = "", int testOnly = 0) {
  cBytes bytes;
  std::vector<RAWFIELD> fields = {{1, 1}, {1, double(group)}, {1, double(testOnly)},
                                  {1, 0}, {1, 0}, {1, double(trigger)}};
  if (version >= 762) fields.push_back({1, 1});
  if (version >= 767) fields.push_back({1, 2});
  fields.push_back({1, 3});
  fields.push_back({1, 0});
  bytes.I32(static_cast<std::int32_t>(fields.size()));
  for (const RAWFIELD& field : fields) bytes.I8(static_cast<int>(field.dValue));
  if (version >= 676) {
    bytes.I32(1).Str(name);
  } else {
    bytes.I32(0);
  }
  // Zero counts for conditions, key steps and commands.
  return bytes.I32(0).I32(0).I32(0).Get();
}

// Each step above the file's version renumbers in turn: 131 takes 11 to 16 while 132 gives 15, and
// 899 maps 3 to 5 and 20 to 24 while 900 keeps 3. At 162 trigger 3 also clears flag group 4, which
// 163 keeps.
TEST_F(FlowTest, TriggersOfOlderVersionsAreRenumberedStepByStep) {
  struct CASE {
    std::int32_t nVersion;
    int nTrigger;
    int nGroup;
    int nTriggerRead;
    int nGroupRead;
  };
  const CASE cases[] = {
      {131, 11, 0, 16, 0},  {131, 10, 0, 14, 0}, {132, 11, 0, 15, 0}, {162, 3, 4, 5, 0},  {162, 0, 4, 0, 4},
      {163, 3, 4, 5, 4},    {163, 5, 0, 9, 0},  {164, 5, 0, 7, 0},   {761, 18, 0, 25, 0}, {762, 18, 0, 20, 0},
      {899, 3, 0, 5, 0},    {899, 1, 0, 1, 0},   {899, 2, 0, 3, 0},   {899, 20, 0, 24, 0}, {899, 0, 0, 0, 0},
      {900, 3, 0, 3, 0},    {991, 26, 5, 26, 5},
  };
  for (const CASE& c : cases) {
    cFlow flow;
    ASSERT_TRUE(ReadBody(flow, FlowAt(c.nVersion, c.nTrigger, c.nGroup), c.nVersion));
    EXPECT_EQ(flow.m_byTrigger, c.nTriggerRead) << c.nVersion << " trigger " << c.nTrigger;
    EXPECT_EQ(flow.m_byFlagGroup, c.nGroupRead) << c.nVersion << " trigger " << c.nTrigger;
    // Key step 3 comes from FlowAt's fixed field; the partner fields read 0 before the versions
    // that store them.
    EXPECT_EQ(flow.m_byKeyStep, 3);
    EXPECT_EQ(flow.m_byStorePartner, c.nVersion >= 762 ? 1 : 0);
    EXPECT_EQ(flow.m_byPartnerSlot, c.nVersion >= 767 ? 2 : 0);
  }
}

// The name is written as a one-string list right after the 4-byte count and 10 field bytes, but it
// reads back empty. The reread flow then writes like a default one, and a 675 flow, stored before
// names, still reports one registered string.
TEST_F(FlowTest, FlowNamesAreDroppedOnReading) {
  cFlow named;
  named.m_strName = "boss";
  const Bytes written = BodyOf(named);
  EXPECT_EQ(ToHex(Bytes(written.begin() + 14, written.begin() + 27)), "01 00 00 00 05 00 00 00 62 6F 73 73 00");
  cFlow read;
  ASSERT_TRUE(ReadBody(read, written));
  EXPECT_EQ(read.m_strName, "");
  EXPECT_EQ(BodyOf(read), BodyOf(*std::make_unique<cFlow>()));

  cFlow old;
  ASSERT_TRUE(ReadBody(old, FlowAt(675, 1, 0), 675));
  EXPECT_EQ(old.m_byID, 1);
  EXPECT_EQ(old.RegisteredStringCount(), 1);
}

TEST_F(FlowTest, TestPlayFlowsAreRemovedOutsideATestPlayOnly) {
  struct CASE {
    int bEditor;
    bool bKeep;
    size_t nFlows;
  };
  // The second flow is marked test-only. It is dropped only when neither bEditorLaunch nor m_bKeep
  // is set; either flag keeps all three.
  for (const CASE& c : {CASE{0, false, 2}, CASE{1, false, 3}, CASE{0, true, 3}, CASE{1, true, 3}}) {
    bEditorLaunch = c.bEditor;
    m_host.m_bKeep = c.bKeep;
    cBytes bytes;
    bytes.Fields({{1, CMDSET_ITEM}, {1, ITEMCMD_FLOW_CHANGE}, {2, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 0}}, {""});
    // Zero move, shot and condition entries, then 3 nested flows; after them come 2 parameters, 0
    // and 1.
    bytes.I32(0).I32(0).I32(0).I32(3);
    bytes.Append(FlowAt(kFormatVersion, 1, 0)).Append(FlowAt(kFormatVersion, 2, 0, "", 1));
    bytes.Append(FlowAt(kFormatVersion, 3, 0));
    bytes.I32(2).I32(0).I32(1);
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, bytes.Get()));
    ASSERT_EQ(command.m_vFlow.size(), c.nFlows) << c.bEditor << c.bKeep;
    EXPECT_EQ(command.m_vFlow.back().m_byTrigger, 3);
    if (c.nFlows == 2) {
      EXPECT_EQ(command.m_vFlow[0].m_byTrigger, 1);
    }
  }
}

TEST_F(FlowTest, FlowsNestedBeyondAnyEditorsDepthFailTheRead) {
  // Each level wraps the flow built so far in a flow change and a new outer flow; 15 levels read,
  // 17 fail.
  for (const auto& [depth, ok] : {std::pair{15, true}, std::pair{17, false}}) {
    cFlow flow;
    for (int level = 1; level < depth; ++level) {
      cFlowCommand command = MakeCommand(CMDSET_ITEM, ITEMCMD_FLOW_CHANGE, 0, level);
      command.m_vFlow = {flow};
      cFlow outer;
      outer.m_vCommand = {command};
      flow = outer;
    }
    cFlow read;
    EXPECT_EQ(ReadBody(read, BodyOf(flow)), ok) << depth;
  }
}

struct DAMAGE {
  const char* name;
  size_t nCutAt;       // bytes of the valid file kept
  std::int32_t nCount; // the count that follows them
};

TEST_F(FlowTest, ImpossibleCountsFailTheLoadAndLeaveTheRecord) {
  // One flow with one condition, one key step and one command holding one nested flow.
  cFlowFile file;
  cFlow flow;
  flow.m_vCondition = {MakeCondition(COND_COMMON_VAR, 1)};
  flow.m_vKeyCondition = {cKeyCondition()};
  flow.m_vCommand = {MakeCommand(CMDSET_ITEM, ITEMCMD_FLOW_CHANGE, WITH_FLOWS, 9)};
  file.m_vFlow = {flow};
  const Bytes valid = cBytes().I32(kFormatVersion).Append(BodyOf(file)).Get();

  // Offsets of the counts in the valid file: the version and the file's own empty part, then
  // the flow's 10 bytes and empty name, a condition of 34 bytes, a key step of 7 bytes and 19
  // states, and the command's 12 bytes, its text "text 9" and three empty block entries.
  const size_t flows = 12;
  const size_t conditions = flows + 4 + (4 + 10 + 4 + 4);
  const size_t keys = conditions + 4 + (4 + 34 + 4);
  const size_t keyStates = keys + 4 + (4 + 7 + 4);
  const size_t commands = keyStates + 4 + 19;
  const size_t nested = commands + 4 + (4 + 12 + 4 + 4 + 7) + 3 * 4;
  // The parameters are the file's last count: 4 bytes of count plus two 4-byte values.
  const size_t params = valid.size() - 4 - 8;
  for (const auto& [offset, count] : {std::pair{flows, 1}, std::pair{conditions, 1}, std::pair{keys, 1},
                                       std::pair{keyStates, 19}, std::pair{commands, 1}, std::pair{nested, 1},
                                       std::pair{params, 2}}) {
    std::int32_t stored;
    std::memcpy(&stored, &valid[offset], 4);
    EXPECT_EQ(stored, count) << offset;
  }

  // Each damage overwrites one count in place. Negative or huge counts, and 3 parameters where the
  // table gives 2, must make LoadFile return 0 and leave the record as it was.
  for (const DAMAGE& d : {DAMAGE{"flows", flows, -1}, DAMAGE{"conditions", conditions, -2},
                          DAMAGE{"conditions", conditions, 1000000}, DAMAGE{"keys", keys, -1},
                          DAMAGE{"key states", keyStates, -5}, DAMAGE{"key states", keyStates, 0x7FFFFFFF},
                          DAMAGE{"commands", commands, -1}, DAMAGE{"nested flows", nested, -1},
                          DAMAGE{"parameters", params, -1}, DAMAGE{"parameters", params, 3}}) {
    Bytes damaged(valid.begin(), valid.begin() + static_cast<long>(d.nCutAt));
    AppendInt32(damaged, d.nCount);
    damaged.insert(damaged.end(), valid.begin() + static_cast<long>(d.nCutAt) + 4, valid.end());
    WriteBytes(m_dir / "damaged.dat", damaged);
    cFlowFile record;
    // A full record is the baseline, so any partial load would change its body.
    record.m_vFlow = {FlowOfEveryType(CMDSET_ITEM)};
    const Bytes before = BodyOf(record);
    EXPECT_EQ(record.LoadFile(m_dir.Game("damaged.dat").c_str()), 0) << d.name << " " << d.nCount;
    EXPECT_EQ(BodyOf(record), before) << d.name;
  }
  WriteBytes(m_dir / "valid.dat", valid);
  cFlowFile record;
  EXPECT_EQ(record.LoadFile(m_dir.Game("valid.dat").c_str()), 1);
  // A valid load returns 1 and raises no fatal error.
  EXPECT_EQ(bFatalError, 0);
}

// A copy gets its own blocks, nested flows and parameters, so changing it leaves the original
// alone, and use_count of 1 shows the original shares no block. Assignment drops blocks the source
// lacks and deep-copies the rest, and Reset gives a default command's body.
TEST_F(FlowTest, CopiesOfACommandNeverShareABlock) {
  const cFlowCommand original = MakeCommand(CMDSET_CHARA, CMD_SHOT, WITH_MOVE | WITH_SHOT | WITH_CONDS | WITH_FLOWS, 4);
  cFlowCommand copy(original);
  ASSERT_TRUE(copy.m_pEdMove && copy.m_pEdShot && copy.m_pCondList);
  EXPECT_NE(copy.m_pEdMove, original.m_pEdMove);
  EXPECT_NE(copy.m_pEdShot, original.m_pEdShot);
  EXPECT_NE(copy.m_pCondList, original.m_pCondList);
  copy.m_pEdMove->m_nSpeed = 77;
  copy.m_pEdShot->m_nPower = 77;
  copy.m_pCondList->m_vCondition.clear();
  copy.m_vFlow[0].m_byID = 9;
  copy.m_vParam.push_back(1);
  EXPECT_EQ(original.m_pEdMove->m_nSpeed, 4);
  EXPECT_EQ(original.m_pEdShot->m_nPower, -4);
  EXPECT_EQ(original.m_pCondList->m_vCondition.size(), 2u);
  EXPECT_EQ(original.m_vFlow[0].m_byID, 3);
  EXPECT_EQ(original.m_pEdMove.use_count(), 1);

  cFlowCommand assigned = MakeCommand(CMDSET_CHARA, CMD_JUMP, WITH_MOVE | WITH_CONDS, 1);
  assigned = MakeCommand(CMDSET_CHARA, CMD_WAIT, WITH_SHOT, 2);
  EXPECT_FALSE(assigned.m_pEdMove);
  EXPECT_FALSE(assigned.m_pCondList);
  ASSERT_TRUE(assigned.m_pEdShot);
  cFlowCommand target = MakeCommand(CMDSET_CHARA, CMD_JUMP, WITH_MOVE, 1);
  const cFlowCommand source = MakeCommand(CMDSET_CHARA, CMD_JUMP, WITH_MOVE, 2);
  target = source;
  EXPECT_EQ(target.m_pEdMove->m_nSpeed, 2);
  EXPECT_NE(target.m_pEdMove, source.m_pEdMove);
  EXPECT_EQ(BodyOf(target), BodyOf(*std::make_unique<cFlowCommand>(source)));

  cFlowCommand reset = original;
  reset.Reset();
  EXPECT_EQ(BodyOf(reset), BodyOf(*std::make_unique<cFlowCommand>()));
}

}  // namespace
