// "user_data\Window.dat": byte for byte, the files that count as not read, and the place and
// size held to the screen.
#include "app/WindowPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/FatalError.h"
#include "platform/ScreenWindow.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// Each test runs in a fresh temporary directory made current, so the user_data file lands there.
// The global version and fatal-error flag are reset, and the desktop is fixed at 1920 x 1080 with
// a work area 1040 high.
class WindowPosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_dir / "user_data");
    nVersion = kFormatVersion;
    bFatalError = 0;
    const RECT desktop{0, 0, 1920, 1080}, work{0, 0, 1920, 1040};
    OverrideScreenDesktop(&desktop, &work);
  }
  // Passing null restores the real desktop, so the fixed one does not reach later tests.
  void TearDown() override { OverrideScreenDesktop(nullptr, nullptr); }
  std::filesystem::path File() const { return m_dir / "user_data" / "Window.dat"; }

  cTempDir m_dir;
  // Declared after m_dir, so it is built after the directory exists and gives back the old current
  // directory before the directory is removed.
  cScopedCurrentDir m_cwd{m_dir.Path()};
};

// The file written for the position in the first test, laid out as the size test builds its files:
// the header, then x, y, width, height, maximised and a zero.
const Bytes kFile = Hex("DF030000 05000000 C0000000 90000000 00050000 C0030000 01000000 00000000");

// The round trip pins the exact bytes and shows every field read back matches the one written.
TEST_F(WindowPosTest, FiveFieldsAndNoStrings) {
  cWindowPos pos;
  pos.m_nX = 192;
  pos.m_nY = 144;
  pos.m_nWidth = 1280;
  pos.m_nHeight = 960;
  pos.m_bMaximized = 1;
  ASSERT_TRUE(WriteWindowPos(pos));
  EXPECT_EQ(ReadBytes(File()), kFile);
  cWindowPos read;
  ASSERT_TRUE(ReadWindowPos(read));
  EXPECT_EQ(read.m_nX, 192);
  EXPECT_EQ(read.m_nY, 144);
  EXPECT_EQ(read.m_nWidth, 1280);
  EXPECT_EQ(read.m_nHeight, 960);
  EXPECT_EQ(read.m_bMaximized, 1);
}

TEST_F(WindowPosTest, ThePositionIsHeldInsideTheWorkArea) {
  Bytes file = Hex("DF030000 05000000 F6FFFFFF 10270000 80020000 E0010000 00000000 00000000");
  WriteBytes(File(), file);
  cWindowPos read;
  ASSERT_TRUE(ReadWindowPos(read));
  // Reading moves the stored position so that X becomes 0 and Y 1040, the bottom of the work area
  // set up in SetUp.
  EXPECT_EQ(read.m_nX, 0);
  EXPECT_EQ(read.m_nY, 1040);
}

// As a window manager holds a window to the desktop (1920 x 1080 here); a size the program
// wrote, maximised or not, is never larger and is kept as it is.
TEST_F(WindowPosTest, TheClientSizeIsHeldToTheDesktop) {
  struct SIZECASE {
    std::int32_t nWidth, nHeight;
    bool bRead;
    int nReadWidth, nReadHeight;
  };
  // The extremes show that a huge size is cut to the desktop without overflow, and that the most
  // negative one is refused like any other size not above zero.
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  const SIZECASE cases[] = {
      {640, 480, true, 640, 480},
      {1280, 960, true, 1280, 960},
      {1904, 1001, true, 1904, 1001},  // maximised in the work area
      {1920, 1080, true, 1920, 1080},
      {640, 268435680, true, 640, 1080},  // a whole multiple of 640 x 480
      {4000, 300, true, 1920, 300},
      {kMost, kMost, true, 1920, 1080},
      {0, 480, false, 0, 0},
      {640, 0, false, 0, 0},
      {-640, 480, false, 0, 0},
      {kLeast, kLeast, false, 0, 0},
  };
  for (const SIZECASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight));
    Bytes file = Hex("DF030000 05000000");
    // Position 100, 50 and maximised 1 are the same in every case, so each case that is read must
    // give them back unchanged.
    for (std::int32_t value : {100, 50, c.nWidth, c.nHeight, 1, 0}) AppendInt32(file, value);
    WriteBytes(File(), file);
    cWindowPos read;
    ASSERT_EQ(ReadWindowPos(read), c.bRead);
    // A refused case has no fields to compare; only the result of the read is checked.
    if (!c.bRead) continue;
    EXPECT_EQ(read.m_nWidth, c.nReadWidth);
    EXPECT_EQ(read.m_nHeight, c.nReadHeight);
    EXPECT_EQ(read.m_nX, 100);
    EXPECT_EQ(read.m_nY, 50);
    EXPECT_EQ(read.m_bMaximized, 1);
  }
}

TEST_F(WindowPosTest, ShortDamagedOrEmptySizesAreNotRead) {
  const Bytes cases[] = {
      Hex("DF030000 05000000 C0000000"),                                           // short
      Hex("DF030000 05000000 C0000000 90000000 00000000 C0030000 00000000 00000000"),  // width 0
      Hex("DF030000 05000000 C0000000 90000000 80020000 FFFFFFFF 00000000 00000000"),  // height < 0
      Hex("E8030000 05000000 C0000000 90000000 80020000 E0010000 00000000 00000000"),  // too new
  };
  for (const Bytes& bytes : cases) {
    WriteBytes(File(), bytes);
    cWindowPos read;
    // A value no read would produce, to show that a failed read leaves the output untouched.
    read.m_nWidth = 7;
    EXPECT_FALSE(ReadWindowPos(read)) << ToHex(bytes);
    EXPECT_EQ(read.m_nWidth, 7) << ToHex(bytes);
  }
  // A missing file also counts as not read.
  std::filesystem::remove(File());
  cWindowPos read;
  EXPECT_FALSE(ReadWindowPos(read));
}

TEST_F(WindowPosTest, NothingIsWrittenAfterAFatalError) {
  WriteBytes(File(), kFile);
  // The flag is global, so it is cleared again at the end for the tests that follow.
  bFatalError = 1;
  cWindowPos pos;
  EXPECT_FALSE(WriteWindowPos(pos));
  // After the refused write the file is byte for byte what was there before.
  EXPECT_EQ(ReadBytes(File()), kFile);
  bFatalError = 0;
}

}  // namespace
