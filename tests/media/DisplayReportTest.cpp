// The display lines of the start-up report and the message boxes over the graphics window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GfxTestSupport.h"
#include "foundation/ErrorBox.h"
#include "media/gfx/DialogBox.h"
#include "media/gfx/DisplayReport.h"

using namespace gfx_test;
using testing_support::Utf8;

namespace {

// Keeps the report from the first "Mode : " on, so the comparisons ignore the lines written before
// it; without that marker the result is empty.
std::string LinesAfterInit(const cGfxSession& session) {
  const std::string report = session.Report();
  const std::size_t mode = report.find("Mode : ");
  return mode == std::string::npos ? "" : report.substr(mode);
}

TEST(DisplayReportTest, DirectDrawEndsWithTheRefreshRate) {
  cGfxSession session(kDD8);
  // The report is written into the session's log and returns 1.
  ASSERT_EQ(WriteDisplayReport(1), 1);
  EXPECT_EQ(LinesAfterInit(session),
            "Mode : Fullscreen\r\nBpp : 8\r\nVRAM Total : 0.000MB\r\nVRAM Free : 0.000MB\r\nRR : 60\r\n");
}

TEST(DisplayReportTest, Direct3DDescribesTheSoftwareDevice) {
  cGfxSession session(kD3D32);
  ASSERT_EQ(WriteDisplayReport(1), 1);
  const std::string lines = LinesAfterInit(session);
  // rfind with position 0 can only match at the start, so this checks that the lines begin with
  // the given text.
  EXPECT_EQ(lines.rfind("Mode : Window\r\nBpp : 32\r\n" + Utf8(u8"---デバイス0") + "\r\nDescription : ", 0), 0u) << lines;
  EXPECT_NE(lines.find("TextureMaxSize : (8192,8192)\r\n"), std::string::npos);
  EXPECT_NE(lines.find("D3DCAPS2_DYNAMICTEXTURES\r\n"), std::string::npos);
  // The Direct3D lines carry no VRAM lines, unlike the DirectDraw report above.
  EXPECT_EQ(lines.find("VRAM"), std::string::npos);
}

TEST(DialogModeTest, AWindowedScreenShowsBoxesAsTheyAre) {
  cGfxSession session(kD3D32);
  // In a window both switches report 1.
  EXPECT_EQ(DDSetDialogMode(TRUE), 1);
  EXPECT_EQ(DDSetDialogMode(FALSE), 1);
  ::testing::internal::CaptureStderr();
  // The box prints "[caption] text" to stderr and answers IDOK.
  EXPECT_EQ(DDMesBox("text", "caption", MB_OK), IDOK);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("[caption] text"), std::string::npos);
}

// Over a full screen a question is answered with the button pressed, through the library's box
// and through the program's message box alike.
TEST(DialogModeTest, AFullScreenBoxAnswersTheButtonPressed) {
  struct CASE {
    const char* pszAnswer;
    UINT type;
    int pressed;
  };
  // Each answer word is paired with the button id it should produce for that box type.
  const CASE cases[] = {{"yes", MB_YESNO, IDYES}, {"no", MB_YESNO, IDNO}, {"cancel", MB_YESNOCANCEL, IDCANCEL}};
  for (const GFXMODE& mode : {kDD8, kD3D16Full}) {
    cGfxSession session(mode);
    for (const CASE& c : cases) {
      ::setenv("VARNOKE_MSGBOX", c.pszAnswer, 1);
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(DDMesBox("question", "caption", c.type), c.pressed) << mode.pszName << " " << c.pszAnswer;
      EXPECT_EQ(MesBox("question", "caption", c.type), c.pressed) << mode.pszName << " " << c.pszAnswer;
      ::testing::internal::GetCapturedStderr();
    }
  }
}

}  // namespace
