// The scene's stage contacts: the hero kept inside a forced-scrolling view, a rider following its
// platform, places blocked by blocks or bodies, and the count of the blocks that exist.
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/Npc.h"
#include "stagedata/Condition.h"

using namespace play_fixture;

namespace {

class StageContactTest : public cPlayTest {
 protected:
  // Builds a player-controlled chara from NpcParam(0) at (500, 500), setting the flying flag only
  // after MakeHero so each test can pick a walker or a flier.
  cHero& Hero(int bFlying) {
    cCharaParam param = NpcParam(0);
    param.m_byControl = CONTROL_PLAYER;
    cHero& hero = MakeHero(param, 500, 500);
    hero.m_bFlying = bFlying;
    return hero;
  }
  // An active item of the mode and pick-up sound without the notice, its body at (dX, dY).
  cItem& Item(int nMode, int nSound, double dX, double dY) {
    cItemParam record;
    record.m_byPickUpDisplay = 0;
    record.m_nGraphic = 7;
    record.m_byGraphicKind = 2;
    record.m_byPickUpMode = static_cast<std::uint8_t>(nMode);
    record.m_nPickUpSound = static_cast<std::int16_t>(nSound);
    cItem& item = Scene().m_World.m_lstItem.emplace_back();
    item.Setup(Scene().m_nItemId++, &record, 0);
    // The 15 x 15 body is set after Setup, so the contact checks see the test's position rather
    // than whatever Setup leaves there.
    item.m_rcBody = {dX, dY, dX + 15, dY + 15};
    item.m_bActive = 1;
    return item;
  }
  cNpc& Body(double dX, double dY) {
    cCharaParam param = NpcParam(2);
    // The block-chara flag makes this NPC a solid body, which the placement and enclosure tests
    // below rely on.
    param.m_byBlockChara = 1;
    cNpc& body = AddChara(param, dX, dY);
    body.m_bActive = 1;
    return body;
  }
};

TEST_F(StageContactTest, AForcedScrollPushesTheHeroInAtTheLeft) {
  cHero& hero = Hero(0);
  // The view starts at x 400; with no automatic speed, PushByViewX leaves a hero at 397, three
  // dots left of the view, where it is.
  Scene().m_ScrollX.m_dPos = 400;
  EXPECT_EQ(Scene().PushByViewX(hero), 0);  // no forced scroll: nothing
  PlaceBody(hero, 397, 500);
  EXPECT_EQ(Scene().PushByViewX(hero), 0);
  EXPECT_EQ(hero.m_rcBody.dLeft, 397);
  EXPECT_EQ(hero.m_bTouchLeft, 0);

  // Once the view scrolls on its own, the same hero at 397 is pushed to the view's left edge at
  // 400, its left touch is set and its touch speed cleared.
  Scene().m_ScrollX.SetAutoSpeed(1, 10, Scene().m_dSubSteps);
  ASSERT_EQ(Scene().m_ScrollX.IsAutoScrolling(), 1);
  hero.m_dTouchSpeedLeft = 5;
  EXPECT_EQ(Scene().PushByViewX(hero), 0);
  EXPECT_EQ(hero.m_rcBody.dLeft, 400);
  EXPECT_EQ(hero.m_bTouchLeft, 1);
  EXPECT_EQ(hero.m_dTouchSpeedLeft, 0.0);
}

TEST_F(StageContactTest, PushedOutAtTheBottomAWalkerDiesAFlierDoesNot) {
  for (int flying : {0, 1}) {
    cHero& hero = Hero(flying);
    Scene().m_ScrollY.m_dPos = 320;
    Scene().m_ScrollY.SetAutoSpeed(1, 10, Scene().m_dSubSteps);
    ASSERT_EQ(Scene().m_ScrollY.IsAutoScrolling(), 1);
    // The body's top is 12 dots below the lowest top that fits the 480-dot view, so it is pushed
    // back to 320 + 480 - height - 1; a walker gets 2 and a flier 0.
    PlaceBody(hero, 500, 320 + 480 - hero.m_nBodyH + 12);  // well past the bottom
    EXPECT_EQ(Scene().PushByViewY(hero), flying ? 0 : 2) << flying;
    EXPECT_EQ(hero.m_bTouchBottom, 1) << flying;
    EXPECT_EQ(hero.m_rcBody.dTop, 320 + 480 - hero.m_nBodyH - 1) << flying;
  }
}

TEST_F(StageContactTest, ARiderGainsThePlatformsMove) {
  cNpc& body = Body(300, 300);
  cNpc& rider = AddChara(NpcParam(), 300, 300 - kBodyH);
  rider.m_bRiding = 1;
  rider.m_nRideState = body.m_nId;
  // m_rcRide keeps the platform's rect from before the move, so moving the platform from 300 to
  // 303 adds 3 to the rider's 1.5, giving 4.5.
  rider.m_rcRide = body.m_rcBody;
  rider.m_dSpeedX = 1.5;
  PlaceBody(body, 303, 300);
  EXPECT_EQ(Scene().FollowPlatform(rider), 0);
  EXPECT_EQ(rider.m_dSpeedX, 4.5);
  EXPECT_EQ(rider.m_dSpeedY, 0.0);
  // A flier is not carried.
  rider.m_bFlying = 1;
  rider.m_dSpeedX = 0;
  EXPECT_EQ(Scene().FollowPlatform(rider), 0);
  EXPECT_EQ(rider.m_dSpeedX, 0.0);
}

TEST_F(StageContactTest, APlaceIsBlockedByABlockOrABody) {
  // The chara starts 4 dots inside stage cell 15 on each axis, which PutBlock(5, 5) then covers.
  cNpc& chara = AddChara(NpcParam(), (5 + 10) * 32 + 4, (5 + 10) * 32 + 4);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 0);
  PutBlock(5, 5);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 1);
  chara.m_bFlying = 1;
  // A flier that passes blocks is not blocked, even while it overlaps the block.
  chara.m_nBlockMode = BLOCK_PASS;
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 0);  // passes through everything
  chara.m_bFlying = 0;
  // Moved away from the block, the chara is blocked again only once the solid body at (210, 210)
  // overlaps it.
  PlaceBody(chara, 200, 200);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 0);
  Body(210, 210);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 1);
  EXPECT_EQ(Scene().OverlapsBody(chara), 1);
}

TEST_F(StageContactTest, CountActiveBlocksTestsTheCellConditions) {
  EXPECT_EQ(Scene().CountActiveBlocks(), 0);
  PutBlock(0, 0);
  PutBlock(29, 14);
  // The third block carries a condition on stage variable 1 equalling 1, so it is not counted
  // until that variable is set.
  cBlockCell& conditional = PutBlock(3, 4);
  cCondition cond;
  cond.m_byKind = COND_STAGE_VAR;
  cond.m_nVarNumber = 1;
  cond.m_nValue = 1;
  conditional.m_vCondition = {cond};
  EXPECT_EQ(Scene().CountActiveBlocks(), 2);
  Scene().m_vStageVar[1] = 1;
  EXPECT_EQ(Scene().CountActiveBlocks(), 3);
}

TEST_F(StageContactTest, EnclosedWhenEveryCornerLiesInABody) {
  cNpc& chara = AddChara(NpcParam(), 300, 300);
  // The rect is taken before any body is added; each body covers one corner, and only when all
  // four are covered is the chara enclosed.
  const DRECT rc = chara.m_rcBody;
  Body(290, 290);  // covers the top-left part of the chara
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 0);
  Body(310, 290);
  Body(290, 310);
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 0);
  Body(310, 310);
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 1);
}

TEST_F(StageContactTest, AStayingItemActsOncePerTouch) {
  cHero& hero = Hero(0);
  // The hero's reach is set to its own body, so items placed at (500, 500) touch it.
  static_cast<DRECT&>(hero.m_areaItem) = hero.m_rcBody;
  cItem& item = Item(PICKUP_STAY, 3, 500, 500);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Scene().PickUpItems(hero), 0);
  // Each recorded sound is the item's pick-up sound plus 17. A staying item sounds once while the
  // touch lasts, again after it leaves and comes back, and it is never removed.
  EXPECT_EQ(m_vSounds, std::vector<int>{3 + 17});
  item.m_rcBody = {560, 500, 575, 515};
  EXPECT_EQ(Scene().PickUpItems(hero), 0);
  EXPECT_EQ(m_vSounds.size(), 1u);
  item.m_rcBody = {510, 510, 525, 525};
  EXPECT_EQ(Scene().PickUpItems(hero), 0);
  EXPECT_EQ(Scene().PickUpItems(hero), 0);
  EXPECT_EQ(m_vSounds, (std::vector<int>{3 + 17, 3 + 17}));
  EXPECT_EQ(Scene().m_World.m_lstItem.size(), 1u);
}

TEST_F(StageContactTest, ATakenItemGoesWhateverItsCommandsAnswer) {
  cHero& hero = Hero(0);
  static_cast<DRECT&>(hero.m_areaItem) = hero.m_rcBody;
  // Only the active, in-reach PICKUP_ONCE item at 510 is taken. The never item, the out-of-reach
  // one and the inactive one stay in their order.
  Item(PICKUP_NEVER, 5, 500, 500);
  Item(PICKUP_ONCE, 6, 600, 500);  // out of reach
  Item(PICKUP_ONCE, 7, 505, 505).m_bActive = 0;
  Item(PICKUP_ONCE, 4, 510, 500);
  EXPECT_EQ(Scene().PickUpItems(hero), 0);
  EXPECT_EQ(m_vSounds, std::vector<int>{4 + 17});
  std::vector<int> left;
  for (const cItem& item : Scene().m_World.m_lstItem) left.push_back(item.m_Param.m_nPickUpSound);
  EXPECT_EQ(left, (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
}

TEST_F(StageContactTest, AnItemWithTheNoticeShowsItsPictureAboveTheHero) {
  cHero& hero = Hero(0);
  static_cast<DRECT&>(hero.m_areaItem) = hero.m_rcBody;
  cItem& item = Item(PICKUP_ONCE, 0, 500, 500);
  // The notice is an icon window built from the item's graphic kind, graphic and graphic
  // parameter, aimed at the hero and closing after 30 frames.
  item.m_Param.m_byPickUpDisplay = 1;
  item.m_Param.m_nGraphicParam = 2;
  EXPECT_EQ(Scene().PickUpItems(hero), 0);
  ASSERT_EQ(Scene().m_lstMsgWnd.size(), 1u);
  const cMsgWnd& notice = Scene().m_lstMsgWnd.front();
  EXPECT_EQ(notice.m_nKind, MSGKIND_ICON);
  EXPECT_EQ(notice.m_nIconKind, 2);
  EXPECT_EQ(notice.m_nIconNo, 7);
  EXPECT_EQ(notice.m_nIconSub, 2);
  EXPECT_EQ(notice.m_nPosKind, 4);
  EXPECT_EQ(notice.m_nTargetId, hero.m_nId);
  EXPECT_EQ(notice.m_bFixOnScreen, 1);
  EXPECT_EQ(notice.m_nCloseMode, MSGCLOSE_TIME);
  EXPECT_EQ(notice.m_nTime, 30);
  EXPECT_EQ(notice.m_bOpening, 0);
  EXPECT_TRUE(m_vSounds.empty());  // sound 0 is none
}

}  // namespace
