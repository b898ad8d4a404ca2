// The chara base: set-up from its record, anime sets, hit areas, scale anchoring and the
// screen-centre placement.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "flow/CmdRun.h"
#include "project/Database.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

// Gives the chara tests the shared play fixture, with no extra state.
class CharaTest : public cPlayTest {};

// Builds an anime from (cell, duration) pairs; the default frames are cleared first so that only
// the given pairs remain.
cDbAnime Anime(std::initializer_list<std::pair<int, int>> frames) {
  cDbAnime anime;
  anime.m_vFrame.clear();
  for (const auto& [cell, duration] : frames) {
    cDbAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nDuration = duration;
    anime.m_vFrame.push_back(frame);
  }
  return anime;
}

// The chara is dirtied first (dead, block side 3, touching left, invincible 9) to prove that
// SetupFromParam resets all four. Sight range 5 comes out as 80, and ease of stopping 20 as
// friction 20 x 0.01 / 4 = 0.05.
TEST_F(CharaTest, SetupFromTheRecord) {
  MakeStage(30, 15, 2);
  cCharaParam param = NpcParam(3);
  param.m_nMaxHP = 30;
  param.m_nMaxSP = 12;
  param.m_byAutoScroll = 1;
  param.m_bySightRange = 5;
  param.m_nEaseOfStopping = 20;
  cNpc& chara = Scene().m_World.m_lstChara.emplace_back();
  chara.m_bDead = 1;
  chara.m_nBlockSide = 3;
  chara.m_bTouchLeft = 1;
  chara.m_nInvincible = 9;
  chara.SetupFromParam(&param, 100.5, 200.5, 2);
  EXPECT_EQ(chara.m_nCopyIndex, 2);
  EXPECT_EQ(chara.m_vTargets.Count(), 4);
  EXPECT_EQ(chara.m_vGroupBusy.Count(), 27);
  EXPECT_EQ(chara.m_vVars.Count(), 9);
  EXPECT_EQ(chara.m_dHomeX, 100.5);
  EXPECT_EQ(chara.m_nHp, 30);
  EXPECT_EQ(chara.m_nSp, 12);
  EXPECT_EQ(chara.m_bAirborne, 1);
  EXPECT_EQ(chara.m_nBlockSide, -1);
  EXPECT_EQ(chara.m_bDead, 0);
  EXPECT_EQ(chara.m_bTouchLeft, 0);
  EXPECT_EQ(chara.m_nInvincible, 0);
  EXPECT_EQ(chara.m_bScreenFixed, 1);
  EXPECT_EQ(chara.m_nSightRange, 80);
  EXPECT_DOUBLE_EQ(chara.m_dFriction, 20 * 0.01 / 4);
  EXPECT_EQ(chara.m_Param.m_byGroup, 3);
}

// Each anime of a set becomes one pattern. Durations 2, 1 and 3 become 12, 6 and 18, every step is
// locked, and a kPatternRestart step closes the list.
TEST_F(CharaTest, AnAnimeSetBecomesOnePatternPerAnime) {
  cDbAnimeSet set;
  set.m_vAction = {Anime({{4, 2}, {5, 1}, {6, 3}}), Anime({{9, 1}})};
  dbProject.m_vAnimeSet.push_back(set);
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  chara.SetAnimeSet(1, 0);
  ASSERT_EQ(chara.m_Pattern.m_vPattern.Count(), 2);
  const cVector<PATENTRY>& steps = chara.m_Pattern.m_vPattern[0];
  ASSERT_EQ(steps.Count(), 4);
  const PATENTRY expected[] = {{4, 12, 1}, {5, 6, 1}, {6, 18, 1}, {kPatternRestart, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[i].nFrame, expected[i].nFrame) << i;
    EXPECT_EQ(steps[i].nDuration, expected[i].nDuration) << i;
    EXPECT_EQ(steps[i].nLock, expected[i].nLock) << i;
  }
  EXPECT_EQ(chara.m_Param.m_nAnimeSet, 1);
}

// Pattern 1 has cells 7 and 8 of 6 ticks each, so 7 ticks leave it on cell 8. Asking for the same
// set unforced keeps that place; forcing restarts the current pattern at step 0, cell 7.
TEST_F(CharaTest, ForcedAndUnforcedAnimeSets) {
  cDbAnimeSet set;
  set.m_vAction = {Anime({{4, 1}, {5, 1}}), Anime({{7, 1}, {8, 1}})};
  dbProject.m_vAnimeSet.push_back(set);
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  chara.SetAnimeSet(1, 1);
  chara.m_Pattern.Set(1, 1);
  for (int i = 0; i < 7; ++i) chara.m_Pattern.Tick();
  const int step = chara.m_Pattern.m_nStep, count = chara.m_Pattern.m_nCount;
  chara.SetAnimeSet(1, 0);  // the current set, unforced: the pattern goes on
  EXPECT_EQ(chara.m_Pattern.m_nStep, step);
  EXPECT_EQ(chara.m_Pattern.m_nCount, count);
  EXPECT_EQ(chara.m_Pattern.GetFrame(), 8);
  chara.SetAnimeSet(1, 1);  // forced: the current pattern restarts
  EXPECT_EQ(chara.m_Pattern.m_nPattern, 1);
  EXPECT_EQ(chara.m_Pattern.m_nStep, 0);
  EXPECT_EQ(chara.m_Pattern.m_nCount, 0);
  EXPECT_EQ(chara.m_Pattern.GetFrame(), 7);
  EXPECT_EQ(bFatalError, 0);
}

// Set 5 is outside the database: the fatal flag is raised and the patterns come from entry 0, yet
// the chara still records 5 as its set.
TEST_F(CharaTest, AnAnimeSetOutsideTheDatabaseUsesEntryZero) {
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  chara.SetAnimeSet(5, 1);
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(chara.m_Pattern.m_vPattern.Count(), dbProject.m_vAnimeSet[0].m_vAction.Count());
  EXPECT_EQ(chara.m_Param.m_nAnimeSet, 5);
}

// The offsets traced here are 16 - 8 - 6 = 2 and 16 - 8 - 8 = 0. With the first argument 1 the y
// offset becomes 32 - 8 - 25 = -1, the base offset keeps that -1 and the x offset is unchanged.
TEST_F(CharaTest, HitAreaOneBoxes) {
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  chara.SetHitArea1Box(0, 12, 16);
  EXPECT_EQ(chara.m_HitArea1.nOffsetX, 16 - 8 - 6);
  EXPECT_EQ(chara.m_HitArea1.nOffsetY, 16 - 8 - 8);
  chara.SetHitArea1Box(1, 13, 25);
  EXPECT_EQ(chara.m_HitArea1.nOffsetX, 16 - 8 - 6);
  EXPECT_EQ(chara.m_HitArea1.nOffsetY, 32 - 8 - 25);
  EXPECT_EQ(chara.m_HitArea1.nWidth, 13);
  EXPECT_EQ(chara.m_HitArea1.nBaseHeight, 25);
  EXPECT_EQ(chara.m_HitArea1.nBaseOffsetY, -1);
}

// The eight combinations of the two compatibility flags and the call's flag each decide the
// anchor. keepsBody holds the body's foot at 500, giving top 500 - 24. Otherwise the graphic's
// bottom edge stays, giving top 500 - 32 + 4. A second call at the same scale must leave the top
// where it is.
TEST_F(CharaTest, ScaleAnchors) {
  struct CASE {
    int noCounter, fromFeet, flag;
    bool keepsBody;  // else the graphic's bottom edge stays
  };
  const CASE cases[] = {
      {0, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, false}, {0, 1, 1, false},
      {1, 0, 0, false}, {1, 0, 1, false}, {1, 1, 0, true}, {1, 1, 1, true},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat831 = c.noCounter;
    sysProject.m_bCompat261 = c.fromFeet ? 0 : 1;
    cNpc& chara = AddChara(NpcParam(), 500, 500);
    // Body 24 high with its top 4 below the graphic's: 4 dots of graphic under the feet.
    chara.cObj::Setup(chara.m_nId, 1, 0, 1, 1, nullptr, 0, 8, 4, 16, 24, 32, 32, 0, 0, 0);
    chara.AdjustYForScale(2, 1, c.flag);
    const double top = c.keepsBody ? 500 - 24 : 500 - 32 + 4;
    EXPECT_EQ(chara.m_rcBody.dTop, top) << c.noCounter << c.fromFeet << c.flag;
    chara.AdjustYForScale(2, 2, c.flag);
    EXPECT_EQ(chara.m_rcBody.dTop, top);
  }
}

// SetCenter moves the body by the distance from the graphic centre (188, 188) to (200, 180). That
// is +12 and -8, giving 512.25 and 492.5; the fractions of the position are kept.
TEST_F(CharaTest, ScreenCentrePlacementMovesByWholeDots) {
  cNpc& chara = AddChara(NpcParam(), 500.25, 500.5);
  // Graphic left = trunc(500.25 - 8 - 320) = 172, centre 188; top 172, centre 188.
  chara.SetCenter(200, 180);
  EXPECT_EQ(chara.m_rcBody.dLeft, 512.25);
  EXPECT_EQ(chara.m_rcBody.dTop, 492.5);
  // After the screen rect is refreshed, the centre reads 200 again. ArriveAtX(190) then moves the
  // body -10 to 502.25 and stops both speeds of the run. ArriveAt then moves y from 180 to 190, a
  // step of +10 to 502.5.
  chara.UpdateScreenRect();
  cCmdRun run;
  run.m_dVX = 3;
  run.m_dVY = 4;
  chara.ArriveAtX(190, &run);
  EXPECT_EQ(chara.m_rcBody.dLeft, 502.25);
  EXPECT_EQ(run.m_dVX, 0);
  EXPECT_EQ(run.m_dVY, 0);
  run.m_dVY = 4;
  chara.ArriveAt(190, 190, &run);
  EXPECT_EQ(chara.m_rcBody.dTop, 502.5);
  EXPECT_EQ(run.m_dVY, 0);
}

}  // namespace
