/*
 * Checks the table that InitArrangeParamTable builds in tblArrangeParam, and ArrangeParamRange,
 * which can replace a row's range depending on a command's formation or a shot's movement type.
 * The fixture rebuilds the table before every test, so no test depends on another's table state.
 * Row labels are compared as std::string against the expected UTF-8 text passed through Sjis, so
 * the expected text must go through the same conversion before the comparison.
 */
#include "stagedata/ArrangeParamTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class ArrangeParamTableTest : public ::testing::Test {
 protected:
  // SetUp runs before each TEST_F, so the second InitArrangeParamTable call in the first test
  // starts from an already built table.
  void SetUp() override { InitArrangeParamTable(); }
};

TEST_F(ArrangeParamTableTest, FortyListsOf136RowsInTwentySixTypes) {
  ASSERT_EQ(tblArrangeParam.size(), 40u);
  // These fourteen types must have no rows; the check below runs both ways, so a listed type that
  // gains rows fails, and so does an unlisted type that loses all of them.
  const std::set<int> empty = {0, 1, 3, 4, 7, 8, 16, 18, 23, 27, 28, 37, 38, 39};
  int rows = 0;
  for (int type = 0; type < 40; ++type) {
    EXPECT_EQ(tblArrangeParam[type].empty(), empty.count(type) == 1) << type;
    rows += tblArrangeParam[type].Count();
  }
  EXPECT_EQ(rows, 136);
  // Each pair is {type, row count}. The 26 pairs sum to 136 and, with the 14 empty types, cover
  // all 40 types.
  const int counts[][2] = {{2, 6},  {5, 6},  {6, 6},  {9, 1},  {10, 1}, {11, 32}, {12, 7}, {13, 8}, {14, 10},
                           {15, 9}, {17, 5}, {19, 5}, {20, 6}, {21, 3}, {22, 5},  {24, 1}, {25, 1}, {26, 2},
                           {29, 6}, {30, 1}, {31, 1}, {32, 7}, {33, 4}, {34, 1},  {35, 1}, {36, 1}};
  for (const auto& [type, count] : counts) EXPECT_EQ(tblArrangeParam[type].Count(), count) << type;

  // Building again gives the same table, not a longer one.
  InitArrangeParamTable();
  EXPECT_EQ(tblArrangeParam.size(), 40u);
  // Type 11 has the longest list at 32 rows, so a second build that appended rows would show here
  // as 64.
  EXPECT_EQ(tblArrangeParam[11].size(), 32u);
}

TEST_F(ArrangeParamTableTest, RowsKeepTheirPositionsLabelsAndRanges) {
  struct ROW {
    int type, index;
    const char8_t* label;
    std::int32_t min, max;
  };
  // Each row is {type, index within that type, expected label, min, max}; the sample runs from the
  // first non-empty type, 2, to the last, 36.
  const ROW rows[] = {
      {2, 0, u8"目標X", -16383, 16383},          {2, 5, u8"分身値による増加角度", -7200, 7200},
      {6, 1, u8"分身値による増加誘導性能の悪さ", 0, 10}, {9, 0, u8"効果音", 1, 9999},
      {11, 0, u8"グラフィック", 1, 120},          {11, 14, u8"効果音", 1, 9999},
      {11, 26, u8"分身値よる増加存在時間", -99, 99}, {11, 31, u8"取得アイテム", 1, 9999},
      {12, 6, u8"効果音", 1, 9999},               {14, 1, u8"存在時間(1/10s)", 1, 9999},
      {17, 0, u8"次のステージの番号", 1, 99},     {19, 2, u8"座標Y", 0, 16383},
      {19, 3, u8"表示位置のズレX(dot)", -999, 999}, {20, 3, u8"目標Y", -16383, 16383},
      {22, 4, u8"変数（右辺）", 1, 999},          {26, 1, u8"ズレ", -999, 999},
      {29, 5, u8"拡大率(%)", 1, 1000},            {32, 1, u8"ピクチャーID", 0, 999},
      {33, 3, u8"%", 0, 100},                     {34, 0, u8"背景番号", 1, 8},
      {36, 0, u8"BGM", 1, 999},
  };
  for (const ROW& row : rows) {
    const PARAMRANGE& range = tblArrangeParam[row.type][row.index];
    EXPECT_EQ(std::string(range.pLabel), Sjis(row.label)) << row.type << "/" << row.index;
    EXPECT_EQ(range.nMin, row.min) << row.type << "/" << row.index;
    EXPECT_EQ(range.nMax, row.max) << row.type << "/" << row.index;
  }
}

TEST_F(ArrangeParamTableTest, FormationRowsTakeTheRangeOfTheCommandsFormation) {
  struct CASE {
    int type, index, formation;
    std::int32_t min, max;
  };
  // Each case is {type, index, formation, expected min, expected max}. Every call passes 8 as the
  // shot movement type, so only the formation varies.
  const CASE cases[] = {
      {11, 3, 3, 1, 50},  // "列の数" of "落雷"
      {11, 3, 0, 0, 0},   // "直進A" has no second value
      {11, 2, 2, 0, 180}, {11, 4, 3, 0, 40}, {13, 1, 5, 0, 40}, {13, 2, 3, 1, 50}, {13, 3, 4, 0, 0},
      {14, 3, 0, 0, 40},  {14, 5, 3, 0, 40}, {15, 2, 2, 0, 180}, {15, 4, 3, 0, 40},
      {11, 3, 6, 0, 0},   // a formation beyond the table has no parameter
      {11, 3, -1, 0, 0},
      // Rows outside the formation block keep the table's range.
      {11, 1, 3, 0, 7},   {11, 5, 3, 1, 127}, {13, 0, 3, 1, 9999}, {13, 4, 3, 1, 127}, {14, 2, 3, 0, 7},
      {14, 6, 3, 1, 127}, {15, 1, 3, 1, 9999}, {15, 5, 3, 1, 127},
  };
  for (const CASE& c : cases) {
    const PARAMRANGE range = ArrangeParamRange(c.type, c.index, c.formation, 8);
    EXPECT_EQ(range.nMin, c.min) << c.type << "/" << c.index << "/" << c.formation;
    EXPECT_EQ(range.nMax, c.max) << c.type << "/" << c.index << "/" << c.formation;
  }
}

TEST_F(ArrangeParamTableTest, MovementTypeRowsOfAShotTakeTheRangeOfItsMovementType) {
  struct CASE {
    int type, index, shotMove;
    std::int32_t min, max;
  };
  // Each case is {type, index, shot movement type, expected min, expected max}. Rows 16-18 of type
  // 11 change with the movement type, and types 0 and 10 give 0..0. Rows 15 and 19 keep their
  // table ranges, 0..7 and -200..200.
  const CASE cases[] = {
      {11, 17, 8, 0, 100},  // "波の速度" of "ウェーブ"
      {11, 16, 8, 0, 100}, {11, 18, 8, 0, 359}, {11, 17, 4, 0, 999}, {11, 18, 5, 0, 7}, {11, 16, 0, 0, 0},
      {11, 17, 10, 0, 0},  {11, 15, 8, 0, 7},   {11, 19, 8, -200, 200},
      // Only shots have movement types: other types' rows 16-18 are not replaced.
  };
  for (const CASE& c : cases) {
    const PARAMRANGE range = ArrangeParamRange(c.type, c.index, 0, c.shotMove);
    EXPECT_EQ(range.nMin, c.min) << c.index << "/" << c.shotMove;
    EXPECT_EQ(range.nMax, c.max) << c.index << "/" << c.shotMove;
  }
  // Type 2 is checked with the same movement type 8 and keeps its table maximum of 7200.
  EXPECT_EQ(ArrangeParamRange(2, 4, 0, 8).nMax, 7200);
}

}  // namespace
