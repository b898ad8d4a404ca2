// The flows a hit starts: triggers 1-4 on the victim, 20-23 on the side told of hits, by the
// kind of attack, the report switch and whether the hit took effect.
#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"
#include "flow/StatusVocabulary.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "play/Shot.h"
#include "project/SystemData.h"

using namespace flow_fixture;

namespace {

// The same number goes into each listener flow's ID and into the attacker's or shot's report ID,
// so both sides of a reported hit use one flow ID.
constexpr int kReportId = 5;

// Listener builds charas whose flows only wait, and Started reads back which triggers began in the
// current frame; each test fires hit events and compares those sets.
class HitEventTest : public cFlowTest {
 protected:
  // A chara whose flows of these triggers (ID kReportId, partner kept in target slot 0) wait.
  cNpc& Listener(std::initializer_list<int> triggers) {
    cCharaParam param = play_fixture::NpcParam();
    for (int trigger : triggers) {
      // A flow that waits 10 stays running after it starts, so its start can still be read back
      // through its run.
      cFlow flow = Flow(trigger, {Cmd(CMD_WAIT, 10)});
      flow.m_byID = kReportId;
      // With partner storing on and slot 0 chosen, the chara named by the event lands in
      // m_vTargets[0], which the tests check.
      flow.m_byStorePartner = 1;
      flow.m_byPartnerSlot = 0;
      param.m_vFlow.push_back(flow);
    }
    cNpc& chara = AddChara(param, 300, 300);
    // Loads the parameter's flows into runs; Started reads m_vFlowRuns after the events are fired.
    chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
    return chara;
  }
  static std::set<int> Started(const cChara& chara) {
    // A set ignores order and repeats, so only which triggers started is compared.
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
  // Power picks triggers 1 and 2, impact 3 and 4; the second of each pair needs a nonzero dealt or
  // applied amount, and the parent's 20 to 23 follow the victim's 1 to 4 one for one when
  // reporting is on. For example {10, 0, true, 0, 0}: a power hit that dealt nothing starts only 1
  // on the victim and 20 on the parent.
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
    // Fresh charas in each case, so no run started by an earlier case is read.
    cNpc& victim = Listener({1, 2, 3, 4});
    cNpc& parent = Listener({20, 21, 22, 23});
    cNpc& attacker = AddChara(play_fixture::NpcParam(2), 250, 300);
    attacker.m_Param.m_nBodyPower = c.power;
    // The cast keeps a negative impact nonzero: -4 becomes 252, and that row still expects
    // triggers 3 and 22.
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
      // A reported hit names the parent, not the attacker, as the victim's partner.
      EXPECT_EQ(victim.m_vTargets[0], c.report ? &parent : &attacker) << label;
    }
    if (!c.parent.empty()) {
      EXPECT_EQ(parent.m_vTargets[0], &victim) << label;
    }
  }
}

// Reporting is on but there is no parent: the victim's events still start and name the attacker.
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
  // Same trigger rules as for bodies, with the shot's power and impact; the owner takes the
  // parent's part, and without a linked owner only the victim's flows start.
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
    // Slot 0 is checked only when an owner exists; without one the test makes no claim about it.
    if (!c.victim.empty() && c.owner) {
      EXPECT_EQ(victim.m_vTargets[0], &owner) << label;
    }
    // Unlinks the owner before the shot, a local of this iteration, is destroyed.
    shot.ReleaseLinks();
  }
}

// Charas meet in the hit pass: active, on screen, both hit areas their body.
void Activate(cChara& chara) {
  chara.m_bActive = 1;
  chara.m_bOnScreen = 1;
  // Assigning through DRECT& copies only the rectangle part of the hit area, leaving its other
  // members as they were.
  static_cast<DRECT&>(chara.m_HitArea1) = chara.m_rcBody;
  static_cast<DRECT&>(chara.m_HitArea2) = chara.m_rcBody;
}

TEST_F(HitEventTest, TheHitPassFiresTheContactAndAttackHitFlows) {
  // A body reporting to its parent: the victim meets the parent, which hears of the touch.
  cNpc& victim = Listener({6, 9});
  cNpc& parent = Listener({24});
  // Five dots right of the victim, so the two bodies overlap in the hit pass.
  cNpc& toucher = AddChara(play_fixture::NpcParam(2), 305, 300);
  toucher.SetParent(&parent);
  toucher.m_bReportHits = 1;
  toucher.m_nReportId = kReportId;
  // The casts give the braced list one element type, cChara*, so the loop can take both charas.
  for (cChara* chara : {static_cast<cChara*>(&victim), static_cast<cChara*>(&toucher)}) Activate(*chara);
  EXPECT_EQ(Scene().HitShotsAndBodies(), 0);
  // Trigger 9, which the shot starts below, also waits here, but a body touch starts only 6.
  EXPECT_EQ(Started(victim), std::set<int>{6});
  EXPECT_EQ(victim.m_vTargets[0], &parent);
  EXPECT_EQ(Started(parent), std::set<int>{24});
  EXPECT_EQ(parent.m_vTargets[0], &victim);
  // Deactivating keeps the first pair out of the second hit pass.
  toucher.m_bActive = 0;
  victim.m_bActive = 0;

  // A shot: the victim hears of it from the owner, which hears of the hit when it asks.
  cNpc& target = Listener({9});
  cNpc& owner = Listener({24});
  Activate(target);
  // The shot is built in place in the world's list; ListShot then gets an iterator to that last
  // element.
  cShot& shot = Scene().m_World.m_lstShot.emplace_back();
  shot.m_nBlockGroup = 3;
  shot.m_bIsShot = 1;
  shot.m_bOnScreen = 1;
  // The shot's hit area is the target's body, so the two overlap.
  static_cast<DRECT&>(shot.m_areaHit) = target.m_rcBody;
  shot.m_Param.m_byReportHits = 1;
  shot.m_Param.m_byReportId = kReportId;
  shot.LinkOwner(&owner);
  Scene().ListShot(std::prev(Scene().m_World.m_lstShot.end()));
  EXPECT_EQ(Scene().HitShotsAndBodies(), 0);
  EXPECT_EQ(Started(target), std::set<int>{9});
  EXPECT_EQ(target.m_vTargets[0], &owner);
  EXPECT_EQ(Started(owner), std::set<int>{24});
  EXPECT_EQ(owner.m_vTargets[0], &target);
}

TEST_F(HitEventTest, BodyHitEventsAtOnceOrAfterBothHits) {
  // The attacked chara's flow starts only while its attacker, its target 1, is unhurt: its
  // events came before the attacker's own hit.
  for (const int compat : {0, 1}) {
    // Each pass runs the same hit under one setting of the compatibility flag.
    sysProject.m_bCompat763a = compat;
    cCharaParam param = play_fixture::NpcParam(1);
    cFlow flow = Flow(1, {Cmd(CMD_WAIT, 10)});
    cCondition unhurt;
    unhurt.m_byKind = COND_STATUS;
    unhurt.m_byLeftSubject = 1;
    unhurt.m_byLeftStatus = CSTATUS_HP;
    // Compares the HP of subject 1 with 10; after the pass l is at 8, so the condition holds only
    // before l takes its hit.
    unhurt.m_nValue = 10;
    flow.m_vCondition.push_back(unhurt);
    param.m_vFlow.push_back(flow);
    // Each body hurts the other: j takes l's 3 and l takes j's 2, which gives the 7 and 8 below.
    param.m_nBodyPower = 2;
    cNpc& j = AddChara(param, 300, 300);
    j.SetFlows(j.m_Param.m_vFlow, 0, 0);
    cCharaParam other = play_fixture::NpcParam(2);
    other.m_nBodyPower = 3;
    cNpc& l = AddChara(other, 305, 300);
    j.SetTarget(0, &l);
    Activate(j);
    Activate(l);
    EXPECT_EQ(Scene().HitShotsAndBodies(), 0);
    EXPECT_EQ(j.m_nHp, 7);
    EXPECT_EQ(l.m_nHp, 8);
    // With the flag off the event fires while l is still unhurt and the flow starts; with it on
    // the event waits for both hits, l is at 8 and the condition fails.
    EXPECT_EQ(Started(j), compat ? std::set<int>{} : std::set<int>{1}) << compat;
    j.m_bActive = 0;
    l.m_bActive = 0;
  }
}

}  // namespace
