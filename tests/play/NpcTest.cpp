// Computer charas: the body and hit areas of the set-up, the scale hook, the activity range
// switches, and the removal codes of their moves.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/Npc.h"
#include "play/SceneGame.h"

using namespace play_fixture;

namespace {

class NpcTest : public cPlayTest {
 protected:
  // Appends a chara to the world list, sets it up with the next id from m_nCharaId, and places it
  // at cell (5, 5).
  cNpc& Made(const cCharaParam& param) {
    cNpc& chara = Scene().m_World.m_lstChara.emplace_back();
    chara.Setup(Scene().m_nCharaId++, &param, nullptr, 0.0, 0.0, 0);
    chara.PlaceAtCell(5, 5);
    return chara;
  }
};

TEST_F(NpcTest, BodyAndHitAreasByFlyStateAndAreaKind) {
  // The stage's defaults: body 16 x 24 on the cell's bottom and 16 x 16 centred flying; contact
  // 12 x 24 on the bottom and 12 x 16 centred; shot area 30 x 30; shot hit 16 x 16.
  struct CASE {
    const char* name;
    int nFly;
    int nAreaKind;
    AREA body;  // graphic offset and body size
    AREA contact;
    AREA shot;
  };
  const CASE cases[] = {
      {"walker, contact", 0, 0, {8, 8, 16, 24}, {2, 0, 12, 24}, {-7, -7, 30, 30}},
      {"flyer, contact", 1, 0, {8, 8, 16, 16}, {2, 0, 12, 16}, {-7, -7, 30, 30}},
      {"walker, shot area", 0, 1, {8, 8, 16, 24}, {-7, -7, 30, 30}, {-7, -7, 30, 30}},
      {"walker, shot hit area", 0, 2, {8, 8, 16, 24}, {0, 0, 16, 16}, {-7, -7, 30, 30}},
      {"flyer, whole cell", 2, 3, {8, 8, 16, 16}, {-8, -8, 32, 32}, {-7, -7, 30, 30}},
  };
  // The shot area is centred on the 16-wide body: (16 - 30) / 2 = -7. The whole cell is {-8, -8,
  // 32, 32} relative to a body drawn at offset 8. An nFly of 2 gives the flyer body too.
  for (const CASE& c : cases) {
    cCharaParam param = NpcParam();
    param.m_byFly = static_cast<std::uint8_t>(c.nFly);
    param.m_byBodyBox = static_cast<std::uint8_t>(c.nAreaKind);
    cNpc& chara = Made(param);
    EXPECT_EQ(chara.m_HitBox.nOffsetX, c.body.nOffsetX) << c.name;
    EXPECT_EQ(chara.m_HitBox.nOffsetY, c.body.nOffsetY) << c.name;
    EXPECT_EQ(chara.m_nBodyW, c.body.nW) << c.name;
    EXPECT_EQ(chara.m_nBodyH, c.body.nH) << c.name;
    ExpectArea(chara.m_HitArea1, c.contact, c.name);
    ExpectArea(chara.m_HitArea2, c.shot, c.name);
    // The areas follow the body's whole-dot edges.
    EXPECT_EQ(chara.m_HitArea1.dLeft, static_cast<int>(chara.m_rcBody.dLeft) + c.contact.nOffsetX) << c.name;
    // dBottom is inclusive: top + offset + height - 1.
    EXPECT_EQ(chara.m_HitArea2.dBottom, static_cast<int>(chara.m_rcBody.dTop) + c.shot.nOffsetY + c.shot.nH - 1)
        << c.name;
  }
}

TEST_F(NpcTest, BlockCharaAreasComeWithAScaleChange) {
  cCharaParam param = NpcParam();
  param.m_byBlockChara = 1;
  cNpc& block = Made(param);
  // A block chara's body is the whole 32 x 32 cell, with an empty contact area at scale 1.
  // SetScale(2) gives it 64 x 64 areas, and setting it up at scale 3 gives 96 x 96.
  EXPECT_EQ(block.m_nBodyW, 32);
  EXPECT_EQ(block.m_nBodyH, 32);
  EXPECT_EQ(block.m_HitBox.nOffsetX, 0);
  ExpectArea(block.m_HitArea1, {0, 0, 0, 0}, "contact at scale 1");
  ExpectArea(block.m_HitArea2, {0, 0, 32, 32}, "shot at scale 1");
  block.SetScale(2, 1, 1);
  ExpectArea(block.m_HitArea1, {0, 0, 64, 64}, "contact at scale 2");
  ExpectArea(block.m_HitArea2, {0, 0, 64, 64}, "shot at scale 2");

  param.m_byScale = 3;
  cNpc& large = Made(param);
  ExpectArea(large.m_HitArea1, {0, 0, 96, 96}, "contact set up at scale 3");

  cCharaParam walker = NpcParam();
  walker.m_byScale = 2;
  cNpc& big = Made(walker);
  // A walker at scale 2 doubles its areas: contact 24 x 48 at offset 4, and shot 60 x 60 at -14.
  ExpectArea(big.m_HitArea1, {4, 0, 24, 48}, "walker at scale 2");
  ExpectArea(big.m_HitArea2, {-14, -14, 60, 60}, "walker's shot area at scale 2");
}

TEST_F(NpcTest, ActivityRangeModesSkipAxes) {
  const int ignore[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int mode = 0; mode < 5; ++mode) {
    cCharaParam param = NpcParam();
    param.m_byActivationRange = static_cast<std::uint8_t>(mode);
    cNpc& chara = Made(param);
    // Mode 1 ignores the range on Y, 2 on X and 3 on both. Mode 4 acts as 0. Right after set-up no
    // chara is awake or activated yet.
    const int expected = mode < 4 ? mode : 0;
    EXPECT_EQ(chara.m_bIgnoreRangeX, ignore[expected][0]) << mode;
    EXPECT_EQ(chara.m_bIgnoreRangeY, ignore[expected][1]) << mode;
    EXPECT_EQ(chara.m_bAwake, 0);
    EXPECT_EQ(chara.m_bActivatedOnce, 0);
  }
}

TEST_F(NpcTest, MovesReportTheirRemovalCodes) {
  struct CASE {
    const char* name;
    int nFly;
    double dX, dY;  // body's top-left corner in map dots
    double dSpeedX, dSpeedY;
    int nCodeX, nCodeY;
  };
  const cScroll& x = Scene().m_ScrollX;
  const cScroll& y = Scene().m_ScrollY;
  // The right and bottom limits subtract the 16 x 24 body size. From the table: MoveX gives 4 at
  // either side of the map. For a walker, MoveY gives 3 at the map's top and 7 below the stage or
  // at the map's bottom. For a flyer it gives 8 at either map edge and 5 below the stage. Inside,
  // both give 0.
  const double right = x.m_nSpan - 16.0;
  const double bottom = y.m_nSpan - 24.0;
  const CASE cases[] = {
      {"inside", 0, 500, 400, 1, 0, 0, 0},
      {"walker at the map's left", 0, 2, 400, -4, 0, 4, 0},
      {"walker at the map's right", 0, right - 1, 400, 4, 0, 4, 0},
      {"walker below the stage", 0, 500, y.m_nEnd - 20.0, 0, 8, 0, 7},
      {"walker at the map's bottom", 0, 500, bottom - 1, 0, 8, 0, 7},
      {"walker at the map's top", 0, 500, 2, 0, -4, 0, 3},
      {"flyer at the map's top", 1, 500, 2, 0, -4, 0, 8},
      {"flyer at the map's bottom", 1, 500, y.m_nSpan - 17.0, 0, 8, 0, 8},
      {"flyer below the stage", 1, 500, y.m_nEnd - 10.0, 0, 8, 0, 5},
  };
  for (const CASE& c : cases) {
    cCharaParam param = NpcParam();
    param.m_byFly = static_cast<std::uint8_t>(c.nFly);
    cNpc& chara = Made(param);
    PlaceBody(chara, c.dX, c.dY);
    chara.m_dSpeedX = c.dSpeedX;
    chara.m_dSpeedY = c.dSpeedY;
    EXPECT_EQ(chara.MoveX(), c.nCodeX) << c.name;
    EXPECT_EQ(chara.MoveY(), c.nCodeY) << c.name;
  }
}

TEST_F(NpcTest, BodyInRectCountsTheEdges) {
  cNpc& chara = Made(NpcParam());
  chara.m_rcBody.dLeft = 100;
  chara.m_rcBody.dRight = 115;
  chara.m_rcBody.dTop = 50;
  chara.m_rcBody.dBottom = 73;
  struct CASE {
    double l, t, r, b;
    int nIn;
  };
  const CASE cases[] = {{115, 73, 200, 200, 1}, {116, 50, 200, 60, 0}, {0, 0, 100, 50, 1},
                        {0, 0, 99.5, 200, 0},   {105, 74, 106, 80, 0}, {105, 60, 106, 61, 1}};
  // The body spans 100..115 by 50..73 and touching edges count as inside. A rect starting at (115,
  // 73) or ending at (100, 50) meets it; one ending at 99.5 or starting at 116 or 74 does not.
  for (const CASE& c : cases) EXPECT_EQ(IsBodyInRect(chara, c.l, c.t, c.r, c.b), c.nIn) << c.l << " " << c.t;
}

}  // namespace
