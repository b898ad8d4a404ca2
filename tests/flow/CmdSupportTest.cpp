// The support routines of the commands: objects by id, the foot reference, target slots and the
// dispatch tables.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/CmdSupport.h"
#include "flow/TargetSlot.h"
#include "play/SceneGame.h"

using namespace flow_fixture;

namespace {

using CmdSupportTest = cFlowTest;

// The hero is checked before the other charas, so the hero with id 7 wins over the first chara
// that also has 7. Among the others the earliest one added wins, so the later chara given 9 does
// not hide the second one.
TEST_F(CmdSupportTest, FindObjectByIdPrefersTheHero) {
  cNpc& first = AddChara(play_fixture::NpcParam(), 300, 300);
  cNpc& second = AddChara(play_fixture::NpcParam(), 400, 300);
  first.m_nId = 7;
  second.m_nId = 9;
  EXPECT_EQ(FindObjectById(9), &second);
  EXPECT_EQ(FindObjectById(12), nullptr);
  cHero& hero = MakeHero(play_fixture::NpcParam(), 200, 300);
  hero.m_nId = 7;
  EXPECT_EQ(FindObjectById(7), &hero);
  AddChara(play_fixture::NpcParam(), 500, 300).m_nId = 9;
  EXPECT_EQ(FindObjectById(9), &second);
}

// Each case is point, flying and the expected answer. Point 1 reads the foot whether or not the
// chara flies, point 2 reads it only for a chara that does not fly, and points 0 and 3 never do.
TEST(CmdSupport, IsFootReference) {
  struct CASE {
    int point, flying, foot;
  };
  const CASE cases[] = {{2, 1, 0}, {2, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {3, 0, 0}};
  for (const CASE& c : cases) EXPECT_EQ(IsFootReference(c.point, c.flying), c.foot) << c.point << " " << c.flying;
}

// A target's m_vBackLinks holds one pair of chara and slot for each slot that points at it, newest
// last. Moving a slot to another target moves its link along.
TEST_F(CmdSupportTest, TargetSlotsKeepTheirBackLinks) {
  cNpc& chara = AddChara(play_fixture::NpcParam(), 300, 300);
  cNpc& a = AddChara(play_fixture::NpcParam(), 400, 300);
  cNpc& b = AddChara(play_fixture::NpcParam(), 500, 300);
  SetTargetSlot(chara, 1, &a, 1);
  chara.SetTarget(2, &a);
  EXPECT_EQ(a.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 1}, {&chara, 2}}));
  // The same target again: one link, now the newest.
  SetTargetSlot(chara, 1, &a, 1);
  EXPECT_EQ(a.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 2}, {&chara, 1}}));
  SetTargetSlot(chara, 1, &b, 0);
  EXPECT_EQ(chara.m_vTargets[1], &b);
  EXPECT_EQ(a.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 2}}));
  EXPECT_EQ(b.m_vBackLinks, (cVector<TARGETLINK>{{&chara, 1}}));
  // Nothing found: kept without bClear, emptied with it.
  SetTargetSlot(chara, 1, nullptr, 0);
  EXPECT_EQ(chara.m_vTargets[1], &b);
  SetTargetSlot(chara, 1, nullptr, 1);
  EXPECT_EQ(chara.m_vTargets[1], nullptr);
  EXPECT_TRUE(b.m_vBackLinks.empty());
  // Slots outside 0-3 are never touched.
  for (int slot : {-1, 4, 200}) SetTargetSlot(chara, slot, &b, 1);
  EXPECT_TRUE(b.m_vBackLinks.empty());
  EXPECT_EQ(chara.m_pParent, nullptr);
}

// Both tables are walked whole, so every entry must be filled. With a null chara and an empty
// command, DispatchItemCommand gives 0 for each of these types, negative ones and those from 25 up
// included.
TEST_F(CmdSupportTest, EveryTypeHasAHandler) {
  for (const CHARACMDFUNC handler : pfnCharaCmd) EXPECT_NE(handler, nullptr);
  for (const ITEMCMDFUNC handler : pfnItemCmd) EXPECT_NE(handler, nullptr);
  cFlowCommand cmd;
  for (int type : {-128, -1, 0, 24, 25, 127}) {
    cmd.m_byType = static_cast<std::int8_t>(type);
    EXPECT_EQ(DispatchItemCommand(nullptr, &cmd), 0) << type;
  }
}

}  // namespace
