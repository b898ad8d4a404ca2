/*
 * Pins the byte-level rules of cString and the Shift-JIS helpers. Mid clamps its range to the
 * string, and lengths stop at the first NUL. CountChars counts a lead/trail pair as one character.
 * StrFormat cuts its output at kFormatBufferSize - 1 bytes.
 */
#include "foundation/String.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

struct MIDCASE {
  const char* text;
  int start;
  int count;
  const char* expected;
};

class MidTest : public ::testing::TestWithParam<MIDCASE> {};

TEST_P(MidTest, TakesBytes) {
  const MIDCASE& c = GetParam();
  EXPECT_EQ(cString(c.text).Mid(c.start, c.count), c.expected);
}

// Start -2 with count 5 keeps indexes 0 to 2, giving abc. A start at or past the length gives an
// empty result, and count -1 takes the rest.
INSTANTIATE_TEST_SUITE_P(Cases, MidTest,
                         ::testing::Values(MIDCASE{"abcdef", -2, 5, "abc"}, MIDCASE{"abcdef", 2, 100, "cdef"},
                                           MIDCASE{"abcdef", 7, 1, ""}, MIDCASE{"abcdef", 6, 1, ""},
                                           MIDCASE{"abcdef", 1, 0, ""}, MIDCASE{"abcdef", 1, -1, "bcdef"},
                                           MIDCASE{"abcdef", 0, 6, "abcdef"}, MIDCASE{"abcdef", -7, 5, "abcdef"}));

TEST(StringTest, MidStopsAtTheFirstNul) {
  cString text(std::string("ab\0cd", 5));
  EXPECT_EQ(text.Mid(1, 10), "b");
}

TEST(StringTest, GetLengthCutsAtTheFirstNul) {
  cString text(std::string("ab\0cd", 5));
  EXPECT_EQ(text.GetLength(), 2);
  EXPECT_EQ(text, "ab");
}

TEST(StringTest, CountCharsCountsPairsOnceAndLineFeedsNever) {
  // Three two-byte characters plus A give 4, and the line feed is not counted.
  EXPECT_EQ(CountChars((Sjis(u8"あいう") + "\nA").c_str()), 4);
  EXPECT_EQ(CountChars("abc\x82"), 4);  // a lead byte at the end counts as one
  EXPECT_EQ(CountChars(""), 0);
  EXPECT_EQ(CountChars(Sjis(u8"ソ").c_str()), 1);  // its trail byte is 0x5C
}

TEST(StringTest, IsDBCSPairNeedsALeadAndATrailByte) {
  // A pair needs a lead byte such as 0x83 or 0xE0 and a valid trail byte; 0x3F and 0x7F fail as
  // trails.
  EXPECT_EQ(IsDBCSPair("\x83\x5C"), 1);
  EXPECT_EQ(IsDBCSPair("\xE0\x40"), 1);
  EXPECT_EQ(IsDBCSPair("\x83\x3F"), 0);
  EXPECT_EQ(IsDBCSPair("\xA0\x40"), 0);  // half-width katakana is a single byte
  EXPECT_EQ(IsDBCSPair("\x83\x7F"), 0);
}

TEST(StringTest, FormattingCutsLongTextsAtTheBuffer) {
  cString out;
  const std::string big(6000, 'x');
  StrFormat(out, "%s", big.c_str());
  EXPECT_EQ(out.size(), static_cast<size_t>(kFormatBufferSize - 1));
  StrFormat(out, "%d-%s", 7, "a");
  EXPECT_EQ(out, "7-a");
  EXPECT_EQ(StrFormatAppend(out, "%02d", 3), "7-a03");
  StrFormatAppend(out, "%s", big.c_str());
  // Append keeps the five bytes already there and adds at most kFormatBufferSize - 1 more.
  EXPECT_EQ(out.size(), 5u + kFormatBufferSize - 1);
}

}  // namespace
