/*
 * Checks the command tables tblCharaCmd and tblItemCmd, comparing each sampled row's name, passed
 * through Sjis, and its parameter count, and checks FindCmdInfo's bounds checking within each
 * command set.
 */
#include <gtest/gtest.h>

#include "stagedata/CmdTable.h"
#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

TEST(CmdTableTest, RowsNameEveryTypeWithItsParameterCount) {
  struct ROW {
    const CMDINFO* table;
    int nType;
    const char8_t* name;
    int nCount;
  };
  for (const ROW& row : {ROW{tblCharaCmd, 0, u8"", 0}, ROW{tblCharaCmd, 10, u8"ジャンプ", 5},
                         ROW{tblCharaCmd, 19, u8"メッセージ", 21}, ROW{tblCharaCmd, 22, u8"ステータスの操作", 25},
                         ROW{tblCharaCmd, 32, u8"ピクチャーの表示", 16}, ROW{tblCharaCmd, 39, u8"ループ", 2},
                         ROW{tblItemCmd, 1, u8"フローの変更", 2}, ROW{tblItemCmd, 2, u8"ステージクリア", 11},
                         ROW{tblItemCmd, 10, u8"アイテムの取得", 2}, ROW{tblItemCmd, 24, u8"ループ", 2}}) {
    EXPECT_EQ(row.table[row.nType].strName, Sjis(row.name)) << row.nType;
    EXPECT_EQ(row.table[row.nType].nParamCount, row.nCount) << row.nType;
  }
  // From type 2 up, each item row matches the chara row kItemCmdOffset places further on. Types 0
  // and 1 are left out because they can differ, as item type 1 shows.
  for (int type = 2; type < ITEM_CMD_COUNT; ++type) {
    EXPECT_EQ(tblItemCmd[type].strName, tblCharaCmd[type + kItemCmdOffset].strName) << type;
    EXPECT_EQ(tblItemCmd[type].nParamCount, tblCharaCmd[type + kItemCmdOffset].nParamCount) << type;
  }
  int total = 0;
  // This sums the whole chara table, so a change to any row's parameter count shows up even if
  // that row is not sampled above.
  for (const CMDINFO& row : tblCharaCmd) total += row.nParamCount;
  EXPECT_EQ(total, 159);
}

TEST(CmdTableTest, LookUpTestsTheTypeAgainstItsSet) {
  EXPECT_EQ(FindCmdInfo(CMDSET_CHARA, 39), &tblCharaCmd[39]);
  // Chara types are valid only from 0 to 39 and item types only up to 24; values outside give
  // nullptr.
  EXPECT_EQ(FindCmdInfo(CMDSET_CHARA, 40), nullptr);
  EXPECT_EQ(FindCmdInfo(CMDSET_CHARA, -1), nullptr);
  EXPECT_EQ(FindCmdInfo(CMDSET_ITEM, 24), &tblItemCmd[24]);
  EXPECT_EQ(FindCmdInfo(CMDSET_ITEM, 25), nullptr);
  // A set value of 200 is looked up in the item table, so FindCmdInfo does not reject an unknown
  // set.
  EXPECT_EQ(FindCmdInfo(200, 3), &tblItemCmd[3]);
}

}  // namespace
