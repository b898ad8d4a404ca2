#include "project/DataFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "foundation/Files.h"
#include "foundation/GamePath.h"
#include "project/Paths.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Every entry below a folder: relative path -> file bytes, "<folder>" or "<other>".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    tree[name] = entry.is_directory() ? "<folder>" : entry.is_regular_file() ? ReadText(entry.path()) : "<other>";
  }
  return tree;
}

// A factory data folder with nested folders, an empty folder and Japanese names.
void WriteDefaultTree(const fs::path& project) {
  const fs::path source = project / "default";
  fs::create_directories(source / "database");
  fs::create_directories(source / "stg4" / "old_ver");
  WriteBytes(source / "System.dat", Hex("DF 03 00 00 01"));
  WriteBytes(source / "database" / "Anime.dat", Hex("DF 03 00 00 02 03"));
  WriteBytes(source / "stg4" / Utf8(u8"ソフト.stg4_001"), Hex("04"));
  WriteBytes(source / "stg4" / "\x83\x5C.stg4_002", Hex("05"));
  WriteBytes(source / "empty.dat", {});
}

class DataFolderTest : public ::testing::Test {
 protected:
  void Answer(const char* answer) { ::setenv("VARNOKE_MSGBOX", answer, 1); }

  // Runs the preparation in the project folder; the question, if asked, goes to standard error.
  int Prepare() {
    cScopedCurrentDir current(m_project.Path());
    ::testing::internal::CaptureStderr();
    const int result = PrepareDataFolder(nullptr);
    m_strAsked = ::testing::internal::GetCapturedStderr();
    return result;
  }

  bool Asked() const { return m_strAsked.find(Utf8(u8"デフォルトデータ作成の確認")) != std::string::npos; }

  cTempDir m_project;
  std::string m_strAsked;
};

TEST_F(DataFolderTest, ExistingDataIsKeptWithoutAQuestion) {
  WriteDefaultTree(m_project.Path());
  fs::create_directory(m_project / "Data");
  Answer("no");
  EXPECT_EQ(Prepare(), 1);
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(fs::is_empty(m_project / "Data"));
  EXPECT_FALSE(fs::exists(m_project / "data"));
}

TEST_F(DataFolderTest, YesCopiesTheWholeDefaultTree) {
  WriteDefaultTree(m_project.Path());
  Answer("yes");
  EXPECT_EQ(Prepare(), 1);
  EXPECT_TRUE(Asked());
  EXPECT_NE(m_strAsked.find(Utf8(u8"データが存在しません！デフォルトデータを作成しますか？")), std::string::npos);
  ASSERT_TRUE(fs::is_directory(m_project / "data"));
  EXPECT_EQ(Tree(m_project / "data"), Tree(m_project / "default"));
  EXPECT_EQ(Tree(m_project / "data").size(), 8u);
  // Only data and default: no temporary folder is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_project.Path()), fs::directory_iterator()), 2);
  // The program sees the new folder at once.
  cScopedCurrentDir current(m_project.Path());
  EXPECT_EQ(FileExists(strPath[PATH_SYSTEM_DATA].c_str()), 1);
}

TEST_F(DataFolderTest, TheDefaultFolderIsFoundWhateverItsCase) {
  WriteDefaultTree(m_project.Path());
  fs::rename(m_project / "default", m_project / "Default");
  Answer("yes");
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(Tree(m_project / "data"), Tree(m_project / "Default"));
}

TEST_F(DataFolderTest, NoLeavesTheProjectAsItWas) {
  WriteDefaultTree(m_project.Path());
  const auto before = Tree(m_project.Path());
  Answer("no");
  EXPECT_EQ(Prepare(), 0);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(Tree(m_project.Path()), before);
}

TEST_F(DataFolderTest, WithoutEitherFolderNothingIsAsked) {
  Answer("yes");
  EXPECT_EQ(Prepare(), 0);
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(fs::is_empty(m_project.Path()));
  // A file named "default" is not the folder.
  WriteBytes(m_project / "default", Hex("00"));
  EXPECT_EQ(Prepare(), 0);
  EXPECT_FALSE(Asked());
}

TEST_F(DataFolderTest, AFailedCopyLeavesNoDataFolder) {
  WriteDefaultTree(m_project.Path());
  // A pipe cannot be copied as a file: the copy fails part-way.
  ASSERT_EQ(::mkfifo((m_project / "default" / "stg4" / "zz_pipe").c_str(), 0644), 0);
  const auto before = Tree(m_project.Path());
  Answer("yes");
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Tree(m_project.Path()), before);
  // The next start asks again and, with the fault gone, makes the folder.
  fs::remove(m_project / "default" / "stg4" / "zz_pipe");
  EXPECT_EQ(Prepare(), 1);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(Tree(m_project / "data"), Tree(m_project / "default"));
}

TEST_F(DataFolderTest, AnInterruptedCopyIsNotTakenForData) {
  WriteDefaultTree(m_project.Path());
  // What a copy killed part-way leaves behind.
  fs::create_directories(m_project / ".data-copy" / "database");
  WriteBytes(m_project / ".data-copy" / "half.dat", Hex("01"));
  Answer("yes");
  EXPECT_EQ(Prepare(), 1);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(Tree(m_project / "data"), Tree(m_project / "default"));
  EXPECT_FALSE(fs::exists(m_project / ".data-copy"));
}

TEST_F(DataFolderTest, EveryWorkingFolderIsCreated) {
  fs::create_directories(m_project / "Data" / "Stg4");
  WriteBytes(m_project / "bgm", Hex("00"));  // a file in the way of one folder
  cScopedCurrentDir current(m_project.Path());
  CreateWorkFolders();
  CreateWorkFolders();  // again: existing folders are no failure
  for (const char* const* folder = tblWorkFolder; *folder; ++folder) {
    if (std::string(*folder) == "bgm") continue;
    EXPECT_TRUE(fs::is_directory(GamePathToDisk(*folder))) << *folder;
  }
  EXPECT_TRUE(fs::is_directory(m_project / "user_data" / "rpl4"));
  EXPECT_TRUE(fs::is_directory(m_project / "bmp" / "hbt"));
  EXPECT_TRUE(fs::is_directory(m_project / "Data" / "Stg4" / "old_ver"));
  EXPECT_FALSE(fs::exists(m_project / "data"));  // "Data" is that folder
  EXPECT_TRUE(fs::is_regular_file(m_project / "bgm"));
}

}  // namespace
