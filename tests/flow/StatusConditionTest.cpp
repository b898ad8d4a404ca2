// The status condition (kind 4), the switch statuses and states (kinds 5 and 6) and the distance
// condition (kind 7), tested through the scene's condition test.
#include <gtest/gtest.h>

#include <tuple>

#include "FlowFixture.h"
#include "flow/StatusVocabulary.h"
#include "foundation/Random.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/RemapDirection.h"
#include "stagedata/Stage.h"

using namespace flow_fixture;

namespace {

enum { CMP_EQ = 0, CMP_NE, CMP_GE, CMP_LE, CMP_GT, CMP_LT };
enum { RIGHT_CONST = 0, RIGHT_RANDOM, RIGHT_STATUS, RIGHT_VARIABLE, RIGHT_FLOW_VAR };

class StatusConditionTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    std::tie(m_pSubject, m_pOther) = SubjectAndTarget(10, 0, 400);
  }
  void TearDown() override {
    SetReplayPlaybackVersion(kFormatVersion);
    cFlowTest::TearDown();
  }

  int Test(const cCondition& cond) { return Scene().TestCondition(cond, m_pSubject, m_nVars); }

  // Kind 4 comparing a status of an object with a constant.
  static cCondition StatusIs(int object, int status, int op, int value) {
    cCondition cond;
    cond.m_byKind = COND_STATUS;
    cond.m_byLeftSubject = static_cast<std::uint8_t>(object);
    cond.m_byLeftStatus = static_cast<std::uint8_t>(status);
    cond.m_byOperator = static_cast<std::uint8_t>(op);
    cond.m_nValue = value;
    return cond;
  }
  static cCondition Kind(int kind, int subject, int status, int op, int value = 0) {
    cCondition cond;
    cond.m_byKind = static_cast<std::uint8_t>(kind);
    cond.m_byLeftSubject = static_cast<std::uint8_t>(subject);
    cond.m_byLeftStatus = static_cast<std::uint8_t>(status);
    cond.m_byOperator = static_cast<std::uint8_t>(op);
    cond.m_nVarNumber = static_cast<std::int16_t>(value);
    return cond;
  }
  // Kind 7 toward the target in slot 1 (or the hero, subject 0).
  static cCondition Distance(int area, int halfBlocks, int dots, int op = 0, int subject = 1) {
    cCondition cond;
    cond.m_byKind = COND_DISTANCE;
    cond.m_byLeftSubject = static_cast<std::uint8_t>(subject);
    cond.m_byDistanceArea = static_cast<std::uint8_t>(area);
    cond.m_nValue = halfBlocks;
    cond.m_nRightVarNumber = static_cast<std::int16_t>(dots);
    cond.m_byOperator = static_cast<std::uint8_t>(op);
    return cond;
  }
  void MoveOther(double dX, double dY) {
    PlaceBody(*m_pOther, dX, dY);
    m_pOther->UpdateScreenRect();
  }

  cNpc* m_pSubject = nullptr;
  cNpc* m_pOther = nullptr;
  std::int32_t m_nVars[2] = {};
};

TEST_F(StatusConditionTest, StatusConditionWithEveryOperandKind) {
  m_pSubject->m_nHp = 7;
  svPlay.m_vCommonVar[3] = 7;
  Scene().m_vStageVar[4] = 8;
  m_pOther->m_nHp = 7;
  m_nVars[1] = 7;
  cCondition cond = StatusIs(0, CSTATUS_HP, CMP_EQ, 7);
  EXPECT_EQ(Test(cond), 1);
  cond.m_nValue = 6;
  EXPECT_EQ(Test(cond), 0);
  cond.m_byRightSource = RIGHT_RANDOM;
  cond.m_nRandomLow = 7;
  cond.m_nRandomHigh = 7;
  EXPECT_EQ(Test(cond), 1);
  cond.m_byRightSource = RIGHT_STATUS;
  cond.m_byRightSubject = 1;
  cond.m_byRightStatus = CSTATUS_HP;
  EXPECT_EQ(Test(cond), 1);
  cond.m_byRightSource = RIGHT_VARIABLE;
  cond.m_nRightVarNumber = 3;
  EXPECT_EQ(Test(cond), 1);
  cond.m_byRightVarKind = 1;
  cond.m_nRightVarNumber = 4;
  EXPECT_EQ(Test(cond), 0);
  cond.m_byRightSource = RIGHT_FLOW_VAR;
  cond.m_byRightFlowVar = 2;
  EXPECT_EQ(Test(cond), 1);
  // Without a flow variable pair, or with an operand that cannot be read, nothing holds.
  EXPECT_EQ(Scene().TestCondition(cond, m_pSubject, nullptr), 0);
  cond.m_byOperator = CMP_NE;
  cond.m_byRightSource = RIGHT_STATUS;
  cond.m_byRightSubject = 3;
  EXPECT_EQ(Test(cond), 0);
  cond.m_byRightSource = 5;
  EXPECT_EQ(Test(cond), 0);
}

TEST_F(StatusConditionTest, ComparedVariablesFlowVariablesAndPositions) {
  cCondition cond = StatusIs(0, 0, CMP_EQ, -5);
  cond.m_byLeftSource = 1;
  cond.m_byLeftVarKind = 1;
  cond.m_nVarNumber = 12;
  Scene().m_vStageVar[12] = -5;
  EXPECT_EQ(Test(cond), 1);
  cond.m_byLeftSource = 2;
  cond.m_byLeftFlowVar = 1;
  m_nVars[0] = -5;
  EXPECT_EQ(Test(cond), 1);
  cond.m_byLeftFlowVar = 3;
  EXPECT_EQ(Test(cond), 0);
  cond.m_byLeftSource = 3;
  EXPECT_EQ(Test(cond), 0);
  // The target is 100 dots to the right; the chara variable of status 0 takes its number.
  cCondition right = StatusIs(1, CSTATUS_X, CMP_EQ, 100);
  EXPECT_EQ(Test(right), 1);
  right.m_byLeftCoord = 3;
  EXPECT_EQ(Test(right), 0);
  m_pSubject->m_vVars[8] = 33;
  cCondition var = StatusIs(0, CSTATUS_VAR, CMP_EQ, 33);
  var.m_nVarNumber = 8;
  EXPECT_EQ(Test(var), 1);
  // An empty slot or an object past the system holds nothing, whatever the operator.
  EXPECT_EQ(Test(StatusIs(2, CSTATUS_HP, CMP_NE, 12345)), 0);
  EXPECT_EQ(Test(StatusIs(6, CSTATUS_HP, CMP_NE, 12345)), 0);
  EXPECT_EQ(Test(StatusIs(0, 17, CMP_NE, 12345)), 0);
  EXPECT_EQ(Test(StatusIs(5, 5, CMP_NE, 12345)), 0);
}

TEST_F(StatusConditionTest, HpAtMostThirtyPerCentOfTheMaximum) {
  cCondition cond = StatusIs(0, CSTATUS_HP, CMP_LE, 30);
  cond.m_byPercent = 1;
  m_pSubject->m_nHp = 3;
  EXPECT_EQ(Test(cond), 1);
  m_pSubject->m_nHp = 4;
  EXPECT_EQ(Test(cond), 0);
  // SP takes its own maximum; every other value takes a per cent of nothing.
  m_pSubject->m_Param.m_nMaxSP = 200;
  m_pSubject->m_nSp = 100;
  cCondition sp = StatusIs(0, CSTATUS_SP, CMP_EQ, 50);
  sp.m_byPercent = 1;
  EXPECT_EQ(Test(sp), 1);
  cCondition power = StatusIs(0, CSTATUS_POWER, CMP_EQ, 50);
  power.m_byPercent = 1;
  EXPECT_EQ(Test(power), 1);
  m_pSubject->m_Param.m_nBodyPower = 1;
  EXPECT_EQ(Test(power), 0);
  // The per-cent operand is held to the compared value's range: 500 % of 10 is 10 for HP.
  cCondition full = StatusIs(0, CSTATUS_HP, CMP_EQ, 500);
  full.m_byPercent = 1;
  m_pSubject->m_nHp = 10;
  EXPECT_EQ(Test(full), 1);
}

TEST_F(StatusConditionTest, NarrowStatusesCompareInTheirWidth) {
  m_pSubject->m_Param.m_byCharaID = 90;
  EXPECT_EQ(Test(StatusIs(0, CSTATUS_CID, CMP_GE, 300)), 1);  // 300 is 44 in eight bits
  EXPECT_EQ(Test(StatusIs(0, CSTATUS_CID, CMP_LT, 300)), 0);
  m_pSubject->m_Param.m_nMark = 100;
  EXPECT_EQ(Test(StatusIs(0, CSTATUS_MARK, CMP_EQ, 65636)), 1);  // 65636 is 100 in sixteen bits
  m_pSubject->m_Param.m_byBodyImpact = static_cast<std::uint8_t>(-5);
  EXPECT_EQ(Test(StatusIs(0, CSTATUS_IMPACT, CMP_LT, 0)), 1);
  EXPECT_EQ(Test(StatusIs(0, CSTATUS_IMPACT, CMP_EQ, -5)), 1);
}

TEST_F(StatusConditionTest, SystemValuesAndUnlimitedLives) {
  Scene().m_nTimeLeft = 55;
  EXPECT_EQ(Test(StatusIs(5, SYSVAL_TIME, CMP_EQ, 55)), 1);
  stgPlay.m_nAutoScrollY = -12;
  EXPECT_EQ(Test(StatusIs(5, SYSVAL_SCROLL_Y, CMP_LT, 0)), 1);
  svPlay.m_nLives = 4;
  EXPECT_EQ(Test(StatusIs(5, SYSVAL_LIFE, CMP_EQ, 4)), 1);
  svPlay.m_nLives = kUnlimitedLives;
  EXPECT_EQ(Test(StatusIs(5, SYSVAL_LIFE, CMP_EQ, 100)), 1);
  sysProject.m_bCompat819 = 1;
  for (int op = 0; op < 8; ++op) EXPECT_EQ(Test(StatusIs(5, SYSVAL_LIFE, op, 0)), 0) << op;
  // As an operand, unlimited lives read 0 under that option.
  cCondition operand = StatusIs(0, CSTATUS_VAR, CMP_EQ, 0);
  operand.m_nVarNumber = 1;
  operand.m_byRightSource = RIGHT_STATUS;
  operand.m_byRightSubject = 5;
  operand.m_byRightStatus = SYSVAL_LIFE;
  EXPECT_EQ(Test(operand), 1);
}

TEST_F(StatusConditionTest, TimeWithoutALimitReadsZeroOnlyAsTheOperand) {
  // Stage variable 4 holds the number the time is compared with, or compared against.
  struct CASE {
    int nNoLimit;
    int nTimeLeft;
    bool bOperand;  // the time is the operand (else the compared value)
    int nVariable;
    int nResult;
  };
  const CASE cases[] = {
      {1, 999, false, 999, 1}, {1, 999, false, 0, 0}, {1, 40, false, 40, 1},
      {1, 999, true, 0, 1},    {1, 999, true, 999, 0}, {0, 999, true, 999, 1},
      {0, 40, false, 40, 1},   {0, 40, true, 40, 1},   {0, 40, true, 0, 0},
  };
  for (const CASE& c : cases) {
    Scene().m_bNoTimeLimit = c.nNoLimit;
    Scene().m_nTimeLeft = c.nTimeLeft;
    Scene().m_vStageVar[4] = c.nVariable;
    cCondition cond;
    if (c.bOperand) {
      cond = StatusIs(0, 0, CMP_EQ, 0);
      cond.m_byLeftSource = 1;
      cond.m_byLeftVarKind = 1;
      cond.m_nVarNumber = 4;
      cond.m_byRightSource = RIGHT_STATUS;
      cond.m_byRightSubject = 5;
      cond.m_byRightStatus = SYSVAL_TIME;
    } else {
      cond = StatusIs(5, SYSVAL_TIME, CMP_EQ, 0);
      cond.m_byRightSource = RIGHT_VARIABLE;
      cond.m_byRightVarKind = 1;
      cond.m_nRightVarNumber = 4;
    }
    EXPECT_EQ(Test(cond), c.nResult) << c.nNoLimit << " " << c.nTimeLeft << " " << c.bOperand << " " << c.nVariable;
  }
}

TEST_F(StatusConditionTest, SwitchStatuses) {
  cCharaParam& param = m_pOther->m_Param;
  param.m_byTransparent = 200;
  param.m_byFixedFacing = 1;
  param.m_byFly = 2;
  param.m_byInvincible = 2;
  param.m_byScale = 3;
  param.m_byAutoScroll = 1;
  struct CASE {
    int status, op, value, result;
  };
  const CASE cases[] = {
      {0, CMP_EQ, 0, 0}, {0, CMP_NE, 0, 0}, {0, CMP_GE, -100, 0},  // "消滅" never holds for a chara
      {1, CMP_EQ, 200, 1}, {2, CMP_EQ, 1, 1},  {3, CMP_EQ, 2, 1},     {4, CMP_GT, 1, 1},
      {5, CMP_EQ, 3, 1},   {6, CMP_EQ, 1, 1},  {6, CMP_EQ, 0, 0},     {7, CMP_NE, 5, 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(Test(Kind(COND_STATUS2, 1, c.status, c.op, c.value)), c.result) << c.status;
  m_pSubject->m_Param.m_byScale = 4;
  EXPECT_EQ(Test(Kind(COND_STATUS2, 0, 5, CMP_EQ, 4)), 1);
  EXPECT_EQ(Test(Kind(COND_STATUS2, 2, 5, CMP_NE, 77)), 0);  // no target 2
  // The system subject compares the stage's scroll speeds; other statuses give 0 outright.
  stgPlay.m_nAutoScrollX = 15;
  stgPlay.m_nAutoScrollY = -4;
  EXPECT_EQ(Test(Kind(COND_STATUS2, 5, 0, CMP_EQ, 15)), 1);
  EXPECT_EQ(Test(Kind(COND_STATUS2, 5, 1, CMP_LT, 0)), 1);
  EXPECT_EQ(Test(Kind(COND_STATUS2, 5, 2, CMP_EQ, 0)), 0);
  EXPECT_EQ(Test(Kind(COND_STATUS2, 5, 2, CMP_NE, 5)), 0);
}

TEST_F(StatusConditionTest, States) {
  // Existence of a missing target holds only when negated; every other state of it fails.
  EXPECT_EQ(Test(Kind(COND_STATUS3, 2, 4, 1)), 1);
  EXPECT_EQ(Test(Kind(COND_STATUS3, 2, 4, 0)), 0);
  for (int state : {0, 1, 2, 3, 5})
    for (int op : {0, 1}) EXPECT_EQ(Test(Kind(COND_STATUS3, 2, state, op)), 0) << state << " " << op;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 1, 4, 0)), 1);
  m_pOther->m_bDead = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 1, 4, 0)), 0);
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 4, 0)), 1);
  // Facing.
  m_pSubject->m_nFacing = 0;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 0, 0)), 1);
  EXPECT_EQ(Test(Kind(COND_STATUS3, 5, 1, 0)), 0);  // the system subject is the chara itself
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 1, 1)), 1);
  // Standing: on the ground after landing, or riding; never for a flyer.
  m_pSubject->m_bAirborne = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 2, 0)), 0);
  m_pSubject->m_bRiding = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 2, 0)), 1);
  m_pSubject->m_bRiding = 0;
  m_pSubject->m_bAirborne = 0;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 2, 0)), 1);
  m_pSubject->m_bJumpRise = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 2, 0)), 0);
  m_pSubject->m_bJumpRise = 0;
  m_pSubject->m_Param.m_byFly = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 2, 0)), 0);
  // On screen: a computer chara by its flag, a player chara by its body now.
  m_pSubject->m_bOnScreen = 0;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 3, 0)), 0);
  m_pSubject->m_bOnScreen = 1;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 3, 0)), 1);
  m_pSubject->m_nControl = CONTROL_PLAYER;
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 3, 0)), 1);
  PlaceBody(*m_pSubject, 2000, 300);
  EXPECT_EQ(Test(Kind(COND_STATUS3, 0, 3, 0)), 0);
}

TEST_F(StatusConditionTest, DistanceWithoutAnOtherCharaNeverHolds) {
  EXPECT_EQ(Test(Distance(0, 100, 0, 0, 2)), 0);
  EXPECT_EQ(Test(Distance(0, 100, 0, 1, 2)), 0);
  EXPECT_EQ(Test(Distance(0, 100, 0, 0, 0)), 0);  // no hero
  EXPECT_EQ(Test(Distance(0, 100, 0, 0, 5)), 0);
  EXPECT_EQ(Test(Distance(0, 100, 0, 1, 5)), 0);
  // Shapes and operators outside their lists.
  EXPECT_EQ(Test(Distance(7, 100, 0, 0)), 0);
  EXPECT_EQ(Test(Distance(7, 100, 0, 1)), 1);
  EXPECT_EQ(Test(Distance(0, 100, 0, 2)), 0);
}

TEST_F(StatusConditionTest, DistanceAlongAnAxis) {
  // The subject's graphic spans screen x 72 ... 104 around 88; the other's body, its graphic
  // less the 8-dot offset on each side, must meet it.
  struct CASE {
    int area, halfBlocks, dots, facing;
    double x, y;
    int result;
  };
  const CASE cases[] = {
      // Range 0 with shape 0: plain overlap.
      {0, 0, 0, 0, 377, 300, 1}, {0, 0, 0, 0, 376, 300, 0}, {0, 0, 0, 0, 424, 300, 1}, {0, 0, 0, 0, 425, 300, 0},
      // Half blocks and dots add up.
      {0, 1, 4, 0, 444, 300, 1}, {0, 1, 4, 0, 445, 300, 0}, {0, 1, 4, 0, 357, 300, 1}, {0, 1, 4, 0, 356, 300, 0},
      // In front and behind by the facing: left faces smaller x.
      {1, 2, 0, 0, 350, 300, 1}, {1, 2, 0, 0, 420, 300, 0}, {1, 2, 0, 1, 420, 300, 1}, {1, 2, 0, 1, 350, 300, 0},
      {2, 2, 0, 0, 420, 300, 1}, {2, 2, 0, 0, 350, 300, 0}, {2, 2, 0, 1, 350, 300, 1}, {2, 2, 0, 1, 420, 300, 0},
      // A range of 0 in front is the centre alone, not the whole graphic.
      {1, 0, 0, 0, 400, 300, 1}, {1, 0, 0, 0, 420, 300, 0},
      // Vertical shapes: back is upward.
      {3, 0, 0, 0, 2000, 300, 1}, {3, 0, 0, 0, 2000, 1000, 0}, {3, 2, 0, 0, 2000, 260, 1},
      {4, 2, 0, 0, 400, 260, 1}, {4, 2, 0, 0, 400, 340, 0}, {4, 2, 0, 1, 400, 340, 1}, {4, 2, 0, 1, 400, 260, 0},
      {5, 2, 0, 0, 400, 340, 1}, {5, 2, 0, 0, 400, 260, 0}, {5, 2, 0, 1, 400, 260, 1}, {5, 2, 0, 1, 400, 340, 0},
  };
  for (const CASE& c : cases) {
    m_pSubject->m_nFacing = c.facing;
    MoveOther(c.x, c.y);
    EXPECT_EQ(Test(Distance(c.area, c.halfBlocks, c.dots)), c.result)
        << c.area << " " << c.halfBlocks << " " << c.dots << " " << c.facing << " " << c.x << " " << c.y;
    EXPECT_EQ(Test(Distance(c.area, c.halfBlocks, c.dots, 1)), !c.result);
  }
}

TEST_F(StatusConditionTest, DistanceInACircleBetweenTheBodies) {
  MoveOther(464, 300);
  EXPECT_EQ(Test(Distance(6, 4, 0)), 1);
  EXPECT_EQ(Test(Distance(6, 0, 64)), 1);
  MoveOther(465, 300);
  EXPECT_EQ(Test(Distance(6, 4, 0)), 0);
  MoveOther(400 + 30, 300 + 40);  // 50 dots apart
  EXPECT_EQ(Test(Distance(6, 3, 2)), 1);
  EXPECT_EQ(Test(Distance(6, 3, 1)), 0);
  EXPECT_EQ(Test(Distance(6, 3, 1, 1)), 1);
}

TEST_F(StatusConditionTest, TheOlderDistanceRuleKeepsTheOthersLastRectangle) {
  // The other moves away without its screen rectangle being computed again.
  MoveOther(400, 300);
  PlaceBody(*m_pOther, 900, 300);
  sysProject.m_bCompat782 = 1;
  EXPECT_EQ(Test(Distance(0, 0, 0)), 1);
  sysProject.m_bCompat782 = 0;
  SetReplayPlaybackVersion(781);
  EXPECT_EQ(Test(Distance(0, 0, 0)), 1);
  SetReplayPlaybackVersion(782);
  EXPECT_EQ(Test(Distance(0, 0, 0)), 0);
  // The chara's own rectangle is always computed again.
  MoveOther(900, 300);
  PlaceBody(*m_pSubject, 900, 300);
  sysProject.m_bCompat782 = 1;
  EXPECT_EQ(Test(Distance(0, 0, 0)), 1);
}

TEST_F(StatusConditionTest, DistanceToTheHero) {
  MakeHero(play_fixture::NpcParam(), 410, 300);
  EXPECT_EQ(Test(Distance(0, 0, 0, 0, 0)), 1);
  PlaceBody(*Scene().PlayerHero(), 1000, 300);
  EXPECT_EQ(Test(Distance(0, 0, 0, 0, 0)), 0);
}

}  // namespace
