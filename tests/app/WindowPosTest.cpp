// "user_data\Window.dat": byte for byte, and the files that count as not read.
#include "app/WindowPos.h"

#include <gtest/gtest.h>

#include "foundation/FatalError.h"
#include "platform/ScreenWindow.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class WindowPosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_dir / "user_data");
    nVersion = kFormatVersion;
    bFatalError = 0;
    const RECT desktop{0, 0, 1920, 1080}, work{0, 0, 1920, 1040};
    OverrideScreenDesktop(&desktop, &work);
  }
  void TearDown() override { OverrideScreenDesktop(nullptr, nullptr); }
  std::filesystem::path File() const { return m_dir / "user_data" / "Window.dat"; }

  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
};

const Bytes kFile = Hex("DF030000 05000000 C0000000 90000000 00050000 C0030000 01000000 00000000");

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
  EXPECT_EQ(read.m_nX, 0);
  EXPECT_EQ(read.m_nY, 1040);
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
    read.m_nWidth = 7;
    EXPECT_FALSE(ReadWindowPos(read)) << ToHex(bytes);
    EXPECT_EQ(read.m_nWidth, 7) << ToHex(bytes);
  }
  std::filesystem::remove(File());
  cWindowPos read;
  EXPECT_FALSE(ReadWindowPos(read));
}

TEST_F(WindowPosTest, NothingIsWrittenAfterAFatalError) {
  WriteBytes(File(), kFile);
  bFatalError = 1;
  cWindowPos pos;
  EXPECT_FALSE(WriteWindowPos(pos));
  EXPECT_EQ(ReadBytes(File()), kFile);
  bFatalError = 0;
}

}  // namespace
