/*
 * Checks FontFaceName against tblFontFace, whose non-empty names end in an empty string at
 * kFontFaceCount, and the fallback used for indices outside the table.
 */
#include "project/FontFaceTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(FontFaceTableTest, IndicesNameTheirFaces) {
  EXPECT_EQ(FontFaceName(0), "System");
  EXPECT_EQ(FontFaceName(59), Sjis(u8"ＭＳ ゴシック"));
  EXPECT_EQ(FontFaceName(60), Sjis(u8"ＭＳ Ｐゴシック"));
  EXPECT_EQ(FontFaceName(86), Sjis(u8"HGｺﾞｼｯｸE"));
  EXPECT_EQ(FontFaceName(121), "Sydnie");
  EXPECT_EQ(tblFontFace[kFontFaceCount], "");
  for (int i = 0; i < kFontFaceCount; ++i) EXPECT_FALSE(tblFontFace[i].empty()) << i;
}

TEST(FontFaceTableTest, AnIndexOutsideTheListGivesTheDefaultFace) {
  // Negative and past-the-end indices, and the lowest int32 value, all give the face at index 60.
  for (std::int32_t index : {-1, 122, 123, 200, 100000, static_cast<std::int32_t>(0x80000000)})
    EXPECT_EQ(FontFaceName(index), Sjis(u8"ＭＳ Ｐゴシック")) << index;
}

}  // namespace
