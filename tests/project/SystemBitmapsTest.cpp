/*
 * Checks the fixed table bdSystem of surface creation rows and the redirect links that
 * LinkSystemRedirects writes into sdSystem. The first test pins every row's file name in order.
 * The second spot-checks creation fields and the sets of optional and 32-mirrored rows. The third
 * requires a row's lpRedirect to point at its source row exactly when its bRedirect is set, and to
 * be null otherwise.
 */
#include "project/SystemBitmaps.h"

#include <gtest/gtest.h>

#include <set>

#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

// The expected list has 72 entries, and the table must match it in count and order. Rows 0-3 are
// fixed, 4-19 hold two rows per character, 20-21 are Shot, 22-37 repeat the characters, 38-55 are
// the named images, 56-63 the eight backgrounds and 64-71 eight "E" rows.
TEST(SystemBitmapsTest, RowsHoldTheirFilesInOrder) {
  std::vector<std::string> files;
  for (const DDSURFACEPARAM& p : bdSystem) files.push_back(p.strFile);
  std::vector<std::string> expected = {"bmp\\plt\\Palette.bmp", "bmp\\Debug.bmp", "bmp\\Block.bmp", "bmp\\Block.bmp"};
  for (int k = 1; k <= 8; ++k)
    for (int copy = 0; copy < 2; ++copy) expected.push_back("bmp\\Character" + std::to_string(k) + ".bmp");
  expected.insert(expected.end(), {"bmp\\Shot.bmp", "bmp\\Shot.bmp"});
  for (int k = 1; k <= 8; ++k)
    for (int copy = 0; copy < 2; ++copy) expected.push_back("bmp\\Character" + std::to_string(k) + ".bmp");
  expected.insert(expected.end(),
                  {"bmp\\Shot.bmp", "bmp\\Shot.bmp", "bmp\\Item.bmp", "bmp\\Item.bmp", "bmp\\Item_Mini.bmp",
                   "bmp\\Mark.bmp", "bmp\\Mark.bmp", "bmp\\Loading.bmp", "bmp\\Window.bmp", "bmp\\StatusWindow.bmp",
                   "bmp\\Title.bmp", "bmp\\GameMode.bmp", "bmp\\Accessory.bmp", "bmp\\Symbol.bmp", "bmp\\Word.bmp",
                   "bmp\\WorldMapChip.bmp", "bmp\\WorldEvent.bmp", "bmp\\WorldBack.bmp"});
  for (int k = 1; k <= 8; ++k) expected.push_back(Sjis(u8"背景その") + std::to_string(k) + ".bmp");
  for (int k = 0; k < 8; ++k) expected.push_back("E");
  EXPECT_EQ(files, expected);
}

// Row 21 is the second Shot row. The optional rows are characters 2 to 8 in both sets (6-19 and
// 24-37), Loading (45), GameMode (49), and WorldBack plus the backgrounds (55-63).
TEST(SystemBitmapsTest, RowsCarryTheirCreationFields) {
  const DDSURFACEPARAM& shot = bdSystem[21];
  EXPECT_EQ(shot.bColorKey, 1);
  EXPECT_EQ(shot.bRedirect, 1);
  EXPECT_EQ(shot.nMirrorWidth, 16);
  EXPECT_EQ(shot.nMirrorHeight, 0);
  EXPECT_EQ(bdSystem[67].bColorKey, 0);
  EXPECT_EQ(bdSystem[67].nEmptyWidth, 640);
  EXPECT_EQ(bdSystem[67].nEmptyHeight, 480);
  EXPECT_EQ(bdSystem[70].nD3DMemoryType, 2);
  EXPECT_EQ(bdSystem[71].nD3DMemoryType, 1);
  EXPECT_EQ(bdSystem[64].nEmptyHeight, 960);
  EXPECT_EQ(bdSystem[0].nDDMemoryType, 1);
  EXPECT_EQ(bdSystem[0].bColorKey, 0);
  EXPECT_EQ(bdSystem[48].bColorKey, 0);
  EXPECT_EQ(bdSystem[55].bColorKey, 0);
  std::set<int> optional, mirrored32;
  for (int row = 0; row < kSystemBitmapCount; ++row) {
    EXPECT_EQ(bdSystem[row].bPalIndex, 0) << row;
    if (bdSystem[row].bOptional) optional.insert(row);
    if (bdSystem[row].nMirrorWidth == 32) mirrored32.insert(row);
  }
  std::set<int> expectedOptional = {45, 49};
  for (int row = 6; row <= 19; ++row) expectedOptional.insert(row);
  for (int row = 24; row <= 37; ++row) expectedOptional.insert(row);
  for (int row = 55; row <= 63; ++row) expectedOptional.insert(row);
  EXPECT_EQ(optional, expectedOptional);
  // The 32-wide mirror sits on the second copy of each character, which is every odd row of both
  // character sets.
  EXPECT_EQ(mirrored32, (std::set<int>{5, 7, 9, 11, 13, 15, 17, 19, 23, 25, 27, 29, 31, 33, 35, 37}));
}

TEST(SystemBitmapsTest, RedirectsLinkExactlyTheRedirectRows) {
  LinkSystemRedirects();
  // Links go one level only. Second-set rows 22-37 point to the first copy of their character in
  // the first set (22 and 23 to row 4), not to a second-set twin. Shot rows 38-39 point to 20.
  const std::pair<int, int> links[] = {{3, 2}, {5, 4}, {7, 6}, {9, 8}, {11, 10}, {13, 12}, {15, 14}, {17, 16},
                                       {19, 18}, {21, 20}, {22, 4}, {23, 4}, {24, 6}, {25, 6}, {26, 8}, {27, 8},
                                       {28, 10}, {29, 10}, {30, 12}, {31, 12}, {32, 14}, {33, 14}, {34, 16},
                                       {35, 16}, {36, 18}, {37, 18}, {38, 20}, {39, 20}, {41, 40}, {44, 43}, {69, 68}};
  std::set<int> linked;
  for (const auto& [row, target] : links) {
    EXPECT_EQ(sdSystem[row].lpRedirect, &sdSystem[target]) << row;
    linked.insert(row);
  }
  // A row is linked exactly when its bRedirect is non-zero, and every other row keeps a null
  // lpRedirect.
  for (int row = 0; row < kSystemBitmapCount; ++row) {
    EXPECT_EQ(bdSystem[row].bRedirect != 0, linked.count(row) == 1) << row;
    if (!linked.count(row)) {
      EXPECT_EQ(sdSystem[row].lpRedirect, nullptr) << row;
    }
  }
}

}  // namespace
