/*
 * Checks the conversions between relative and absolute game paths, which are backslash-separated,
 * against a temporary folder made current for each test. An absolute result is the current disk
 * folder with each '/' turned into '\', so on this system it starts with '\' and has no drive.
 * Most conversions are checked in two forms, a kMaxPath char buffer and a cString, on the same
 * input. Cases include Shift-JIS folder names whose trail byte is the backslash byte, and a folder
 * deep enough that the buffer form cannot hold the result.
 */
#include "foundation/FullPath.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "foundation/GamePath.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A disk path of ASCII names as a game path.
std::string AsGame(const fs::path& path) {
  std::string text = path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

TEST(FullPathTest, TheCurrentFolderReadsAsAGamePathFromTheRoot) {
  cTempDir dir;
  fs::create_directories(dir / "game");
  cScopedCurrentDir current(dir / "game");
  cString folder;
  // The call returns 1, and the result has no trailing separator except at the root, which reads
  // as a single '\'.
  ASSERT_EQ(GetCurrentFolderGamePath(folder), 1);
  EXPECT_EQ(folder, AsGame(fs::current_path()));
  EXPECT_EQ(folder.substr(0, 1), "\\");
  {
    cScopedCurrentDir root("/");
    ASSERT_EQ(GetCurrentFolderGamePath(folder), 1);
    EXPECT_EQ(folder, "\\");
  }
}

struct ABSCASE {
  std::string in;
  int result;
  std::string out;  // "$" stands for the current folder as a game path
};

TEST(FullPathTest, MakeAbsolutePathCompletesRelativePaths) {
  cTempDir dir;
  fs::create_directories(dir / "game");
  cScopedCurrentDir current(dir / "game");
  const std::string here = AsGame(fs::current_path());
  const std::string parent = AsGame(fs::current_path().parent_path());
  // Relative input is joined to the current folder, and its '/' separators, '.' parts and '..'
  // parts are resolved, while a trailing separator is kept. Input that is already absolute,
  // whether it starts with a separator or a drive, comes back unchanged with its '..' parts, and
  // empty input returns 0.
  const ABSCASE cases[] = {
      {"Report_Game.txt", 1, here + "\\Report_Game.txt"},
      {"data\\", 1, here + "\\data\\"},
      {"data/stg4/a.stg4_001", 1, here + "\\data\\stg4\\a.stg4_001"},
      {".\\x\\..\\y\\.", 1, here + "\\y"},
      {"..\\other", 1, parent + "\\other"},
      {"\\abs\\..\\p", 1, "\\abs\\..\\p"},  // absolute: left as it is
      {"C:\\Game\\x", 1, "C:\\Game\\x"},
      {"", 0, ""},
  };
  for (const ABSCASE& c : cases) {
    cString text(c.in);
    EXPECT_EQ(MakeAbsolutePathStr(text), c.result) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
    char buffer[kMaxPath];
    std::strcpy(buffer, c.in.c_str());
    // The buffer form must agree with the cString form on both the result code and the text.
    EXPECT_EQ(MakeAbsolutePath(buffer), c.result) << c.in;
    EXPECT_EQ(std::string(buffer), c.out) << c.in;
  }
}

TEST(FullPathTest, JapaneseFolderNamesSurviveTheRoundTrip) {
  cTempDir dir;
  // "ソ" ends in the byte 5C in Shift-JIS; the folder must not split there.
  const fs::path game = dir / Utf8(u8"ソフト") / Utf8(u8"ゲーム");
  fs::create_directories(game / "data");
  WriteBytes(game / "data" / "System.dat", Hex("01"));
  cScopedCurrentDir current(game);
  char buffer[kMaxPath] = "data\\System.dat";
  ASSERT_EQ(MakeAbsolutePath(buffer), 1);
  EXPECT_NE(std::string(buffer).find(Sjis(u8"\\ソフト\\ゲーム\\data\\System.dat")), std::string::npos);
  // The Shift-JIS game path maps back to the folders stored on disk in UTF-8.
  EXPECT_TRUE(fs::equivalent(GamePathToDisk(buffer), game / "data" / "System.dat"));
  // A strip argument of 1 drops the leading ".\" that a relative result would otherwise carry.
  ASSERT_EQ(MakeRelativePath(buffer, 1), 1);
  EXPECT_STREQ(buffer, "data\\System.dat");
}

TEST(FullPathTest, ABufferKeepsItsTextWhenTheResultDoesNotFit) {
  cTempDir dir;
  // The three names add 260 characters plus separators to the temporary path, which is enough that
  // the buffer form reports 0.
  const fs::path deep = dir / std::string(100, 'a') / std::string(100, 'b') / std::string(60, 'c');
  fs::create_directories(deep);
  cScopedCurrentDir current(deep);
  char buffer[kMaxPath] = "data\\x";
  EXPECT_EQ(MakeAbsolutePath(buffer), 0);
  EXPECT_STREQ(buffer, "data\\x");
  cString text("data\\x");
  // The cString form has no such limit and succeeds on the same input.
  EXPECT_EQ(MakeAbsolutePathStr(text), 1);
  EXPECT_EQ(text, AsGame(deep) + "\\data\\x");
}

TEST(FullPathTest, MakeRelativePathWalksFromTheCurrentFolder) {
  cTempDir dir;
  fs::create_directories(dir / "game");
  cScopedCurrentDir current(dir / "game");
  const std::string here = AsGame(fs::current_path());
  std::string upper = here;
  // The upper-cased copy shows that the current folder is matched without regard to case.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  struct RELCASE {
    std::string in;
    int strip;
    int result;
    std::string out;
  };
  // Paths below the current folder lose its prefix, and paths above it climb with "..": the folder
  // two levels above dir/game becomes "..\..". Relative input is returned as it is with 1, and a
  // drive path returns 0 unchanged.
  const RELCASE cases[] = {
      {here + "\\data\\x.dat", 0, 1, ".\\data\\x.dat"},
      {here + "\\data\\x.dat", 1, 1, "data\\x.dat"},
      {upper + "\\data\\", 1, 1, "data\\"},  // names compare without case
      {here + "\\..\\other\\x", 0, 1, "..\\other\\x"},
      {AsGame(fs::current_path().parent_path().parent_path()) + "\\y", 1, 1, "..\\..\\y"},
      {"data\\x", 1, 1, "data\\x"},  // relative: left as it is
      {".\\data\\x", 1, 1, ".\\data\\x"},
      {"C:\\Game\\x", 0, 0, "C:\\Game\\x"},  // another drive than the current folder's
  };
  for (const RELCASE& c : cases) {
    cString text(c.in);
    EXPECT_EQ(MakeRelativePathStr(text, c.strip), c.result) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
    char buffer[kMaxPath];
    std::strcpy(buffer, c.in.c_str());
    EXPECT_EQ(MakeRelativePath(buffer, c.strip), c.result) << c.in;
    EXPECT_EQ(std::string(buffer), c.out) << c.in;
  }
  // Absolute and back.
  cString path("bgm\\Title.mid");
  // Making the path absolute and then relative again, with the "." stripped, gives back the
  // original text.
  ASSERT_EQ(MakeAbsolutePathStr(path), 1);
  ASSERT_EQ(MakeRelativePathStr(path, 1), 1);
  EXPECT_EQ(path, "bgm\\Title.mid");
}

}  // namespace
