// The triggers of block-chara contacts: 7 on touching one, 8 while riding, 18 and 19 on the
// ridden chara on the first landing only.
#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"
#include "play/Hero.h"
#include "play/Npc.h"
#include "play/SceneGame.h"

using namespace flow_fixture;

namespace {

class BodyTriggerTest : public cFlowTest {
 protected:
  static cCharaParam WithFlows(cCharaParam param, std::initializer_list<int> triggers) {
    for (int trigger : triggers) param.m_vFlow.push_back(Flow(trigger, {Cmd(CMD_WAIT, 10)}));
    return param;
  }
  cNpc& Place(const cCharaParam& param, double dX, double dY) {
    cNpc& chara = AddChara(param, dX, dY);
    chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
    chara.m_bActive = 1;
    chara.SavePosition();
    return chara;
  }
  // The triggers whose flows started since the last call, then every run idle again.
  static std::set<int> Started(cChara& chara) {
    std::set<int> started;
    for (cFlowRun& run : chara.m_vFlowRuns) {
      if (run.m_bStartedThisFrame) started.insert(run.m_pFlow->m_byTrigger);
      run.m_bRunning = 0;
    }
    chara.ResetFlowFrameFlags();
    return started;
  }
};

TEST_F(BodyTriggerTest, LandingRidingAndTheRiddenTriggers) {
  cCharaParam block = WithFlows(play_fixture::NpcParam(2), {18, 19});
  block.m_byBlockChara = 1;
  // Inside the stage: the hero is held to the stage area, not the map.
  cNpc& body = Place(block, 500, 500);
  cCharaParam player = WithFlows(play_fixture::NpcParam(), {7, 8});
  player.m_byControl = CONTROL_PLAYER;
  cHero& hero = MakeHero(player, 500, 471);
  hero.SetFlows(hero.m_Param.m_vFlow, 0, 0);
  hero.SavePosition();
  PlaceBody(hero, 500, 479);
  hero.m_dSpeedY = 5;
  hero.m_bNoJumpFloor = 1;
  EXPECT_EQ(Scene().ResolveBodyContacts(hero), 0);
  EXPECT_EQ(hero.m_bRiding, 1);
  EXPECT_EQ(hero.m_bNoJumpFloor, 0);
  EXPECT_EQ(Started(body), (std::set<int>{18, 19}));
  EXPECT_EQ(Started(hero), (std::set<int>{7, 8}));

  // Riding on: 7 and 8 again, the ridden chara stays quiet.
  hero.SavePosition();
  EXPECT_EQ(Scene().ResolveBodyContacts(hero), 0);
  EXPECT_EQ(hero.m_bRiding, 1);
  EXPECT_EQ(Started(body), std::set<int>{});
  EXPECT_EQ(Started(hero), (std::set<int>{7, 8}));
}

TEST_F(BodyTriggerTest, AComputerRiderStartsOnly19) {
  cCharaParam block = WithFlows(play_fixture::NpcParam(2), {18, 19});
  block.m_byBlockChara = 1;
  cNpc& body = Place(block, 200, 300);
  cNpc& rider = Place(WithFlows(play_fixture::NpcParam(), {7, 8}), 200, 271);
  PlaceBody(rider, 200, 279);
  rider.m_dSpeedY = 5;
  rider.m_bJumpLock = 1;
  EXPECT_EQ(Scene().ResolveBodyContacts(rider), 0);
  EXPECT_EQ(rider.m_bJumpLock, 0);
  EXPECT_EQ(Started(body), std::set<int>{19});
}

TEST_F(BodyTriggerTest, ARiderWithNoBodiesLeftStillStarts7And8) {
  cNpc& rider = Place(WithFlows(play_fixture::NpcParam(), {7, 8}), 200, 276);
  rider.m_bRiding = 1;
  rider.m_nRideState = 99;
  EXPECT_EQ(Scene().ResolveBodyContacts(rider), 0);
  EXPECT_EQ(Started(rider), (std::set<int>{7, 8}));
  EXPECT_EQ(rider.m_bRiding, 0);  // nothing under its feet: stepped off
  EXPECT_EQ(rider.m_bLeftRide, 1);
}

}  // namespace
