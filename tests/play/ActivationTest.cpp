// The activation pass and the two clocks of a play.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "foundation/FrameTimer.h"

using namespace play_fixture;

namespace {

// The view shows X 320 ... 959 and Y 320 ... 799 of a 60 x 15 stage.
class ActivationTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    MakeStage(60, 15);
    MakeHero(NpcParam(), 400, 500);
  }
  // Builds an NPC parameter that joins activation group nGroup; the group number is narrowed to 16
  // bits, so the tests keep to small numbers such as 5 and 6.
  cCharaParam GroupParam(int nGroup) {
    cCharaParam param = NpcParam();
    param.m_byActivationGroupOn = 1;
    param.m_nActivationGroup = static_cast<std::int16_t>(nGroup);
    return param;
  }
};

// Only one member of group 5 stands inside the view (x 600 lies in 320 ... 959), but the pass
// marks the whole group in range and wakes the members at x 1500 and 1600, whether they come
// before or after it in the list. The ungrouped chara and the group-6 chara at the same x stay
// asleep.
TEST_F(ActivationTest, ACharaInRangeWakesItsWholeGroupWhereverItStands) {
  cNpc& before = AddChara(GroupParam(5), 1500, 500);  // off screen, first in the list
  cNpc& alone = AddChara(NpcParam(), 1500, 500);
  cNpc& inRange = AddChara(GroupParam(5), 600, 500);
  cNpc& after = AddChara(GroupParam(5), 1600, 500);
  cNpc& otherGroup = AddChara(GroupParam(6), 1600, 500);
  Scene().UpdateActivation();
  EXPECT_EQ(Scene().m_vGroupInRange[5], 1);
  EXPECT_EQ(Scene().m_vGroupInRange[6], 0);
  for (cNpc* chara : {&before, &inRange, &after}) {
    EXPECT_EQ(chara->m_bAwake, 1) << chara->m_nId;
    EXPECT_EQ(chara->m_bActivatedOnce, 1) << chara->m_nId;
  }
  // A chara woken through its group gets only the awake and activated-once marks; its own in-range
  // and on-screen marks still say it is far off.
  EXPECT_EQ(before.m_bInRange, 0);
  EXPECT_EQ(before.m_bOnScreen, 0);
  EXPECT_EQ(inRange.m_bOnScreen, 1);
  EXPECT_EQ(alone.m_bAwake, 0);
  EXPECT_EQ(otherGroup.m_bAwake, 0);
  // The chara asleep out of range is still active, so being active is decided apart from range.
  EXPECT_EQ(alone.m_bActive, 1);
  // The marks are rebuilt by every pass (the charas have landed: none goes on in the air).
  PlaceBody(inRange, 1500, 500);
  before.m_bAirborne = inRange.m_bAirborne = after.m_bAirborne = 0;
  Scene().UpdateActivation();
  // With the only in-range member moved to x 1500, no group-5 chara is in range any more. The
  // group mark falls to 0 and the chara before it goes back to sleep, although it was activated
  // once.
  EXPECT_EQ(Scene().m_vGroupInRange[5], 0);
  EXPECT_EQ(before.m_bAwake, 0);
}

TEST_F(ActivationTest, ACharaWhoseConditionsFailIsInactiveOffScreenAndAsleep) {
  cCharaParam param = NpcParam();
  cCondition never;
  never.m_byKind = COND_STAGE_VAR;
  never.m_nValue = 1;
  param.m_vCondition = {never};
  cNpc& chara = AddChara(param, 600, 500);
  // Setting every mark to 1 first shows that the pass clears them when a condition fails, rather
  // than leaving them as they were.
  chara.m_bActive = chara.m_bOnScreen = chara.m_bAwake = chara.m_bInRange = 1;
  Scene().UpdateActivation();
  EXPECT_EQ(chara.m_bActive, 0);
  EXPECT_EQ(chara.m_bOnScreen, 0);
  EXPECT_EQ(chara.m_bAwake, 0);
  EXPECT_EQ(chara.m_bInRange, 1);  // the range is not looked at
  // The condition asks for stage variable 0 to equal 1, so setting it lets the next pass wake the
  // chara.
  Scene().m_vStageVar[0] = 1;
  Scene().UpdateActivation();
  EXPECT_EQ(chara.m_bAwake, 1);
}

TEST_F(ActivationTest, RangesJumpsAndStayingActive) {
  // y 1000 lies below the view's 320 ... 799, so only the ignore-Y flag lets this chara wake.
  cNpc& onlyX = AddChara(NpcParam(), 600, 1000);  // x meets the view, y does not
  onlyX.m_bIgnoreRangeY = 1;
  cNpc& everywhere = AddChara(NpcParam(), 1700, 1000);
  everywhere.m_bIgnoreRangeX = everywhere.m_bIgnoreRangeY = 1;
  cNpc& jumping = AddChara(NpcParam(), 1700, 500);
  jumping.m_bJumpRise = 1;
  // Being airborne keeps a chara awake only after it has been activated once, and this one never
  // was.
  cNpc& falling = AddChara(NpcParam(), 1700, 500);  // airborne since set-up, never activated
  cCharaParam flyer = NpcParam();
  flyer.m_byFly = 2;
  // The fly setting stops the rising jump from waking this chara, although the walker that jumps
  // at the same place wakes.
  cNpc& flying = AddChara(flyer, 1700, 500);
  flying.m_bJumpRise = 1;
  cCharaParam stay = NpcParam();
  stay.m_byActivationMode = 1;
  cNpc& stays = AddChara(stay, 600, 500);
  Scene().UpdateActivation();
  EXPECT_EQ(onlyX.m_bAwake, 1);
  EXPECT_EQ(everywhere.m_bAwake, 1);
  EXPECT_EQ(jumping.m_bAwake, 1);
  EXPECT_EQ(falling.m_bAwake, 0);
  EXPECT_EQ(flying.m_bAwake, 0);
  // Activation mode 1 makes the pass set both ignore-range flags itself, which is why this chara
  // later stays awake at x 1700.
  EXPECT_EQ(stays.m_bIgnoreRangeX, 1);
  EXPECT_EQ(stays.m_bIgnoreRangeY, 1);
  // Once activated, a walker in the air stays awake out of range; the one that stays active
  // stays awake anywhere.
  PlaceBody(onlyX, 1700, 1000);
  onlyX.m_bAirborne = 1;
  PlaceBody(stays, 1700, 500);
  Scene().UpdateActivation();
  EXPECT_EQ(onlyX.m_bAwake, 1);
  EXPECT_EQ(stays.m_bAwake, 1);
}

TEST_F(ActivationTest, HeroItemsAndShots) {
  cHero& hero = *Scene().PlayerHero();
  hero.m_bActive = hero.m_bOnScreen = 0;
  // The hero is moved far off the stage view and its marks are cleared, yet the pass sets it
  // active and on screen.
  PlaceBody(hero, 3000, 3000);
  cItemParam param;
  param.m_nGraphic = 1;
  cItem& shown = Scene().m_World.m_lstItem.emplace_back();
  shown.Setup(0, &param, 0);
  PlaceBody(shown, 600, 500);
  // Condition mode 1 with no conditions never holds, so the second item is inactive and off screen
  // even inside the view.
  param.m_byCondMode = 1;  // an empty list in mode 1 never holds
  cItem& never = Scene().m_World.m_lstItem.emplace_back();
  never.Setup(1, &param, 0);
  PlaceBody(never, 600, 500);
  cShot& near = Scene().m_World.m_lstShot.emplace_back();
  PlaceBody(near, 600, 500);
  cShot& far = Scene().m_World.m_lstShot.emplace_back();
  PlaceBody(far, 1700, 500);
  Scene().UpdateActivation();
  EXPECT_EQ(hero.m_bActive, 1);
  EXPECT_EQ(hero.m_bOnScreen, 1);
  EXPECT_EQ(shown.m_bActive, 1);
  EXPECT_EQ(shown.m_bOnScreen, 1);
  EXPECT_EQ(never.m_bActive, 0);
  EXPECT_EQ(never.m_bOnScreen, 0);
  EXPECT_EQ(near.m_bActive, 1);
  EXPECT_EQ(near.m_bOnScreen, 1);
  // A shot out of view is still active; only its on-screen mark follows the view.
  EXPECT_EQ(far.m_bActive, 1);
  EXPECT_EQ(far.m_bOnScreen, 0);
}

class TimerTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    // Each timer test starts from this call to CountFrames, which the time limit shares, so the
    // limit moves on a known call.
    CountFrames(0, 60);
  }
};

// From 1000, calls 1 to 59 leave the limit alone and the 60th takes one second. From 1 the 60th
// call reaches 0 and returns 1. A limit already below 0 (-5) also returns 1 on its 60th call and
// is set to 0.
TEST_F(TimerTest, TheLimitMovesOnTheSixtiethCall) {
  cSceneGame& scene = Scene();
  scene.m_nTimeLeft = 1000;
  for (int i = 1; i < 60; ++i) {
    EXPECT_EQ(scene.TickTimeLimit(-1), 0);
    EXPECT_EQ(scene.m_nTimeLeft, 1000) << i;
  }
  EXPECT_EQ(scene.TickTimeLimit(-1), 0);
  EXPECT_EQ(scene.m_nTimeLeft, 999);
  scene.m_nTimeLeft = 1;
  for (int i = 1; i < 60; ++i) EXPECT_EQ(scene.TickTimeLimit(-1), 0);
  EXPECT_EQ(scene.TickTimeLimit(-1), 1);
  EXPECT_EQ(scene.m_nTimeLeft, 0);
  scene.m_nTimeLeft = -5;
  for (int i = 1; i < 60; ++i) scene.TickTimeLimit(-1);
  EXPECT_EQ(scene.TickTimeLimit(-1), 1);
  EXPECT_EQ(scene.m_nTimeLeft, 0);
}

TEST_F(TimerTest, WithoutALimitTimeNeverRunsOut) {
  cSceneGame& scene = Scene();
  scene.m_bNoTimeLimit = 1;
  scene.m_nTimeLeft = 999;
  for (int i = 0; i < 200; ++i) EXPECT_EQ(scene.TickTimeLimit(-1), 0);
  EXPECT_EQ(scene.m_nTimeLeft, 999);
  EXPECT_EQ(CountFrames(2, 60), 1);  // the shared counter was not moved
}

// The numbers fit play time = frames × 100 / 60, rounded down: 1 frame gives 1 and 2 frames give
// 3. Frame 359999 gives 599998 and frame 360000 would give 600000, but the time holds at 599999
// while the frames go on counting.
TEST_F(TimerTest, PlayTimeStopsAtTheLastHundredth) {
  cSceneGame& scene = Scene();
  scene.TickPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 1);
  scene.TickPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 3);
  scene.m_nPlayFrames = 359998;
  scene.TickPlayTime();
  EXPECT_EQ(scene.m_nPlayFrames, 359999);
  EXPECT_EQ(scene.m_nPlayTime, 599998);
  scene.TickPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 599999);
  scene.TickPlayTime();
  EXPECT_EQ(scene.m_nPlayFrames, 360000);
  EXPECT_EQ(scene.m_nPlayTime, 599999);
}

}  // namespace
