/*
 * Checks sample rows of the path and extension tables by their enum index, and that the
 * work-folder table ends in a null entry after 22 names, the last one bgm.
 */
#include "project/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathsTest, TablesHoldTheirRowsInOrder) {
  EXPECT_EQ(strPath[PATH_DATA], "data\\");
  EXPECT_EQ(strPath[PATH_COMMON_PALETTE], "data\\CommonPalette.cplt4");
  EXPECT_EQ(strPath[PATH_DATABASE_FIRST + 2 * 9], "data\\database\\Bgm.dat");
  EXPECT_EQ(strPath[PATH_SYSTEM_DATA], "data\\System.dat");
  EXPECT_EQ(strPath[PATH_STORY_SAVE_PREFIX] + "03.dat", "user_data\\story\\Story03.dat");
  EXPECT_EQ(strPath[PATH_RANKING_FOLDER_FIRST + 1], "user_data\\challenge\\");
  EXPECT_EQ(strPath[PATH_WINDOW], "user_data\\Window.dat");
  EXPECT_EQ(strExt[EXT_REPLAY], "rpl4");
  int folders = 0;
  while (tblWorkFolder[folders]) ++folders;
  EXPECT_EQ(folders, 22);
  EXPECT_STREQ(tblWorkFolder[21], "bgm");
}

}  // namespace
