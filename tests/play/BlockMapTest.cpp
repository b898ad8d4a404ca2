// The block map: filling, block summons with their protections, placing charas and items, and
// the floor effects and item blocks under the hero.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/Hero.h"
#include "project/SystemData.h"
#include "stagedata/EdShot.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

namespace {

using namespace play_fixture;

constexpr double kOrigin = kMapMarginDots;

cBlockParam Block(int graphic, int hitType = 1) {
  cBlockParam block;
  block.m_nGraphic = static_cast<std::int16_t>(graphic);
  block.m_byHitType = static_cast<std::uint8_t>(hitType);
  return block;
}

cEdShot Summon(int mode) {
  cEdShot summon;
  summon.m_bySummonMode = static_cast<std::uint8_t>(mode);
  return summon;
}

class BlockMapTest : public cPlayTest {
 protected:
  // The map cell under a summon at stage dots (x, y).
  cBlockCell& CellAtDots(double x, double y) {
    return *Scene().CellAt(Scene().CellIndex(static_cast<int>(x + 16.5), static_cast<int>(y + 16.5)));
  }
};

TEST_F(BlockMapTest, RowsArePowerOfTwoPitchesAndPlacedBlocksLandInTheirCells) {
  for (const auto& [width, pitch] : {std::pair{12, 32}, std::pair{13, 64}}) {
    stgPlay.m_nWidth = width;
    stgPlay.m_nHeight = 4;
    Scene().m_ScrollX.Setup(SCROLL_X, width, width * 32);
    cBlockParam first = Block(3);
    first.m_nX = 2;
    first.m_nY = 1;
    cBlockParam second = Block(4);
    second.m_nX = 2;
    second.m_nY = 1;
    stgPlay.m_vBlock = {first, second};
    ASSERT_EQ(Scene().FillBlockMap(stgPlay), 1);
    EXPECT_EQ(Scene().m_vBlockMap.Count(), pitch * 24);
    const cBlockCell& cell = Scene().m_vBlockMap[12 + (11 << Scene().m_ScrollX.m_nShift)];
    EXPECT_EQ(cell.m_nGraphic, 4);  // the later block wins
    EXPECT_EQ(cell.m_nLatch, 0);
    EXPECT_EQ(Scene().m_vBlockMap[0].m_nGraphic, 0);
    EXPECT_EQ(Scene().m_vBlockMap[0].m_byHitType, 0);
  }
}

TEST_F(BlockMapTest, SummonTakesTheCellUnderTheRoundedPoint) {
  const double y = kOrigin + 64;
  Scene().SummonBlock(15.4, y, Summon(0), Block(7));
  Scene().SummonBlock(15.5 + 32, y, Summon(0), Block(8));
  EXPECT_EQ(Scene().FindBlockCell(0, 12)->m_nGraphic, 7);
  EXPECT_EQ(Scene().FindBlockCell(1, 12)->m_nGraphic, 0);
  EXPECT_EQ(Scene().FindBlockCell(2, 12)->m_nGraphic, 8);
  // Past the map's end nothing happens.
  Scene().SummonBlock(1e7, 1e7, Summon(0), Block(9));
  Scene().SummonBlock(-100, -100, Summon(0), Block(9));
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(BlockMapTest, EraseAndToggleOncePerCommand) {
  const double x = kOrigin + 64, y = kOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);  // toggled already by this command
  Scene().m_vToggledCells.clear();
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, pltCommon.m_vBlock[0].m_nGraphic);
  Scene().SummonBlock(x, y, Summon(0), Block(6));
  Scene().SummonBlock(x, y, Summon(1), Block(6));
  EXPECT_EQ(cell.m_nGraphic, pltCommon.m_vBlock[0].m_nGraphic);
}

TEST_F(BlockMapTest, ProtectedSummonKeepsTheCellAndGivesCrushGrace) {
  cHero& hero = MakeHero(NpcParam(), kOrigin + 64 + 8, kOrigin + 64 + 4);
  cEdShot summon = Summon(0);
  summon.m_byHeroGuard = 1;
  const double x = kOrigin + 64, y = kOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  cell.m_nGraphic = 2;  // an old block without hit
  Scene().SummonBlock(x, y, summon, Block(5));
  EXPECT_EQ(cell.m_nGraphic, 2);
  EXPECT_EQ(hero.m_nResizeCountdown, 2);
  // Without the protection the block goes in and the hero still gets the grace.
  hero.m_nResizeCountdown = 0;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  EXPECT_EQ(hero.m_nResizeCountdown, 2);
}

TEST_F(BlockMapTest, SummonProofCells) {
  const double x = kOrigin + 64, y = kOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  // An empty summon-proof cell is protected only under the strict rule.
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(1), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  sysProject.m_bCompat637 = 1;
  cell = cBlockCell(Block(0, 0));
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 0);
}

TEST_F(BlockMapTest, PlacedCopiesTakeConsecutiveIds) {
  struct CASE {
    std::uint8_t copies;
    int placed;
  };
  for (const CASE c : {CASE{0xFF, 0}, CASE{0, 1}, CASE{2, 3}}) {
    cCharaParam record = NpcParam();
    record.m_byExtraCopies = c.copies;
    record.m_nCopyXStep = 40;
    Scene().m_World.m_lstChara.clear();
    std::int32_t id = 5;
    Scene().PlaceChara(Scene().m_World.m_lstChara, 3, 4, id, record, nullptr);
    ASSERT_EQ(Scene().m_World.m_lstChara.size(), static_cast<std::size_t>(c.placed));
    EXPECT_EQ(id, 5 + c.placed);
    int expected = 5;
    double left = 0;
    for (const cNpc& chara : Scene().m_World.m_lstChara) {
      EXPECT_EQ(chara.m_nId, expected);
      if (expected > 5) {
        EXPECT_DOUBLE_EQ(chara.m_rcBody.dLeft - left, 40.0);
      }
      left = chara.m_rcBody.dLeft;
      ++expected;
    }
  }
}

TEST_F(BlockMapTest, CopiesOutsideTheMapAreDroppedWithoutAnId) {
  cCharaParam record = NpcParam();
  record.m_byExtraCopies = 2;
  record.m_nCopyXStep = -400;  // the second copy lands 400 dots left of the first
  std::int32_t id = 0;
  Scene().PlaceChara(Scene().m_World.m_lstChara, 0, 0, id, record, nullptr);
  EXPECT_EQ(Scene().m_World.m_lstChara.size(), 1u);
  EXPECT_EQ(id, 1);
}

TEST_F(BlockMapTest, PlacedItemsSitOnTheirCell) {
  cItemParam record;
  record.m_nGraphic = 1;
  record.m_nOffsetX = 3;
  std::int32_t id = 0;
  stgPlay.m_nItemW = 28;
  stgPlay.m_nItemH = 28;
  Scene().PlaceItem(Scene().m_World.m_lstItem, 2, 2, id, record);
  ASSERT_EQ(Scene().m_World.m_lstItem.size(), 1u);
  EXPECT_DOUBLE_EQ(Scene().m_World.m_lstItem.front().m_rcBody.dLeft, kOrigin + 64 + 2 + 0.5 + 3);
  EXPECT_EQ(id, 1);
}

class HeroBlockTest : public BlockMapTest {
 protected:
  void SetUp() override {
    BlockMapTest::SetUp();
    cItemParam& item = pltCommon.m_vItem.emplace_back();
    item.m_nGraphic = 1;
    item.m_nPickUpSound = 3;
    m_nItem = pltCommon.m_vItem.Count() - 1;
    m_pHero = &MakeHero(NpcParam(), kOrigin + 64, kOrigin + 64);
    m_pHero->m_bAirborne = 0;
  }
  void TearDown() override {
    pltCommon.m_vItem.pop_back();
    BlockMapTest::TearDown();
  }
  cBlockCell& ItemBlock(int col) {
    cBlockCell& cell = PutBlock(col, 3);
    cell.m_byItemKind = 1;
    cell.m_nItem = static_cast<std::int16_t>(m_nItem);
    return cell;
  }
  // One sub-step of standing on cell: the hero's foot cells and the item block check.
  int Stand(cBlockCell& cell) {
    m_pHero->RememberFootCell();
    m_pHero->m_pFootCell = m_pHero->m_pLastFootCell = &cell;
    return Scene().CheckHeroItemBlock(*m_pHero);
  }
  int Gifts() const {
    int count = 0;
    for (int sound : m_vSounds) count += sound == 3 + 17;
    return count;
  }

  int m_nItem = 0;
  cHero* m_pHero = nullptr;
};

TEST_F(HeroBlockTest, ItemBlockGivesOnceAgainAfterASecondOrOnANewCell) {
  MakeStage(30, 15, 2);  // two sub-steps a frame: a second is 120 sub-steps
  cBlockCell& first = ItemBlock(2);
  cBlockCell& second = ItemBlock(3);
  Stand(first);
  EXPECT_EQ(Gifts(), 1);
  for (int i = 1; i < 120; ++i) Stand(first);
  EXPECT_EQ(Gifts(), 1);
  Stand(first);
  EXPECT_EQ(Gifts(), 2);
  // A new cell re-arms the block at once.
  Stand(second);
  EXPECT_EQ(Gifts(), 2);
  Stand(second);
  EXPECT_EQ(Gifts(), 3);
  // Leaving the ground re-arms it too.
  m_pHero->m_bAirborne = 1;
  Stand(second);
  m_pHero->m_bAirborne = 0;
  Stand(second);
  EXPECT_EQ(Gifts(), 4);
}

TEST_F(HeroBlockTest, PlainBlockNeverArmsTheCounter) {
  cBlockCell& plain = PutBlock(2, 3);
  Stand(plain);
  EXPECT_EQ(m_pHero->m_nItemBlockWait, 0);
  EXPECT_EQ(Gifts(), 0);
}

TEST_F(HeroBlockTest, SpringLaunchesAndGivesItsItemInTheSameSubStep) {
  cBlockCell& spring = ItemBlock(2);
  spring.m_byEffect = FLOOR_SPRING;
  spring.m_nEffectValue = 4;
  m_pHero->m_pFootCell = &spring;
  EXPECT_EQ(Scene().ApplyHeroBlockEffect(*m_pHero), 0);
  EXPECT_LT(m_pHero->m_dSpeedY, 0.0);
  EXPECT_EQ(m_pHero->m_bJumping, 1);
  EXPECT_EQ(m_pHero->m_bJumpRise, 1);
  EXPECT_EQ(m_vSounds.front(), 11);
  EXPECT_EQ(Gifts(), 1);
}

TEST_F(HeroBlockTest, ConveyorsAndSpeedFloors) {
  MakeStage(30, 15, 2);
  cBlockCell& belt = PutBlock(2, 3);
  belt.m_byEffect = FLOOR_LEFT;
  belt.m_nEffectValue = 10;  // one dot a frame
  m_pHero->m_pFootCell = &belt;
  m_pHero->m_dInertiaX = 0.7;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_DOUBLE_EQ(m_pHero->m_dSpeedX, -0.5);
  EXPECT_EQ(m_pHero->m_dInertiaX, 0.0);
  EXPECT_EQ(m_pHero->m_nFloorTime, 1);
  belt.m_byEffect = FLOOR_NO_JUMP;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 0);  // the belt still runs: no new floor is read
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 1);
  belt.m_byEffect = FLOOR_SPEED;
  belt.m_nEffectValue = 50;
  m_pHero->m_dSpeedX = 2.0;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_DOUBLE_EQ(m_pHero->m_dSpeedX, 1.0);
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 0);
}

}  // namespace
