// The status operation 2: each item on the subject, a target or the hero, the automatic scroll,
// the failures and the report.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "FlowFixture.h"
#include "flow/StatusOp2.h"
#include "play/FlowContextGuard.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

using namespace flow_fixture;
using namespace play_fixture;

namespace {

// Checks the second status operation, which sets one switch of a chara or of the stage from a
// command whose parameters are indexed by the IP_ and ITEM_ values here. Run builds each command
// with the report on and executes it on the subject inside a flow context that lends m_nVars as
// the flow variables. The report leaves 1 in the first flow variable on success and 2 on failure.
// It leaves the second alone unless sysProject.m_bCompat981 is set. IP_OBJECT 0 is the subject, 1
// to 4 read target slots 0 to 3, and 5 switches the automatic scroll.
enum { IP_OBJECT = 0, IP_ITEM, IP_VALUE, IP_KEEP_RECT, IP_RESTORE_LATER, IP_REPORT };
enum { ITEM_REMOVE = 0, ITEM_HIDDEN, ITEM_TURNING, ITEM_FLY, ITEM_INVINCIBLE, ITEM_SCALE, ITEM_SCREEN_FIXED };

using SETTINGS = std::initializer_list<std::pair<int, int>>;

class StatusOp2Test : public cFlowTest {
 protected:
  // Each test's default subject is an NPC at (500, 500); Run acts on it unless another chara is
  // passed in.
  void SetUp() override {
    cFlowTest::SetUp();
    m_pSubject = &AddChara(NpcParam(), 500, 500);
  }
  // The report is switched on before the settings are applied, so a test can still turn it off.
  // The context guard lives only for this call and hands m_nVars to the operation as its flow
  // variables.
  int Run(SETTINGS settings, cChara* pSubject = nullptr) {
    cFlowCommand cmd = Cmd(CMD_STATUS2);
    cmd.m_vParam[IP_REPORT] = 1;
    for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
    cChara* subject = pSubject ? pSubject : m_pSubject;
    cFlowContextGuard context(Scene(), subject, nullptr, m_nVars, nullptr);
    return ExecStatusOp2(subject, &cmd);
  }

  cNpc* m_pSubject = nullptr;
  // The 9 in the second flow variable lets a test see whether a report touched it; the first
  // starts at 0 so any report is visible.
  std::int32_t m_nVars[2] = {0, 9};
};

TEST_F(StatusOp2Test, FlagsOfTheChara) {
  const cCharaParam& p = m_pSubject->m_Param;
  // A handled item returns 1; an unknown item or an unusable object returns 0.
  EXPECT_EQ(Run({{IP_ITEM, ITEM_HIDDEN}, {IP_VALUE, 1}}), 1);
  EXPECT_EQ(p.m_byTransparent, 1);
  Run({{IP_ITEM, ITEM_TURNING}, {IP_VALUE, 1}});
  EXPECT_EQ(p.m_byFixedFacing, 1);
  Run({{IP_ITEM, ITEM_INVINCIBLE}, {IP_VALUE, 2}});
  EXPECT_EQ(p.m_byInvincible, 2);
  Run({{IP_ITEM, ITEM_SCREEN_FIXED}, {IP_VALUE, 1}});
  // The screen-fixed item sets both the parameter flag and m_bScreenFixed, and the report writes 1
  // while the second variable keeps its 9.
  EXPECT_EQ(p.m_byAutoScroll, 1);
  EXPECT_EQ(m_pSubject->m_bScreenFixed, 1);
  EXPECT_EQ(m_nVars[0], 1);
  EXPECT_EQ(m_nVars[1], 9);
  // An unknown item fails.
  EXPECT_EQ(Run({{IP_ITEM, 7}, {IP_VALUE, 1}}), 0);
  // Item 7 lies one past ITEM_SCREEN_FIXED, so it fails and the report writes 2.
  EXPECT_EQ(m_nVars[0], 2);
}

TEST_F(StatusOp2Test, ObjectsAndTheirFailures) {
  cNpc& target = AddChara(NpcParam(), 600, 500);
  // Slot 2 is reached with object 3, because objects 1 to 4 map to slots 0 to 3.
  m_pSubject->SetTarget(2, &target);
  Run({{IP_OBJECT, 3}, {IP_ITEM, ITEM_HIDDEN}, {IP_VALUE, 1}});
  EXPECT_EQ(target.m_Param.m_byTransparent, 1);
  EXPECT_EQ(m_pSubject->m_Param.m_byTransparent, 0);
  // Slot 3, which object 4 reads, was never set.
  EXPECT_EQ(Run({{IP_OBJECT, 4}, {IP_ITEM, ITEM_HIDDEN}, {IP_VALUE, 1}}), 0) << "an empty slot";
  EXPECT_EQ(m_nVars[0], 2);
  // Objects outside 0-5 act on the subject.
  Run({{IP_OBJECT, 9}, {IP_ITEM, ITEM_HIDDEN}, {IP_VALUE, 1}});
  EXPECT_EQ(m_pSubject->m_Param.m_byTransparent, 1);
  // Under the switch a report clears fB.
  sysProject.m_bCompat981 = 1;
  Run({{IP_ITEM, ITEM_HIDDEN}, {IP_VALUE, 0}});
  EXPECT_EQ(m_nVars[1], 0);
}

TEST_F(StatusOp2Test, Removal) {
  cHero& hero = HeroWith({});
  hero.m_nHp = 5;
  cNpc& target = AddChara(NpcParam(), 600, 500);
  m_pSubject->SetTarget(0, &hero);
  m_pSubject->SetTarget(1, &target);
  // The subject can vanish without an HP check. Removing another chara raises m_bCheckHp. Removing
  // the hero zeroes its HP and does not mark it to vanish.
  Run({{IP_ITEM, ITEM_REMOVE}});
  EXPECT_EQ(m_pSubject->m_bVanishNow, 1);
  EXPECT_EQ(Scene().m_bCheckHp, 0) << "the subject itself";
  Run({{IP_OBJECT, 2}, {IP_ITEM, ITEM_REMOVE}});
  EXPECT_EQ(target.m_bVanishNow, 1);
  EXPECT_EQ(Scene().m_bCheckHp, 1);
  Run({{IP_OBJECT, 1}, {IP_ITEM, ITEM_REMOVE}});
  EXPECT_EQ(hero.m_nHp, 0);
  EXPECT_EQ(hero.m_bVanishNow, 0);
}

TEST_F(StatusOp2Test, FlyModeOnlyForTheHero) {
  cHero& hero = HeroWith({});
  // Only the hero can fly, so an NPC subject fails with report 2 and keeps m_bFlying at 0.
  EXPECT_EQ(Run({{IP_ITEM, ITEM_FLY}, {IP_VALUE, 1}}), 0);
  EXPECT_EQ(m_nVars[0], 2);
  EXPECT_EQ(m_pSubject->m_bFlying, 0);
  EXPECT_EQ(Run({{IP_ITEM, ITEM_FLY}, {IP_VALUE, 1}}, &hero), 1);
  EXPECT_EQ(hero.m_bFlying, 1);
}

TEST_F(StatusOp2Test, ScaleAndItsResizeCounter) {
  cNpc& chara = *m_pSubject;
  const int width = chara.m_nBodyW;
  // Setting the scale to 1 starts no resize countdown. Changing it to 2 starts a countdown of 2
  // and doubles m_nBodyW. Under m_bCompat831 the body is resized to 3 times its width without a
  // countdown.
  Run({{IP_ITEM, ITEM_SCALE}, {IP_VALUE, 1}});
  EXPECT_EQ(chara.m_nResizeCountdown, 0) << "the same scale as before (0 reads as 1)";
  Run({{IP_ITEM, ITEM_SCALE}, {IP_VALUE, 2}});
  EXPECT_EQ(chara.m_nResizeCountdown, 2);
  EXPECT_EQ(chara.m_Param.m_byScale, 2);
  EXPECT_EQ(chara.m_nBodyW, 2 * width);
  chara.m_nResizeCountdown = 0;
  sysProject.m_bCompat831 = 1;
  Run({{IP_ITEM, ITEM_SCALE}, {IP_VALUE, 3}});
  EXPECT_EQ(chara.m_nResizeCountdown, 0);
  EXPECT_EQ(chara.m_nBodyW, 3 * width);
  // The hero's area marks follow its scale.
  cHero& hero = HeroWith({});
  Run({{IP_ITEM, ITEM_SCALE}, {IP_VALUE, 2}}, &hero);
  EXPECT_EQ(hero.m_Param.m_byScale, 2);
}

TEST_F(StatusOp2Test, AutomaticScrollSwitches) {
  // With object 5, item 0 is the horizontal scroll and item 1 the vertical one. Switching an axis
  // on sets its scroll type to 1 and takes the speed from the stage's auto-scroll value, so -10
  // gives a negative speed. Item 2 names neither axis, yet the command still returns 1 and reports
  // success.
  stgPlay.m_nAutoScrollX = 20;
  Run({{IP_OBJECT, 5}, {IP_ITEM, 0}, {IP_VALUE, 1}});
  EXPECT_EQ(stgPlay.m_nScrollTypeX, 1);
  EXPECT_NE(Scene().m_ScrollX.m_dAutoSpeed, 0.0);
  Run({{IP_OBJECT, 5}, {IP_ITEM, 0}, {IP_VALUE, 0}});
  EXPECT_EQ(Scene().m_ScrollX.m_dAutoSpeed, 0.0);
  stgPlay.m_nAutoScrollY = -10;
  Run({{IP_OBJECT, 5}, {IP_ITEM, 1}, {IP_VALUE, 1}});
  EXPECT_EQ(stgPlay.m_nScrollTypeY, 1);
  EXPECT_LT(Scene().m_ScrollY.m_dAutoSpeed, 0.0);
  EXPECT_EQ(Run({{IP_OBJECT, 5}, {IP_ITEM, 2}, {IP_VALUE, 1}}), 1);
  EXPECT_EQ(m_nVars[0], 1);
}

}  // namespace
