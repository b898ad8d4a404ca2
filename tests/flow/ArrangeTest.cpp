// Arrangements: which stored value each row changes, the variable they compute with, the
// ranges of the kind-specific rows, the reference checks, the queues of flows and of the hero,
// and the arrangement carried into the next command of a running flow.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "FlowFixture.h"
#include "flow/FlowArranges.h"
#include "play/FlowContextGuard.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SaveData.h"
#include "stagedata/ArrangeParamTable.h"
#include "stagedata/Flow.h"

using namespace flow_fixture;

namespace {

enum { AOP_SET = 0, AOP_ADD = 1 };
enum { SRC_COMMON = 0, SRC_STAGE, SRC_CHARA, SRC_FLOW };

cVector<std::int32_t> Entry(int type, int index, int op, int source, int number) {
  return cVector<std::int32_t>{type, index, op, source, number};
}

cFlowCommand WithShot(int type) {
  cFlowCommand cmd = Cmd(type);
  MakeEdShot(cmd.m_pEdShot);
  return cmd;
}

cFlowCommand WithMove(int type) {
  cFlowCommand cmd = Cmd(type);
  MakeEdMove(cmd.m_pEdMove);
  return cmd;
}

class ArrangeTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    InitArrangeParamTable();
    dbProject.m_vSound.resize(10);
    dbProject.m_vEffect.resize(10);
  }
  // Applies "set to common variable 7" after putting the value there.
  void SetTo(cFlowCommand& cmd, int type, int index, std::int32_t value, cChara* pOwner = nullptr) {
    svPlay.m_vCommonVar[7] = value;
    ApplyArrange(&cmd, Entry(type, index, AOP_SET, SRC_COMMON, 7), pOwner);
  }
};

TEST_F(ArrangeTest, RowsAddressTheirStoredValues) {
  {
    cFlowCommand warp = WithMove(CMD_WARP);
    SetTo(warp, CMD_WARP, 3, 20000);
    EXPECT_EQ(warp.m_pEdMove->m_nTargetY, 16383);
    SetTo(warp, CMD_WARP, 4, -700);
    EXPECT_EQ(warp.m_pEdMove->m_nTargetDotX, -640);
    SetTo(warp, CMD_WARP, 0, 3);
    EXPECT_EQ(warp.m_pEdMove->m_nDistance, 3);
    EXPECT_EQ(warp.m_pEdMove->m_nTargetX, 0);
  }
  {
    // The message rows 1-4 are X, Y and the two offsets, parameters 1-4; row 0 is parameter 13.
    cFlowCommand msg = Cmd(CMD_MESSAGE);
    for (int row = 0; row < 5; ++row) SetTo(msg, CMD_MESSAGE, row, 10 + row);
    EXPECT_EQ((std::vector<int>{msg.m_vParam[13], msg.m_vParam[1], msg.m_vParam[2], msg.m_vParam[3],
                                msg.m_vParam[4]}),
              (std::vector<int>{10, 11, 12, 13, 14}));
  }
  {
    cFlowCommand homing = WithMove(CMD_MOVE_HOMING);
    SetTo(homing, CMD_MOVE_HOMING, 0, 99);
    SetTo(homing, CMD_MOVE_HOMING, 3, 17);
    EXPECT_EQ(homing.m_pEdMove->m_nHoming, 10);
    EXPECT_EQ(homing.m_pEdMove->m_nTargetDotX, 17);
  }
  {
    cFlowCommand shot = WithShot(CMD_SHOT);
    SetTo(shot, CMD_SHOT, 14, 4);
    SetTo(shot, CMD_SHOT, 28, -1234567);
    SetTo(shot, CMD_SHOT, 29, -5);
    EXPECT_EQ(shot.m_nSound, 4);
    EXPECT_EQ(shot.m_pEdShot->m_nPower, -999999);
    // The impact byte holds a signed value, and further arrangements read it so.
    EXPECT_EQ(static_cast<std::int8_t>(shot.m_pEdShot->m_byImpact), -5);
    svPlay.m_vCommonVar[7] = 3;
    ApplyArrange(&shot, Entry(CMD_SHOT, 29, AOP_ADD, SRC_COMMON, 7), nullptr);
    EXPECT_EQ(static_cast<std::int8_t>(shot.m_pEdShot->m_byImpact), -2);
  }
  {
    // A summoned chara's lifetime is the range field; its group follows.
    cFlowCommand summon = WithShot(CMD_SUMMON_CHARA);
    SetTo(summon, CMD_SUMMON_CHARA, 1, 50);
    SetTo(summon, CMD_SUMMON_CHARA, 2, 9);
    SetTo(summon, CMD_SUMMON_CHARA, 6, 4);
    EXPECT_EQ(summon.m_pEdShot->m_nRange, 50);
    EXPECT_EQ(summon.m_pEdShot->m_byForce, 7);
    EXPECT_EQ(summon.m_pEdShot->m_byCount, 4);
  }
}

TEST_F(ArrangeTest, StatusOperationRowsFollowTheSideKinds) {
  cFlowCommand op = Cmd(CMD_STATUS);
  SetTo(op, CMD_STATUS, 0, 3);
  SetTo(op, CMD_STATUS, 4, 4);
  EXPECT_EQ(op.m_vParam[2], 3);
  // A constant operand has no variable list: the right side's number stays.
  EXPECT_EQ(op.m_vParam[12], 0);
  op.m_vParam[0] = 2;  // the flow variable side
  op.m_vParam[7] = 4;  // a flow variable operand
  SetTo(op, CMD_STATUS, 0, 2);
  SetTo(op, CMD_STATUS, 4, 1);
  EXPECT_EQ(op.m_vParam[5], 2);
  EXPECT_EQ(op.m_vParam[15], 1);
  SetTo(op, CMD_STATUS, 0, 3);
  EXPECT_EQ(op.m_vParam[5], 2) << "a flow variable number above 2";
  op.m_vParam[0] = 1;  // a variable of scope 1 (stage)
  op.m_vParam[1] = 1;
  SetTo(op, CMD_STATUS, 0, 999);
  EXPECT_EQ(op.m_vParam[2], 999);
}

TEST_F(ArrangeTest, KindSpecificRowsTakeTheRangeOfTheKind) {
  cFlowCommand shot = WithShot(CMD_SHOT);
  cEdShot& s = *shot.m_pEdShot;
  s.m_byFormation = 3;  // "落雷": row 3 is the number of columns, 1 ... 50
  SetTo(shot, CMD_SHOT, 3, 80);
  EXPECT_EQ(s.m_anFormation[1], 50);
  SetTo(shot, CMD_SHOT, 3, -4);
  EXPECT_EQ(s.m_anFormation[1], 1);
  s.m_byFormation = 0;  // "直進A" has no second value: 0 ... 0
  SetTo(shot, CMD_SHOT, 3, 80);
  EXPECT_EQ(s.m_anFormation[1], 0);
  s.m_byMoveType = 8;  // "ウェーブ": row 17 is the wave's speed, 0 ... 100
  SetTo(shot, CMD_SHOT, 17, 300);
  EXPECT_EQ(s.m_anMoveType[1], 100);
  // Kinds outside the tables leave the values as they are.
  s.m_byFormation = 6;
  s.m_anFormation[1] = 7;
  SetTo(shot, CMD_SHOT, 3, 20);
  EXPECT_EQ(s.m_anFormation[1], 7);
  s.m_byMoveType = 10;
  s.m_anMoveType[1] = 7;
  SetTo(shot, CMD_SHOT, 17, 20);
  EXPECT_EQ(s.m_anMoveType[1], 7);
}

TEST_F(ArrangeTest, EntriesThatChangeNothing) {
  cFlowCommand shot = WithShot(CMD_SHOT);
  shot.m_pEdShot->m_byCount = 1;
  const auto count = [&shot] { return shot.m_pEdShot->m_byCount; };
  svPlay.m_vCommonVar[3] = 5;
  Scene().m_vStageVar[3] = 5;
  std::int32_t flowVars[2] = {5, 5};
  Scene().m_pFlowVars = flowVars;
  struct CASE {
    const char* name;
    cVector<std::int32_t> entry;
  };
  const CASE cases[] = {
      {"another type", Entry(CMD_SWORD, 5, AOP_SET, SRC_COMMON, 3)},
      {"variable 0", Entry(CMD_SHOT, 5, AOP_SET, SRC_COMMON, 0)},
      {"negative variable", Entry(CMD_SHOT, 5, AOP_SET, SRC_STAGE, -1)},
      {"common variable past the list", Entry(CMD_SHOT, 5, AOP_SET, SRC_COMMON, kCommonVariables)},
      {"stage variable past the list", Entry(CMD_SHOT, 5, AOP_SET, SRC_STAGE, 100000)},
      {"chara variable without an owner", Entry(CMD_SHOT, 5, AOP_SET, SRC_CHARA, 1)},
      {"flow variable 3", Entry(CMD_SHOT, 5, AOP_SET, SRC_FLOW, 3)},
      {"unknown source", Entry(CMD_SHOT, 5, AOP_SET, 4, 1)},
      {"row past the list", Entry(CMD_SHOT, 32, AOP_SET, SRC_COMMON, 3)},
      {"negative row", Entry(CMD_SHOT, -1, AOP_SET, SRC_COMMON, 3)},
      {"short entry", cVector<std::int32_t>{CMD_SHOT, 5, AOP_SET, SRC_COMMON}},
  };
  for (const CASE& c : cases) {
    ApplyArrange(&shot, c.entry, nullptr);
    EXPECT_EQ(count(), 1) << c.name;
  }
  ApplyArrange(&shot, Entry(CMD_SHOT, 5, AOP_SET, SRC_FLOW, 2), nullptr);
  EXPECT_EQ(count(), 5);
  Scene().m_pFlowVars = nullptr;
}

TEST_F(ArrangeTest, CommandsWithoutTheValueStayAsTheyAre) {
  svPlay.m_vCommonVar[1] = 9;
  // The movements without arrangeable values.
  for (int type : {CMD_MOVE_GROUND, CMD_MOVE_CIRCLE, CMD_MOVE_AVOID}) {
    cFlowCommand move = WithMove(type);
    const cEdMove before = *move.m_pEdMove;
    for (int row = 0; row < 6; ++row) ApplyArrange(&move, Entry(type, row, AOP_SET, SRC_COMMON, 1), nullptr);
    EXPECT_EQ(move.m_pEdMove->m_nTargetX, before.m_nTargetX);
    EXPECT_EQ(move.m_pEdMove->m_nAngle, before.m_nAngle);
  }
  // A shot without its block.
  cFlowCommand bare = Cmd(CMD_SHOT);
  ApplyArrange(&bare, Entry(CMD_SHOT, 5, AOP_SET, SRC_COMMON, 1), nullptr);
  EXPECT_EQ(bare.m_pEdShot, nullptr);
  // Item types 0 and 1 are no chara types, even with a block.
  for (int type : {0, 1}) {
    cFlowCommand item;
    item.m_byCmdSet = CMDSET_ITEM;
    item.m_byType = static_cast<std::int8_t>(type);
    MakeEdShot(item.m_pEdShot);
    ApplyArrange(&item, Entry(15 + type, 5, AOP_SET, SRC_COMMON, 1), nullptr);
    EXPECT_EQ(item.m_pEdShot->m_byCount, 0) << type;
  }
}

TEST_F(ArrangeTest, ReferencesMustNameAnEntry) {
  cFlowCommand turn = Cmd(CMD_TURN);
  turn.m_nSound = 2;
  SetTo(turn, CMD_TURN, 0, 12);
  EXPECT_EQ(turn.m_nSound, 2) << "past the Sound database";
  SetTo(turn, CMD_TURN, 0, 9);
  EXPECT_EQ(turn.m_nSound, 9);

  cFlowCommand shot = WithShot(CMD_SHOT);
  shot.m_pEdShot->m_nItem = 0;
  SetTo(shot, CMD_SHOT, 31, 0);
  EXPECT_EQ(shot.m_pEdShot->m_nItem, 0) << "palette byte 0 names no item";

  cFlowCommand graphic = Cmd(CMD_GRAPHIC);
  graphic.m_vParam[1] = 3;
  SetTo(graphic, CMD_GRAPHIC, 0, 119);
  EXPECT_EQ(graphic.m_vParam[1], 119);
  SetTo(graphic, CMD_GRAPHIC, 0, 120);
  EXPECT_EQ(graphic.m_vParam[1], 119);
  graphic.m_vParam[0] = 4;  // the chara bitmap database
  dbProject.m_vBmpCharaExc.resize(200);
  SetTo(graphic, CMD_GRAPHIC, 0, 150);
  EXPECT_EQ(graphic.m_vParam[1], 150);
  SetTo(graphic, CMD_GRAPHIC, 0, 200);
  EXPECT_EQ(graphic.m_vParam[1], 150);
  SetTo(graphic, CMD_GRAPHIC, 1, -5);
  EXPECT_EQ(graphic.m_vParam[2], -5);

  // An empty list leaves the command as it is.
  dbProject.m_vBgm.clear();
  cFlowCommand bgm = Cmd(CMD_BGM);
  bgm.m_vParam[0] = 1;
  SetTo(bgm, CMD_BGM, 0, 1);
  EXPECT_EQ(bgm.m_vParam[0], 1);
  SetTo(bgm, CMD_BGM, 0, 3);
  EXPECT_EQ(bgm.m_vParam[0], 1);
}

TEST_F(ArrangeTest, CharaVariablesAreTheOwners) {
  cNpc& owner = CharaWith({});
  owner.m_vVars[2] = 6;
  cFlowCommand jump = Cmd(CMD_JUMP);
  ApplyArrange(&jump, Entry(CMD_JUMP, 0, AOP_SET, SRC_CHARA, 2), &owner);
  EXPECT_EQ(jump.m_nSound, 6);
}

TEST_F(ArrangeTest, QueuesOfTheFlowAndOfTheHero) {
  cHero& hero = HeroWith({});
  cFlowCommand first = Cmd(CMD_ARRANGE);
  first.m_vParam = Entry(CMD_SHOT, 5, AOP_ADD, SRC_COMMON, 3);
  cFlowCommand second = Cmd(CMD_ARRANGE);
  second.m_vParam = Entry(CMD_SHOT, 9, AOP_SET, SRC_COMMON, 4);

  // Without a running flow a chara's arrangement goes nowhere.
  ExecArrange(&hero, &first);
  EXPECT_TRUE(hero.m_lstItemArranges.empty());

  cFlowRun run;
  {
    cFlowContextGuard context(Scene(), &hero, &run, nullptr, nullptr);
    ExecArrange(&hero, &first);
    ExecArrange(&hero, &second);
  }
  ASSERT_EQ(run.m_lstArranges.size(), 2u);
  EXPECT_EQ(run.m_lstArranges.front(), first.m_vParam);
  EXPECT_EQ(run.m_lstArranges.back(), second.m_vParam);

  // An item's arrangement lands on the player's hero, whatever flow is running.
  cFlowCommand item = first;
  item.m_byCmdSet = CMDSET_ITEM;
  item.m_byType = 23;
  cFlowRun other;
  {
    cFlowContextGuard context(Scene(), &hero, &other, nullptr, nullptr);
    ExecArrange(&hero, &item);
  }
  EXPECT_TRUE(other.m_lstArranges.empty());
  ASSERT_EQ(hero.m_lstItemArranges.size(), 1u);
  EXPECT_EQ(hero.m_lstItemArranges.front(), first.m_vParam);

  // The item command "効果音の再生" runs as chara type 35.
  svPlay.m_vCommonVar[3] = 4;
  hero.m_lstItemArranges.push_back(Entry(CMD_SOUND, 0, AOP_SET, SRC_COMMON, 3));
  cFlowCommand sound;
  sound.m_byCmdSet = CMDSET_ITEM;
  sound.m_byType = 20;
  sound.m_vParam.assign(1, 1);
  ApplyPlayerArranges(&sound, hero);
  EXPECT_EQ(sound.m_vParam[0], 4);
}

// Entries and commands of any values, blocks or none, parameters too few: nothing reads or
// writes outside what the command holds.
TEST_F(ArrangeTest, AnyEntryOnAnyCommandIsSafe) {
  std::mt19937 random(991);
  const auto any = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::int32_t extremes[] = {INT32_MIN, -1, 0, 1, 2, 5, 999, INT32_MAX};
  for (int n = 1; n < 10; ++n) svPlay.m_vCommonVar[n] = extremes[n % 8];
  for (int i = 0; i < 20000; ++i) {
    cFlowCommand cmd;
    cmd.m_byCmdSet = static_cast<std::uint8_t>(any(0, 1));
    cmd.m_byType = static_cast<std::int8_t>(any(-2, 41));
    cmd.m_vParam.resize(static_cast<std::size_t>(any(0, 26)));
    for (std::int32_t& value : cmd.m_vParam) value = extremes[any(0, 7)];
    if (any(0, 1)) MakeEdShot(cmd.m_pEdShot);
    if (any(0, 1)) MakeEdMove(cmd.m_pEdMove);
    if (cmd.m_pEdShot) {
      cmd.m_pEdShot->m_byFormation = static_cast<std::uint8_t>(any(0, 7));
      cmd.m_pEdShot->m_byMoveType = static_cast<std::uint8_t>(any(0, 11));
      cmd.m_pEdShot->m_byItemPalette = static_cast<std::uint8_t>(any(0, 3));
    }
    cVector<std::int32_t> entry(static_cast<std::size_t>(any(0, 6)));
    for (std::int32_t& value : entry) value = any(-1, 40);
    if (entry.Count() >= kArrangeEntrySize) {
      entry[ARR_TYPE] = cmd.CharaType();
      entry[ARR_NUMBER] = any(-1, 10);
      entry[ARR_OP] = any(-1, 7);
    }
    ApplyArrange(&cmd, entry, nullptr);
  }
  EXPECT_EQ(bFatalError, 0) << "an index outside its list";
}

// A flow that arranges its shot command from common variable 3 on every run.
class ArrangeFlowTest : public ArrangeTest {
 protected:
  cNpc& Shooter(int nNext) {
    cFlowCommand arrange = Cmd(CMD_ARRANGE);
    arrange.m_vParam = Entry(CMD_SHOT, 5, AOP_ADD, SRC_COMMON, 3);
    cFlowCommand next = nNext == CMD_SHOT ? WithShot(CMD_SHOT) : WithMove(nNext);
    cFlowCommand shot = WithShot(CMD_SHOT);
    shot.m_pEdShot->m_byCount = 1;
    if (nNext == CMD_SHOT) return CharaWith({Flow(TRIGGER_ALWAYS, {arrange, shot})});
    return CharaWith({Flow(TRIGGER_ALWAYS, {arrange, next, shot})});
  }
  // The shot counts the definition holds after each frame, without repeats.
  std::vector<int> Counts(cNpc& chara, int nCommand, int nFrames) {
    std::vector<int> counts;
    for (int k = 0; k < nFrames; ++k) {
      PlayFrame(chara);
      const int count = chara.m_Param.m_vFlow[0].m_vCommand[nCommand].m_pEdShot->m_byCount;
      if (counts.empty() || counts.back() != count) counts.push_back(count);
    }
    return counts;
  }
};

TEST_F(ArrangeFlowTest, ShotCountGrowsEachTimeThePairRuns) {
  svPlay.m_vCommonVar[3] = 2;
  cNpc& chara = Shooter(CMD_SHOT);
  const std::vector<int> counts = Counts(chara, 1, 8);
  ASSERT_GE(counts.size(), 3u);
  EXPECT_EQ((std::vector<int>(counts.begin(), counts.begin() + 3)), (std::vector<int>{1, 3, 5}));
}

TEST_F(ArrangeFlowTest, AnUnrelatedNextCommandConsumesTheArrangement) {
  svPlay.m_vCommonVar[3] = 2;
  cNpc& chara = Shooter(CMD_MOVE_LINE);
  EXPECT_EQ(Counts(chara, 2, 12), (std::vector<int>{1}));
  EXPECT_TRUE(chara.m_vFlowRuns[0].m_lstArranges.empty());
}

}  // namespace
