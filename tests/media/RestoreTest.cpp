// Device loss and surface loss, injected into the software device: the Direct3D reset that
// makes every surface again, the DirectDraw restore of the surface table, and the present that
// reports a loss.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "foundation/FrameTimer.h"
#include "media/gfx/Fill.h"
#include "media/gfx/FrameLimit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Present.h"
#include "media/gfx/Restore.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "platform/ScreenWindow.h"

using namespace gfx_test;

namespace {

// Eight palette indices, used for the 4 x 2 images of both fixtures. Direct3D expects them widened
// through PalRaw, while 8-bit DirectDraw keeps them raw.
const std::vector<std::uint8_t> kImage = {1, 2, 3, 4, 5, 6, 7, 8};

// A 32-bit Direct3D session with three kinds of surface: one made from a bitmap file, a
// video-memory render target filled with palette index 5, and a system-memory surface with one
// marked pixel.
class Direct3DLossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fault left over from an earlier test would otherwise make these creations fail.
    ClearSoftFaults();
    m_Session.MakeImage(&m_sdFile, "Image.bmp", 4, 2, kImage);
    ASSERT_TRUE(DDCreateSurface(&m_sdTarget, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillPal(&m_sdTarget, 5);
    ASSERT_TRUE(DDCreateSurface(&m_sdSystem, 4, 4, 1, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    m_sdSystem.Surface()->SetPixel(1, 1, 0xFF123456u);
  }
  void TearDown() override {
    DDReleaseSurface(&m_sdFile);
    DDReleaseSurface(&m_sdTarget);
    DDReleaseSurface(&m_sdSystem);
    ClearSoftFaults();
  }
  // Injects a device loss and checks that the next present reports it by returning 0. Every loss
  // test starts from this state.
  void LoseDevice() {
    InjectSoftFault(SOFTFAULT_DEVICE_LOST);
    ASSERT_EQ(DDPresent(0, FALSE, nullptr), 0);
  }

  // Declared first, so it is built before SetUp creates surfaces and destroyed after the surface
  // data.
  cGfxSession m_Session{kD3D32};
  DDSURFACEDATA m_sdFile;
  DDSURFACEDATA m_sdTarget;
  DDSURFACEDATA m_sdSystem;
};

TEST_F(Direct3DLossTest, TheResetMakesEverySurfaceAgainAndKeepsSystemMemory) {
  // Each weak pointer shows whether the restore replaced its surface object (the pointer expired)
  // or kept it.
  const std::weak_ptr<cSoftSurface> fileBefore = HeldImage(m_sdFile);
  const std::weak_ptr<cSoftSurface> targetBefore = HeldImage(m_sdTarget);
  const std::weak_ptr<cSoftSurface> systemBefore = HeldImage(m_sdSystem);
  const std::vector<std::uint32_t> targetFilled = RawRect(m_sdTarget, 0, 0, 8, 8);
  LoseDevice();
  ASSERT_EQ(DDRestoreSurface(), 1);

  EXPECT_TRUE(fileBefore.expired());  // made again from its file
  ASSERT_NE(m_sdFile.Surface(), nullptr);
  EXPECT_EQ(m_sdFile.bRestored, 0);
  std::vector<std::uint32_t> image;
  for (std::uint8_t i : kImage) image.push_back(PalRaw(i));
  EXPECT_EQ(RawRect(m_sdFile, 0, 0, 4, 2), image);

  EXPECT_TRUE(targetBefore.expired());  // made again empty: its owner draws it again
  ASSERT_NE(m_sdTarget.Surface(), nullptr);
  EXPECT_EQ(m_sdTarget.bRestored, 1);
  // A surface made again empty no longer holds the palette-5 fill.
  EXPECT_NE(RawRect(m_sdTarget, 0, 0, 8, 8), targetFilled);

  EXPECT_EQ(systemBefore.lock().get(), m_sdSystem.Surface());  // a system-memory texture keeps its image
  EXPECT_EQ(Raw(m_sdSystem, 1, 1), 0xFF123456u);
  EXPECT_EQ(m_sdSystem.bRestored, 1);

  // After the reset the back buffer again wraps the device's own, and presenting succeeds.
  EXPECT_EQ(sdBackBuffer.Surface(), lpDevice->BackBuffer().get());
  EXPECT_EQ(DDPresent(0, FALSE, nullptr), 1);
}

TEST_F(Direct3DLossTest, ADeviceThatCannotBeResetYetFailsUntilItCan) {
  LoseDevice();
  InjectSoftFault(SOFTFAULT_NOT_RESETTABLE);
  // While the device cannot be reset, the restore releases the surfaces and fails. The next call,
  // with no fault injected again, resets the device and makes the surfaces anew.
  EXPECT_EQ(DDRestoreSurface(), 0);
  EXPECT_EQ(m_sdFile.Surface(), nullptr);  // released, waiting for the reset
  EXPECT_EQ(DDRestoreSurface(), 1);
  EXPECT_NE(m_sdFile.Surface(), nullptr);
}

TEST_F(Direct3DLossTest, AFailedResetFails) {
  LoseDevice();
  InjectSoftFault(SOFTFAULT_RESET);
  EXPECT_EQ(DDRestoreSurface(), 0);
  // A reset that fails once makes the restore return 0, and the following call succeeds.
  EXPECT_EQ(DDRestoreSurface(), 1);
}

TEST_F(Direct3DLossTest, ADeviceThatWasNotLostKeepsItsSurfaces) {
  const std::weak_ptr<cSoftSurface> target = HeldImage(m_sdTarget);
  const std::vector<std::uint32_t> filled = RawRect(m_sdTarget, 0, 0, 8, 8);
  // Without a loss the restore returns 1 and replaces nothing: the same object, the same pixels
  // and no restored flag.
  EXPECT_EQ(DDRestoreSurface(), 1);
  EXPECT_EQ(target.lock().get(), m_sdTarget.Surface());
  EXPECT_EQ(RawRect(m_sdTarget, 0, 0, 8, 8), filled);
  EXPECT_EQ(m_sdTarget.bRestored, 0);
}

TEST(PresentTest, AFullScreenLossMinimisesTheWindowAndAWindowedOneDoesNot) {
  for (const GFXMODE& mode : {kD3D32, kD3D16Full}) {
    cGfxSession session(mode);
    InjectSoftFault(SOFTFAULT_DEVICE_LOST);
    EXPECT_EQ(DDPresent(0, FALSE, nullptr), 0);
    // The expected minimised state follows each mode's bWindow. SW_RESTORE then undoes the
    // minimising, so the next mode starts from a normal window.
    EXPECT_EQ(IsScreenWindowMinimized(nullptr), mode.bWindow == 0) << mode.pszName;
    ShowScreenWindow(nullptr, SW_RESTORE);
  }
  // The screen window outlives the sessions, so it is closed once, here.
  CloseScreenWindow(nullptr);
}

TEST(PresentTest, DirectDrawPresentsNothingAndRestoresNoDevice) {
  cGfxSession session(kDD32);
  // In DirectDraw, present returns 1 even with a frame rate given, and neither the restore nor the
  // frame limit refuses.
  EXPECT_EQ(DDPresent(60, FALSE, nullptr), 1);
  EXPECT_EQ(DDRestoreSurface(), 1);
  EXPECT_TRUE(LimitFPS(60, 0, nullptr));
}

// A frame clock whose time the test sets by hand, starting at 1000 ms.
class cFakeClock : public cFrameClock {
 public:
  std::uint32_t Now() override { return m_dwNow; }
  std::uint32_t m_dwNow = 1000;
};

TEST(PresentTest, Direct3DPacesOnTheFrameScheduleWhateverTheVerticalSync) {
  cGfxSession session(kD3D32);
  // Vertical sync is switched on to show that the pacing does not depend on it.
  bVSync = 1;
  cFakeClock clock;
  SetFrameClock(&clock);
  // The first call starts the schedule at 1000 and lets the frame through. At 60 frames a second,
  // frame 1 falls at 1016.67, so 1016 is too early and 1017 is late enough.
  EXPECT_TRUE(LimitFPS(60, 0, nullptr));
  clock.m_dwNow = 1016;
  EXPECT_FALSE(LimitFPS(60, 0, nullptr));  // frame 1 is due at 16.67 ms
  clock.m_dwNow = 1017;
  EXPECT_TRUE(LimitFPS(60, 0, nullptr));
  // A rate of 0 lets the frame through at once.
  EXPECT_TRUE(LimitFPS(0, 0, nullptr));
  // Puts back the default clock so that later tests do not read the fake one.
  SetFrameClock(nullptr);
}

class DirectDrawLossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes the two 8-bit bitmaps that rows 0 and 2 of the surface table load from.
    m_Session.WriteBitmap8("Video.bmp", 4, 2, kImage);
    m_Session.WriteBitmap8("System.bmp", 4, 2, kImage);
    const int rows[] = {0, 1, 2};
    // Loads table rows 0, 1 and 2 into m_aTable, as m_aParams describes them.
    ASSERT_TRUE(DDLoadSurfaceTable(m_aTable, rows, 3));
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : m_aTable) DDReleaseSurface(&sd);
  }
  DDSURFACEDATA m_aTable[3];
  // Row 0 is a video-memory image from a file, row 1 an empty 4 x 4 surface, and row 2 an image
  // kept in system memory, as the restore test reads them back.
  DDSURFACEPARAM m_aParams[3] = {
      {"bmp\\Video.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"E", 1, 0, 0, 0, 0, 0, 0, 0, 4, 4},
      {"bmp\\System.bmp", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // Declared after the table and the parameters whose addresses it takes, so that both exist
  // before the session is built.
  cGfxSession m_Session{kDD8, m_aTable, m_aParams, 3};
};

TEST_F(DirectDrawLossTest, RestoreReloadsVideoMemoryImagesAndThePalette) {
  DDFillPal(&m_aTable[1], 9);
  // A changed palette entry shows whether the restore hands the palette to the screen again.
  palScreen[5] = PALETTEENTRY{1, 2, 3, 0};
  // Loses every surface of the DirectDraw object at once.
  lpDD->LoseSurfaces();
  EXPECT_TRUE(sdPrimary.Surface()->IsLost());
  EXPECT_EQ(Raw(m_aTable[0], 0, 0), 0u);  // a video-memory image is gone
  ASSERT_TRUE(DDRestore());
  EXPECT_FALSE(sdPrimary.Surface()->IsLost());
  EXPECT_FALSE(sdBackBuffer.Surface()->IsLost());
  std::vector<std::uint32_t> image(kImage.begin(), kImage.end());
  EXPECT_EQ(RawRect(m_aTable[0], 0, 0, 4, 2), image);  // loaded again from its file
  EXPECT_EQ(m_aTable[0].bRestored, 0);
  EXPECT_EQ(m_aTable[1].bRestored, 1);  // an empty one: its owner draws it again
  EXPECT_EQ(RawRect(m_aTable[2], 0, 0, 4, 2), image);  // system memory kept its pixels
  EXPECT_EQ(m_aTable[2].bRestored, 0);
  EXPECT_FALSE(m_aTable[2].Surface()->IsLost());
  // Entry 5, set before the loss, reaches the screen's palette through the restore.
  EXPECT_EQ(lpDD->Palette()[5].peBlue, 3);
}

TEST_F(DirectDrawLossTest, NothingIsDoneWhileThePrimarySurfaceIsNotLost) {
  palScreen[5] = PALETTEENTRY{1, 2, 3, 0};
  const std::uint8_t before = lpDD->Palette()[5].peBlue;
  EXPECT_TRUE(DDRestore());
  EXPECT_EQ(lpDD->Palette()[5].peBlue, before);
  // With nothing lost, the palette is not sent again and no surface is marked restored.
  EXPECT_EQ(m_aTable[1].bRestored, 0);
}

TEST_F(DirectDrawLossTest, AnOwnersLostSurfaceIsLoadedAgain) {
  DDSURFACEDATA owned;
  m_Session.MakeImage(&owned, "Owned.bmp", 4, 2, kImage);
  lpDD->LoseSurfaces();
  // A surface outside the table is restored by its owner's own call. This reloads it from its file
  // and, unlike table row 0, sets bRestored.
  EXPECT_TRUE(DDRestoreLostSurface(&owned));
  EXPECT_EQ(owned.bRestored, 1);
  EXPECT_EQ(RawRect(owned, 0, 0, 4, 2), std::vector<std::uint32_t>(kImage.begin(), kImage.end()));
  EXPECT_TRUE(DDRestoreLostSurface(&owned));  // no longer lost: nothing to do
  DDReleaseSurface(&owned);
}

}  // namespace
