// The vanish command: charas and shots of a group, on screen or everywhere, the subject's own
// shots and its summoned family depth first, the counts reported, the shot removal held back
// during the hit pass, and no pointer left at a removed object.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "flow/Vanish.h"
#include "play/FlowContextGuard.h"
#include "play/Hero.h"
#include "play/SceneGame.h"

using namespace flow_fixture;
using namespace play_fixture;

namespace {

// Indices into the command's parameter slots that Run fills: the kind, the group number, whether
// off-screen objects count too, and whether counts are reported.
enum { VP_KIND = 0, VP_GROUP, VP_OFF_SCREEN, VP_REPORT };
// The kind values the tests name; KindsPastFiveDoNothing runs kind 6 to show that a higher kind
// leaves everything in place and still zeroes both counts.
enum { KIND_CHARAS = 0, KIND_SHOTS, KIND_CHILDREN, KIND_OWN_SHOTS, KIND_SHOTS_AND_FAMILY, KIND_FAMILY };

class VanishTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    // The subject is a group 1 chara added first, so any chara or shot a test adds later can be
    // linked to it as owner or parent.
    m_pSubject = &Chara(1);
  }
  // Adds an active NPC of the group at 500,500 with 10 HP; passing bOnScreen false lets a test
  // show that off-screen charas stay unless the off-screen parameter is set.
  cNpc& Chara(int nGroup, bool bOnScreen = true) {
    cNpc& chara = AddChara(NpcParam(nGroup), 500, 500);
    chara.m_nHp = 10;
    chara.m_bActive = 1;
    chara.m_bOnScreen = bOnScreen;
    return chara;
  }
  // Appends a shot to the world list and links it to its owner, then ListShot indexes the node
  // just appended by group; that index, m_vShotByGroup, is what ShotsOfAGroup checks.
  cShot& Shot(int nGroup, cChara* pOwner, bool bOnScreen = true) {
    cSceneGame& scene = Scene();
    cShot& shot = scene.m_World.m_lstShot.emplace_back();
    shot.m_nBlockGroup = nGroup;
    shot.m_bActive = 1;
    shot.m_bOnScreen = bOnScreen;
    shot.LinkOwner(pOwner);
    scene.ListShot(std::prev(scene.m_World.m_lstShot.end()));
    return shot;
  }
  // Report is always 1, so each run writes the count of vanished charas to m_nVars[0] and of
  // removed shots to m_nVars[1]; the context guard hands m_nVars to the command for the run.
  void Run(int kind, int group = 0, int offScreen = 0) {
    cFlowCommand cmd = Cmd(CMD_VANISH);
    cmd.m_vParam[VP_KIND] = kind;
    cmd.m_vParam[VP_GROUP] = group;
    cmd.m_vParam[VP_OFF_SCREEN] = offScreen;
    cmd.m_vParam[VP_REPORT] = 1;
    cFlowContextGuard context(Scene(), m_pSubject, nullptr, m_nVars, nullptr);
    ExecVanish(m_pSubject, &cmd);
  }
  // The play frame's removal of the charas that vanished.
  void RemoveVanished() {
    cList<cNpc>& list = Scene().m_World.m_lstChara;
    // RemoveCharaNode's result becomes the iterator, so the loop steps on by itself only when the
    // chara stays.
    for (auto it = list.begin(); it != list.end();) it = it->m_bVanishNow ? RemoveCharaNode(list, it) : std::next(it);
  }
  // No chara or shot still in play points at a chara that left.
  void ExpectNoDanglingLinks() {
    cSceneGame& scene = Scene();
    // A null link counts as in play; any other pointer must match the address of a listed NPC or
    // hero, so a pointer left at a removed chara fails.
    auto inPlay = [&scene](const cChara* chara) {
      if (!chara) return true;
      for (const cNpc& other : scene.m_World.m_lstChara)
        if (&other == chara) return true;
      for (const cHero& hero : scene.m_World.m_vHero)
        if (&hero == chara) return true;
      return false;
    };
    // Checks each remaining chara's target slots, parent and back links, then each shot's owner
    // and target.
    for (const cNpc& chara : scene.m_World.m_lstChara) {
      for (const cChara* target : chara.m_vTargets) EXPECT_TRUE(inPlay(target));
      EXPECT_TRUE(inPlay(chara.m_pParent));
      for (const TARGETLINK& link : chara.m_vBackLinks) EXPECT_TRUE(inPlay(link.pChara));
    }
    for (const cShot& shot : scene.m_World.m_lstShot) {
      EXPECT_TRUE(inPlay(shot.m_pOwner));
      EXPECT_TRUE(inPlay(shot.m_pTarget));
    }
  }

  cNpc* m_pSubject = nullptr;
  std::int32_t m_nVars[2] = {};
};

TEST_F(VanishTest, CharasOfAGroupOnScreenOrEverywhere) {
  cNpc& near = Chara(3);
  cNpc& far = Chara(3, false);
  cNpc& other = Chara(4);
  // Group 3 on screen only: near goes, far stays and group 4 is untouched; one chara and no shot
  // are reported, and the scene's HP check flag is raised.
  Run(KIND_CHARAS, 3);
  EXPECT_EQ(near.m_bVanishNow, 1);
  EXPECT_EQ(far.m_bVanishNow, 0) << "off screen kept";
  EXPECT_EQ(other.m_bVanishNow, 0);
  EXPECT_EQ(m_nVars[0], 1);
  EXPECT_EQ(m_nVars[1], 0);
  EXPECT_EQ(Scene().m_bCheckHp, 1);
  // With off-screen set, far goes too, yet the count stays 1, so near, marked in the first run, is
  // not counted again.
  Run(KIND_CHARAS, 3, 1);
  EXPECT_EQ(far.m_bVanishNow, 1);
  EXPECT_EQ(m_nVars[0], 1);
  // The hero leaves through its HP.
  cHero& hero = HeroWith({});
  hero.m_nHp = 5;
  hero.m_bActive = hero.m_bOnScreen = 1;
  // The hero is not checked for m_bVanishNow; its HP is set to 0 instead.
  Run(KIND_CHARAS, hero.m_nBlockGroup);
  EXPECT_EQ(hero.m_nHp, 0);
  RemoveVanished();
  ExpectNoDanglingLinks();
}

TEST_F(VanishTest, ShotsOfAGroupLeaveAtOnceOrAreMarkedInTheHitPass) {
  Shot(2, m_pSubject);
  Shot(2, m_pSubject, false);
  Shot(5, m_pSubject);
  // Outside the hit pass the group 2 shot on screen leaves at once: three shots become two, group
  // 2's index keeps only the off-screen one, and the subject's links drop to two.
  Run(KIND_SHOTS, 2);
  EXPECT_EQ(Scene().m_World.m_lstShot.size(), 2u);
  EXPECT_EQ(Scene().m_vShotByGroup[2].size(), 1u);
  EXPECT_EQ(m_nVars[0], 0);
  EXPECT_EQ(m_nVars[1], 1);
  EXPECT_EQ(m_pSubject->m_vShotLinks.size(), 2u);
  // With the hit pass flag set, the group 5 shot stays in the list and is only flagged
  // m_bRemovePending.
  Scene().m_bInShotPass = 1;
  Run(KIND_SHOTS, 5);
  EXPECT_EQ(Scene().m_World.m_lstShot.size(), 2u);
  EXPECT_EQ(Scene().m_World.m_lstShot.back().m_bRemovePending, 1);
  EXPECT_EQ(m_nVars[1], 1) << "a marked shot is no longer counted";
  Scene().m_bInShotPass = 0;
}

TEST_F(VanishTest, OwnShotsOnly) {
  cNpc& other = Chara(1);
  Shot(1, m_pSubject);
  Shot(1, m_pSubject, false);
  cShot& kept = Shot(1, &other);
  // Kind 3 takes no group: both of the subject's shots go, on screen or not, while another chara's
  // shot of the same group stays.
  Run(KIND_OWN_SHOTS);
  ASSERT_EQ(Scene().m_World.m_lstShot.size(), 1u);
  EXPECT_EQ(&Scene().m_World.m_lstShot.front(), &kept);
  EXPECT_EQ(m_nVars[1], 2);
  EXPECT_TRUE(m_pSubject->m_vShotLinks.empty());
}

TEST_F(VanishTest, AChainOfSummonsGoesWhole) {
  // subject <- a <- b <- c, and a sibling of a; each summoned chara owns a shot.
  cNpc& a = Chara(2);
  cNpc& b = Chara(2);
  cNpc& c = Chara(2, false);
  cNpc& sibling = Chara(6);
  cNpc& stranger = Chara(2);
  a.SetParent(m_pSubject);
  b.SetParent(&a);
  c.SetParent(&b);
  sibling.SetParent(m_pSubject);
  // c and stranger target each other, so removing c must clear stranger's slot 2, which the checks
  // after RemoveVanished confirm.
  c.SetTarget(1, &stranger);
  stranger.SetTarget(2, &c);
  for (cNpc* chara : {m_pSubject, &a, &b, &c, &stranger}) Shot(1, chara);
  // Kind 2 takes the whole descent, a, b, c though off screen, and the group 6 sibling, four in
  // all, while the subject and stranger stay and all five shots remain.
  Run(KIND_CHILDREN);
  for (cNpc* chara : {&a, &b, &c, &sibling}) EXPECT_EQ(chara->m_bVanishNow, 1);
  EXPECT_EQ(stranger.m_bVanishNow, 0);
  EXPECT_EQ(m_pSubject->m_bVanishNow, 0);
  EXPECT_EQ(m_nVars[0], 4);
  EXPECT_EQ(m_nVars[1], 0) << "kind 2 leaves their shots";
  RemoveVanished();
  ExpectNoDanglingLinks();
  EXPECT_EQ(stranger.m_vTargets[2], nullptr);
  EXPECT_TRUE(m_pSubject->m_vBackLinks.empty());
  EXPECT_EQ(Scene().m_World.m_lstShot.size(), 5u);
}

TEST_F(VanishTest, FamiliesWithTheirShots) {
  struct CASE {
    int kind;
    int charas, shots;
  };
  // Kind 5 reports 2 charas and 2 shots for the family a and b; kind 4 also removes the subject's
  // own shot, giving 3.
  for (const CASE& k : {CASE{KIND_FAMILY, 2, 2}, CASE{KIND_SHOTS_AND_FAMILY, 2, 3}}) {
    // Each case starts with no shots in the world or the group index, so the counts come from that
    // case alone.
    Scene().m_World.m_lstShot.clear();
    for (auto& group : Scene().m_vShotByGroup) group.clear();
    cNpc& a = Chara(2);
    cNpc& b = Chara(2);
    a.SetParent(m_pSubject);
    b.SetParent(&a);
    for (cNpc* chara : {m_pSubject, &a, &b}) Shot(1, chara);
    Run(k.kind);
    EXPECT_EQ(m_nVars[0], k.charas) << k.kind;
    EXPECT_EQ(m_nVars[1], k.shots) << k.kind;
    RemoveVanished();
    ExpectNoDanglingLinks();
  }
}

TEST_F(VanishTest, KindsPastFiveDoNothing) {
  cNpc& a = Chara(2);
  a.SetParent(m_pSubject);
  Shot(1, m_pSubject);
  // Stale values of 7 show that an unknown kind still resets both counts to 0.
  m_nVars[0] = m_nVars[1] = 7;
  Run(6);
  EXPECT_EQ(m_nVars[0], 0);
  EXPECT_EQ(m_nVars[1], 0);
  EXPECT_EQ(a.m_bVanishNow, 0);
  EXPECT_EQ(Scene().m_World.m_lstShot.size(), 1u);
}

TEST_F(VanishTest, AFamilyIsCutBelowItsThousandthGeneration) {
  std::vector<cNpc*> chain;
  cChara* parent = m_pSubject;
  // With 1002 descendants in a line, index 1000 is marked and index 1001 is not, so the walk stops
  // at that depth.
  for (int i = 0; i < 1002; ++i) {
    cNpc& child = Chara(2);
    child.SetParent(parent);
    chain.push_back(&child);
    parent = &child;
  }
  Run(KIND_CHILDREN);
  EXPECT_EQ(chain[1000]->m_bVanishNow, 1);
  EXPECT_EQ(chain[1001]->m_bVanishNow, 0);
}

TEST_F(VanishTest, ACycleOfParentsEnds) {
  cNpc& a = Chara(2);
  a.SetParent(m_pSubject);
  // The subject and a are each other's parent; kind 5 still ends, marking both.
  m_pSubject->SetParent(&a);
  Run(KIND_FAMILY);
  EXPECT_EQ(a.m_bVanishNow, 1);
  EXPECT_EQ(m_pSubject->m_bVanishNow, 1);
}

}  // namespace
