// Condition lists and the owners' existence tests with their latches.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "flow/FlowRun.h"
#include "project/SaveData.h"

using namespace play_fixture;

namespace {

// The casts narrow the kind and operator to a byte and the variable number to 16 bits.
cCondition Cond(int kind, int var, int op, int value) {
  cCondition cond;
  cond.m_byKind = static_cast<std::uint8_t>(kind);
  cond.m_nVarNumber = static_cast<std::int16_t>(var);
  cond.m_byOperator = static_cast<std::uint8_t>(op);
  cond.m_nValue = value;
  return cond;
}

// Every condition test gets a hero at (400, 500) as the default subject.
class ConditionTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    m_pHero = &MakeHero(NpcParam(), 400, 500);
  }
  cHero* m_pHero = nullptr;
};

// Operators 0 to 5 behave as equal, not equal, >=, <=, > and <, as the paired cases show.
// Operators 6 and 7 follow only the listed cases. Operators 8 and 255 never hold.
TEST_F(ConditionTest, VariableKindsCompareWithEveryOperator) {
  struct CASE {
    int variable, op, value, result;
  };
  const CASE cases[] = {
      {5, 0, 5, 1},  {5, 0, 4, 0},  {5, 1, 4, 1}, {5, 1, 5, 0}, {5, 2, 5, 1},  {4, 2, 5, 0},  {5, 3, 5, 1},
      {6, 3, 5, 0},  {6, 4, 5, 1},  {5, 4, 5, 0}, {4, 5, 5, 1}, {5, 5, 5, 0},  {-9, 6, 3, 1}, {7, 6, 3, 0},
      {7, 6, 0, 1},  {7, 7, 3, 1},  {9, 7, 3, 0}, {7, 7, 0, 0}, {5, 8, 5, 0},  {5, 255, 5, 0},
  };
  cSceneGame& scene = Scene();
  // The loop relies on the variable kinds lying between COND_COMMON_VAR and COND_CHARA_VAR. For
  // each case all three stores are zeroed and only the store for that kind is set, so a kind that
  // read the wrong store would fail.
  for (int kind = COND_COMMON_VAR; kind <= COND_CHARA_VAR; ++kind) {
    for (const CASE& c : cases) {
      svPlay.m_vCommonVar[12] = scene.m_vStageVar[12] = m_pHero->m_vVars[7] = 0;
      const int var = kind == COND_CHARA_VAR ? 7 : 12;
      (kind == COND_COMMON_VAR ? svPlay.m_vCommonVar[12] : kind == COND_STAGE_VAR ? scene.m_vStageVar[12]
                                                                                  : m_pHero->m_vVars[7]) = c.variable;
      EXPECT_EQ(scene.TestCondition(Cond(kind, var, c.op, c.value), m_pHero, nullptr), c.result)
          << kind << ": " << c.variable << " op " << c.op << " " << c.value;
    }
  }
}

// Kinds 0, 8 and 255 fall outside the known kinds and always answer 0.
TEST_F(ConditionTest, KindsOutsideTheTableNeverHold) {
  for (int kind : {0, 8, 255}) EXPECT_EQ(Scene().TestCondition(Cond(kind, 0, 0, 0), m_pHero, nullptr), 0) << kind;
}

// Variable number 1000 is past the end: the fatal flag is raised and variable 0 is read, and its
// value 0 equals 0.
TEST_F(ConditionTest, AVariableNumberOutsideTheVariablesTakesTheIndexPath) {
  EXPECT_EQ(Scene().TestCondition(Cond(COND_STAGE_VAR, 1000, 0, 0), m_pHero, nullptr), 1);  // variable 0 stands in
  EXPECT_EQ(bFatalError, 1);
}

// Mode 0 needs every condition and holds on an empty list. Mode 1 needs any condition and fails on
// an empty list. Modes 2 and -1 answer 0 even for a true list.
TEST_F(ConditionTest, ListModes) {
  cSceneGame& scene = Scene();
  scene.m_vStageVar[1] = 1;
  const cCondition yes = Cond(COND_STAGE_VAR, 1, 0, 1), no = Cond(COND_STAGE_VAR, 1, 0, 2);
  struct CASE {
    cVector<cCondition> list;
    int mode, result;
  };
  const CASE cases[] = {
      {{}, 0, 1},         {{}, 1, 0},          {{}, 2, 0},        {{yes, yes}, 0, 1}, {{yes, no}, 0, 0},
      {{no, yes}, 1, 1},  {{no, no}, 1, 0},    {{yes}, 2, 0},     {{yes}, -1, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(scene.TestConditionList(c.list, c.mode, m_pHero, nullptr), c.result) << c.list.size() << " " << c.mode;
}

// Any true result sets the latch. A once list then answers 1 without testing again, while a plain
// list is tested again and falls back to 0.
TEST_F(ConditionTest, AOnceListStaysTrueAndAPlainListIsTestedAgain) {
  cSceneGame& scene = Scene();
  cCharaParam param = NpcParam();
  param.m_vCondition = {Cond(COND_STAGE_VAR, 1, 2, 1)};
  param.m_byCondOnce = 1;
  cNpc& once = AddChara(param, 500, 500);
  param.m_byCondOnce = 0;
  cNpc& plain = AddChara(param, 500, 500);
  EXPECT_EQ(scene.TestCharaConditions(once), 0);
  EXPECT_EQ(once.m_bCondLatched, 0);
  scene.m_vStageVar[1] = 1;
  EXPECT_EQ(scene.TestCharaConditions(once), 1);
  EXPECT_EQ(scene.TestCharaConditions(plain), 1);
  EXPECT_EQ(once.m_bCondLatched, 1);
  EXPECT_EQ(plain.m_bCondLatched, 1);  // latched whatever the once byte
  scene.m_vStageVar[1] = 0;
  EXPECT_EQ(scene.TestCharaConditions(once), 1);
  EXPECT_EQ(scene.TestCharaConditions(plain), 0);
}

// A chara with no conditions passes in mode 0 but fails in mode 1, and the failure leaves the
// latch clear.
TEST_F(ConditionTest, EmptyOwnerListsHoldInModeZeroOnly) {
  cSceneGame& scene = Scene();
  cCharaParam param = NpcParam();
  cNpc& any = AddChara(param, 500, 500);
  EXPECT_EQ(scene.TestCharaConditions(any), 1);
  any.m_Param.m_byCondMode = 1;
  EXPECT_EQ(scene.TestCharaConditions(any), 0);
  EXPECT_EQ(any.m_bCondLatched, 0);
}

// Blocks and items test against the hero, and a block keeps its latch in the low byte of m_nLatch.
// Clearing that latch makes the block test again. A chara tests against itself, so only its own
// variable 0 makes it pass.
TEST_F(ConditionTest, OwnersTestWithTheirOwnSubjects) {
  cSceneGame& scene = Scene();
  m_pHero->m_vVars[0] = 3;
  const cCondition heroVar = Cond(COND_CHARA_VAR, 0, 0, 3);
  // A block and an item ask about the hero.
  cBlockCell& cell = PutBlock(2, 2);
  cell.m_vCondition = {heroVar};
  cell.m_byCondOnce = 1;
  EXPECT_EQ(scene.TestBlockConditions(cell), 1);
  EXPECT_EQ(cell.m_nLatch & 0xFF, 1);
  m_pHero->m_vVars[0] = 0;
  EXPECT_EQ(scene.TestBlockConditions(cell), 1);
  cell.m_nLatch = 0;
  EXPECT_EQ(scene.TestBlockConditions(cell), 0);
  cItemParam itemParam;
  itemParam.m_vCondition = {heroVar};
  cItem& item = scene.m_World.m_lstItem.emplace_back();
  item.Setup(0, &itemParam, 0);
  EXPECT_EQ(scene.TestItemConditions(item), 0);
  m_pHero->m_vVars[0] = 3;
  EXPECT_EQ(scene.TestItemConditions(item), 1);
  EXPECT_EQ(item.m_bCondLatched, 1);
  // A chara asks about itself.
  cCharaParam param = NpcParam();
  param.m_vCondition = {heroVar};
  cNpc& chara = AddChara(param, 500, 500);
  EXPECT_EQ(scene.TestCharaConditions(chara), 0);
  chara.m_vVars[0] = 3;
  EXPECT_EQ(scene.TestCharaConditions(chara), 1);
}

// The latch lives in the run rather than in the flow, so the condition stays true after the
// chara's variable returns to 0.
TEST_F(ConditionTest, AFlowTestsWithItsCharaAndLatchesInItsRun) {
  cSceneGame& scene = Scene();
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  cFlow flow;
  flow.m_vCondition = {Cond(COND_CHARA_VAR, 2, 0, 1)};
  flow.m_byOnce = 1;
  cFlowRun run;
  run.m_pFlow = &flow;
  EXPECT_EQ(scene.TestFlowConditions(run, chara), 0);
  chara.m_vVars[2] = 1;
  EXPECT_EQ(scene.TestFlowConditions(run, chara), 1);
  EXPECT_EQ(run.m_bCondLatched, 1);
  chara.m_vVars[2] = 0;
  EXPECT_EQ(scene.TestFlowConditions(run, chara), 1);
}

// A cell with conditions answers hit type 0 while they fail and 1 while they hold.
TEST_F(ConditionTest, ACellWithConditionsOnlyStopsWhileTheyHold) {
  cSceneGame& scene = Scene();
  cBlockCell& cell = PutBlock(4, 4);
  cell.m_vCondition = {Cond(COND_STAGE_VAR, 3, 0, 1)};
  EXPECT_EQ(cell.GetHitType(1), 0);
  scene.m_vStageVar[3] = 1;
  EXPECT_EQ(cell.GetHitType(1), 1);
}

}  // namespace
