#include "project/ReplayFileName.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UserFileFixture.h"
#include "foundation/FullPath.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace project_test;

namespace {

constexpr SYSTEMTIME kTime{2024, 3, 2, 5, 6, 7, 8, 900};

class ReplayFileNameTest : public cUserFileTest {
 protected:
  // The name as a path inside the current folder.
  static std::string Local(const cString& absolute) {
    cString folder;
    EXPECT_EQ(GetCurrentFolderGamePath(folder), 1);
    EXPECT_EQ(absolute.compare(0, folder.size() + 1, folder + "\\"), 0) << absolute;
    return absolute.substr(folder.size() + 1);
  }
  std::string Name(const char* stage, std::int32_t cleared) {
    cString out;
    EXPECT_EQ(MakeReplayFileNameAt(out, stage, cleared, kTime), 1);
    return Local(out);
  }
  void Touch(const std::string& local) {
    std::string path = local;
    std::replace(path.begin(), path.end(), '\\', '/');
    WriteBytes(m_dir / path, {});
  }
};

TEST_F(ReplayFileNameTest, NameIsTheTimeAndTheStageFile) {
  EXPECT_EQ(Name("data\\stg4\\Forest-1.stg4_002", 0), "user_data\\rpl4\\2024_0305_060708_Forest-1.rpl4_991");
  EXPECT_EQ(Name("data\\stg4\\Forest-1.stg4_002", 1), "user_data\\rpl4\\2024_0305_060708_Forest-1_CLEAR_.rpl4_991");
  svPlay.m_bVariation = 1;
  svPlay.m_nVariationNo = 5;
  svPlay.m_nVariationValue = 2;
  EXPECT_EQ(Name("data\\stg4\\Forest-1.stg4_002", 1),
            "user_data\\rpl4\\2024_0305_060708_Forest-1_c005_2_CLEAR_.rpl4_991");
}

// A second save in the same second is numbered before the extension, up to 999; after that no
// name is free and nothing is overwritten.
TEST_F(ReplayFileNameTest, TakenNamesAreNumberedUpTo999) {
  const std::string first = Name("a.stg4_991", 1);
  Touch(first);
  const std::string second = Name("a.stg4_991", 1);
  EXPECT_EQ(second, "user_data\\rpl4\\2024_0305_060708_a_CLEAR_ (2).rpl4_991");
  Touch(second);
  EXPECT_EQ(Name("a.stg4_991", 1), "user_data\\rpl4\\2024_0305_060708_a_CLEAR_ (3).rpl4_991");
  for (int n = 3; n <= 999; ++n) Touch("user_data\\rpl4\\2024_0305_060708_a_CLEAR_ (" + std::to_string(n) + ").rpl4_991");
  cString out;
  EXPECT_EQ(MakeReplayFileNameAt(out, "a.stg4_991", 1, kTime), 0);
  EXPECT_EQ(Name("a.stg4_991", 0), "user_data\\rpl4\\2024_0305_060708_a.rpl4_991");
}

// Named by the stage title: characters no file name can hold become "_", double-byte
// characters stay whole even with a second byte of 0x5C or 0x7C; an empty title gives no base.
TEST_F(ReplayFileNameTest, TitleNamingReplacesForbiddenCharacters) {
  sysProject.m_nReplayNaming = 1;
  stgPlay.m_strName = "a\\b/c:d*e?f\"g<h>i|j.k";
  EXPECT_EQ(Name("x.stg4_991", 0), "user_data\\rpl4\\2024_0305_060708_a_b_c_d_e_f_g_h_i_j.k.rpl4_991");
  stgPlay.m_strName = Sjis(u8"ソ表ポ");  // 83 5C, 95 5C, 83 7C
  EXPECT_EQ(Name("x.stg4_991", 1), "user_data\\rpl4\\2024_0305_060708_" + Sjis(u8"ソ表ポ") + "_CLEAR_.rpl4_991");
  stgPlay.m_strName.clear();
  EXPECT_EQ(Name("x.stg4_991", 0), "user_data\\rpl4\\2024_0305_060708_.rpl4_991");
}

// Without a stage the name is empty, which no save can write to.
TEST_F(ReplayFileNameTest, NoStageGivesNoName) {
  cString out = "x";
  EXPECT_EQ(MakeReplayFileNameAt(out, "", 1, kTime), 1);
  EXPECT_EQ(out, "");
  cString now;
  EXPECT_EQ(MakeReplayFileName(now, "a.stg4_991", 0), 1);
  EXPECT_NE(now.find("_a.rpl4_991"), std::string::npos) << now;
}

}  // namespace
