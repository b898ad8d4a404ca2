/*
 * Checks the four parameter description tables. Unlabelled rows must be all zero, and labelled
 * rows must have a default between min and max. In the two effect tables, slot 0 of every kind
 * except kind 0 must be the time row. A set of sample rows must sit at kind times stride plus
 * slot, with the expected label and range. TABLE pairs each table with a name for failure messages
 * and its row count.
 */
#include "stagedata/ParamDescTables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

struct TABLE {
  const char* name;
  const PARAMDESC* rows;
  int count;
};

// The row counts match the strides used below: 18 and 30 rows at three per kind, and 85 and 70 at
// kParamsPerEffect per kind, which the positions below show to be five.
const TABLE kTables[] = {
    {"formation", tblFormationParam, 18},
    {"shot movement", tblShotMoveParam, 30},
    {"chara effect", tblCharaEffectParam, 85},
    {"screen effect", tblScrEffectParam, 70},
};

TEST(ParamDescTablesTest, EveryRowIsEmptyOrHoldsItsDefaultInsideItsRange) {
  for (const TABLE& table : kTables) {
    for (int i = 0; i < table.count; ++i) {
      const PARAMDESC& row = table.rows[i];
      // An empty label marks a slot that a kind does not use.
      if (std::string(row.pLabel).empty()) {
        EXPECT_EQ(row.nMin, 0) << table.name << " " << i;
        EXPECT_EQ(row.nMax, 0) << table.name << " " << i;
        EXPECT_EQ(row.nDefault, 0) << table.name << " " << i;
      } else {
        EXPECT_LE(row.nMin, row.nDefault) << table.name << " " << i;
        EXPECT_LE(row.nDefault, row.nMax) << table.name << " " << i;
      }
    }
  }
}

TEST(ParamDescTablesTest, ParameterZeroOfEveryEffectKindIsItsTime) {
  for (const TABLE& table : {kTables[2], kTables[3]}) {
    for (int kind = 0; kind < table.count / kParamsPerEffect; ++kind) {
      const PARAMDESC& time = table.rows[kind * kParamsPerEffect];
      // Kind 0 has no parameters, so its first row is blank rather than a time row.
      if (kind == 0) {
        EXPECT_EQ(std::string(time.pLabel), "") << table.name;
        continue;
      }
      EXPECT_EQ(std::string(time.pLabel), Sjis(u8"実行時間(1/10s)")) << table.name << " " << kind;
      EXPECT_EQ(time.nMin, 1);
      EXPECT_EQ(time.nMax, 9999);
    }
  }
}

TEST(ParamDescTablesTest, RowsSitAtTheirFormulaPositions) {
  struct ROW {
    const PARAMDESC* table;
    int row;
    const char8_t* label;
    std::int16_t min, max, def;
  };
  // Each row index is kind times stride plus slot. For example, 5 * 14 + 1 = 71 is slot 1 of chara
  // effect kind 14, and 3 * 4 + 1 = 13 is slot 1 of shot movement kind 4. Labels are compared
  // after Sjis, the form in which the tables hold them.
  const ROW rows[] = {
      {tblFormationParam, 3 * 2 + 0, u8"角度", 0, 180, 30},
      {tblFormationParam, 3 * 3 + 1, u8"列の数", 1, 50, 1},
      {tblFormationParam, 3 * 5 + 0, u8"距離(hbl)", 0, 40, 6},
      {tblShotMoveParam, 3 * 4 + 1, u8"誘導終了(hbl)", 0, 999, 999},
      {tblShotMoveParam, 3 * 7 + 2, u8"対象勢力", 0, 7, 0},
      {tblShotMoveParam, 3 * 8 + 2, u8"開始角度", 0, 359, 0},
      {tblShotMoveParam, 3 * 9 + 0, u8"軌道変更(hbl)", 0, 40, 0},
      {tblCharaEffectParam, 5 * 4 + 4, u8"波の粗さ(dot)", 1, 4, 2},
      {tblCharaEffectParam, 5 * 10 + 3, u8"円の粗さ(dot)", 1, 4, 2},
      {tblCharaEffectParam, 5 * 12 + 4, u8"ズレY(dot)", -16, 16, 0},
      {tblCharaEffectParam, 5 * 13 + 3, u8"色", 16, 207, 16},
      {tblCharaEffectParam, 5 * 14 + 1, u8"点滅間隔(1/60s)", 1, 9999, 9999},
      {tblCharaEffectParam, 5 * 16 + 2, u8"終了強度", 1, 4, 4},
      {tblScrEffectParam, 5 * 1 + 3, u8"終了座標X(dot)", -640, 640, 640},
      {tblScrEffectParam, 5 * 6 + 4, u8"波の粗さ(dot)", 1, 48, 8},
      {tblScrEffectParam, 5 * 7 + 4, u8"波の粗さ(dot)", 1, 64, 10},
      {tblScrEffectParam, 5 * 10 + 3, u8"円の粗さ(dot)", 1, 48, 8},
      {tblScrEffectParam, 5 * 11 + 2, u8"終了幅(dot)", 0, 6400, 1280},
      {tblScrEffectParam, 5 * 13 + 2, u8"終了強度", 1, 240, 60},
  };
  for (const ROW& row : rows) {
    const PARAMDESC& desc = row.table[row.row];
    EXPECT_EQ(std::string(desc.pLabel), Sjis(row.label)) << row.row;
    EXPECT_EQ(desc.nMin, row.min) << row.row;
    EXPECT_EQ(desc.nMax, row.max) << row.row;
    EXPECT_EQ(desc.nDefault, row.def) << row.row;
  }
  // Kinds without a parameter at a position hold an empty row there.
  EXPECT_EQ(std::string(tblFormationParam[3 * 4 + 0].pLabel), "");
  EXPECT_EQ(std::string(tblCharaEffectParam[5 * 6 + 2].pLabel), "");
  EXPECT_EQ(std::string(tblScrEffectParam[5 * 8 + 4].pLabel), "");
}

}  // namespace
