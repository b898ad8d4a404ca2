// Showing a file's folder on the desktop through "xdg-open", and silence without one.
#include "app/ShowInExplorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/FullPath.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class ShowInExplorerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    m_strPath = path ? path : "";
    fs::create_directories(m_dir / "bin");
    fs::create_directories(m_dir / "user_data" / "rpl4");
  }
  void TearDown() override { ::setenv("PATH", m_strPath.c_str(), 1); }

  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
  std::string m_strPath;
};

TEST_F(ShowInExplorerTest, TheFilesFolderIsOpenedWithXdgOpen) {
  const fs::path record = m_dir / "opened";
  const fs::path opener = m_dir / "bin" / "xdg-open";
  const std::string script = "#!/bin/sh\necho \"$@\" > \"" + record.string() + ".part\"\nmv \"" + record.string() +
                             ".part\" \"" + record.string() + "\"\n";
  WriteBytes(opener, Bytes(script.begin(), script.end()));
  fs::permissions(opener, fs::perms::owner_all);
  ::setenv("PATH", ((m_dir / "bin").string() + ":" + m_strPath).c_str(), 1);
  ShowInExplorer("user_data\\rpl4\\2024_0101_000000_Stage01.rpl4_991", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(record); }, 10000));
  EXPECT_EQ(ReadText(record), (m_dir / "user_data" / "rpl4").string() + "\n");
}

TEST_F(ShowInExplorerTest, WithoutXdgOpenNothingIsSaid) {
  ::setenv("PATH", (m_dir / "bin").string().c_str(), 1);
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  ShowInExplorer("user_data\\rpl4\\x.rpl4_991", nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
