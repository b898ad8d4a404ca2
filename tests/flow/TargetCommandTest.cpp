// The target setting command: every rule, the filters of the searches, the settings, the
// back-links the slot keeps and the report.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "FlowFixture.h"
#include "flow/TargetSlot.h"
#include "play/FlowContextGuard.h"
#include "play/Hero.h"
#include "play/SceneGame.h"

using namespace flow_fixture;
using namespace play_fixture;

namespace {

// Checks the target command, which picks a chara by a rule, optionally filtered, and stores it in
// one of the subject's four target slots. Each target keeps back-links naming the subject and the
// slot. Run executes it in a flow context that lends m_nVars, with the report on. The report
// leaves 1 in the first variable when the slot holds a chara afterwards and 2 when it does not. It
// leaves 1 in the second when the slot changed and 2 when it stayed the same. Searches read the
// scene's group lists.
enum {
  TP_SLOT = 0, TP_RULE, TP_GROUP, TP_ALL_GROUPS, TP_RANGE, TP_NOT_SELF, TP_NOT_INV1, TP_NOT_INV2, TP_NOT_BLOCKS, TP_CID_ON,
  TP_CID, TP_VAR_ON, TP_VAR, TP_VAR_VALUE, TP_VAR_COMPARE, TP_SETTING, TP_REPORT
};
// RULE_TARGET1 + k copies the subject's slot k; rules past those, such as 11, and negative rules
// yield nothing.
enum { RULE_HERO = 0, RULE_SELF, RULE_NEAREST, RULE_FIRST, RULE_PARENT, RULE_CHILD, RULE_CHILD_FILTERED, RULE_TARGET1 };

using SETTINGS = std::initializer_list<std::pair<int, int>>;

class TargetCommandTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    // The subject is in group 1 and active on screen, so group searches can find it.
    m_pSubject = &Active(AddChara(NpcParam(1), 500, 500));
  }
  // Active sets m_bActive and m_bOnScreen together, so a new chara passes the searches that look
  // at either.
  static cNpc& Active(cNpc& chara) {
    chara.m_bActive = 1;
    chara.m_bOnScreen = 1;
    return chara;
  }
  // Runs the command on the subject with the test's flow variables; the report is on.
  int Run(SETTINGS settings) {
    cFlowCommand cmd = Cmd(CMD_TARGET);
    cmd.m_vParam[TP_REPORT] = 1;
    for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
    cFlowContextGuard context(Scene(), m_pSubject, nullptr, m_nVars, nullptr);
    return ExecSetTarget(m_pSubject, &cmd);
  }
  // Slot reads the subject's target array directly, without going through the command.
  cChara* Slot(int n) const { return m_pSubject->m_vTargets[n]; }
  // LinksTo counts every matching back-link, so a duplicate link for the same slot would show as
  // 2.
  int LinksTo(const cChara& target, int nSlot) const {
    int n = 0;
    for (const TARGETLINK& link : target.m_vBackLinks) n += link.pChara == m_pSubject && link.nSlot == nSlot;
    return n;
  }

  cNpc* m_pSubject = nullptr;
  std::int32_t m_nVars[2] = {};
};

TEST_F(TargetCommandTest, SettingsWhenNothingQualifies) {
  cNpc& old = AddChara(NpcParam(2), 600, 500);
  SetTargetSlot(*m_pSubject, 1, &old, 1);
  // Setting 1 keeps the old target: still there, unchanged.
  Run({{TP_SLOT, 1}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 5}, {TP_SETTING, 1}});
  EXPECT_EQ(Slot(1), &old);
  EXPECT_EQ(m_nVars[0], 1);
  EXPECT_EQ(m_nVars[1], 2);
  // Other settings leave the slot.
  Run({{TP_SLOT, 1}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 5}, {TP_SETTING, 2}});
  EXPECT_EQ(Slot(1), &old);
  // Setting 0 empties it and takes the back-link away.
  Run({{TP_SLOT, 1}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 5}, {TP_SETTING, 0}});
  EXPECT_EQ(Slot(1), nullptr);
  // Emptying the slot also drops the back-link the target held for slot 1.
  EXPECT_EQ(LinksTo(old, 1), 0);
  EXPECT_EQ(m_nVars[0], 2);
  EXPECT_EQ(m_nVars[1], 1);
  // An empty slot that stays empty has not changed.
  Run({{TP_SLOT, 1}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 5}, {TP_SETTING, 0}});
  EXPECT_EQ(m_nVars[0], 2);
  EXPECT_EQ(m_nVars[1], 2);
}

TEST_F(TargetCommandTest, TheSameTargetKeepsOneBackLink) {
  cNpc& target = Active(AddChara(NpcParam(2), 600, 500));
  // The first run fills the empty slot, so it reports a change.
  Run({{TP_SLOT, 2}, {TP_RULE, RULE_FIRST}, {TP_GROUP, 2}});
  EXPECT_EQ(m_nVars[1], 1);
  // Choosing the same chara again must neither add a second back-link nor count as a change.
  Run({{TP_SLOT, 2}, {TP_RULE, RULE_FIRST}, {TP_GROUP, 2}});
  EXPECT_EQ(Slot(2), &target);
  EXPECT_EQ(LinksTo(target, 2), 1);
  EXPECT_EQ(m_nVars[0], 1);
  EXPECT_EQ(m_nVars[1], 2);
}

TEST_F(TargetCommandTest, SlotsPastTheFourChangeNothing) {
  cNpc& target = Active(AddChara(NpcParam(2), 600, 500));
  for (int slot : {4, 255, -1}) {
    m_nVars[0] = m_nVars[1] = 0;
    // Each out-of-range slot returns 0 and reports 2 and 2; no back-link is made and the subject's
    // parent stays null.
    EXPECT_EQ(Run({{TP_SLOT, slot}, {TP_RULE, RULE_FIRST}, {TP_GROUP, 2}}), 0);
    EXPECT_EQ(m_nVars[0], 2) << slot;
    EXPECT_EQ(m_nVars[1], 2) << slot;
  }
  EXPECT_TRUE(target.m_vBackLinks.empty());
  EXPECT_EQ(m_pSubject->m_pParent, nullptr);
}

TEST_F(TargetCommandTest, RulesWithoutFilters) {
  cHero& hero = HeroWith({});
  cNpc& parent = AddChara(NpcParam(3), 700, 500);
  m_pSubject->SetParent(&parent);
  cNpc& older = AddChara(NpcParam(4), 800, 500);
  cNpc& newer = AddChara(NpcParam(4), 900, 500);
  older.SetParent(m_pSubject);
  newer.SetParent(m_pSubject);
  // Without filters the newest child is chosen even when it is dead.
  newer.m_bDead = 1;  // no filter: a dead child is still the newest
  m_pSubject->SetTarget(3, &older);
  struct CASE {
    int rule;
    cChara* expected;
  };
  // Slot 2 of the subject was never set, so RULE_TARGET1 + 2 empties slot 0.
  const CASE cases[] = {{RULE_HERO, &hero},      {RULE_SELF, m_pSubject},          {RULE_PARENT, &parent},
                        {RULE_CHILD, &newer},    {RULE_TARGET1 + 3, &older},       {RULE_TARGET1 + 2, nullptr},
                        {11, nullptr},           {-1, nullptr}};
  for (const CASE& c : cases) {
    Run({{TP_SLOT, 0}, {TP_RULE, c.rule}});
    EXPECT_EQ(Slot(0), c.expected) << c.rule;
  }
}

TEST_F(TargetCommandTest, NewestChildPassingTheFilters) {
  cNpc& first = AddChara(NpcParam(4), 800, 500);
  cNpc& second = AddChara(NpcParam(5), 900, 500);
  first.SetParent(m_pSubject);
  second.SetParent(m_pSubject);
  // With group 4 alone only first, of group 4, passes. With every group, second wins as the newer
  // child until it is dead.
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_CHILD_FILTERED}, {TP_GROUP, 4}});
  EXPECT_EQ(Slot(0), &first);
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_CHILD_FILTERED}, {TP_GROUP, 4}, {TP_ALL_GROUPS, 1}});
  EXPECT_EQ(Slot(0), &second);
  second.m_bDead = 1;
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_CHILD_FILTERED}, {TP_ALL_GROUPS, 1}});
  EXPECT_EQ(Slot(0), &first);
}

TEST_F(TargetCommandTest, NearestOfAGroupOrOfAll) {
  cNpc& far2 = Active(AddChara(NpcParam(2), 900, 500));
  cNpc& near3 = Active(AddChara(NpcParam(3), 560, 500));
  cNpc& offScreen = Active(AddChara(NpcParam(2), 520, 500));
  offScreen.m_bOnScreen = 0;
  // far2 at 900 is chosen over offScreen at 520, closer but off screen, because only on-screen
  // charas count by default; TP_RANGE 1 admits the off-screen one.
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 2}});
  EXPECT_EQ(Slot(0), &far2) << "on screen first";
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 2}, {TP_RANGE, 1}});
  EXPECT_EQ(Slot(0), &offScreen);
  // With every group searched, the subject would be nearest to itself; excluding it leaves near3
  // at 560.
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 2}, {TP_ALL_GROUPS, 1}, {TP_NOT_SELF, 1}});
  EXPECT_EQ(Slot(0), &near3);
  Run({{TP_SLOT, 0}, {TP_RULE, RULE_NEAREST}, {TP_GROUP, 9}});
  EXPECT_EQ(Slot(0), nullptr) << "a group outside the lists";
}

TEST_F(TargetCommandTest, EachFilterOfTheFirstInAGroup) {
  // Each case makes the first chara of group 6 fail one filter; the second passes them all.
  struct CASE {
    const char* name;
    SETTINGS settings;
    void (*spoil)(cNpc& first, cNpc& subject);
  };
  const CASE cases[] = {
      {"cid", {{TP_CID_ON, 1}, {TP_CID, 7}}, [](cNpc& c, cNpc&) { c.m_Param.m_byCharaID = 6; }},
      {"variable", {{TP_VAR_ON, 1}, {TP_VAR, 2}, {TP_VAR_VALUE, 5}, {TP_VAR_COMPARE, 0}},
       [](cNpc& c, cNpc&) { c.m_vVars[2] = 4; }},
      {"invincible 1", {{TP_NOT_INV1, 1}}, [](cNpc& c, cNpc&) { c.m_Param.m_byInvincible = 1; }},
      {"invincible 2", {{TP_NOT_INV2, 1}}, [](cNpc& c, cNpc&) { c.m_Param.m_byInvincible = 2; }},
      {"block chara", {{TP_NOT_BLOCKS, 1}}, [](cNpc& c, cNpc&) { c.m_Param.m_byBlockChara = 1; }},
      {"dead", {}, [](cNpc& c, cNpc&) { c.m_bDead = 1; }},
  };
  for (const CASE& c : cases) {
    // The group list is emptied first, so each case's pair are the only members of group 6.
    Scene().m_vCharaByGroup[6].clear();
    cNpc& first = AddChara(NpcParam(6), 600, 500);
    cNpc& second = AddChara(NpcParam(6), 700, 500);
    // second carries the values the filters ask for: chara ID 7 and variable 2 equal to 5.
    second.m_Param.m_byCharaID = 7;
    second.m_vVars[2] = 5;
    c.spoil(first, *m_pSubject);
    cFlowCommand cmd = Cmd(CMD_TARGET);
    cmd.m_vParam[TP_RULE] = RULE_FIRST;
    cmd.m_vParam[TP_GROUP] = 6;
    for (const auto& [index, value] : c.settings) cmd.m_vParam[index] = value;
    // The command runs here without Run's context or report; it writes slot 0 because TP_SLOT is
    // not set.
    ExecSetTarget(m_pSubject, &cmd);
    EXPECT_EQ(Slot(0), &second) << c.name;
  }
  // Excluding the subject itself.
  Scene().m_vCharaByGroup[6].clear();
  // The subject is placed in group 6 by hand, so it is the only chara the search can find there.
  Scene().m_vCharaByGroup[6].push_back(m_pSubject);
  Run({{TP_RULE, RULE_FIRST}, {TP_GROUP, 6}, {TP_NOT_SELF, 1}});
  EXPECT_EQ(Slot(0), nullptr);
  Run({{TP_RULE, RULE_FIRST}, {TP_GROUP, 6}});
  EXPECT_EQ(Slot(0), m_pSubject);
  // Every group in turn: the first group that yields one wins.
  Run({{TP_RULE, RULE_FIRST}, {TP_ALL_GROUPS, 1}});
  EXPECT_EQ(Slot(0), m_pSubject) << "group 1 comes before group 6";
}

}  // namespace
