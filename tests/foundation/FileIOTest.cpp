/*
 * Checks the atomic writer and the game-path reader: a write replaces the target and leaves no
 * other entry in the folder, a read-only write keeps the file read-only even over an old read-only
 * file, and a failed write keeps the old target. Game paths resolve names whatever their case,
 * while a folder, a missing file, a drive path or an empty path is refused.
 */
#include "foundation/FileIO.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Counts the folder's entries, to show no temporary file is left behind.
int EntriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(FileIOTest, AtomicWriteReplacesTheOldFile) {
  cTempDir dir;
  WriteBytes(dir / "f.dat", Hex("01 02 03"));
  ASSERT_TRUE(WriteFileAtomic(dir / "f.dat", Hex("04 05")));
  EXPECT_EQ(ReadBytes(dir / "f.dat"), Hex("04 05"));
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A read-only file never stands writable under its name, and replaces a read-only old file.
TEST(FileIOTest, ReadOnlyWriteReplacesEvenAReadOnlyFile) {
  cTempDir dir;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  ASSERT_TRUE(WriteFileAtomic(dir / "r.dat", Hex("01"), true));
  EXPECT_EQ(fs::status(dir / "r.dat").permissions() & fs::perms::all, readOnly);
  ASSERT_TRUE(WriteFileAtomic(dir / "r.dat", Hex("02 03"), true));
  EXPECT_EQ(ReadBytes(dir / "r.dat"), Hex("02 03"));
  EXPECT_EQ(fs::status(dir / "r.dat").permissions() & fs::perms::all, readOnly);
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
  ASSERT_TRUE(WriteFileAtomic(dir / "r.dat", Hex("04")));
  // Without the read-only flag the replacement is writable by its owner again.
  EXPECT_NE(fs::status(dir / "r.dat").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(FileIOTest, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  cTempDir dir;
  fs::create_directory(dir / "target");
  WriteBytes(dir / "target" / "inside", Hex("AA"));
  // The target is a folder, so the replacement fails; its contents stay and the folder is the only
  // entry.
  EXPECT_FALSE(WriteFileAtomic(dir / "target", Hex("04 05")));
  EXPECT_EQ(ReadBytes(dir / "target" / "inside"), Hex("AA"));
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

TEST(FileIOTest, WritingIntoAMissingFolderFails) {
  cTempDir dir;
  EXPECT_FALSE(WriteFileAtomic(dir / "no" / "f.dat", Hex("01")));
  EXPECT_EQ(EntriesIn(dir.Path()), 0);
}

TEST(FileIOTest, GamePathsReadFilesWhateverTheCaseOfTheirNames) {
  cTempDir dir;
  fs::create_directories(dir / "Data" / "STG4");
  WriteBytes(dir / "Data" / "STG4" / "a.Stg4_001", Hex("07"));
  Bytes bytes;
  ASSERT_TRUE(ReadWholeGameFile(dir.Game("data\\stg4\\A.STG4_001"), bytes));
  EXPECT_EQ(bytes, Hex("07"));
  EXPECT_FALSE(ReadWholeGameFile(dir.Game("data\\stg4\\b.stg4_001"), bytes));
  EXPECT_FALSE(ReadWholeGameFile(dir.Game("data\\stg4"), bytes));
}

TEST(FileIOTest, APathOnADriveIsNeitherReadNorWritten) {
  cTempDir dir;
  cScopedCurrentDir current(dir.Path());
  EXPECT_FALSE(WriteGameFileAtomic("C:\\f.dat", Hex("01")));
  // An empty path is refused as well.
  EXPECT_FALSE(WriteFileAtomic("", Hex("01")));
  Bytes bytes;
  EXPECT_FALSE(ReadWholeGameFile("C:\\f.dat", bytes));
  EXPECT_EQ(EntriesIn(dir.Path()), 0);
}

}  // namespace
