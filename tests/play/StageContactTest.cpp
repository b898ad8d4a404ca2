// The scene's stage contacts: the hero kept inside a forced-scrolling view, a rider following its
// platform, places blocked by blocks or bodies, and the count of the blocks that exist.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/Hero.h"
#include "play/Npc.h"
#include "stagedata/Condition.h"

using namespace play_fixture;

namespace {

class StageContactTest : public cPlayTest {
 protected:
  cHero& Hero(int bFlying) {
    cCharaParam param = NpcParam(0);
    param.m_byControl = CONTROL_PLAYER;
    cHero& hero = MakeHero(param, 500, 500);
    hero.m_bFlying = bFlying;
    return hero;
  }
  cNpc& Body(double dX, double dY) {
    cCharaParam param = NpcParam(2);
    param.m_byBlockChara = 1;
    cNpc& body = AddChara(param, dX, dY);
    body.m_bActive = 1;
    return body;
  }
};

TEST_F(StageContactTest, AForcedScrollPushesTheHeroInAtTheLeft) {
  cHero& hero = Hero(0);
  Scene().m_ScrollX.m_dPos = 400;
  EXPECT_EQ(Scene().PushByViewX(hero), 0);  // no forced scroll: nothing
  PlaceBody(hero, 397, 500);
  EXPECT_EQ(Scene().PushByViewX(hero), 0);
  EXPECT_EQ(hero.m_rcBody.dLeft, 397);
  EXPECT_EQ(hero.m_bTouchLeft, 0);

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
  cNpc& chara = AddChara(NpcParam(), (5 + 10) * 32 + 4, (5 + 10) * 32 + 4);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 0);
  PutBlock(5, 5);
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 1);
  chara.m_bFlying = 1;
  chara.m_nBlockMode = BLOCK_PASS;
  EXPECT_EQ(Scene().IsCharaPlaceBlocked(chara), 0);  // passes through everything
  chara.m_bFlying = 0;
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
  const DRECT rc = chara.m_rcBody;
  Body(290, 290);  // covers the top-left part of the chara
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 0);
  Body(310, 290);
  Body(290, 310);
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 0);
  Body(310, 310);
  EXPECT_EQ(Scene().IsBodyEnclosed(chara, rc), 1);
}

}  // namespace
