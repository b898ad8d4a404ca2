// The status operation: every kind of target and operand, the widths of the statuses, HP and SP
// through the chara's own limits, system values, reports and the failures.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "FlowFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/StatusCells.h"
#include "flow/StatusOp.h"
#include "flow/StatusVocabulary.h"
#include "foundation/Random.h"
#include "play/SceneGame.h"
#include "play/StepUnits.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

using namespace flow_fixture;

namespace {

// Checks the status operation, which changes one destination by an operator and an operand and
// then holds the result in that destination's width and range. The destination is a chara status,
// a common or stage variable, or a flow variable. StatusOp fills the command's parameter slots,
// indexed by the P_ values. The fixture runs it on the subject, with a second chara reachable as
// object 1 and m_nVars as the pair of flow variables. A report leaves 1 and the computed change in
// the pair on success, and 2 and 0 on failure. Status and SetStatus go through the same status
// cells the operation uses.
enum {
  P_KIND = 0, P_SCOPE, P_NUMBER, P_OBJECT, P_STATUS, P_FLOW_VAR, P_OP, P_OPERAND_KIND, P_CONST, P_RANDOM_A,
  P_RANDOM_B, P_OPERAND_SCOPE, P_OPERAND_NUMBER, P_OPERAND_OBJECT, P_OPERAND_STATUS, P_OPERAND_FLOW_VAR, P_PERCENT,
  P_HPSP_MODE, P_GAUGE, P_REFUSE_INVINCIBLE, P_WRITE_REF, P_READ_REF, P_WRITE_POINT, P_READ_POINT, P_REPORT
};
// The indices match the operator parameter; a test that sets no P_OP gets a plain set.
enum { OP_SET = 0, OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_MOD, OP_PERCENT };
// Object 5 of OPERAND_STATUS reads system values instead of a chara; any kind past
// OPERAND_FLOW_VAR fails.
enum { OPERAND_CONST = 0, OPERAND_RANDOM, OPERAND_STATUS, OPERAND_VARIABLE, OPERAND_FLOW_VAR };

using SETTINGS = std::initializer_list<std::pair<int, int>>;

// Only the listed slots are written. The others keep what Cmd gives them, which these tests rely
// on: the subject itself (object 0), a chara status (kind 0), OP_SET and a constant operand.
cFlowCommand StatusOp(SETTINGS settings) {
  cFlowCommand cmd = Cmd(CMD_STATUS);
  for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
  return cmd;
}

class StatusOpTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    // SubjectAndTarget returns two NPCs; the second is the one that object 1 of the command
    // reaches.
    std::tie(m_pSubject, m_pTarget) = SubjectAndTarget(100, 50, 300);
  }

  // Runs the command on the subject with the test's flow variables.
  int Run(SETTINGS settings) {
    const cFlowCommand cmd = StatusOp(settings);
    return ExecStatusOp(m_pSubject, &cmd, m_nVars);
  }
  // The number picks one element of a numbered status, as with CSTATUS_VAR 3; reading through the
  // cell returns the value in the status's own width.
  std::int32_t Status(cChara& chara, int status, int number = 0) {
    return ReadCell(CharaStatusCell(chara, status, number));
  }
  void SetStatus(cChara& chara, int status, std::int32_t value, int number = 0) {
    WriteCell(CharaStatusCell(chara, status, number), value);
  }

  cNpc* m_pSubject = nullptr;
  cNpc* m_pTarget = nullptr;
  std::int32_t m_nVars[2] = {};
};

// One chara status of the subject changed by an operator and a constant operand.
struct STATUSCASE {
  const char* name;
  int status, initial, op, operand, percent, expected;
};

class StatusOpWidthTest : public StatusOpTest, public ::testing::WithParamInterface<STATUSCASE> {};

TEST_P(StatusOpWidthTest, ChangesTheStatusInItsWidthAndRange) {
  const STATUSCASE& c = GetParam();
  // Number 3 is written and then named in the command, so cases on numbered and plain statuses
  // share one path.
  SetStatus(*m_pSubject, c.status, c.initial, 3);
  EXPECT_EQ(Run({{P_STATUS, c.status}, {P_NUMBER, 3}, {P_OP, c.op}, {P_CONST, c.operand}, {P_PERCENT, c.percent},
                 {P_REPORT, 1}}),
            1);
  EXPECT_EQ(Status(*m_pSubject, c.status, 3), c.expected);
  EXPECT_EQ(m_nVars[0], 1);
  // The report gives the change the status actually took. VariableSetHeld reports 999999, because
  // the value was held there from 0.
  EXPECT_EQ(m_nVars[1], c.expected - c.initial);
}

// VariablePercentOfItself adds 50 % of 200, that is 100, giving 300. DefenceStopsAtZero ends at 0
// where 5 - 10 would be -5, while the power of the same case may go to -5. StopHeld holds 20 + 500
// at 200. Division or remainder by zero leaves 7 as it was. LayerPercentInEightBits adds 50 % of
// 4, giving 6.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusOpWidthTest,
    ::testing::Values(
        STATUSCASE{"VariableAdd", CSTATUS_VAR, 5, OP_ADD, 7, 0, 12},
        STATUSCASE{"VariableSetHeld", CSTATUS_VAR, 0, OP_SET, 2000000, 0, 999999},
        STATUSCASE{"VariablePercentOfItself", CSTATUS_VAR, 200, OP_ADD, 50, 1, 300},
        STATUSCASE{"PowerMayBeNegative", CSTATUS_POWER, 5, OP_SUB, 10, 0, -5},
        STATUSCASE{"DefenceStopsAtZero", CSTATUS_DEFENCE, 5, OP_SUB, 10, 0, 0},
        STATUSCASE{"ScoreMultiplied", CSTATUS_SCORE, -300, OP_MUL, 3, 0, -900},
        STATUSCASE{"DivideByZeroKeeps", CSTATUS_POWER, 7, OP_DIV, 0, 0, 7},
        STATUSCASE{"RemainderByZeroKeeps", CSTATUS_POWER, 7, OP_MOD, 0, 0, 7},
        // 300 is 44 in eight bits: 5 + 44 = 49, held to 7.
        STATUSCASE{"LayerOperandTruncated", CSTATUS_Z, 5, OP_ADD, 300, 0, 7},
        // 90 + 100 wraps to -66 in eight bits, held to 0.
        STATUSCASE{"IdWrapsNegative", CSTATUS_CID, 90, OP_ADD, 100, 0, 0},
        // -10 x 100 wraps to +24 against differing signs: the minimum.
        STATUSCASE{"ImpactProductOfWrongSign", CSTATUS_IMPACT, -10, OP_MUL, 100, 0, -20},
        STATUSCASE{"ImpactPlain", CSTATUS_IMPACT, -10, OP_ADD, 4, 0, -6},
        STATUSCASE{"ImpactResistance", CSTATUS_IMPACT_RESIST, 5, OP_ADD, 3, 0, 8},
        STATUSCASE{"LayerPercentInEightBits", CSTATUS_Z, 4, OP_ADD, 50, 1, 6},
        // 100 x 1000 wraps to -31072 in sixteen bits against equal signs: the maximum.
        STATUSCASE{"MarkProductOfWrongSign", CSTATUS_MARK, 100, OP_MUL, 1000, 0, 119},
        STATUSCASE{"MarkSubtract", CSTATUS_MARK, 100, OP_SUB, 30, 0, 70},
        STATUSCASE{"StopSet", CSTATUS_STOP, 20, OP_SET, 150, 0, 150},
        STATUSCASE{"StopHeld", CSTATUS_STOP, 20, OP_ADD, 500, 0, 200}),
    [](const auto& info) { return info.param.name; });

// The stop status writes m_nEaseOfStopping and also derives the friction from it through
// CentiToStep.
TEST_F(StatusOpTest, StopAlsoSetsTheFriction) {
  Run({{P_STATUS, CSTATUS_STOP}, {P_CONST, 150}});
  EXPECT_EQ(m_pSubject->m_Param.m_nEaseOfStopping, 150);
  EXPECT_EQ(m_pSubject->m_dFriction, CentiToStep(150));
}

// Mode 0 takes the operand as it is. Mode 1 takes a per cent of the maximum HP, so 1 % of 150
// becomes 2. Mode 2 takes a per cent of the current HP, so 50 % of 80 is 40.
TEST_F(StatusOpTest, HpOperandModesAndTheCharaLimits) {
  struct CASE {
    int hp, op, operand, mode, expectedHp, reported;
  };
  const CASE cases[] = {
      {100, OP_SUB, 5, 0, 95, -5},
      // 1 % of 150 is 1.5, rounded away from zero.
      {100, OP_ADD, 1, 1, 102, 2},
      {80, OP_SUB, 50, 2, 40, -40},
      // The report keeps the computed change; the chara keeps its maximum.
      {140, OP_ADD, 30, 0, 150, 30},
      {10, OP_SUB, 30, 0, 0, -10},
      {10, OP_SET, 2000000, 0, 150, 999989},
  };
  // Every case below is held to this maximum; the last one stores 150 but reports 2000000 held to
  // 999999, minus the 10 it started from.
  m_pTarget->m_Param.m_nMaxHP = 150;
  for (const CASE& c : cases) {
    m_pTarget->m_nHp = c.hp;
    EXPECT_EQ(Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_HP}, {P_OP, c.op}, {P_CONST, c.operand}, {P_HPSP_MODE, c.mode},
                   {P_REPORT, 1}}),
              1);
    EXPECT_EQ(m_pTarget->m_nHp, c.expectedHp) << c.hp << " " << c.op << " " << c.operand;
    EXPECT_EQ(m_nVars[0], 1);
    EXPECT_EQ(m_nVars[1], c.reported) << c.hp << " " << c.op << " " << c.operand;
  }
}

// The subject reaching zero raises no HP check, while another chara reaching zero sets m_bCheckHp.
TEST_F(StatusOpTest, HpReachingZeroOnAnotherCharaAsksForTheHpCheck) {
  m_pSubject->m_nHp = 5;
  Run({{P_STATUS, CSTATUS_HP}, {P_OP, OP_SUB}, {P_CONST, 10}});
  EXPECT_EQ(m_pSubject->m_nHp, 0);
  EXPECT_EQ(Scene().m_bCheckHp, 0);
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_HP}, {P_OP, OP_SUB}, {P_CONST, 1000}});
  EXPECT_EQ(m_pTarget->m_nHp, 0);
  EXPECT_EQ(Scene().m_bCheckHp, 1);
}

// Being invincible does not protect HP unless the command sets P_REFUSE_INVINCIBLE. The gauge only
// appears with P_GAUGE: 120 frames, a length equal to the 25 points lost, and a dChange of -12.5.
TEST_F(StatusOpTest, HpChangesEvenAnInvincibleKindAndShowsTheGaugeWhenAsked) {
  m_pTarget->m_Param.m_byInvincible = 1;
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_HP}, {P_OP, OP_SUB}, {P_CONST, 25}});
  EXPECT_EQ(m_pTarget->m_nHp, 75);
  EXPECT_EQ(m_pTarget->m_HpGauge.nFrames, 0);
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_HP}, {P_OP, OP_SUB}, {P_CONST, 25}, {P_GAUGE, 1}});
  EXPECT_EQ(m_pTarget->m_HpGauge.nFrames, 120);
  EXPECT_EQ(m_pTarget->m_HpGauge.nLength, 25);
  EXPECT_EQ(m_pTarget->m_HpGauge.dChange, -12.5);
  // Refusing invincible targets: nothing changes, the report says so.
  EXPECT_EQ(Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_HP}, {P_OP, OP_SUB}, {P_CONST, 25}, {P_REFUSE_INVINCIBLE, 1},
                 {P_REPORT, 1}}),
            0);
  // The refused run leaves the 50 that the two earlier subtractions of 25 left from 100.
  EXPECT_EQ(m_pTarget->m_nHp, 50);
  EXPECT_EQ(m_nVars[0], 2);
  EXPECT_EQ(m_nVars[1], 0);
}

TEST_F(StatusOpTest, SpTakesItsModeAndItsMaximum) {
  m_pSubject->m_nSp = 40;
  // 50 % of the current 40 is 20, which the report keeps. The stored SP stops at 50, the chara's
  // SP maximum.
  Run({{P_STATUS, CSTATUS_SP}, {P_OP, OP_ADD}, {P_CONST, 50}, {P_HPSP_MODE, 2}, {P_GAUGE, 1}, {P_REPORT, 1}});
  EXPECT_EQ(m_pSubject->m_nSp, 50);
  EXPECT_EQ(m_nVars[1], 20);
  EXPECT_EQ(m_pSubject->m_SpGauge.nFrames, 120);
  // HP and SP know modes 0 to 2 only, so mode 3 fails and SP stays at 50.
  EXPECT_EQ(Run({{P_STATUS, CSTATUS_SP}, {P_CONST, 5}, {P_HPSP_MODE, 3}}), 0);
  EXPECT_EQ(m_pSubject->m_nSp, 50);
}

// A lower maximum pulls the current value down to it. Only the HP reaching zero on another chara
// raises the HP check; SP reaching zero does not.
TEST_F(StatusOpTest, MaximaLowerTheCurrentValues) {
  m_pTarget->m_nHp = 100;
  m_pTarget->m_nSp = 50;
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_MAX_SP}, {P_CONST, 0}});
  EXPECT_EQ(m_pTarget->m_nSp, 0);
  EXPECT_EQ(Scene().m_bCheckHp, 0);
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_MAX_HP}, {P_CONST, 60}});
  EXPECT_EQ(m_pTarget->m_Param.m_nMaxHP, 60);
  EXPECT_EQ(m_pTarget->m_nHp, 60);
  EXPECT_EQ(Scene().m_bCheckHp, 0);
  // A negative maximum is held at 0, which drags HP to 0 and so raises the check.
  Run({{P_OBJECT, 1}, {P_STATUS, CSTATUS_MAX_HP}, {P_CONST, -5}});
  EXPECT_EQ(m_pTarget->m_Param.m_nMaxHP, 0);
  EXPECT_EQ(m_pTarget->m_nHp, 0);
  EXPECT_EQ(Scene().m_bCheckHp, 1);
}

// Every case writes into common variable 5: kind 1 with the default scope 0. P_OPERAND_FLOW_VAR 2
// reads the second flow variable, which is why m_nVars[1] holds 77. Objects 1 and 5 read the
// target and the system values.
TEST_F(StatusOpTest, EveryOperandKind) {
  m_pTarget->m_nHp = 42;
  svPlay.m_vCommonVar[7] = -3;
  Scene().m_vStageVar[999] = 11;
  svPlay.m_nScore = 1234;
  m_nVars[1] = 77;
  struct CASE {
    const char* name;
    SETTINGS operand;
    int expected;
  };
  const CASE cases[] = {
      {"constant", {{P_OPERAND_KIND, OPERAND_CONST}, {P_CONST, 9}}, 9},
      {"target status", {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 1}, {P_OPERAND_STATUS, CSTATUS_HP}}, 42},
      {"system value", {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 5}, {P_OPERAND_STATUS, SYSVAL_SCORE}}, 1234},
      {"common variable", {{P_OPERAND_KIND, OPERAND_VARIABLE}, {P_OPERAND_NUMBER, 7}}, -3},
      {"stage variable", {{P_OPERAND_KIND, OPERAND_VARIABLE}, {P_OPERAND_SCOPE, 1}, {P_OPERAND_NUMBER, 999}}, 11},
      {"flow variable", {{P_OPERAND_KIND, OPERAND_FLOW_VAR}, {P_OPERAND_FLOW_VAR, 2}}, 77},
      // The target's centre is 100 dots right of the subject's; on the stage it is at 400 - 320 +
      // 8 + 16 (body offset and half the graphic), as on the screen without a view offset.
      {"relative x", {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 1}, {P_OPERAND_STATUS, CSTATUS_X}}, 100},
      {"stage x",
       {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 1}, {P_OPERAND_STATUS, CSTATUS_X}, {P_READ_REF, 1}},
       400 - 320 + 8},
      {"screen x",
       {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 1}, {P_OPERAND_STATUS, CSTATUS_X}, {P_READ_REF, 2}},
       400 - 320 + 8},
      // The feet are 15 dots above the graphic's bottom edge.
      {"screen feet",
       {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 1}, {P_OPERAND_STATUS, CSTATUS_Y}, {P_READ_REF, 2},
        {P_READ_POINT, 1}},
       300 - 320 - 8 + 31 - 15},
  };
  // ASSERT stops at the first case that fails to run, so the later expectations never read a stale
  // variable.
  for (const CASE& c : cases) {
    cFlowCommand cmd = StatusOp({{P_KIND, 1}, {P_NUMBER, 5}, {P_REPORT, 0}});
    for (const auto& [index, value] : c.operand) cmd.m_vParam[index] = value;
    ASSERT_EQ(ExecStatusOp(m_pSubject, &cmd, m_nVars), 1) << c.name;
    EXPECT_EQ(svPlay.m_vCommonVar[5], c.expected) << c.name;
  }
}

TEST_F(StatusOpTest, ARandomOperandLiesBetweenItsBoundsAndIsDrawnBeforeTheTargetIsFound) {
  SeedRand(5);
  for (int i = 0; i < 50; ++i) {
    // The bounds are given high then low, and every draw still falls between 3 and 9.
    Run({{P_KIND, 1}, {P_SCOPE, 1}, {P_NUMBER, 4}, {P_OPERAND_KIND, OPERAND_RANDOM}, {P_RANDOM_A, 9}, {P_RANDOM_B, 3}});
    EXPECT_GE(Scene().m_vStageVar[4], 3);
    EXPECT_LE(Scene().m_vStageVar[4], 9);
  }
  // The second draw after seeding is noted first. Then the failing run on empty slot 2 must take
  // exactly one draw, so the next draw is that second one: the operand is drawn before the target
  // is looked up.
  SeedRand(5);
  NextRand();
  const int second = NextRand();
  SeedRand(5);
  EXPECT_EQ(Run({{P_OBJECT, 2}, {P_OPERAND_KIND, OPERAND_RANDOM}, {P_RANDOM_A, 1}, {P_RANDOM_B, 100}}), 0);
  EXPECT_EQ(NextRand(), second);
}

TEST_F(StatusOpTest, VariablesAndFlowVariables) {
  // -1500000 is held at -999999, the lower end of a variable.
  Run({{P_KIND, 1}, {P_SCOPE, 0}, {P_NUMBER, 1000}, {P_CONST, -1500000}});
  EXPECT_EQ(svPlay.m_vCommonVar[1000], -999999);
  Scene().m_vStageVar[2] = 10;
  Run({{P_KIND, 1}, {P_SCOPE, 1}, {P_NUMBER, 2}, {P_OP, OP_MUL}, {P_CONST, 50}, {P_PERCENT, 1}});
  EXPECT_EQ(Scene().m_vStageVar[2], 50);  // x 5, 50 % of 10
  // A reported change of a flow variable leaves 1 and the change, not the value.
  m_nVars[0] = 7;
  // Flow variable 1 is m_nVars[0]: it becomes 12 and is then overwritten by the report's 1, while
  // m_nVars[1] gets the change of 5.
  EXPECT_EQ(Run({{P_KIND, 2}, {P_FLOW_VAR, 1}, {P_OP, OP_ADD}, {P_CONST, 5}, {P_REPORT, 1}}), 1);
  EXPECT_EQ(m_nVars[0], 1);
  EXPECT_EQ(m_nVars[1], 5);
  m_nVars[1] = 30;
  Run({{P_KIND, 2}, {P_FLOW_VAR, 2}, {P_OP, OP_SUB}, {P_CONST, 40}});
  EXPECT_EQ(m_nVars[1], -10);
  // Another flow variable number does nothing at all, not even a report.
  m_nVars[0] = m_nVars[1] = 3;
  EXPECT_EQ(Run({{P_KIND, 2}, {P_FLOW_VAR, 3}, {P_CONST, 5}, {P_REPORT, 1}}), 0);
  EXPECT_EQ(m_nVars[0], 3);
  EXPECT_EQ(m_nVars[1], 3);
  // Without a pair the flow variable target fails.
  const cFlowCommand cmd = StatusOp({{P_KIND, 2}, {P_FLOW_VAR, 1}, {P_CONST, 5}});
  // The pair pointer is null here, so a flow variable destination has nowhere to go.
  EXPECT_EQ(ExecStatusOp(m_pSubject, &cmd, nullptr), 0);
}

TEST_F(StatusOpTest, SystemValues) {
  cSceneGame& scene = Scene();
  // The time is held at 999.
  Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_TIME}, {P_CONST, 2000}});
  EXPECT_EQ(scene.m_nTimeLeft, 999);
  stgPlay.m_nScrollTypeX = 1;
  // With the horizontal scroll type at 1, writing the scroll value also switches the automatic
  // scroll on. Its speed is 30 tenths of a dot spread over the scene's sub-steps.
  Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_SCROLL_X}, {P_CONST, 30}});
  EXPECT_EQ(stgPlay.m_nAutoScrollX, 30);
  EXPECT_EQ(scene.m_ScrollX.m_bAuto, 1);
  EXPECT_EQ(scene.m_ScrollX.m_dAutoSpeed, 30 * 0.1 / scene.m_dSubSteps);
  // -600 is held to -480.
  Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_SCROLL_Y}, {P_CONST, -600}});
  EXPECT_EQ(stgPlay.m_nAutoScrollY, -480);
  EXPECT_EQ(scene.m_ScrollY.m_bAuto, 0);  // the stage does not scroll vertically on its own
  svPlay.m_nScore = 999990;
  // The score stops at 999999, and the lives below stop at 99.
  Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_SCORE}, {P_OP, OP_ADD}, {P_CONST, 50}});
  EXPECT_EQ(svPlay.m_nScore, 999999);
  svPlay.m_nLives = 3;
  Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_LIFE}, {P_OP, OP_ADD}, {P_CONST, 200}});
  EXPECT_EQ(svPlay.m_nLives, 99);
  // Unlimited lives cannot be changed.
  svPlay.m_nLives = kUnlimitedLives;
  EXPECT_EQ(Run({{P_OBJECT, 5}, {P_STATUS, SYSVAL_LIFE}, {P_OP, OP_SUB}, {P_CONST, 1}, {P_REPORT, 1}}), 0);
  EXPECT_EQ(svPlay.m_nLives, kUnlimitedLives);
  EXPECT_EQ(m_nVars[0], 2);
  EXPECT_EQ(m_nVars[1], 0);
}

TEST_F(StatusOpTest, TheTimeOperandReadsZeroWithoutALimit) {
  // Without a time limit, reading the time yields 0, whatever m_nTimeLeft holds.
  Scene().m_nTimeLeft = 999;
  Scene().m_bNoTimeLimit = 1;
  Run({{P_KIND, 1}, {P_NUMBER, 1}, {P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 5},
       {P_OPERAND_STATUS, SYSVAL_TIME}, {P_CONST, 5}});
  EXPECT_EQ(svPlay.m_vCommonVar[1], 0);
}

TEST_F(StatusOpTest, FailuresChangeNothingAndReportTwoAndZero) {
  // Variable 1 of the subject is set to 4, so the end of the test can show that no failing row
  // wrote the constant 9 into it.
  SetStatus(*m_pSubject, CSTATUS_VAR, 4, 1);
  // The unlabelled rows are further operand failures: an out-of-range operand status, a system
  // value that is not readable, flow variable 0, read reference 3, read point 3, and writes to the
  // sight or with write reference 3.
  const SETTINGS failing[] = {
      {{P_OBJECT, 2}, {P_NUMBER, 1}},                                     // empty target slot
      {{P_OBJECT, 6}, {P_NUMBER, 1}},                                     // no such object
      {{P_STATUS, 17}},                                                   // no such status
      {{P_KIND, 3}},                                                      // no such target kind
      {{P_KIND, 1}, {P_SCOPE, 2}},                                        // no such variable scope
      {{P_OPERAND_KIND, 5}, {P_NUMBER, 1}},                               // no such operand kind
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 3}, {P_NUMBER, 1}},  // operand from an empty slot
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_STATUS, 30}, {P_NUMBER, 1}},
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_OBJECT, 5}, {P_OPERAND_STATUS, 5}, {P_NUMBER, 1}},
      {{P_OPERAND_KIND, OPERAND_FLOW_VAR}, {P_OPERAND_FLOW_VAR, 0}, {P_NUMBER, 1}},
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_STATUS, CSTATUS_X}, {P_READ_REF, 3}, {P_NUMBER, 1}},
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_STATUS, CSTATUS_Y}, {P_READ_POINT, 3}, {P_NUMBER, 1}},
      {{P_OPERAND_KIND, OPERAND_STATUS}, {P_OPERAND_STATUS, CSTATUS_SIGHT}, {P_NUMBER, 1}},  // a computer chara's sight
      {{P_STATUS, CSTATUS_SIGHT}},
      {{P_STATUS, CSTATUS_X}, {P_WRITE_REF, 3}},
  };
  for (const SETTINGS& settings : failing) {
    cFlowCommand cmd = StatusOp({{P_CONST, 9}, {P_REPORT, 1}});
    for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
    // The pair is reset to 5 before each row, so the expected 2 and 0 can only come from that
    // row's report.
    m_nVars[0] = m_nVars[1] = 5;
    EXPECT_EQ(ExecStatusOp(m_pSubject, &cmd, m_nVars), 0);
    EXPECT_EQ(m_nVars[0], 2);
    EXPECT_EQ(m_nVars[1], 0);
  }
  EXPECT_EQ(Status(*m_pSubject, CSTATUS_VAR, 1), 4);
  EXPECT_EQ(m_pSubject->m_Param.m_bySightRange, 0);
  // Without the report the flow variables stay as they are.
  m_nVars[0] = m_nVars[1] = 5;
  // With P_REPORT left at its default, a failure writes neither flow variable.
  EXPECT_EQ(Run({{P_OBJECT, 2}, {P_CONST, 9}}), 0);
  EXPECT_EQ(m_nVars[0], 5);
  EXPECT_EQ(m_nVars[1], 5);
}

TEST_F(StatusOpTest, BothCommandSetsRunTheOperationWithTheScenesFlowVariables) {
  cSceneGame& scene = Scene();
  // Both dispatch paths take their flow variables from the scene's m_pFlowVars rather than from a
  // parameter.
  scene.m_pFlowVars = m_nVars;
  cFlowCommand cmd = StatusOp({{P_KIND, 2}, {P_FLOW_VAR, 1}, {P_OP, OP_ADD}, {P_CONST, 4}});
  cCmdRun run;
  run.m_pCmd = &cmd;
  DispatchCommand(m_pSubject, &run);
  EXPECT_EQ(m_nVars[0], 4);
  cHero& hero = MakeHero(play_fixture::NpcParam(), 200, 300);
  // An item command carries its type less kItemCmdOffset; dispatching it on the hero reaches the
  // same operation and adds 4 again.
  cmd.m_byCmdSet = CMDSET_ITEM;
  cmd.m_byType = CMD_STATUS - kItemCmdOffset;
  DispatchItemCommand(&hero, &cmd);
  EXPECT_EQ(m_nVars[0], 8);
  // m_nVars belongs to the fixture, so the scene must not keep pointing at it after this test.
  scene.m_pFlowVars = nullptr;
}

}  // namespace
