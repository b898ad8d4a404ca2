/*
 * Checks the path-name helpers on Shift-JIS text, where the second byte of a double-byte character
 * can equal the '\' byte or an ASCII letter. Each helper must step over such trail bytes, so that
 * splitting, stripping, case folding and wildcard matching treat a double-byte character as one
 * unit. Where a helper has both a char-buffer form and a cString form, both are checked on the
 * same inputs.
 */
#include "foundation/PathName.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/NameMatch.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// "ソ" is 83 5C in Shift-JIS: its trail byte is the backslash byte.
const std::string kKatakanaSo = Sjis(u8"ソ");

struct STRIPCASE {
  std::string in;
  std::string folderStripped;
  std::string fileStripped;
};

TEST(PathNameTest, StripFolderAndStripFileNameSkipTrailBytes) {
  ASSERT_EQ(kKatakanaSo, "\x83\x5C");
  // StripFolder keeps what follows the last real separator before the final character.
  // StripFileName keeps everything up to and including the last real separator, or "" if there is
  // none. In the case with three katakana, only the '\' after the first one is a separator.
  const STRIPCASE cases[] = {
      {"data\\stg4\\a.stg4_991", "a.stg4_991", "data\\stg4\\"},
      {"abc", "abc", ""},
      {"data\\" + kKatakanaSo, kKatakanaSo, "data\\"},
      {"a" + kKatakanaSo + "b", "a" + kKatakanaSo + "b", ""},
      {kKatakanaSo + "\\" + kKatakanaSo + kKatakanaSo, kKatakanaSo + kKatakanaSo, kKatakanaSo + "\\"},
      {"data\\stg4\\", "stg4\\", "data\\stg4\\"},  // a backslash at the end is not a separator there
      {"dir\\", "dir\\", "dir\\"},
      {"", "", ""},
  };
  for (const STRIPCASE& c : cases) {
    char buffer[kMaxPath];
    std::strcpy(buffer, c.in.c_str());
    StripFolder(buffer);
    EXPECT_EQ(std::string(buffer), c.folderStripped) << c.in;
    cString text(c.in);
    StripFolderStr(text);
    EXPECT_EQ(text, c.folderStripped) << c.in;
    std::strcpy(buffer, c.in.c_str());
    StripFileName(buffer);
    EXPECT_EQ(std::string(buffer), c.fileStripped) << c.in;
  }
}

TEST(PathNameTest, ExtensionsAreFoundByTheLastDot) {
  cString out;
  // Only the text after the last dot is replaced; a null extension drops it along with the dot,
  // and a name with no dot returns 0 and is copied unchanged.
  EXPECT_EQ(ChangeExtension(out, "a.txt", "dat"), 1);
  EXPECT_EQ(out, "a.dat");
  EXPECT_EQ(ChangeExtension(out, "a.txt", nullptr), 1);
  EXPECT_EQ(out, "a");
  EXPECT_EQ(ChangeExtension(out, "abc", "dat"), 0);
  EXPECT_EQ(out, "abc");
  EXPECT_EQ(ChangeExtension(out, "data\\stg4\\x.stg4_001", "stg4"), 1);
  EXPECT_EQ(out, "data\\stg4\\x.stg4");
  // A dot in a folder name counts when the file name has none.
  EXPECT_EQ(GetExtension(out, "a.b\\c"), 1);
  EXPECT_EQ(out, "b\\c");
  // With no dot the call returns 0 and the output is emptied.
  EXPECT_EQ(GetExtension(out, "abc"), 0);
  EXPECT_EQ(out, "");

  char buffer[kMaxPath] = "dir.x\\name.tar.gz";
  // Only ".gz" goes, and the dot in "dir.x" is not reached because the file name has its own dot.
  EXPECT_EQ(RemoveExtension(buffer), 1);
  EXPECT_STREQ(buffer, "dir.x\\name.tar");
  std::strcpy(buffer, "abc");
  EXPECT_EQ(RemoveExtension(buffer), 0);
  EXPECT_STREQ(buffer, "abc");
  cString text("x." + kKatakanaSo);
  // The extension here is the katakana itself, whose 5C byte is not taken as a separator.
  EXPECT_EQ(RemoveExtensionStr(text), 1);
  EXPECT_EQ(text, "x");
  text = "plain";
  EXPECT_EQ(RemoveExtensionStr(text), 0);
  EXPECT_EQ(text, "plain");
}

TEST(PathNameTest, NumberedNamesGoBeforeTheExtension) {
  cString out = "kept";
  // " (n)" is inserted before the last dot, so "a.b" keeps its inner dot; a name with no dot
  // returns 0 and leaves the output as it was.
  EXPECT_EQ(MakeNumberedName(out, "replay.rpl4_991", 2), 1);
  EXPECT_EQ(out, "replay (2).rpl4_991");
  EXPECT_EQ(MakeNumberedName(out, "user_data\\rpl4\\a.b.rpl4_991", 999), 1);
  EXPECT_EQ(out, "user_data\\rpl4\\a.b (999).rpl4_991");
  out = "kept";
  EXPECT_EQ(MakeNumberedName(out, "noext", 2), 0);
  EXPECT_EQ(out, "kept");
}

TEST(PathNameTest, GamePathsSplitOnRealSeparators) {
  // Both '\' and '/' split the path, empty parts are dropped, and a 5C trail byte does not split.
  EXPECT_EQ(SplitGamePath("data\\stg4/a.x"), (std::vector<std::string>{"data", "stg4", "a.x"}));
  EXPECT_EQ(SplitGamePath("\\\\a\\\\b\\"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitGamePath(kKatakanaSo + "\\" + kKatakanaSo), (std::vector<std::string>{kKatakanaSo, kKatakanaSo}));
  // '.' parts vanish and each '..' removes the part before it. For a relative path an extra '..'
  // is kept, while for an absolute one (true) a '..' at the root is dropped.
  EXPECT_EQ(NormalizeParts({"a", ".", "b", "..", "..", "..", "c"}, false), (std::vector<std::string>{"..", "c"}));
  EXPECT_EQ(NormalizeParts({"..", "a", "..", "..", "c"}, true), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(IsAbsoluteGamePath("\\x"));
  EXPECT_TRUE(IsAbsoluteGamePath("/x"));
  EXPECT_TRUE(IsAbsoluteGamePath("C:\\x"));
  EXPECT_TRUE(HasDrivePrefix("c:"));
  EXPECT_FALSE(IsAbsoluteGamePath("data\\x"));
  EXPECT_FALSE(IsAbsoluteGamePath(""));
  // A drive prefix needs a letter before the colon.
  EXPECT_FALSE(HasDrivePrefix("1:\\x"));
  EXPECT_TRUE(EndsWithSeparator("data\\"));
  EXPECT_TRUE(EndsWithSeparator("data/"));
  // The last byte is 5C only as a trail byte, so the path does not end in a separator.
  EXPECT_FALSE(EndsWithSeparator("data\\" + kKatakanaSo));
  EXPECT_FALSE(EndsWithSeparator(""));
}

TEST(PathNameTest, NamesCompareWithoutCaseButTrailBytesStay) {
  // ASCII letters and full-width letters fold to upper case, and digits and '_' stay as they are.
  EXPECT_EQ(FoldName("abcXYZ_09"), "ABCXYZ_09");
  EXPECT_EQ(FoldName(Sjis(u8"ａｂｚ")), Sjis(u8"ＡＢＺ"));
  // 83 61 is "a" only as a trail byte here: the pair is a katakana and stays as it is.
  const std::string pair = "\x83\x61";
  EXPECT_EQ(FoldName(pair), pair);
  EXPECT_NE(FoldName(Sjis(u8"ぁ")), FoldName(Sjis(u8"あ")));  // kana are not letters with case

  struct MATCHCASE {
    std::string name;
    std::string pattern;
    bool matches;
  };
  // Name and pattern are compared after folding. '*' matches any run, '?' matches one character,
  // and the pattern must cover the whole name, so "*.rpl4" misses "x.rpl4_991".
  const MATCHCASE cases[] = {
      {"Free01.STG4_001", "*.stg4*", true},
      {"a.b.stg4", "*.stg4*", true},
      {"stg4", "*.stg4*", false},
      {"x.rpl4_991", "*.stg4*", false},
      {"x.rpl4_991", "*.rpl4", false},
      {"abc", "a?c", true},
      {kKatakanaSo + "c", "?c", true},  // a double-byte character is one character
      {kKatakanaSo + "c", "??c", false},
      {Sjis(u8"ｓｔａｇｅ.txt"), Sjis(u8"ＳＴＡＧＥ*"), true},
      {"", "*", true},
      {"a", "", false},
  };
  for (const MATCHCASE& c : cases) EXPECT_EQ(MatchWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
