#include "project/SystemTextBox.h"

#include <gtest/gtest.h>

#include "FontSession.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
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

// "リトライ" / "マップへ戻る" with the cursor column: 7 columns by 2 lines in a one-dot frame,
// the cursor column left blank and each text drawn as the medium font draws it.
TEST(SystemTextBoxTest, DrawingFramesTheTextsBehindTheCursorColumn) {
  project_test::cFontSession session;
  ASSERT_TRUE(session.Opened());
  DDSURFACEDATA* target = session.Target(400, 80);
  const int x = CenterTextBoxX(200, 26, 2, 1);
  DrawSystemTextBox(target, x, 30, 26, 2, 1);
  const project_test::PAINTED painted = project_test::PaintedRect(*target, session.BackgroundPixel());
  EXPECT_EQ((std::vector<int>{painted.nLeft, painted.nTop, painted.nRight, painted.nBottom}),
            (std::vector<int>{143, 29, 256, 62}));

  DDSURFACEDATA* line = session.Target(400, 80);
  ftSystem[kMediumFont].DrawBox(line, x, 30, 112, 32);
  ftSystem[kMediumFont].Draw(line, x + 16, 46, sysProject.m_vText[27].c_str(), 0);
  for (int y = 46; y < 62; ++y)
    for (int col = x; col < x + 112; ++col)
      EXPECT_EQ(target->Surface()->Pixel(col, y), line->Surface()->Pixel(col, y)) << col << "," << y;
  for (int y = 30; y < 62; ++y)
    for (int col = x; col < x + 16; ++col) EXPECT_EQ(target->Surface()->Pixel(col, y), session.SkinPixel());
}

// A "%" is drawn as it stands; no texts draw nothing.
TEST(SystemTextBoxTest, PercentSignsStandAndNoTextsDrawNothing) {
  project_test::cFontSession session;
  ASSERT_TRUE(session.Opened());
  sysProject.m_vText[2] = "%d%s";
  DDSURFACEDATA* target = session.Target(200, 40);
  DrawSystemTextBox(target, 10, 10, 2, 1, 0);
  DDSURFACEDATA* expected = session.Target(200, 40);
  ftSystem[kMediumFont].DrawTextBox(expected, 10, 10, 64, 16, "%d%s\n", 0);
  for (int y = 0; y < 40; ++y)
    for (int col = 0; col < 200; ++col)
      EXPECT_EQ(target->Surface()->Pixel(col, y), expected->Surface()->Pixel(col, y)) << col << "," << y;

  DDSURFACEDATA* empty = session.Target(64, 64);
  DrawSystemTextBox(empty, 0, 0, 2, 0, 1);
  EXPECT_EQ(project_test::PaintedRect(*empty, session.BackgroundPixel()).nRight, -1);
}

}  // namespace
