// Links between charas and from shots to charas, removal, the world's clearing order and the
// one deep copy.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "PlayFixture.h"
#include "play/FlowContextGuard.h"

using namespace play_fixture;

namespace {

class LinkTest : public cPlayTest {
 protected:
  // Nothing in the scene points at chara.
  void ExpectNothingPointsAt(const cChara* chara) {
    cSceneGame& scene = Scene();
    auto check = [&](cChara& other) {
      // Checks each target slot, the parent and each back-link of every NPC and hero, then each
      // shot's target and owner.
      for (cChara* target : other.m_vTargets) EXPECT_NE(target, chara) << other.m_nId;
      EXPECT_NE(other.m_pParent, chara) << other.m_nId;
      for (const TARGETLINK& link : other.m_vBackLinks) EXPECT_NE(link.pChara, chara) << other.m_nId;
    };
    for (cNpc& other : scene.m_World.m_lstChara) check(other);
    for (cHero& hero : scene.m_World.m_vHero) check(hero);
    for (cShot& shot : scene.m_World.m_lstShot) {
      EXPECT_NE(shot.m_pTarget, chara);
      EXPECT_NE(shot.m_pOwner, chara);
    }
  }
};

TEST_F(LinkTest, AfterUnlinkAllNothingPointsAtTheChara) {
  cSceneGame& scene = Scene();
  cHero& hero = MakeHero(NpcParam(), 400, 500);
  cNpc& a = AddChara(NpcParam(), 500, 500);
  cNpc& b = AddChara(NpcParam(), 600, 500);
  cNpc& c = AddChara(NpcParam(), 700, 500);
  // SetDefaultLinks puts the hero in target slot 0 of a, b and c. That is why the hero holds three
  // back-links.
  for (cNpc* chara : {&a, &b, &c}) chara->SetDefaultLinks(nullptr);
  b.SetParent(&a);
  c.SetParent(&a);
  a.SetTarget(1, &b);
  a.SetTarget(2, &c);
  b.SetTarget(3, &b);  // a chara may target itself
  c.SetTarget(1, &b);
  cShot& s1 = scene.m_World.m_lstShot.emplace_back();
  s1.LinkOwner(&a);
  s1.LinkTarget(&b);
  cShot& s2 = scene.m_World.m_lstShot.emplace_back();
  s2.LinkOwner(&b);
  s2.LinkTarget(&b);
  // Each back-link records the linking chara and the slot it uses. b is targeted by a in slot 1,
  // by itself in slot 3 and by c in slot 1.
  EXPECT_EQ(b.m_vBackLinks, (cVector<TARGETLINK>{{&a, 1}, {&b, 3}, {&c, 1}}));
  // Shot links record which field of the shot points at b, so s2 appears once as owner and once as
  // target.
  EXPECT_EQ(b.m_vShotLinks, (cVector<SHOTLINK>{{&s1, kShotLinkTarget}, {&s2, kShotLinkOwner}, {&s2, kShotLinkTarget}}));
  EXPECT_EQ(hero.m_vBackLinks.Count(), 3);

  b.UnlinkAll();
  ExpectNothingPointsAt(&b);
  EXPECT_TRUE(b.m_vBackLinks.empty());
  EXPECT_TRUE(b.m_vShotLinks.empty());
  EXPECT_EQ(b.m_pParent, nullptr);
  EXPECT_EQ(b.m_vTargets[0], nullptr);
  // UnlinkAll removes b's entries on both sides. The hero loses b's slot 0, a loses b's parent
  // entry, c's slot 1 is cleared, and s1 keeps its owner a.
  EXPECT_EQ(hero.m_vBackLinks, (cVector<TARGETLINK>{{&a, 0}, {&c, 0}}));
  EXPECT_EQ(a.m_vBackLinks, (cVector<TARGETLINK>{{&c, 4}}));
  EXPECT_EQ(s1.m_pOwner, &a);
  EXPECT_EQ(c.m_vTargets[2], nullptr);
  EXPECT_EQ(c.m_vTargets[1], nullptr);
}

TEST_F(LinkTest, DefaultLinksAreAddedOnce) {
  cHero& hero = MakeHero(NpcParam(), 400, 500);
  cNpc& parent = AddChara(NpcParam(), 500, 500);
  cNpc& child = AddChara(NpcParam(), 600, 500);
  child.SetDefaultLinks(&parent);
  // The second call adds no duplicate back-link on the hero or the parent.
  child.SetDefaultLinks(&parent);
  EXPECT_EQ(child.m_vTargets[0], &hero);
  EXPECT_EQ(child.m_pParent, &parent);
  EXPECT_EQ(hero.m_vBackLinks, (cVector<TARGETLINK>{{&child, 0}}));
  EXPECT_EQ(parent.m_vBackLinks, (cVector<TARGETLINK>{{&child, kParentSlot}}));
  // A new target moves the back-link.
  child.SetTarget(0, &parent);
  EXPECT_TRUE(hero.m_vBackLinks.empty());
  EXPECT_EQ(parent.m_vBackLinks, (cVector<TARGETLINK>{{&child, kParentSlot}, {&child, 0}}));
}

TEST_F(LinkTest, WithoutAHeroTargetOneStaysEmpty) {
  cNpc& chara = AddChara(NpcParam(), 600, 500);
  chara.SetDefaultLinks(nullptr);
  EXPECT_EQ(chara.m_vTargets[0], nullptr);
  // Without a hero, slot 0 stays empty and no fatal error is raised.
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(LinkTest, ADestroyedShotLeavesNoLink) {
  cSceneGame& scene = Scene();
  cNpc& a = AddChara(NpcParam(), 500, 500);
  cNpc& b = AddChara(NpcParam(), 600, 500);
  {
    cShot& shot = scene.m_World.m_lstShot.emplace_back();
    shot.LinkOwner(&a);
    shot.LinkTarget(&b);
    // Re-aiming drops b's shot link, leaving a with both the owner and the target link.
    shot.LinkTarget(&a);  // re-aimed: the link moves
    EXPECT_TRUE(b.m_vShotLinks.empty());
    EXPECT_EQ(a.m_vShotLinks.Count(), 2);
  }
  scene.m_World.m_lstShot.clear();
  // Destroying the shot removes its links from a.
  EXPECT_TRUE(a.m_vShotLinks.empty());
}

TEST_F(LinkTest, RemovingACharaContinuesWithTheNextNode) {
  cSceneGame& scene = Scene();
  cHero& hero = MakeHero(NpcParam(2), 400, 500);
  cNpc& a = AddChara(NpcParam(1), 500, 500);
  cNpc& b = AddChara(NpcParam(2), 600, 500);
  cNpc& c = AddChara(NpcParam(2), 700, 500);
  for (cNpc* chara : {&a, &b, &c}) chara->SetDefaultLinks(&a);
  cShot& shot = scene.m_World.m_lstShot.emplace_back();
  shot.LinkOwner(&b);
  cList<cNpc>& list = scene.m_World.m_lstChara;
  const int removed = b.m_nId;
  std::vector<int> visited;
  for (auto it = list.begin(); it != list.end();) {
    visited.push_back(it->m_nId);
    // RemoveCharaNode returns the next node, so the loop still visits c after removing b. It also
    // drops b from its group list, from the shot's owner and from the hero's back-links.
    it = it->m_nId == removed ? RemoveCharaNode(list, it) : std::next(it);
  }
  EXPECT_EQ(visited, (std::vector<int>{a.m_nId, removed, c.m_nId}));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(scene.m_vCharaByGroup[2], (cList<cChara*>{&hero, &c}));
  EXPECT_EQ(scene.m_vCharaByGroup[1], (cList<cChara*>{&a}));
  EXPECT_EQ(shot.m_pOwner, nullptr);
  EXPECT_EQ(hero.m_vBackLinks, (cVector<TARGETLINK>{{&a, 0}, {&c, 0}}));
  // a set itself as parent, so it holds its own parent back-link beside c's.
  EXPECT_EQ(a.m_vBackLinks, (cVector<TARGETLINK>{{&a, kParentSlot}, {&c, kParentSlot}}));
}

TEST_F(LinkTest, ClearingTheWorldAndTheSceneLeavesNothingDangling) {
  cSceneGame& scene = Scene();
  cHero& hero = MakeHero(NpcParam(), 400, 500);
  cNpc& a = AddChara(NpcParam(), 500, 500);
  cNpc& b = AddChara(NpcParam(), 600, 500);
  a.SetDefaultLinks(&b);
  b.SetDefaultLinks(&a);
  hero.SetTarget(0, &a);
  cShot& shot = scene.m_World.m_lstShot.emplace_back();
  shot.LinkOwner(&hero);
  shot.LinkTarget(&a);
  // Clear empties the heroes too, so the world can be refilled before the scene is destroyed.
  scene.m_World.Clear();
  EXPECT_TRUE(scene.m_World.m_vHero.empty());
  MakeHero(NpcParam(), 400, 500);
  AddChara(NpcParam(), 500, 500).SetDefaultLinks(nullptr);
  m_pScene.reset();  // destroys everything still linked; the sanitizers watch
  // Destroying the scene also clears the global pGameScene.
  EXPECT_EQ(pGameScene, nullptr);
}

TEST_F(LinkTest, TheDeepCopyTakesAnUnlinkedChara) {
  cCharaParam param = NpcParam(3);
  param.m_nMaxHP = 42;
  cNpc& source = AddChara(param, 500, 500);
  source.m_vVars[4] = 7;
  source.m_lstAttackerInvincible.push_back({9, 20});
  cNpc& copy = Scene().m_World.m_lstChara.emplace_back();
  // The copy is a freshly added, unlinked chara. It takes HP from m_nMaxHP, the block group from
  // the param, variables, position, the invincibility list and the pattern.
  copy.CopyFrom(source);
  EXPECT_EQ(copy.m_nHp, 42);
  EXPECT_EQ(copy.m_nBlockGroup, 3);
  EXPECT_EQ(copy.m_vVars[4], 7);
  EXPECT_EQ(copy.m_rcBody.dLeft, 500);
  EXPECT_EQ(copy.m_lstAttackerInvincible.Count(), 1);
  copy.m_vVars[4] = 1;
  // Variables are copied by value, so changing the copy leaves the source at 7.
  EXPECT_EQ(source.m_vVars[4], 7);
  EXPECT_EQ(copy.m_Pattern.m_vPattern.Count(), source.m_Pattern.m_vPattern.Count());
}

TEST_F(LinkTest, TheFlowContextGuardRestoresThePreviousContext) {
  cSceneGame& scene = Scene();
  cNpc& a = AddChara(NpcParam(), 500, 500);
  cNpc& b = AddChara(NpcParam(), 600, 500);
  std::int32_t vars[2] = {};
  {
    cFlowContextGuard outer(scene, &a, nullptr, vars, nullptr);
    {
      // The inner guard replaces the flow object and variables. Each guard restores what was
      // current when it was built, so unwinding returns first to a and vars, then to null.
      cFlowContextGuard inner(scene, &b, nullptr, nullptr, nullptr);
      EXPECT_EQ(scene.m_pFlowObj, &b);
      EXPECT_EQ(scene.m_pFlowVars, nullptr);
    }
    EXPECT_EQ(scene.m_pFlowObj, &a);
    EXPECT_EQ(scene.m_pFlowVars, vars);
  }
  EXPECT_EQ(scene.m_pFlowObj, nullptr);
  EXPECT_EQ(scene.m_pFlowVars, nullptr);
}

}  // namespace
