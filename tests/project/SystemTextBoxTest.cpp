#include "project/SystemTextBox.h"

#include <gtest/gtest.h>

#include "project/SystemData.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(SystemTextBoxTest, BoxesAreCentredOnTheWidestText) {
  // "リトライ" and "マップへ戻る": six characters and the cursor column.
  EXPECT_EQ(CenterTextBoxX(320, 26, 2, 1), 264);
  EXPECT_EQ(CenterTextBoxX(320, 26, 2, 0), 272);
  sysProject.m_vText[0] = "abc";  // three single-byte columns and the cursor
  EXPECT_EQ(CenterTextBoxX(0, 0, 1, 1), -32);
  EXPECT_EQ(CenterTextBoxX(5, 0, 0, 1), -3);  // no texts: the cursor column alone
}

TEST(SystemTextBoxTest, BoxHoldsTheTextsOnePerLine) {
  const SYSTEMTEXTBOX box = MakeSystemTextBox(26, 2, 1);
  EXPECT_EQ(box.strText, Sjis(u8" リトライ\n マップへ戻る\n"));
  EXPECT_EQ(box.nWidth, 112);
  EXPECT_EQ(box.nHeight, 32);

  sysProject.m_vText[1] = "100%\nx";
  const SYSTEMTEXTBOX plain = MakeSystemTextBox(1, 1, 0);
  EXPECT_EQ(plain.strText, "100%\nx\n");
  EXPECT_EQ(plain.nWidth, 5 * 16);
  EXPECT_EQ(plain.nHeight, 16);

  const SYSTEMTEXTBOX empty = MakeSystemTextBox(3, 0, 1);
  EXPECT_EQ(empty.strText, "");
  EXPECT_EQ(empty.nWidth, 0);
}

}  // namespace
