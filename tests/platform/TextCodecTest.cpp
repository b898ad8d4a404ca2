/*
 * Tests the code page 932 conversions both ways: ASCII left as it is, a trail byte equal to a
 * backslash, an NEC special row, and broken input that the plain forms replace while the Exact
 * forms refuse it.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using testing_support::Utf8;

namespace {

TEST(TextCodecTest, ConvertsCodePage932BothWays) {
  const std::string so = "\x83\x5C";  // its trail byte is a backslash
  EXPECT_EQ(SjisToUtf8(so), Utf8(u8"ソ"));
  EXPECT_EQ(Utf8ToSjis(Utf8(u8"ソ")), so);
  EXPECT_EQ(SjisToUtf8("a\\b~"), "a\\b~");  // code page 932 keeps ASCII
  EXPECT_EQ(Utf8ToSjis(Utf8(u8"①")), "\x87\x40");  // an NEC row
  EXPECT_EQ(SjisToUtf8("\x81\x60"), Utf8(u8"～"));
}

TEST(TextCodecTest, BrokenTextIsReplacedOrRefused) {
  // A lead byte with no trail byte becomes the UTF-8 replacement character.
  EXPECT_EQ(SjisToUtf8("a\x82"), "a\xEF\xBF\xBD");
  // A character with no code page 932 form becomes '?'; the Exact forms give an empty optional
  // instead.
  EXPECT_EQ(Utf8ToSjis("x\xF0\x9F\x98\x80y"), "x?y");
  EXPECT_FALSE(Utf8ToSjisExact("\xF0\x9F\x98\x80").has_value());
  EXPECT_FALSE(SjisToUtf8Exact("\x82").has_value());
  EXPECT_EQ(*SjisToUtf8Exact("\x82\xA0"), Utf8(u8"あ"));
}

}  // namespace
