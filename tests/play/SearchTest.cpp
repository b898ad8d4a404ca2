// The chara searches.
#include "play/CharaSearch.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "stagedata/Stage.h"

using namespace play_fixture;

namespace {

class SearchTest : public cPlayTest {
 protected:
  // Gives the scene's per-group chara list that the searches scan; every search in this file reads
  // group 1.
  cList<cChara*>& Group(int n) { return Scene().m_vCharaByGroup[n]; }
};

// Each filter returns the first chara in list order that passes every condition it sets, so adding
// conditions one by one walks down the list. Cid 6 skips the dead chara and lands on plain.
// Excluding plain's id gives invincible1, and each exclusion flag after that moves on by one until
// nothing is left.
TEST_F(SearchTest, FiltersInListOrder) {
  cCharaParam param = NpcParam();
  param.m_byCharaID = 5;
  cNpc& cid5 = AddChara(param, 500, 500);
  param.m_byCharaID = 6;
  cNpc& dead = AddChara(param, 500, 500);
  dead.m_bDead = 1;
  cNpc& plain = AddChara(param, 500, 500);
  param.m_byInvincible = 1;
  cNpc& invincible1 = AddChara(param, 500, 500);
  param.m_byInvincible = 2;
  cNpc& invincible2 = AddChara(param, 500, 500);
  param.m_byInvincible = 0;
  param.m_byBlockChara = 1;
  cNpc& block = AddChara(param, 500, 500);
  // Var 2 is 10 on every chara but the dead one, and block's is 20, so the equality filter for 20
  // can only match block.
  for (cNpc* chara : {&cid5, &plain, &invincible1, &invincible2, &block}) chara->m_vVars[2] = 10;
  block.m_vVars[2] = 20;

  struct CASE {
    CHARAFILTER filter;
    cChara* found;
  };
  // Builds a default CHARAFILTER and lets the lambda set only the fields one case needs.
  auto filter = [](auto&& set) {
    CHARAFILTER f;
    set(f);
    return f;
  };
  const CASE cases[] = {
      {filter([](CHARAFILTER&) {}), &cid5},
      {filter([](CHARAFILTER& f) { f.bCidFilter = 1, f.nCid = 6; }), &plain},  // the dead one is never found
      {filter([](CHARAFILTER& f) { f.bCidFilter = 1, f.nCid = 7; }), nullptr},
      {filter([&](CHARAFILTER& f) { f.bExcludeId = 1, f.nId = cid5.m_nId; }), &plain},
      {filter([&](CHARAFILTER& f) { f.bCidFilter = 1, f.nCid = 6, f.bExcludeId = 1, f.nId = plain.m_nId; }), &invincible1},
      {filter([&](CHARAFILTER& f) {
         f.bCidFilter = 1, f.nCid = 6, f.bExcludeId = 1, f.nId = plain.m_nId, f.bExcludeInvincible1 = 1;
       }),
       &invincible2},
      {filter([&](CHARAFILTER& f) {
         f.bCidFilter = 1, f.nCid = 6, f.bExcludeId = 1, f.nId = plain.m_nId, f.bExcludeInvincible1 = 1,
         f.bExcludeInvincible2 = 1;
       }),
       &block},
      {filter([&](CHARAFILTER& f) {
         f.bCidFilter = 1, f.nCid = 6, f.bExcludeId = 1, f.nId = plain.m_nId, f.bExcludeInvincible1 = 1,
         f.bExcludeInvincible2 = 1, f.bExcludeBlockCharas = 1;
       }),
       nullptr},
      {filter([](CHARAFILTER& f) { f.bVarFilter = 1, f.nVar = 2, f.nValue = 20, f.nCompare = 0; }), &block},
  };
  for (const CASE& c : cases) EXPECT_EQ(FindCharaInList(Group(1), c.filter), c.found);
}

// With var 0 at 10, the cases show compare 0 as equal, 1 as not equal, 2 as at least, 3 as at
// most, 4 as above and 5 as below. Compare 6 passes when var & value is 0 (10 & 5), and 7 passes
// when it is not (10 & 3). Codes 8 and -1 never pass.
TEST_F(SearchTest, VariableComparisons) {
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  chara.m_vVars[0] = 10;
  struct CASE {
    int compare, value;
    bool passes;
  };
  const CASE cases[] = {
      {0, 10, true}, {0, 9, false}, {1, 9, true},  {1, 10, false}, {2, 10, true}, {2, 11, false}, {3, 10, true},
      {3, 9, false}, {4, 9, true},  {4, 10, false}, {5, 11, true}, {5, 10, false}, {6, 5, true},  {6, 3, false},
      {6, 0, true},  {7, 3, true},  {7, 5, false}, {7, 0, false}, {8, 10, false}, {-1, 10, false},
  };
  for (const CASE& c : cases) {
    CHARAFILTER f;
    f.bVarFilter = 1;
    f.nCompare = c.compare;
    f.nValue = c.value;
    EXPECT_EQ(FindCharaInList(Group(1), f) != nullptr, c.passes) << c.compare << " " << c.value;
  }
}

// b is linked in slots 0 and 1, while a and c are linked only in slot 0. The newest link in slot 0
// is c. The call with 2 gives b, the newer of the two NpcParam(2) charas. Slot 1 gives b, and slot
// 2 gives nothing. Once b is dead, the search passes over it to a.
TEST_F(SearchTest, LinkedCharasNewestFirst) {
  cNpc& target = AddChara(NpcParam(), 500, 500);
  cNpc& a = AddChara(NpcParam(2), 500, 500);
  cNpc& b = AddChara(NpcParam(2), 500, 500);
  cNpc& c = AddChara(NpcParam(3), 500, 500);
  for (cNpc* chara : {&a, &b, &c}) chara->SetDefaultLinks(nullptr);
  a.SetTarget(0, &target);
  b.SetTarget(0, &target);
  c.SetTarget(0, &target);
  b.SetTarget(1, &target);
  const CHARAFILTER none;
  EXPECT_EQ(FindLinkedChara(target.m_vBackLinks, 0, 0, 1, none), &c);
  EXPECT_EQ(FindLinkedChara(target.m_vBackLinks, 0, 2, 0, none), &b);
  EXPECT_EQ(FindLinkedChara(target.m_vBackLinks, 1, 0, 1, none), &b);
  EXPECT_EQ(FindLinkedChara(target.m_vBackLinks, 2, 0, 1, none), nullptr);
  b.m_bDead = 1;
  EXPECT_EQ(FindLinkedChara(target.m_vBackLinks, 0, 2, 0, none), &a);
}

TEST_F(SearchTest, NearestCharas) {
  // The view is at (320, 320); screen centres are body left - 312 + 8 and top - 312 + 8.
  cNpc& far = AddChara(NpcParam(), 700, 500);
  // tieA and tieB sit 100 dots from the search point and far sits 200 away. offScreen is active
  // but not on screen, and inactive is neither.
  cNpc& tieA = AddChara(NpcParam(), 400, 500);
  cNpc& tieB = AddChara(NpcParam(), 400, 500);
  cNpc& offScreen = AddChara(NpcParam(), 1200, 500);
  cNpc& inactive = AddChara(NpcParam(), 500, 500);
  for (cNpc* chara : {&far, &tieA, &tieB, &offScreen}) chara->m_bActive = 1;
  far.m_bOnScreen = tieA.m_bOnScreen = tieB.m_bOnScreen = 1;
  const CHARAFILTER none;
  const int x = inactive.ScreenCenterX(), y = inactive.ScreenCenterY();
  EXPECT_EQ(FindNearestChara(x, y, Group(1), SEARCH_SCREEN_FIRST, none), &tieA);  // ties go to the first
  EXPECT_EQ(FindNearestChara(x, y, Group(1), SEARCH_SCREEN, none), &tieA);
  // From offScreen's own column, SEARCH_ACTIVE finds offScreen itself. SEARCH_SCREEN_FIRST keeps
  // to the on-screen charas and gives far. Modes 3 and -1 find nothing.
  EXPECT_EQ(FindNearestChara(offScreen.ScreenCenterX(), y, Group(1), SEARCH_ACTIVE, none), &offScreen);
  EXPECT_EQ(FindNearestChara(offScreen.ScreenCenterX(), y, Group(1), SEARCH_SCREEN_FIRST, none), &far);
  EXPECT_EQ(FindNearestChara(x, y, Group(1), 3, none), nullptr);
  EXPECT_EQ(FindNearestChara(x, y, Group(1), -1, none), nullptr);
  // Nothing on the screen qualifies: range 0 falls back to the active charas off the screen.
  CHARAFILTER notOnScreen;
  // Only offScreen has var 0 set to 1, so this filter rejects every on-screen chara.
  notOnScreen.bVarFilter = 1;
  notOnScreen.nValue = 1;
  offScreen.m_vVars[0] = 1;
  EXPECT_EQ(FindNearestChara(x, y, Group(1), SEARCH_SCREEN_FIRST, notOnScreen), &offScreen);
  EXPECT_EQ(FindNearestChara(x, y, Group(1), SEARCH_SCREEN, notOnScreen), nullptr);
}

// The shielded chara (invincible 2) is never a target. The off-screen one is a target only while
// m_bOnScreenHits is 0, so the first search finds nothing and the second finds offScreen.
TEST_F(SearchTest, HomingTargets) {
  cCharaParam param = NpcParam();
  cNpc& offScreen = AddChara(param, 1200, 500);
  param.m_byInvincible = 2;
  cNpc& shielded = AddChara(param, 400, 500);
  offScreen.m_bActive = shielded.m_bActive = 1;
  shielded.m_bOnScreen = 1;
  cObj shot;
  shot.Setup(1, 0, 0, 0, 1, nullptr, 0, 8, 8, 16, 16, 32, 32, 0, 1, 0);
  PlaceBody(shot, 400, 500);
  shot.UpdateScreenRect();
  ASSERT_EQ(stgPlay.m_bOnScreenHits, 1);
  EXPECT_EQ(shot.FindNearestTarget(Group(1)), nullptr);
  stgPlay.m_bOnScreenHits = 0;
  EXPECT_EQ(shot.FindNearestTarget(Group(1)), &offScreen);
}

}  // namespace
