/*
 * Checks the file helpers on game paths written with backslashes in any case: existence, file
 * times as Windows ticks, deleting a folder tree, listing files by an extension pattern, finding
 * the highest numbered file and creating a folder. Names outside ASCII are passed as Shift-JIS
 * strings (kSo) while the disk holds them in UTF-8.
 */
#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) { WriteBytes(file, Hex("01")); }

// The game-path spelling of the katakana used in names; the trail-byte test shows it ends in a 5C
// byte, which must not be taken for a separator.
const std::string kSo = Sjis(u8"ソ");

TEST(FilesTest, FileExistsForFilesAndFoldersWhateverTheCase) {
  cTempDir dir;
  fs::create_directories(dir / "Data" / "stg4");
  Touch(dir / "Data" / "System.dat");
  EXPECT_EQ(FileExists(dir.Game("data\\SYSTEM.DAT").c_str()), 1);
  EXPECT_EQ(FileExists(dir.Game("data\\stg4").c_str()), 1);
  EXPECT_EQ(FileExists(dir.Game("data\\stg4\\").c_str()), 1);
  EXPECT_EQ(FileExists(dir.Game("data\\none.dat").c_str()), 0);
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(FileExists(nullptr), 0);
  EXPECT_EQ(FileExists("C:\\Windows"), 0);
}

TEST(FilesTest, FileTimesAreWindowsTicks) {
  cTempDir dir;
  Touch(dir / "f.dat");
  // 2020-01-01 00:00:00 UTC last write, 2021-01-01 last access.
  const struct timespec times[2] = {{1609459200, 0}, {1577836800, 5000}};
  // utimensat takes the access time first and the write time second, so times[1] is the write
  // time.
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f.dat").c_str(), times, 0), 0);
  FILETIME creation, access, write;
  ASSERT_EQ(GetFileTimes(dir.Game("F.DAT").c_str(), &creation, &access, &write), 1);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // Ticks count 100 ns from 1601: (1577836800 + 11644473600) seconds times 10^7, plus 5000 ns as
  // 50 ticks.
  EXPECT_EQ(ticks(write), 132223104000000050ULL);
  EXPECT_EQ(ticks(access), (1609459200ULL + 11644473600ULL) * 10000000ULL);
  EXPECT_GT(ticks(creation), 0u);
  EXPECT_EQ(GetFileTimes(dir.Game("f.dat").c_str(), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(GetFileTimes(dir.Game("none.dat").c_str(), &creation, &access, &write), 0);
  // The empty game path names the temporary folder itself, and a folder gives 0.
  EXPECT_EQ(GetFileTimes(dir.Game("").c_str(), &creation, &access, &write), 0);  // a folder
}

TEST(FilesTest, DeleteFolderTreeRemovesEverything) {
  cTempDir dir;
  fs::create_directories(dir / "tree" / "a" / "b");
  fs::create_directories(dir / "tree" / "empty");
  Touch(dir / "tree" / "x.dat");
  Touch(dir / "tree" / "a" / "b" / Utf8(u8"ソ.dat"));
  fs::create_directory(dir / "outside");
  Touch(dir / "outside" / "kept.dat");
  // A link inside the tree points at a folder outside it, to show deletion removes the link
  // without following it.
  fs::create_directory_symlink(dir / "outside", dir / "tree" / "link");
  EXPECT_EQ(DeleteFolderTree(dir.Game("TREE").c_str()), 1);
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_TRUE(fs::exists(dir / "outside" / "kept.dat"));  // a link is removed, not followed
  // A second delete, a path to a file and null each give 0.
  EXPECT_EQ(DeleteFolderTree(dir.Game("tree").c_str()), 0);
  EXPECT_EQ(DeleteFolderTree(dir.Game("outside\\kept.dat").c_str()), 0);
  EXPECT_EQ(DeleteFolderTree(nullptr), 0);
  EXPECT_EQ(FileExists(dir.Game("outside\\kept.dat").c_str()), 1);
}

TEST(FilesTest, DeleteFolderTreeStopsAtAReadOnlyFile) {
  cTempDir dir;
  fs::create_directory(dir / "tree");
  for (const char* name : {"a.dat", "b.dat", "c.dat"}) Touch(dir / "tree" / name);
  fs::permissions(dir / "tree" / "b.dat", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Deletion stops at the read-only b.dat: a.dat is gone while b.dat and c.dat remain, and the
  // result is 0.
  EXPECT_EQ(DeleteFolderTree(dir.Game("tree\\").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir / "tree" / "a.dat"));
  EXPECT_TRUE(fs::exists(dir / "tree" / "b.dat"));
  EXPECT_TRUE(fs::exists(dir / "tree" / "c.dat"));
  EXPECT_EQ(FileExists(dir.Game("tree\\a.dat").c_str()), 0);
}

TEST(FilesTest, ListFilesAppendsMatchesInNameOrder) {
  cTempDir dir;
  fs::create_directories(dir / "data" / "stg4" / "sub.stg4_x");
  for (const char* name : {"b.stg4_001", "A.STG4_002", "c.txt", "stg4", "d.stg4"}) Touch(dir / "data" / "stg4" / name);
  Touch(dir / "data" / "stg4" / Utf8(u8"ソ.stg4_003"));
  cScopedCurrentDir current(dir.Path());

  cVector<cString> list{"kept"};
  // "stg4*" matches extensions beginning with stg4, the folder sub.stg4_x included, but not c.txt
  // or the dotless file "stg4"; matches are appended after "kept" in name order, with the folder
  // spelled as passed.
  ASSERT_EQ(ListFiles(list, "Data\\Stg4", "stg4*"), 1);
  EXPECT_EQ(list, (cVector<cString>{"kept", "Data\\Stg4\\A.STG4_002", "Data\\Stg4\\b.stg4_001", "Data\\Stg4\\d.stg4",
                                    "Data\\Stg4\\sub.stg4_x", "Data\\Stg4\\" + kSo + ".stg4_003"}));
  list.clear();
  // A trailing separator is not doubled; no match or a missing folder returns 0 and leaves the
  // list as it was.
  ASSERT_EQ(ListFiles(list, "data\\stg4\\", "txt"), 1);
  EXPECT_EQ(list, (cVector<cString>{"data\\stg4\\c.txt"}));
  EXPECT_EQ(ListFiles(list, "data\\stg4", "rpl4*"), 0);
  EXPECT_EQ(ListFiles(list, "data\\none", "*"), 0);
  EXPECT_EQ(list.size(), 1u);
}

TEST(FilesTest, ListFilesAddsTheSeparatorAfterATrailByte) {
  cTempDir dir;
  const fs::path folder = dir / Utf8(u8"ソ");
  fs::create_directory(folder);
  Touch(folder / "in.rpl4_991");
  Touch(dir / (Utf8(u8"ソ") + "out.rpl4_991"));  // would match if the 5C byte were taken for '\'
  cScopedCurrentDir current(dir.Path());
  cVector<cString> list;
  // Only the file inside the folder is listed; a separator follows the folder's last byte although
  // that byte is 5C.
  ASSERT_EQ(ListFiles(list, kSo.c_str(), "rpl4*"), 1);
  EXPECT_EQ(list, (cVector<cString>{kSo + "\\in.rpl4_991"}));
}

TEST(FilesTest, FindNewestNumberedTakesTheHighestNumber) {
  cTempDir dir;
  fs::create_directories(dir / "data" / "stg4");
  for (const char* name : {"a.stg4_005", "A.STG4_120", "a.stg4_1000", "b.stg4_001"}) Touch(dir / "data" / "stg4" / name);
  cScopedCurrentDir current(dir.Path());

  cString found = "unchanged";
  // a.stg4_120 beats 005 and a.stg4_1000 is not chosen; the result keeps the spelling of the given
  // path, not the disk's "A.STG4_120".
  ASSERT_EQ(FindNewestNumbered(found, "data\\stg4\\a.stg4_001", "stg4"), 1);
  EXPECT_EQ(found, "data\\stg4\\a.stg4_120");
  EXPECT_EQ(FileExists(found.c_str()), 1);
  cString path = "data\\stg4\\b.stg4";
  // The Str form rewrites its path in place, adding the number to a name that had none.
  ASSERT_EQ(FindNewestNumberedStr(path, "stg4"), 1);
  EXPECT_EQ(path, "data\\stg4\\b.stg4_001");

  found = "unchanged";
  // With no match both forms return 0 and leave their output untouched.
  EXPECT_EQ(FindNewestNumbered(found, "data\\stg4\\c.stg4_001", "stg4"), 0);
  EXPECT_EQ(found, "unchanged");
  path = "data\\stg4\\c";
  EXPECT_EQ(FindNewestNumberedStr(path, "stg4"), 0);
  EXPECT_EQ(path, "data\\stg4\\c");

  Touch(dir / "data" / "stg4" / "noext_000");
  found.clear();
  ASSERT_EQ(FindNewestNumbered(found, "data\\stg4\\noext", "stg4"), 1);  // no dot: used as it is
  EXPECT_EQ(found, "data\\stg4\\noext_000");
}

TEST(FilesTest, CreateFolderMakesOneFolderWhereNoneIs) {
  cTempDir dir;
  fs::create_directory(dir / "Data");
  cScopedCurrentDir current(dir.Path());
  // An existing folder under any case gives 0, and only the last level is made, so "none\\sub"
  // fails.
  EXPECT_EQ(CreateFolder("data"), 0);  // "Data" is that folder
  EXPECT_EQ(CreateFolder("data\\database"), 1);
  EXPECT_TRUE(fs::is_directory(dir / "Data" / "database"));
  EXPECT_EQ(CreateFolder("data\\database"), 0);
  EXPECT_EQ(CreateFolder("none\\sub"), 0);
  // The Shift-JIS name becomes a UTF-8 folder on disk.
  EXPECT_EQ(CreateFolder(Sjis(u8"ソフト").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(dir / Utf8(u8"ソフト")));
  EXPECT_EQ(FileExists(Sjis(u8"ソフト\\").c_str()), 1);
  EXPECT_EQ(CreateFolder(""), 0);
  // No lowercase "data" was made beside "Data".
  EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
