// HP and SP changes of a chara and the gauges that show them.
#include <gtest/gtest.h>

#include "PlayFixture.h"

using namespace play_fixture;

namespace {

// Each test starts from one chara with a maximum of 100 HP and 30 SP, placed at (400, 300), so the
// percentages and gauge sizes below are easy to trace.
class CharaHpTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    cCharaParam param = NpcParam();
    param.m_nMaxHP = 100;
    param.m_nMaxSP = 30;
    m_pChara = &AddChara(param, 400, 300);
  }
  // Set in SetUp to the chara the fixture added, and dereferenced by every test.
  cNpc* m_pChara = nullptr;
};

// AddHp cuts a gain to the maximum and scales the gauge by the change it applied. From 90, +50
// stops at 100, so 10 of 100 over a 50-dot gauge gives 5 dots. The change shrinks by 5/60 a frame,
// within a gauge shown for 120 frames.
TEST_F(CharaHpTest, AddHpCutsGainsAndHoldsTheRange) {
  cNpc& chara = *m_pChara;
  chara.m_nHp = 90;
  EXPECT_EQ(chara.AddHp(50, 0, 1), 0);
  EXPECT_EQ(chara.m_nHp, 100);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 120);
  EXPECT_EQ(chara.m_HpGauge.nLength, 50);
  EXPECT_EQ(chara.m_HpGauge.dChange, 5.0);  // the +10 applied, not the +50 asked for
  EXPECT_EQ(chara.m_HpGauge.dChangeStep, 5.0 / 60);
  // Clearing the gauge here lets the next checks see only what the following calls start.
  chara.m_HpGauge = GAUGEANIM();
  EXPECT_EQ(chara.AddHp(-30, 0, 0), 0);
  EXPECT_EQ(chara.m_nHp, 70);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);
  // 70 - 80 is held at 0, and the call answers 1 because the HP is gone.
  EXPECT_EQ(chara.AddHp(-80, 0, 1), 1);
  EXPECT_EQ(chara.m_nHp, 0);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);  // no gauge when HP is gone
}

// With invincibility kind 2 a loss is refused and no gauge starts, unless the second argument
// forces it. A zero change answers 0 and a gain still goes through.
TEST_F(CharaHpTest, AnInvincibleKindRefusesLossesUnlessForced) {
  cNpc& chara = *m_pChara;
  chara.m_Param.m_byInvincible = 2;
  EXPECT_EQ(chara.AddHp(-5, 0, 1), 0);
  EXPECT_EQ(chara.m_nHp, 100);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);
  EXPECT_EQ(chara.AddHp(0, 0, 1), 0);
  EXPECT_EQ(chara.AddHp(-5, 1, 1), 0);
  EXPECT_EQ(chara.m_nHp, 95);
  chara.AddHp(3, 0, 0);
  EXPECT_EQ(chara.m_nHp, 98);
}

// Unlike AddHp, the SP gauge is sized from the requested -40, giving -40 x 50 / 30 dots, though SP
// only falls by its 30 to 0. With a maximum of 0, a gain of 10 is held at 0 and no gauge starts.
TEST_F(CharaHpTest, AddSpHasNoInvincibilityAndNeedsAMaximumForItsGauge) {
  cNpc& chara = *m_pChara;
  chara.m_Param.m_byInvincible = 1;
  chara.AddSp(-40, 1);
  EXPECT_EQ(chara.m_nSp, 0);
  EXPECT_EQ(chara.m_SpGauge.nFrames, 120);
  EXPECT_EQ(chara.m_SpGauge.dChange, -40 * 50 / 30.0);
  chara.m_SpGauge = GAUGEANIM();
  chara.m_Param.m_nMaxSP = 0;
  chara.AddSp(10, 1);
  EXPECT_EQ(chara.m_nSp, 0);
  EXPECT_EQ(chara.m_SpGauge.nFrames, 0);
}

// StartHpGauge does nothing for a zero change or a zero maximum. A full loss of 999999 gives the
// full -50 dots. Adding 1000 to 2147483600 must stop at INT_MAX rather than wrap.
TEST_F(CharaHpTest, GaugesWithoutAMaximumOrChangeStayOffAndLargeValuesDoNotOverflow) {
  cNpc& chara = *m_pChara;
  chara.StartHpGauge(0);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);
  chara.m_Param.m_nMaxHP = 0;
  chara.StartHpGauge(-5);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);
  chara.m_Param.m_nMaxHP = 999999;
  chara.m_nHp = 999999;
  chara.StartHpGauge(-999999);
  EXPECT_EQ(chara.m_HpGauge.nLength, 50);
  EXPECT_EQ(chara.m_HpGauge.dChange, -50.0);
  chara.m_Param.m_nMaxHP = 2147483647;
  chara.m_nHp = 2147483600;
  EXPECT_EQ(chara.AddHp(1000, 0, 1), 0);
  EXPECT_EQ(chara.m_nHp, 2147483647);
  EXPECT_EQ(chara.m_HpGauge.nLength, 50);
}

// SetupChara drops any running HP or SP gauge, so a chara set up again shows none.
TEST_F(CharaHpTest, SetUpClearsTheGauges) {
  cNpc& chara = *m_pChara;
  chara.StartHpGauge(5);
  chara.StartSpGauge(5);
  SetupChara(chara, chara.m_Param, 9);
  EXPECT_EQ(chara.m_HpGauge.nFrames, 0);
  EXPECT_EQ(chara.m_SpGauge.nFrames, 0);
}

}  // namespace
