/*
 * Checks the report writer end to end. ReportInit starts an empty report at a path, and each later
 * write appends a CRLF-ended line. The tests read each line straight back from disk. The fixture
 * creates one report per test in a temporary folder, so every test starts with an empty file. The
 * debug log and the error-box host are checked here too.
 */
#include "foundation/Report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1); }
  std::string Report() { return ReadText(m_dir / "Report_Game.txt"); }
  cTempDir m_dir;
};

// Each check reads the file right after the call, so a line still held in a buffer would fail it.
TEST_F(ReportTest, LinesAreOnDiskWithCrLfAsSoonAsTheCallReturns) {
  ReportPrintf("App : ver %s", "991");
  EXPECT_EQ(Report(), "App : ver 991\r\n");
  ReportText("second");
  EXPECT_EQ(Report(), "App : ver 991\r\nsecond\r\n");
}

TEST_F(ReportTest, EveryLineIsAppendedByReopeningTheFile) {
  ReportText("one");
  // Another writer appends between two lines: the next line still goes to the end.
  std::FILE* other = std::fopen((m_dir / "Report_Game.txt").c_str(), "ab");
  std::fputs("other\r\n", other);
  std::fclose(other);
  ReportText("two");
  EXPECT_EQ(Report(), "one\r\nother\r\ntwo\r\n");
}

TEST_F(ReportTest, ANewRunStartsAnEmptyReport) {
  ReportText("first run");
  // A second ReportInit on the same path empties the file, dropping the first run's line.
  ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
  ReportText("second run");
  EXPECT_EQ(Report(), "second run\r\n");
}

TEST_F(ReportTest, TextsAreWrittenAsTheyAreInUtf8) {
  // The text is not a format, so its %s and %d stay as written.
  ReportText("C:\\100%s\\%d");
  // Shift-JIS input comes out as UTF-8, and its inner line feed becomes CRLF like the line end.
  ReportText(Sjis(u8"データ\n2行目").c_str());
  EXPECT_EQ(Report(), "C:\\100%s\\%d\r\n" + Utf8(u8"データ\r\n2行目") + "\r\n");
}

TEST_F(ReportTest, TheReportPathIsAbsoluteAndFixed) {
  {
    cScopedCurrentDir here(m_dir.Path());
    // The relative name is resolved against the folder current at init. After the scope restores
    // the folder, lines still reach the same file.
    ASSERT_EQ(ReportInit("Report_Game.txt"), 1);
  }
  EXPECT_TRUE(ReportPath().is_absolute());
  ReportText("after the folder changed");
  EXPECT_EQ(Report(), "after the folder changed\r\n");
}

TEST_F(ReportTest, AnUncreatableReportFails) { EXPECT_EQ(ReportInit(m_dir.Game("no/such/Report.txt").c_str()), 0); }

TEST_F(ReportTest, ReportPrintfBoxWritesTheLineAndShowsTheBox) {
  ::testing::internal::CaptureStderr();
  ReportPrintfBox("%s の読み込みに失敗しました！", "data\\System.dat");
  const std::string shown = ::testing::internal::GetCapturedStderr();
  // The report gets the formatted text alone. The box on stderr carries the [エラー] prefix and ends
  // with a plain LF.
  EXPECT_EQ(Report(), "data\\System.dat" + Utf8(u8" の読み込みに失敗しました！") + "\r\n");
  EXPECT_EQ(shown, Utf8(u8"[エラー] data\\System.dat の読み込みに失敗しました！\n"));
}

TEST_F(ReportTest, ReportPrintfDebugCutsAt1024Bytes) {
  const std::string big(2000, 'y');
  ReportPrintfDebug("%s", big.c_str());
  // 2000 bytes go in and 1023 come out, so the 1024-byte cut keeps one byte fewer than its size.
  EXPECT_EQ(Report(), std::string(1023, 'y') + "\r\n");
}

TEST_F(ReportTest, TheDebugLogIsSilentWhileOffAndRecreatedOnItsFirstWrite) {
  const std::string path = m_dir.Game("EC_Game.txt");
  DebugLogInit(0, path.c_str());
  DebugPrintf("%s", "off");
  EXPECT_FALSE(std::filesystem::exists(m_dir / "EC_Game.txt"));

  // A stale file holding AB is overwritten, not appended to, once logging is on.
  WriteBytes(m_dir / "EC_Game.txt", Hex("41 42"));
  DebugLogInit(1, path.c_str());
  DebugPrintf("Exit %c", 'A');
  DebugLog("WM_CLOSE");
  EXPECT_EQ(ReadText(m_dir / "EC_Game.txt"), "Exit A\r\nWM_CLOSE\r\n");
  DebugLogInit(0, path.c_str());
}

TEST_F(ReportTest, FullScreenBoxesGoThroughTheGraphicsLibrary) {
  struct cRecordingHost : cErrorBoxHost {
    int ShowBox(const char* text, const char* caption, UINT) override {
      seen = std::string(caption) + "|" + text;
      return IDOK;
    }
    std::string seen;
  } host;
  SetErrorBoxHost(&host);
  EXPECT_EQ(ErrorBox("x"), IDOK);
  // Clears the host before the checks so no later box reaches this local object.
  SetErrorBoxHost(nullptr);
  EXPECT_EQ(host.seen, "エラー|x");
}

}  // namespace
