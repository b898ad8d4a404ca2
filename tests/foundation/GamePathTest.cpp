#include "foundation/GamePath.h"

#include <gtest/gtest.h>

#include "foundation/FileIO.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The temporary folder as a game path: its names are ASCII, its separators become '\'.
std::string GameFolder(const cTempDir& dir) {
  std::string path = dir.Path().string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void TouchFile(const fs::path& file) { WriteBytes(file, Hex("01")); }

struct PATHCASE {
  std::string game;   // relative to the project folder, Shift-JIS
  fs::path expected;  // relative to the project folder
};

TEST(GamePathTest, ResolvesNamesTheWayWindowsMatchesThem) {
  cTempDir dir;
  fs::create_directories(dir / "data" / "STG4");
  TouchFile(dir / "data" / "STG4" / "a.STG4_001");
  // "ソ" (Shift-JIS 83 5C) on disk in UTF-8, and a name stored as raw Shift-JIS bytes.
  TouchFile(dir / "data" / Utf8(u8"ソフト.txt"));
  TouchFile(dir / "data" / "\x83\x5C\x83\x8C.raw");
  TouchFile(dir / "data" / Utf8(u8"ＤＡＴＡ２.txt"));
  TouchFile(dir / "data" / "same.txt");
  TouchFile(dir / "data" / "SAME.txt");

  const PATHCASE cases[] = {
      {"data\\stg4\\A.stg4_001", "data/STG4/a.STG4_001"},
      {"DATA/Stg4/a.stg4_001", "data/STG4/a.STG4_001"},
      {Sjis(u8"data\\ソフト.txt"), fs::path("data") / Utf8(u8"ソフト.txt")},
      {Sjis(u8"data\\ソレ.RAW"), fs::path("data") / "\x83\x5C\x83\x8C.raw"},
      {Sjis(u8"data\\ｄａｔａ２.TXT"), fs::path("data") / Utf8(u8"ＤＡＴＡ２.txt")},
      {"data\\same.txt", "data/same.txt"},  // an exact match wins over another case
      {"data\\SAME.txt", "data/SAME.txt"},
      {"data\\stg4\\missing.stg4_001", "data/STG4/missing.stg4_001"},
      {"Data\\New\\Sub\\x.dat", "data/New/Sub/x.dat"},
      {"data\\.\\x\\..\\stg4\\..\\STG4\\a.stg4_001", "data/STG4/a.STG4_001"},
      {"data\\stg4\\", "data/STG4"},
  };
  cScopedCurrentDir current(dir.Path());
  for (const PATHCASE& c : cases) EXPECT_EQ(GamePathToDisk(c.game), c.expected) << c.game;
  EXPECT_EQ(GamePathToDisk("..\\x"), fs::path("../x"));
  EXPECT_EQ(GamePathToDisk("."), fs::path("."));
  EXPECT_EQ(GamePathToDisk(""), fs::path());
}

TEST(GamePathTest, AbsolutePathsStartAtTheRootAndDrivesNameNothing) {
  cTempDir dir;
  fs::create_directories(dir / "Game" / "data");
  TouchFile(dir / "Game" / "data" / "System.dat");
  EXPECT_EQ(GamePathToDisk(GameFolder(dir) + "\\game\\DATA\\system.DAT"), dir / "Game" / "data" / "System.dat");
  EXPECT_EQ(GamePathToDisk(GameFolder(dir) + "\\Game\\..\\..\\" + dir.Path().filename().string() + "\\Game"),
            dir / "Game");
  EXPECT_EQ(GamePathToDisk("\\..\\.."), fs::path("/"));
  EXPECT_EQ(GamePathToDisk("C:\\Game\\data"), fs::path());
  EXPECT_EQ(GamePathToDisk("c:data"), fs::path());
}

TEST(GamePathTest, ListingsAreKeptUntilTheProgramChangesTheFolder) {
  cTempDir dir;
  fs::create_directory(dir / "data");
  TouchFile(dir / "data" / "First.dat");
  EXPECT_EQ(GamePathToDisk(dir.Game("data\\first.dat")), dir / "data" / "First.dat");

  // Written by the program: seen at once.
  ASSERT_TRUE(WriteFileAtomic(dir / "data" / "Second.dat", Hex("02")));
  EXPECT_EQ(GamePathToDisk(dir.Game("data\\SECOND.DAT")), dir / "data" / "Second.dat");

  // Made behind the program's back: the kept listing does not have it until told.
  TouchFile(dir / "data" / "Third.dat");
  EXPECT_EQ(GamePathToDisk(dir.Game("data\\third.dat")), dir / "data" / "third.dat");
  EXPECT_EQ(GamePathToDisk(dir.Game("data\\Third.dat")), dir / "data" / "Third.dat");  // exact names always
  NoteDiskChange(dir / "data" / "Third.dat");
  EXPECT_EQ(GamePathToDisk(dir.Game("data\\third.dat")), dir / "data" / "Third.dat");

  // A folder removed and made again with another case.
  EXPECT_EQ(GamePathToDisk(dir.Game("DATA")), dir / "data");
  fs::remove_all(dir / "data");
  fs::create_directory(dir / "Data");
  NoteDiskChange(dir / "data");
  EXPECT_EQ(GamePathToDisk(dir.Game("DATA")), dir / "Data");
}

TEST(GamePathTest, FolderListingsAreSortedWithoutCase) {
  cTempDir dir;
  for (const char* name : {"b", "A", "a_b", "aab", "C"}) TouchFile(dir / name);
  fs::create_directory(dir / "sub");
  TouchFile(dir / Utf8(u8"ｚ全角"));
  TouchFile(dir / "\x83\x5C.raw");
  std::vector<std::string> names;
  for (const DISKENTRY& entry : ListDiskFolder(dir.Path())) {
    names.push_back(entry.strName);
    EXPECT_EQ(entry.bFolder, entry.strName == "sub");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "aab", "a_b", "b", "C", "sub", Sjis(u8"ｚ全角"), "\x83\x5C.raw"}));
  EXPECT_TRUE(ListDiskFolder(dir / "missing").empty());
}

TEST(GamePathTest, DiskNamesBecomeShiftJis) {
  EXPECT_EQ(DiskNameToGame(Utf8(u8"ゲーム.dat")), Sjis(u8"ゲーム.dat"));
  EXPECT_EQ(DiskNameToGame("\x83\x5C"), "\x83\x5C");        // not UTF-8: taken as Shift-JIS
  const std::string emoji = Utf8(u8"😀");
  EXPECT_EQ(DiskNameToGame(emoji), emoji);  // no Shift-JIS form: the bytes as they are
}

}  // namespace
