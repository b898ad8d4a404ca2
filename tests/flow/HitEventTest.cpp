// The flows a hit starts: triggers 1-4 on the victim, 20-23 on the side told of hits, by the
// kind of attack, the report switch and whether the hit took effect.
#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"
#include "play/Npc.h"
#include "play/Shot.h"

using namespace flow_fixture;

namespace {

constexpr int kReportId = 5;

class HitEventTest : public cFlowTest {
 protected:
  // A chara whose flows of these triggers (ID kReportId, partner kept in target slot 0) wait.
  cNpc& Listener(std::initializer_list<int> triggers) {
    cCharaParam param = play_fixture::NpcParam();
    for (int trigger : triggers) {
      cFlow flow = Flow(trigger, {Cmd(CMD_WAIT, 10)});
      flow.m_byID = kReportId;
      flow.m_byStorePartner = 1;
      flow.m_byPartnerSlot = 0;
      param.m_vFlow.push_back(flow);
    }
    cNpc& chara = AddChara(param, 300, 300);
    chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
    return chara;
  }
  static std::set<int> Started(const cChara& chara) {
    std::set<int> started;
    for (const cFlowRun& run : chara.m_vFlowRuns)
      if (run.m_bStartedThisFrame) started.insert(run.m_pFlow->m_byTrigger);
    return started;
  }
};

TEST_F(HitEventTest, CharaHits) {
  struct CASE {
    int power, impact;
    bool report;
    int dealt, applied;
    std::set<int> victim, parent;
  };
  const CASE cases[] = {
      {10, 0, false, 3, 0, {1, 2}, {}},
      {10, 0, false, 0, 0, {1}, {}},
      {10, 0, true, 3, 0, {1, 2}, {20, 21}},
      {10, 0, true, 0, 0, {1}, {20}},
      {0, 4, false, 0, 2, {3, 4}, {}},
      {0, 4, false, 0, 0, {3}, {}},
      {0, 4, true, 0, 2, {3, 4}, {22, 23}},
      {0, -4, true, 0, 0, {3}, {22}},
      {10, 4, true, 1, 1, {1, 2, 3, 4}, {20, 21, 22, 23}},
      {0, 0, true, 5, 5, {}, {}},  // neither power nor impact: no event whatever was dealt
  };
  for (const CASE& c : cases) {
    cNpc& victim = Listener({1, 2, 3, 4});
    cNpc& parent = Listener({20, 21, 22, 23});
    cNpc& attacker = AddChara(play_fixture::NpcParam(2), 250, 300);
    attacker.m_Param.m_nBodyPower = c.power;
    attacker.m_Param.m_byBodyImpact = static_cast<std::uint8_t>(c.impact);
    attacker.SetParent(&parent);
    attacker.m_bReportHits = c.report;
    attacker.m_nReportId = kReportId;
    victim.FireCharaHitEvents(attacker, c.dealt, c.applied);
    const auto label = ::testing::Message() << c.power << "/" << c.impact << " report " << c.report << " dealt "
                                            << c.dealt << " applied " << c.applied;
    EXPECT_EQ(Started(victim), c.victim) << label;
    EXPECT_EQ(Started(parent), c.parent) << label;
    if (!c.victim.empty()) {
      EXPECT_EQ(victim.m_vTargets[0], c.report ? &parent : &attacker) << label;
    }
    if (!c.parent.empty()) {
      EXPECT_EQ(parent.m_vTargets[0], &victim) << label;
    }
  }
}

TEST_F(HitEventTest, ReportsGoOnlyToAParent) {
  cNpc& victim = Listener({1, 2});
  cNpc& attacker = AddChara(play_fixture::NpcParam(2), 250, 300);
  attacker.m_Param.m_nBodyPower = 10;
  attacker.m_bReportHits = 1;
  attacker.SetParent(nullptr);
  victim.FireCharaHitEvents(attacker, 1, 0);
  EXPECT_EQ(Started(victim), (std::set<int>{1, 2}));
  EXPECT_EQ(victim.m_vTargets[0], &attacker);
}

TEST_F(HitEventTest, ShotHits) {
  struct CASE {
    int power, impact;
    bool owner, report;
    int dealt, applied;
    std::set<int> victim, owners;
  };
  const CASE cases[] = {
      {10, 0, true, false, 3, 0, {1, 2}, {}},
      {10, 0, true, true, 3, 0, {1, 2}, {20, 21}},
      {10, 0, true, true, 0, 0, {1}, {20}},
      {10, 0, false, true, 3, 0, {1, 2}, {}},  // an owner gone: the victim's events alone
      {0, 3, true, true, 0, 1, {3, 4}, {22, 23}},
      {0, 3, true, true, 0, 0, {3}, {22}},
      {10, 3, true, false, 2, 2, {1, 2, 3, 4}, {}},
  };
  for (const CASE& c : cases) {
    cNpc& victim = Listener({1, 2, 3, 4});
    cNpc& owner = Listener({20, 21, 22, 23});
    cShot shot;
    shot.m_Param.m_nPower = c.power;
    shot.m_Param.m_byImpact = static_cast<std::uint8_t>(c.impact);
    shot.m_Param.m_byReportHits = c.report;
    shot.m_Param.m_byReportId = kReportId;
    if (c.owner) shot.LinkOwner(&owner);
    victim.FireShotHitEvents(shot, c.dealt, c.applied);
    const auto label = ::testing::Message() << c.power << "/" << c.impact << " owner " << c.owner << " report "
                                            << c.report << " dealt " << c.dealt << " applied " << c.applied;
    EXPECT_EQ(Started(victim), c.victim) << label;
    EXPECT_EQ(Started(owner), c.owners) << label;
    if (!c.victim.empty() && c.owner) {
      EXPECT_EQ(victim.m_vTargets[0], &owner) << label;
    }
    shot.ReleaseLinks();
  }
}

}  // namespace
