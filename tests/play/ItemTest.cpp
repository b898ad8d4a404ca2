// The item object: set-up, placement, scale anchoring and copies.
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"

using namespace play_fixture;

namespace {

class ItemTest : public cPlayTest {
 protected:
  // Builds an item record with graphic 3 and the given scale byte.
  cItemParam Record(int scale) {
    cItemParam param;
    param.m_nGraphic = 3;
    param.m_byScale = static_cast<std::uint8_t>(scale);
    return param;
  }
};

TEST_F(ItemTest, SetupTakesTheStagesItemBody) {
  const cItemParam record = Record(0);
  cItem item;
  // The record's scale 0 becomes 1 in the item's own m_Param, while the record itself stays 0. The
  // body is 28 by 28, and the hit box is 32 wide with an offset of 2.
  item.Setup(4, &record, 0);
  EXPECT_EQ(item.m_nId, 4);
  EXPECT_EQ(item.m_Param.m_byScale, 1);
  EXPECT_EQ(record.m_byScale, 0);
  EXPECT_EQ(item.m_nGraphic, 3);
  EXPECT_EQ(item.m_nBodyW, 28);
  EXPECT_EQ(item.m_nBodyH, 28);
  EXPECT_EQ(item.m_HitBox.nOffsetX, 2);
  EXPECT_EQ(item.m_HitBox.nOffsetY, 2);
  EXPECT_EQ(item.m_HitBox.nWidth, 32);
  EXPECT_EQ(item.m_bFlying, 1);
  EXPECT_EQ(item.m_nBlockMode, BLOCK_PASS);
  EXPECT_EQ(item.m_nControl, 0);
  EXPECT_EQ(item.m_nBlockGroup, 0);
  EXPECT_EQ(item.m_bActive, 0);
  EXPECT_EQ(item.m_bHeld, 0);
  std::vector<int> frames;
  // The pattern shows frame 0 at the first tick, frame 1 at the 15th, and frame 0 again at the
  // 30th.
  for (int i = 0; i < 31; ++i) frames.push_back(item.m_Pattern.Tick());
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[14], 1);
  EXPECT_EQ(frames[29], 0);
  EXPECT_EQ(item.m_Pattern.Set(0, 0), 0);  // its steps are locked
}

TEST_F(ItemTest, AHeldItemIsActiveAtOnceAndKeepsScaleOne) {
  const cItemParam record = Record(3);
  cItem held;
  // A held item (third argument 1) is active at once and keeps the 28-wide body despite scale 3.
  held.Setup(1, &record, 1);
  EXPECT_EQ(held.m_bHeld, 1);
  EXPECT_EQ(held.m_bActive, 1);
  EXPECT_EQ(held.m_nBodyW, 28);
  cItem lying;
  lying.Setup(2, &record, 0);
  EXPECT_EQ(lying.m_bActive, 0);
  // A lying item at scale 3 multiplies the body to 3 * 28 = 84 and the hit box to 3 * 32 = 96.
  EXPECT_EQ(lying.m_nBodyW, 84);
  EXPECT_EQ(lying.m_HitBox.nWidth, 96);
}

TEST_F(ItemTest, PlacementOnACell) {
  const cItemParam small = Record(1);
  cItem item;
  item.Setup(1, &small, 0);
  item.PlaceAtCell(3, 4, 1);
  // The cell is shifted by 10, then multiplied by 32, plus the offset of 2 and half a pixel. Cell
  // 3 gives a left edge of 418.5 and a right edge 27 further on.
  EXPECT_EQ(item.m_rcBody.dLeft, (3 + 10) * 32 + 2 + 0.5);
  EXPECT_EQ(item.m_rcBody.dTop, (4 + 10) * 32 + 2);
  EXPECT_EQ(item.m_rcBody.dRight, (3 + 10) * 32 + 2 + 0.5 + 27);
  EXPECT_EQ(item.m_nCellLeft, 13);
  const cItemParam big = Record(2);
  cItem large;
  large.Setup(2, &big, 0);
  large.PlaceAtCell(3, 4, 1);
  // At scale 2 the body is 56 wide. It is centred 14 to the left and raised by 30, so the bottom
  // is top + 55.
  EXPECT_EQ(large.m_rcBody.dLeft, (3 + 10) * 32 + 2 + 0.5 - 14);
  EXPECT_EQ(large.m_rcBody.dTop, (4 + 10) * 32 + 2 - 30);
  EXPECT_EQ(large.m_rcBody.dBottom, (4 + 10) * 32 + 2 - 30 + 55);
  // At the map's corner the body is held inside the map.
  large.PlaceAtCell(-10, -10, 1);
  EXPECT_EQ(large.m_rcBody.dLeft, 0);
  EXPECT_EQ(large.m_rcBody.dTop, 0);
}

TEST_F(ItemTest, ScaleAnchorAndCopies) {
  const cItemParam record = Record(1);
  cItem item;
  item.Setup(1, &record, 0);
  PlaceBody(item, 500, 500);
  item.AdjustYForScale(1, 1, 0);
  EXPECT_EQ(item.m_rcBody.dTop, 500);
  item.AdjustYForScale(3, 1, 0);
  // Scale 3 from scale 1 raises the top by 2 * (28 + 2) = 60. Scale 1 against 1 leaves it at 500.
  EXPECT_EQ(item.m_rcBody.dTop, 500 - 2 * (28 + 2));
  item.m_nFlowVar[1] = 6;
  item.m_Pattern.Tick();
  cItem copy = item;
  EXPECT_EQ(copy.m_rcBody.dTop, item.m_rcBody.dTop);
  EXPECT_EQ(copy.m_nFlowVar[1], 6);
  EXPECT_EQ(copy.m_Param.m_nGraphic, 3);
  EXPECT_EQ(copy.m_Pattern.m_nCount, 1);
  // The copy's m_Param is its own, so changing it leaves the source's graphic at 3.
  copy.m_Param.m_nGraphic = 9;
  EXPECT_EQ(item.m_Param.m_nGraphic, 3);
}

}  // namespace
