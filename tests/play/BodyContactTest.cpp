// Charas against block charas: landing and riding, the side clearance, head contacts, crushing,
// leaving a ride, fliers by block mode, the scene's queries about solid bodies, and the rules
// that a project's version keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "SystemDataFixture.h"
#include "play/Npc.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

class BodyContactTest : public cPlayTest {
 protected:
  // A block chara with its body's top-left corner at (dX, dY), still since the sub-step began.
  cNpc& Body(double dX, double dY) {
    cCharaParam param = NpcParam(2);
    param.m_byBlockChara = 1;
    cNpc& body = AddChara(param, dX, dY);
    body.m_bActive = 1;
    body.SavePosition();
    return body;
  }
  // A walker at (dX, dY) that was at (dPrevX, dPrevY) when the sub-step began.
  cNpc& Walker(double dX, double dY, double dPrevX, double dPrevY) {
    cNpc& chara = AddChara(NpcParam(), dPrevX, dPrevY);
    chara.m_bActive = 1;
    chara.SavePosition();
    PlaceBody(chara, dX, dY);
    return chara;
  }
  static void Move(cNpc& body, double dX, double dY) {
    body.SavePosition();
    PlaceBody(body, dX, dY);
  }
  // An empty stage again, without charas.
  void Clear() {
    Scene().m_World.m_lstChara.clear();
    for (auto& group : Scene().m_vCharaByGroup) group.clear();
    MakeStage(30, 15);
  }
};

TEST_F(BodyContactTest, AFallingWalkerLandsOneDotAboveTheBodyAndRides) {
  cNpc& body = Body(200, 300);
  cNpc& chara = Walker(200, 279, 200, 271);
  chara.m_dSpeedY = 5;
  chara.m_bAirborne = chara.m_bJumping = 1;
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_rcBody.dTop, 300 - kBodyH);
  EXPECT_EQ(chara.m_rcBody.dBottom, 299);
  EXPECT_EQ(chara.m_dSpeedY, 0.0);
  EXPECT_EQ(chara.m_bRiding, 1);
  EXPECT_EQ(chara.m_bAirborne, 0);
  EXPECT_EQ(chara.m_bJumping, 0);
  EXPECT_EQ(chara.m_nRideState, body.m_nId);
  EXPECT_EQ(chara.m_rcRide.dLeft, 200);
  EXPECT_EQ(chara.m_rcRide.dTop, 300);

  // The next sub-step the body has moved on by 3: the ride is kept and its position stored.
  chara.SavePosition();
  Move(body, 203, 300);
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_bRiding, 1);
  EXPECT_EQ(chara.m_rcRide.dLeft, 203);
}

TEST_F(BodyContactTest, AWalkerBesideABodyKeepsHalfADotClear) {
  cNpc& right = Body(300, 300);
  cNpc& chara = Walker(286, 300, 283, 300);
  chara.m_dSpeedX = 3;
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_rcBody.dLeft, 283.5);
  EXPECT_EQ(chara.m_rcBody.dRight, right.m_rcBody.dLeft - 1.5);
  EXPECT_EQ(chara.m_bTouchRight, 1);
  EXPECT_EQ(chara.m_bLeftRide, 1);

  cNpc& other = Walker(314, 400, 317, 400);
  cNpc& left = Body(300, 400);
  other.m_dSpeedX = -3;
  EXPECT_EQ(Scene().ResolveBodyContacts(other), 0);
  EXPECT_EQ(other.m_rcBody.dLeft, left.m_rcBody.dRight + 1.5);
  EXPECT_EQ(other.m_bTouchLeft, 1);
}

TEST_F(BodyContactTest, ABodyComingDownOnAGroundedWalkerCrushesIt) {
  cNpc& body = Body(300, 276);
  Move(body, 300, 280);
  body.m_dSpeedY = 4;
  cNpc& chara = Walker(300, 300, 300, 300);
  chara.m_bTouchBottom = 1;  // standing on blocks
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 2);
  EXPECT_EQ(chara.m_bTouchTop, 1);
}

TEST_F(BodyContactTest, ABodyPushingAWalkerIntoAWallCrushesIt) {
  Body(314, 300);
  cNpc& chara = Walker(300, 300, 300, 300);
  chara.m_bTouchLeft = 1;  // against a wall of blocks
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 2);
  EXPECT_EQ(chara.m_bTouchRight, 1);
}

TEST_F(BodyContactTest, AWalkerBetweenTwoBodiesIsEnclosedAndCrushed) {
  Body(286, 300);
  Body(314, 300);
  cNpc& chara = Walker(300, 300, 300, 300);
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 2);
}

TEST_F(BodyContactTest, AHeadContactUnderABodyMovingUpCarriesTheWalker) {
  cNpc& body = Body(300, 284);
  Move(body, 300, 280);
  body.m_dSpeedY = -4;
  cNpc& chara = Walker(300, 300, 300, 306);
  chara.m_dSpeedY = -6;
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_rcBody.dTop, body.m_rcBody.dBottom + 1);
  EXPECT_EQ(chara.m_dSpeedY, -4.0);
  EXPECT_EQ(chara.m_bJumpLock, 1);
  EXPECT_EQ(chara.m_bTouchTop, 0);  // a body moving up does not press
}

TEST_F(BodyContactTest, LeavingARide) {
  // The ridden body has gone from under the feet and no other is there: stepped off.
  cNpc& body = Body(500, 300);
  cNpc& chara = Walker(200, 276, 200, 276);
  chara.m_bRiding = 1;
  chara.m_nRideState = body.m_nId;
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_bRiding, 0);
  EXPECT_EQ(chara.m_bLeftRide, 1);

  // Still on the body, but an upward impact ends the ride.
  cNpc& rider = Walker(500, 276, 500, 276);
  rider.m_bRiding = 1;
  rider.m_nRideState = body.m_nId;
  rider.m_dImpactY = -3;
  EXPECT_EQ(Scene().ResolveBodyContacts(rider), 0);
  EXPECT_EQ(rider.m_bRiding, 0);

  // Another body under the feet takes over the ride.
  cNpc& next = Body(200, 300);
  chara.m_bRiding = 1;
  chara.m_nRideState = body.m_nId;
  EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
  EXPECT_EQ(chara.m_bRiding, 1);
  EXPECT_EQ(chara.m_nRideState, next.m_nId);
}

TEST_F(BodyContactTest, FliersByBlockMode) {
  cNpc& body = Body(300, 300);
  body.m_dSpeedX = 2;
  struct CASE {
    int mode;
    double bodySpeed;
    int result;
    double left;
    int touchLeft;
  };
  const CASE cases[] = {
      {0, 2, 0, 314, 0},    // passes through bodies
      {2, 2, 2, 314, 1},    // dies on touching one
      {1, 2, 0, 316, 1},    // carried along to the body's right edge + 1
      {1, -2, 0, 314, 0},   // a body moving away is not followed
  };
  for (const CASE& c : cases) {
    body.m_dSpeedX = c.bodySpeed;
    cNpc& flier = Walker(314, 300, 314, 300);
    flier.m_bFlying = 1;
    flier.m_nBlockMode = static_cast<std::uint8_t>(c.mode);
    EXPECT_EQ(Scene().ResolveBodyContacts(flier), c.result) << c.mode << " " << c.bodySpeed;
    EXPECT_EQ(flier.m_rcBody.dLeft, c.left) << c.mode << " " << c.bodySpeed;
    EXPECT_EQ(flier.m_bTouchLeft, c.touchLeft) << c.mode << " " << c.bodySpeed;
    flier.m_bActive = 0;
    flier.m_bFlying = 0;
    PlaceBody(flier, 700, 100);
  }
}

TEST_F(BodyContactTest, SolidBodyQueries) {
  cNpc& body = Body(300, 300);
  cNpc& chara = Walker(300, 276, 300, 276);
  EXPECT_EQ(Scene().FindBodyBelow(chara), &body);
  chara.m_nRideState = body.m_nId;
  EXPECT_EQ(Scene().FindRiddenBody(chara), &body);
  PlaceBody(chara, 300, 270);  // 6 dots up: out of the strip
  EXPECT_EQ(Scene().FindBodyBelow(chara), nullptr);
  EXPECT_EQ(Scene().FindRiddenBody(chara), nullptr);

  PlaceBody(chara, 305, 305);
  EXPECT_EQ(Scene().OverlapsBodyExcept(chara, -1), 1);
  EXPECT_EQ(Scene().OverlapsBodyExcept(chara, body.m_nId), 0);
  body.m_bDead = 1;
  EXPECT_EQ(Scene().OverlapsBodyExcept(chara, -1), 0);
  body.m_bDead = 0;
  chara.m_bFlying = 1;
  chara.m_nBlockMode = BLOCK_PASS;
  EXPECT_EQ(Scene().OverlapsBodyExcept(chara, -1), 0);
}

// The queries meet the block charas of the chara list as it is now, in list order: a body made
// or set up after an earlier query, and no longer one that was removed or set up as another.
TEST_F(BodyContactTest, TheQueriesFollowTheCharaList) {
  cNpc& chara = Walker(300, 276, 300, 276);
  EXPECT_EQ(Scene().FindBodyBelow(chara), nullptr);
  cNpc& first = Body(300, 300);
  cNpc& second = Body(296, 300);
  EXPECT_EQ(Scene().FindBodyBelow(chara), &first);
  cList<cNpc>& charas = Scene().m_World.m_lstChara;
  Scene().RemoveChara(std::find_if(charas.begin(), charas.end(), [&](const cNpc& c) { return &c == &first; }));
  EXPECT_EQ(Scene().FindBodyBelow(chara), &second);
  SetupChara(second, NpcParam(2), second.m_nId);
  second.m_bActive = 1;
  PlaceBody(second, 296, 300);
  EXPECT_EQ(Scene().FindBodyBelow(chara), nullptr);
  cCharaParam block = NpcParam(2);
  block.m_byBlockChara = 1;
  SetupChara(second, block, second.m_nId);
  second.m_bActive = 1;
  PlaceBody(second, 296, 300);
  EXPECT_EQ(Scene().FindBodyBelow(chara), &second);
}

TEST_F(BodyContactTest, PushOutOfBodiesSidewaysAndVertically) {
  cNpc& body = Body(300, 300);
  cNpc& chara = Walker(290, 305, 290, 305);  // its right side inside the body
  Scene().PushOutOfBodies(chara, 0);
  EXPECT_EQ(chara.m_rcBody.dLeft, 300 - kBodyW);
  EXPECT_EQ(chara.m_bTouchRight, 1);
  EXPECT_EQ(chara.m_bLeftRide, 1);

  cNpc& rider = Walker(300, 280, 300, 280);  // its feet inside the body it rides
  rider.m_bRiding = 1;
  rider.m_nRideState = body.m_nId;
  Scene().PushOutOfBodies(rider, 1);
  EXPECT_EQ(rider.m_rcBody.dTop, 300 - kBodyH);
  EXPECT_EQ(rider.m_bTouchBottom, 1);
  EXPECT_EQ(rider.m_bLeftRide, 0);
}

TEST_F(BodyContactTest, PushedIntoABlockTheWalkerStepsBackATenthAtATime) {
  // Stage column 10 is a wall (map dots 640 on). A body on the left pushes a walker to its
  // right + 1.5; whatever of the walker then lies in the wall is undone in steps of 0.1 dot,
  // 15 steps at most.
  PutBlock(10, 2);
  PutBlock(10, 3);
  struct CASE {
    double dBodyLeft;
    int steps;
  };
  const CASE cases[] = {{608.7, 3}, {612.0, 15}, {605.0, 0}};
  for (const CASE& c : cases) {
    cNpc& body = Body(c.dBodyLeft, 400);
    cNpc& chara = Walker(c.dBodyLeft + 14, 400, c.dBodyLeft + 17, 400);
    chara.m_dSpeedX = -3;
    EXPECT_EQ(Scene().ResolveBodyContacts(chara), 0);
    double left = body.m_rcBody.dRight + 1.5;
    for (int i = 0; i < c.steps; ++i) left -= 0.1;
    EXPECT_EQ(chara.m_rcBody.dLeft, left) << c.dBodyLeft;
    EXPECT_EQ(chara.m_bTouchLeft, 1) << c.dBodyLeft;
    EXPECT_EQ(chara.HitsBlockAtCorners(), c.steps == 15 ? 1 : 0) << c.dBodyLeft;
    body.m_bActive = 0;
    chara.m_bActive = 0;
  }
}

// The three project switches of these contacts, read from a System.dat of each version the
// way a project of that version is loaded, and what each does to a contact it decides.
TEST_F(BodyContactTest, ContactRulesByTheProjectsVersion) {
  struct CASE {
    std::int32_t nVersion;
    bool bKeepImpact;   // a head contact under a body keeps the vertical impact (before 808)
    bool bNudgeTouch;   // the nudge out of blocks follows the touch flags (before 818)
    bool bLooseLanding; // landing without the previous-bottom test (before 839)
  };
  const CASE cases[] = {
      {780, true, true, true}, {800, true, true, true}, {810, false, true, true},
      {830, false, false, true}, {840, false, false, false},
  };
  for (const CASE& c : cases) {
    cSystemData file;
    sysProject = cSystemData();
    ASSERT_TRUE(system_data_fixture::ReadImage(sysProject, system_data_fixture::SerializeAtVersion(file, c.nVersion)));
    nFileVersion = kFormatVersion;

    // Under a body moving up, with an upward impact of 3.
    Clear();
    cNpc& above = Body(300, 284);
    Move(above, 300, 280);
    above.m_dSpeedY = -4;
    cNpc& rising = Walker(300, 300, 300, 306);
    rising.m_dSpeedY = -6;
    rising.m_dImpactY = -3;
    EXPECT_EQ(Scene().ResolveBodyContacts(rising), 0);
    EXPECT_EQ(rising.m_rcBody.dTop, above.m_rcBody.dBottom + 1) << c.nVersion;
    EXPECT_EQ(rising.m_dImpactY, c.bKeepImpact ? -3.0 : 0.0) << c.nVersion;

    // Landing on a still body (no bottom touch) with the head half a dot inside a block: the
    // landing's candidate steps the walker down out of it, the touch flags leave it there.
    Clear();
    PutBlock(5, 2);  // map dots 480-511 x 384-415
    Body(500, 439.5);
    cNpc& lander = Walker(500, 418, 500, 408);
    lander.m_dSpeedY = 8;
    EXPECT_EQ(Scene().ResolveBodyContacts(lander), 0);
    EXPECT_EQ(lander.m_bRiding, 1) << c.nVersion;
    EXPECT_EQ(lander.m_bTouchBottom, 0) << c.nVersion;
    if (c.bNudgeTouch) {
      EXPECT_EQ(lander.m_rcBody.dTop, 415.5) << c.nVersion;
      EXPECT_EQ(lander.HitsBlockAtCorners(), 1) << c.nVersion;
    } else {
      EXPECT_GT(lander.m_rcBody.dTop, 415.5) << c.nVersion;
      EXPECT_LT(lander.m_rcBody.dTop, 417) << c.nVersion;
      EXPECT_EQ(lander.HitsBlockAtCorners(), 0) << c.nVersion;
    }

    // Falling onto a body 8 dots high whose bottom the walker's was already below: the loose
    // rule lands it on the body, the strict one keeps it beside the body.
    Clear();
    cNpc& flat = Body(200, 300);
    flat.m_nBodyH = 8;
    PlaceBody(flat, 200, 300);
    flat.SavePosition();
    cNpc& faller = Walker(200, 290, 200, 285);
    faller.m_dSpeedY = 5;
    EXPECT_EQ(Scene().ResolveBodyContacts(faller), 0);
    EXPECT_EQ(faller.m_bRiding, c.bLooseLanding ? 1 : 0) << c.nVersion;
    EXPECT_EQ(faller.m_rcBody.dTop, c.bLooseLanding ? 300 - kBodyH : 290) << c.nVersion;
    EXPECT_EQ(faller.m_rcBody.dLeft, c.bLooseLanding ? 200 : 200 - kBodyW - 0.5) << c.nVersion;
  }
}

}  // namespace
