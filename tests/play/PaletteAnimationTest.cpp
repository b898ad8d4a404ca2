// The colour animation of every scene's drawing and the colour sets of the 8-bit screen.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "play/BlendSet.h"
#include "play/PaletteAnimation.h"
#include "project/SystemData.h"

using namespace gfx_test;
using testing_support::Bytes;

namespace {

class PaletteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The animation state and colour table are globals, so each test starts from zeroed entries.
    // Step 16 is the step that ChannelOnCall assumes.
    paAnimation = PALETTEANIMATION{};
    for (ANIMCOLOR& c : tblAnimColor) c = ANIMCOLOR{};
    sysProject.m_nPaletteAnimStep = 16;
  }
};

// Alpha is always opaque; for example, Argb(240, 0, 60) is 0xFFF0003C.
std::int32_t Argb(int r, int g, int b) { return static_cast<std::int32_t>(0xFF000000u | r << 16 | g << 8 | b); }

// The value a channel shows on call n (from 1) with step 16: up 0 ... 240, down 240 ... 16, up
// again from 16.
int ChannelOnCall(int n) {
  // The turning values are shown on two calls in a row: calls 16 and 17 both give 240, and calls
  // 31 and 32 both give 16; call 33 gives 32.
  if (n <= 16) return (n - 1) * 16;
  if (n <= 31) return 240 - (n - 17) * 16;
  return 16 + (n - 32) * 16;
}

TEST_F(PaletteAnimationTest, Direct3DChannelsSwingAndTheTintTurnsAfterACycle) {
  cGfxSession session(kD3D32);
  // 33 calls cover one full swing up and down plus the first two steps of the next.
  for (int call = 1; call <= 33; ++call) {
    AnimatePalette();
    const int v = ChannelOnCall(call);
    EXPECT_EQ(tblAnimColor[1].dwColor, Argb(v, v, v)) << call;
    EXPECT_EQ(tblAnimColor[1].nDrawMode, 7);
    EXPECT_EQ(tblAnimColor[2].nDrawMode, 10);
    EXPECT_EQ(tblAnimColor[3].dwColor, Argb(v, 0, 0));
    EXPECT_EQ(tblAnimColor[6].dwColor, Argb(v, v, 0));
    // The quarter channel uses integer division, for example 240 / 4 = 60 and 16 / 4 = 4.
    EXPECT_EQ(tblAnimColor[7].dwColor, Argb(v, 0, v / 4));
    EXPECT_EQ(tblAnimColor[8].dwColor, Argb(v / 4, 0, v));
    // The ninth channel completes its first cycle on call 31: red until then, then green.
    EXPECT_EQ(tblAnimColor[9].dwColor, call <= 31 ? Argb(v, 0, 0) : Argb(0, v, 0)) << call;
  }
  EXPECT_EQ(tblAnimColor[0].dwColor, 0);  // entry 0 is not animated
}

TEST_F(PaletteAnimationTest, EightBitScreensRotateFourEntryGroupsEverySixthCall) {
  cGfxSession session(kDD8);
  sysProject.m_bPaletteAnim = 1;
  PALETTEENTRY before[256];
  std::copy(palScreen, palScreen + 256, before);
  // The first five calls must leave every entry untouched byte for byte; only the sixth call
  // rotates.
  for (int i = 0; i < 5; ++i) AnimatePalette();
  EXPECT_EQ(0, std::memcmp(before, palScreen, sizeof before));
  AnimatePalette();
  // Entries 208 ... 239 form eight groups of four, each rotated one place: the new first entry is
  // the old last, and the new second is the old first. The device palette gets the same values.
  for (int first = 208; first < 240; first += 4) {
    EXPECT_EQ(palScreen[first].peRed, before[first + 3].peRed) << first;
    EXPECT_EQ(palScreen[first + 1].peRed, before[first].peRed) << first;
    EXPECT_EQ(palScreen[first + 3].peRed, before[first + 2].peRed) << first;
    EXPECT_EQ(lpDD->Palette()[first].peRed, before[first + 3].peRed) << first;
  }
  EXPECT_EQ(palScreen[207].peRed, before[207].peRed);
  EXPECT_EQ(palScreen[240].peRed, before[240].peRed);
  // SetUp only resets the step, so the flag is cleared by hand for later tests.
  sysProject.m_bPaletteAnim = 0;
}

class BlendSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each table file is 65536 bytes all equal to its set number, so any byte of aBlendTable shows
    // which file was loaded.
    std::filesystem::create_directories(m_Session.Dir() / "bmp" / "hbt");
    for (int n : {11, 12}) {
      Bytes table(65536, static_cast<std::uint8_t>(n));
      char name[16];
      std::snprintf(name, sizeof name, "hbt%02d.dat", n);
      testing_support::WriteBytes(m_Session.Dir() / "bmp" / "hbt" / name, table);
    }
    // The palette before loading, which the remap checks compare against.
    std::copy(palBase, palBase + 256, m_aOriginal.begin());
  }
  cGfxSession m_Session{kDD8};
  std::array<PALETTEENTRY, 256> m_aOriginal;
};

bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

TEST_F(BlendSetTest, SetTwelveRepeatsTheFirstColourGroup) {
  ASSERT_EQ(LoadBlendSet(12), 1);
  EXPECT_EQ(aBlendTable[0], 12);
  EXPECT_EQ(aBlendTable[65535], 12);
  // Entries 16 ... 207 repeat entries 16 ... 31 of the original. For example, entry 40 takes entry
  // 16 + 24 % 16 = 24, while the entries outside that band keep their colours.
  for (int i = 16; i <= 207; ++i) EXPECT_TRUE(Same(palBase[i], m_aOriginal[16 + (i - 16) % 16])) << i;
  for (int i : {0, 15, 208, 255}) EXPECT_TRUE(Same(palBase[i], m_aOriginal[i])) << i;
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(Same(palScreen[i], palBase[i])) << i;
  for (int i = 0; i < 255; ++i) EXPECT_TRUE(Same(lpDD->Palette()[i], palBase[i])) << i;
}

TEST_F(BlendSetTest, SetElevenRotatesEleven16EntryGroups) {
  ASSERT_EQ(LoadBlendSet(11), 1);
  EXPECT_EQ(aBlendTable[100], 11);
  // The 192-entry band is shifted by 16 with wraparound. Entry 16 takes the original entry 32, and
  // entry 207 takes 16 + 207 % 192 = 31.
  for (int i = 16; i <= 207; ++i) EXPECT_TRUE(Same(palBase[i], m_aOriginal[16 + (i - 16 + 192 - 176) % 192])) << i;
  for (int i = 0; i < 255; ++i) EXPECT_TRUE(Same(lpDD->Palette()[i], palBase[i])) << i;
}

TEST_F(BlendSetTest, AMissingTableFailsWithItsName) {
  ::testing::internal::CaptureStderr();
  // Set 3 has no file written, so loading fails with 0 and puts up a message naming the path under
  // bmp\hbt.
  EXPECT_EQ(LoadBlendSet(3), 0);
  const std::string box = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(box.find(testing_support::Utf8(u8"bmp\\hbt\\hbt03.dat の読み込みに失敗！")), std::string::npos) << box;
}

TEST(BlendSetModeTest, OnlyEightBitDirectDrawLoadsATable) {
  cGfxSession session(kD3D32);
  // With the 32-bit Direct3D mode, the call returns 1 even though no table file exists.
  EXPECT_EQ(LoadBlendSet(5), 1);  // no table file exists
}

}  // namespace
