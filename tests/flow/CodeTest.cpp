// Code texts: values, precedence, groups and rand, assignments with their widths, ranges and side
// effects, the gauge, the six messages and the texts that only a report line can answer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/Code.h"
#include "flow/CodeTokens.h"
#include "flow/StatusVocabulary.h"
#include "foundation/FatalError.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace flow_fixture;
using testing_support::Sjis;
using testing_support::Utf8;

namespace {

// SubjectAndTarget gives the subject and target that my. and tg. name. The report file goes into a
// temporary directory so that Report can read it back.
class CodeTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    ReportInit((m_dir / "Report_Game.txt").string().c_str());
    std::tie(m_pSubject, m_pTarget) = SubjectAndTarget(100, 40, 400);
    // fA and rA both read m_nVars[0], and fB and rB read m_nVars[1], so "fA * fB" is 9 * -2 = -18.
    // TearDown drops the pointer before the array goes.
    Scene().m_pFlowVars = m_nVars;
  }
  void TearDown() override {
    Scene().m_pFlowVars = nullptr;
    cFlowTest::TearDown();
  }

  // The value of the text; bCodeError as it was left.
  int Value(const char* text) {
    // ReduceExpr sets bCodeError on an error but never clears it, so each text starts from 0.
    bCodeError = 0;
    return ReduceExpr(text, m_pSubject);
  }
  std::string Report() { return testing_support::ReadText(m_dir / "Report_Game.txt"); }
  // The texts of the error boxes shown.
  std::vector<std::string> TakeBoxes() { return std::exchange(m_Boxes.m_vTexts, {}); }

  testing_support::cTempDir m_dir;
  testing_support::cBoxRecorder m_Boxes;
  cNpc* m_pSubject = nullptr;
  cNpc* m_pTarget = nullptr;
  std::int32_t m_nVars[2] = {};
};

TEST_F(CodeTest, Values) {
  Scene().m_vStageVar[3] = 4;
  svPlay.m_vCommonVar[1000] = -6;
  m_pSubject->m_nHp = 60;
  m_pTarget->m_nHp = 25;
  m_nVars[0] = 9;
  m_nVars[1] = -2;
  struct CASE {
    const char* text;
    int value;
  };
  // Traced cases: "-7 / 2" is -3 and "-7 % 2" is -1, both cut toward zero. "S3 + C1000" is 4 + -6.
  // "tg1.hp - my.hp" is 25 - 60, so tg1 reads the same chara as tg. The int32 edges wrap
  // ("2147483647 + 1", "65536 * 65536") rather than fail. A number too long for int32 is held at
  // 2147483647.
  const CASE cases[] = {
      {"", 0},
      {"()", 0},
      {"7", 7},
      {"1 2 3", 3},  // the last token
      {"8 - 2 - 1", 5},
      {"1 + 2 * 3", 7},
      {"-7 / 2", -3},
      {"-7 % 2", -1},
      {"7 % -2", 1},
      {"2*3", 2},  // one word, read as a number
      {"2 * (1 + 3)", 8},
      {"(1 + (2 * 3))", 7},
      {"2*(1 + 3)", 4},        // the word before the group goes with it
      {"abs(-5) + 1", -4},     // no such function: a group that takes its name along
      {"2 * rand(3, 3)", 6},
      {"rand(4,4)", 4},
      {"S3 + C1000", -2},
      {"S3\t+ 1", 1},         // a tab joins "S3\t+" into one word
      {"my.hp + tg.hp", 85},
      {"tg1.hp - my.hp", -35},
      {"fA * fB", -18},
      {"rA + rB", 7},
      {"foo + 3", 3},          // unknown names are numbers: 0
      {"1 + foo.hp", 61},      // an unknown prefix after a token is passed over
      {"my.tg.hp", 25},        // the last prefix counts
      {"2147483647 + 1", -2147483647 - 1},
      {"99999999999", 2147483647},
      {"-2147483648 / -1", -2147483647 - 1},
      {"-2147483648 % -1", 0},
      {"65536 * 65536", 0},
      {"sys.5", 5},
      {"4 ", 4},
      {"  4  *  2  ", 8},
  };
  // Every case must give its value with no error flag and, after the loop, no error box.
  for (const CASE& c : cases) {
    EXPECT_EQ(Value(c.text), c.value) << c.text;
    EXPECT_EQ(bCodeError, 0) << c.text;
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// rand takes its bounds in either order. The inner "(2, 3)" counts as one second argument, so the
// draw stays within 1 ... 3.
TEST_F(CodeTest, RandKeepsItsInnerCommasAndDrawsInRange) {
  SeedRand(11);
  for (int i = 0; i < 40; ++i) {
    const int v = Value("rand(1, (2, 3))");
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
    const int w = Value("rand(9, 2)");
    EXPECT_GE(w, 2);
    EXPECT_LE(w, 9);
  }
  EXPECT_EQ(bCodeError, 0);
  SeedRand(11);
  const int first = RandRange(5, 8);
  SeedRand(11);
  // From the same seed, "rand(8, 5)" must draw what RandRange(5, 8) draws, so swapped bounds go
  // through the same draw.
  EXPECT_EQ(Value("rand(8, 5)"), first);
}

// Under m_bCompat752, "8 - 2 - 1" gives 1 and "2 * 3 + 1" gives 4: the first operation leaves its
// right operand (2, then 3) for the next. Assignment still stores its value.
TEST_F(CodeTest, TheLegacyReductionKeepsTheRightOperand) {
  sysProject.m_bCompat752 = 1;
  EXPECT_EQ(Value("8 - 2 - 1"), 1);
  EXPECT_EQ(Value("2 * 3 + 1"), 4);
  EXPECT_EQ(Value("S1 = 5"), 5);
  EXPECT_EQ(Scene().m_vStageVar[1], 5);
}

TEST_F(CodeTest, TokensReadTheirValuesWhenTheyAreMade) {
  Scene().m_vStageVar[1] = 9;
  // S2 takes the 9 that S1 held when the token S1 was made, before "S1 = 3" ran. The text's value
  // is that 9, from the last token.
  EXPECT_EQ(Value("S1 = 3 S2 = S1"), 9);
  EXPECT_EQ(Scene().m_vStageVar[1], 3);
  EXPECT_EQ(Scene().m_vStageVar[2], 9);
  EXPECT_EQ(bCodeError, 0);
  // The first assignment leaves a result, which cannot be assigned to.
  Scene().m_vStageVar[2] = 4;
  // "S1 = S2" is done first and copies S2's 4 into S1. Its result cannot take the 3, so the value
  // is 0 and one box is shown.
  EXPECT_EQ(Value("S1 = S2 = 3"), 0);
  EXPECT_EQ(bCodeError, 1);
  EXPECT_EQ(Scene().m_vStageVar[1], 4);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Sjis(u8"代入先が不正です！")});
}

TEST_F(CodeTest, AssignmentsHoldTheirRangeAndWidth) {
  cCharaParam& param = m_pSubject->m_Param;
  param.m_byFly = 0x5A;  // next to the identification number
  param.m_byControl = CONTROL_COMPUTER;
  svPlay.m_nLives = 3;
  struct CASE {
    const char* text;
    int result;
  };
  const CASE cases[] = {
      {"my.v1 = 2000000", 999999},  {"my.v8 = -5", -5},     {"my.hp = 500", 100},     {"my.hp = -5", 0},
      {"my.sp = 10", 10},           {"my.mhp = 0", 1},      {"my.msp = 1000000", 999999},
      {"my.cid = 300", 99},         {"my.cid = -1", 0},     {"my.z = 9", 7},          {"my.mark = 70000", 119},
      {"my.sight = 50", 40},        {"my.power = -2000000", -999999},                 {"my.imp = -30", -20},
      {"my.def = -1", 0},           {"my.impd = 25", 20},   {"my.stop = 300", 200},   {"my.getsc = 1234", 1234},
      {"sys.time = 2000", 999},     {"time = -3", 0},       {"sys.score = 1000000", 999999},
      {"sys.life = 120", 99},       {"C1000 = 1000001", 999999},                      {"S999 = -1000001", -999999},
      {"fB = 77", 77},
  };
  // Each result is the value as stored after clamping, e.g. cid 300 becomes 99, z 9 becomes 7,
  // mark 70000 becomes 119 and mhp 0 becomes 1.
  for (const CASE& c : cases) {
    EXPECT_EQ(Value(c.text), c.result) << c.text;
    EXPECT_EQ(bCodeError, 0) << c.text;
  }
  EXPECT_EQ(m_pSubject->m_vVars[1], 999999);
  EXPECT_EQ(m_pSubject->m_vVars[8], -5);
  EXPECT_EQ(m_pSubject->m_nHp, 0);
  EXPECT_EQ(param.m_nMaxHP, 1);
  EXPECT_EQ(param.m_nMaxSP, 999999);
  EXPECT_EQ(param.m_byCharaID, 0);
  // After cid was written with 300 and then -1, the neighbouring m_byFly still holds 0x5A: the
  // write covers only the identification byte.
  EXPECT_EQ(param.m_byFly, 0x5A);
  EXPECT_EQ(param.m_byZ, 7);
  EXPECT_EQ(param.m_nMark, 119);
  EXPECT_EQ(param.m_byControl, CONTROL_COMPUTER);
  EXPECT_EQ(param.m_bySightRange, 40);
  EXPECT_EQ(param.m_nBodyPower, -999999);
  // The impact is stored in a byte and read back as signed, so -30 is held at -20 and stays -20.
  EXPECT_EQ(static_cast<std::int8_t>(param.m_byBodyImpact), -20);
  EXPECT_EQ(param.m_nDefence, 0);
  EXPECT_EQ(param.m_byImpactResist, 20);
  EXPECT_EQ(param.m_nEaseOfStopping, 200);
  EXPECT_EQ(param.m_nScore, 1234);
  EXPECT_EQ(Scene().m_nTimeLeft, 0);
  EXPECT_EQ(svPlay.m_nScore, 999999);
  EXPECT_EQ(svPlay.m_nLives, 99);
  EXPECT_EQ(svPlay.m_vCommonVar[1000], 999999);
  EXPECT_EQ(Scene().m_vStageVar[999], -999999);
  EXPECT_EQ(m_nVars[1], 77);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CodeTest, BothNamesOfAFlowVariableWriteTheSameOne) {
  Value("fA = 5");
  EXPECT_EQ(m_nVars[0], 5);
  Value("rA = 6");
  EXPECT_EQ(m_nVars[0], 6);
  Value("rB = fA + 1");
  EXPECT_EQ(m_nVars[1], 7);
}

TEST_F(CodeTest, SideEffectsOfAssignments) {
  cSceneGame& scene = Scene();
  // The scroll axes take a new automatic speed with the stage's switch.
  stgPlay.m_nScrollTypeX = 1;
  Value("sys.scrlx = 600");
  // 600 is stored as 480. The automatic speed comes from the stored 480: 480 * 0.1 spread over
  // m_dSubSteps.
  EXPECT_EQ(stgPlay.m_nAutoScrollX, 480);
  EXPECT_EQ(scene.m_ScrollX.m_bAuto, 1);
  EXPECT_EQ(scene.m_ScrollX.m_dAutoSpeed, 480 * 0.1 / scene.m_dSubSteps);
  scene.m_ScrollY.SetAutoSpeed(1, 10, scene.m_dSubSteps);
  Value("scrly = 20");
  EXPECT_EQ(stgPlay.m_nAutoScrollY, 20);
  // This test sets the scroll type to 1 only for X. The Y assignment stores 20 and turns Y's
  // automatic scroll off, though SetAutoSpeed had turned it on.
  EXPECT_EQ(scene.m_ScrollY.m_bAuto, 0);
  // HP at 0 on another chara asks for the HP check; on the subject it does not.
  Value("my.hp = 0");
  EXPECT_EQ(scene.m_bCheckHp, 0);
  Value("tg.hp = 3");
  EXPECT_EQ(scene.m_bCheckHp, 0);
  Value("tg.hp = 0");
  // Only a chara other than the subject that reaches 0 sets m_bCheckHp. "tg.hp = 3" did not set
  // it.
  EXPECT_EQ(scene.m_bCheckHp, 1);
  // A lower maximum lowers the value.
  m_pTarget->m_nHp = 90;
  m_pTarget->m_nSp = 30;
  Value("tg.mhp = 50 tg.msp = 20");
  // The new maximums 50 and 20 are below the held 90 and 30, so HP and SP are cut down to them.
  EXPECT_EQ(m_pTarget->m_nHp, 50);
  EXPECT_EQ(m_pTarget->m_nSp, 20);
  // Stopping ease is stored only; the sight of a computer chara too.
  const double friction = m_pSubject->m_dFriction;
  Value("my.stop = 100");
  EXPECT_EQ(m_pSubject->m_Param.m_nEaseOfStopping, 100);
  EXPECT_EQ(m_pSubject->m_dFriction, friction);
  Value("my.sight = 3");
  EXPECT_EQ(m_pSubject->m_Param.m_bySightRange, 3);
  EXPECT_EQ(m_pSubject->m_nSightRange, 0);
  // Unlimited lives read 100 (0 under the older option) and stay unlimited.
  svPlay.m_nLives = kUnlimitedLives;
  // With kUnlimitedLives, lives read 100. An assignment returns 999999 and leaves them unlimited.
  // Under m_bCompat819 they read 0.
  EXPECT_EQ(Value("sys.life"), 100);
  EXPECT_EQ(Value("sys.life = 3"), 999999);
  EXPECT_EQ(svPlay.m_nLives, kUnlimitedLives);
  sysProject.m_bCompat819 = 1;
  EXPECT_EQ(Value("life"), 0);
  // The time reads as stored even without a limit.
  scene.m_bNoTimeLimit = 1;
  scene.m_nTimeLeft = 999;
  EXPECT_EQ(Value("time"), 999);
}

TEST_F(CodeTest, PositionsReadFromTheCentres) {
  // The target is 100 dots to the right of the subject; screen and stage agree while the view
  // stands at the stage's corner.
  EXPECT_EQ(Value("tg.x_rel"), 100);
  EXPECT_EQ(Value("tg.x_scr"), 500 - 320 + 8);
  EXPECT_EQ(Value("tg.x_abs"), 500 - 320 + 8);
  EXPECT_EQ(Value("my.x_rel"), 0);
  Scene().m_ScrollY.m_dPos += 32;
  m_pTarget->UpdateScreenRect();
  // The 32 the view moved down changes only the screen value. UpdateScreenRect must run first so
  // that the target's screen rectangle has it.
  EXPECT_EQ(Value("tg.y_scr"), 300 - 320 - 8 - 32 + 16);
  EXPECT_EQ(Value("tg.y_abs"), 300 - 320 - 8 + 16);
  // After the reads, m_nCodePos holds the stage y that was read.
  EXPECT_EQ(m_pTarget->m_nCodePos, 300 - 320 - 8 + 16);
  EXPECT_EQ(bCodeError, 0);
}

TEST_F(CodeTest, RunCodeStartsTheGaugeOnlyWhenTheValueChangedAndTheMaximumDidNot) {
  m_pSubject->m_nHp = 60;
  EXPECT_EQ(RunCode("my.hp = my.hp - 5", m_pSubject), 1);
  EXPECT_EQ(m_pSubject->m_nHp, 55);
  // The change animates over 120 frames.
  EXPECT_EQ(m_pSubject->m_HpGauge.nFrames, 120);
  EXPECT_EQ(m_pSubject->m_HpGauge.dChange, -2.5);  // -5 of 100 on a 50-pixel gauge
  m_pSubject->m_HpGauge = GAUGEANIM();
  // The same value starts no gauge.
  EXPECT_EQ(RunCode("my.hp = 55", m_pSubject), 1);
  EXPECT_EQ(m_pSubject->m_HpGauge.nFrames, 0);
  EXPECT_EQ(RunCode("my.mhp = 50", m_pSubject), 1);
  EXPECT_EQ(m_pSubject->m_nHp, 50);
  // HP went from 55 to 50, but only because the maximum changed, so no gauge starts.
  EXPECT_EQ(m_pSubject->m_HpGauge.nFrames, 0);
  EXPECT_EQ(RunCode("my.sp = 20", m_pSubject), 1);
  EXPECT_EQ(m_pSubject->m_SpGauge.nFrames, 120);
  // Another chara's change shows nothing; an error starts no gauge.
  EXPECT_EQ(RunCode("tg.hp = 1", m_pSubject), 1);
  EXPECT_EQ(m_pTarget->m_HpGauge.nFrames, 0);
  m_pSubject->m_HpGauge = GAUGEANIM();
  // The second group's error makes RunCode return 0 and start no gauge. The first group's write to
  // HP stays.
  EXPECT_EQ(RunCode("(my.hp = 10) (1 / 0)", m_pSubject), 0);
  EXPECT_EQ(m_pSubject->m_nHp, 10);
  EXPECT_EQ(m_pSubject->m_HpGauge.nFrames, 0);
}

TEST_F(CodeTest, TheSixMessages) {
  struct CASE {
    const char* text;
    std::u8string_view message;
  };
  const CASE cases[] = {
      {"(1 + 2", u8"\")\"が見つかりません！"},
      {"3 * (", u8"\")\"が見つかりません！"},
      {"rand(1, 2", u8"関数 rand で\")\"が見つかりません！"},
      {"rand(1)", u8"関数 rand の引数が不正です！"},
      {"rand(1, 2, 3)", u8"関数 rand の引数が不正です！"},
      {"rand()", u8"関数 rand の引数が不正です！"},
      {"foo.hp = 1", u8"オブジェクト \"foo.\" が認識できません！"},
      {"my.bar.hp", u8"オブジェクト \"bar.\" が認識できません！"},
      {"x = 1", u8"代入先が不正です！"},
      {"3 = 1", u8"代入先が不正です！"},
      {"1 / 0", u8"0除算が行われました！(1 / 0)"},
      {"5 % (2 - 2)", u8"0除算が行われました！(5 % 0)"},
  };
  // Each text must give 0, set bCodeError and show exactly one box, the message in Shift JIS. The
  // division messages name the operands as evaluated, so "(2 - 2)" shows as 0.
  for (const CASE& c : cases) {
    EXPECT_EQ(Value(c.text), 0) << c.text;
    EXPECT_EQ(bCodeError, 1) << c.text;
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Sjis(c.message)}) << c.text;
  }
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(CodeTest, AnErrorEndsItsLevelAndTheLevelAboveGoesOnWithZero) {
  // The failing group gives its parent 0, so S5 = 7 + 0. The write to HP and the box both remain,
  // and RunCode returns 0.
  EXPECT_EQ(RunCode("S5 = (my.hp = 7) + (1 / 0)", m_pSubject), 0);
  EXPECT_EQ(m_pSubject->m_nHp, 7);
  EXPECT_EQ(Scene().m_vStageVar[5], 7);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Sjis(u8"0除算が行われました！(1 / 0)")});
  // Two failing groups show two messages; the text still ends with its assignment.
  EXPECT_EQ(RunCode("S6 = (1 / 0) + (2 % 0) + 4", m_pSubject), 0);
  // Each failing group counts as 0, so S6 = 0 + 0 + 4.
  EXPECT_EQ(Scene().m_vStageVar[6], 4);
  EXPECT_EQ(TakeBoxes().size(), 2u);
}

TEST_F(CodeTest, AnEmptyTargetSlotEndsTheTextWithoutAMessage) {
  m_pSubject->m_nHp = 40;
  EXPECT_EQ(RunCode("tg2.hp = 0", m_pSubject), 0);
  // The empty tg4 slot ends the text before "my.hp = 3" is reduced. The error flag is set, but no
  // box is shown.
  EXPECT_EQ(Value("my.hp = 3 tg4.hp"), 0);
  EXPECT_EQ(bCodeError, 1);
  EXPECT_EQ(m_pSubject->m_nHp, 40);  // the assignment had not been reduced yet
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CodeTest, AnUnknownPrefixAfterATokenIsPassedOver) {
  m_pSubject->m_nHp = 33;
  // "foo." is passed over, so the value is the subject's 33 HP written back to itself.
  EXPECT_EQ(Value("my.hp = foo.hp"), 33);
  EXPECT_EQ(bCodeError, 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CodeTest, TextsThatCannotBeEvaluatedEndInTheReportNotTheGame) {
  const char* texts[] = {"5 +", "= 3", "1 * * 2", "S1000 = 1", "C1001", "S-1", "sys.hp", "sys.hp = 3", "+"};
  // Each text makes RunCode return 0 and writes a report line that quotes it in corner brackets.
  // It shows no box and sets no fatal error. S1000, C1001 and S-1 are past the ends of their
  // lists, while S999 and C1000 are inside them.
  for (const char* text : texts) {
    EXPECT_EQ(RunCode(text, m_pSubject), 0) << text;
    EXPECT_NE(Report().find(Utf8(u8"「") + text + Utf8(u8"」")), std::string::npos) << text;
  }
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(bFatalError, 0);
  // Without a flow the flow variables are not there.
  Scene().m_pFlowVars = nullptr;
  EXPECT_EQ(RunCode("fA = 1", m_pSubject), 0);
  EXPECT_NE(Report().find(Utf8(u8"「fA = 1」")), std::string::npos);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(CodeTest, NoLengthLimitAndDeepNestingEndsInTheReport) {
  std::string sum = "0";
  for (int i = 0; i < 3000; ++i) sum += " + 1";
  // A 3000-term sum needs no length limit. 200 levels of nesting still evaluate, while 2000 levels
  // end as an error.
  EXPECT_EQ(Value(sum.c_str()), 3000);
  EXPECT_EQ(bCodeError, 0);
  std::string nested = std::string(200, '(') + "5" + std::string(200, ')');
  EXPECT_EQ(Value(nested.c_str()), 5);
  std::string deep = std::string(2000, '(') + "5" + std::string(2000, ')');
  EXPECT_EQ(RunCode(deep, m_pSubject), 0);
  EXPECT_EQ(bCodeError, 1);
}

TEST_F(CodeTest, TheCommandRunsItsTextAndTheFlowGoesOn) {
  cFlowCommand code = Cmd(CMD_CODE);
  code.m_strText = "(S7 = S7 + 1) (1 / 0)";
  cFlowCommand next = Cmd(CMD_CODE);
  next.m_strText = "S8 = 1";
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {code, next, Cmd(CMD_WAIT, 10)})});
  // The first frame runs the code command once: S7 becomes 1 and the division by zero shows its
  // box.
  PlayFrame(chara);
  EXPECT_EQ(Scene().m_vStageVar[7], 1);
  // The next frame goes on to the following command instead of repeating the failed one, so S7
  // stays 1 and only one box was shown.
  PlayFrame(chara);
  EXPECT_EQ(Scene().m_vStageVar[7], 1);
  EXPECT_EQ(Scene().m_vStageVar[8], 1);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  // The item set runs it for the hero.
  cHero& hero = MakeHero(play_fixture::NpcParam(), 200, 300);
  cFlowCommand item = next;
  item.m_byCmdSet = CMDSET_ITEM;
  // An item command's type is its chara type less kItemCmdOffset.
  item.m_byType = CMD_CODE - kItemCmdOffset;
  item.m_strText = "my.v2 = 12";
  DispatchItemCommand(&hero, &item);
  EXPECT_EQ(hero.m_vVars[2], 12);
}

TEST(CodeAtoi, AsTheRuntimeLibraryReadsNumbers) {
  struct CASE {
    const char* text;
    int value;
  };
  const CASE cases[] = {{"12ab", 12}, {"-0", 0},          {"+7", 7},      {" \t9", 9},  {"", 0},
                        {"-", 0},     {"2147483648", 2147483647},       {"-2147483649", -2147483647 - 1},
                        {"1e3", 1},   {"999999999999999999999", 2147483647}};
  // Leading blanks are skipped, one sign is taken, and reading stops at the first non-digit ("1e3"
  // is 1). Values past int32 are held at its ends instead of wrapping.
  for (const CASE& c : cases) EXPECT_EQ(CodeAtoi(c.text), c.value) << c.text;
}

}  // namespace
