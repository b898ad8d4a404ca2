#include "project/SaveSlot.h"

#include <gtest/gtest.h>

#include "FontSession.h"
#include "UserFileFixture.h"
#include "media/gfx/Fill.h"
#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SystemFonts.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace project_test;
namespace fs = std::filesystem;

namespace {

class SaveSlotTest : public cUserFileTest {
 protected:
  void SetUp() override {
    cUserFileTest::SetUp();
    vSaveSlot.assign(kSaveSlots, cSaveSlot());
  }
  fs::path Slot(int number) const {
    cString path;
    SaveSlotPath(path, number);
    return m_dir / ("user_data/story/" + path.substr(path.rfind('\\') + 1));
  }
};

TEST_F(SaveSlotTest, SlotFilesAreNumberedFromOne) {
  cString path;
  SaveSlotPath(path, 0);
  EXPECT_EQ(path, "user_data\\story\\Story01.dat");
  SaveSlotPath(path, 98);
  EXPECT_EQ(path, "user_data\\story\\Story99.dat");
  EXPECT_EQ(vSaveSlot.size(), 99u);
}

// A save fills the slot row with its time; a failed save reports 0 and leaves the row.
TEST_F(SaveSlotTest, SavingNotesTheSlotOnlyWhenWritten) {
  svPlay.m_nScore = 5;
  ASSERT_EQ(svPlay.SaveSlot(2), 1);
  EXPECT_TRUE(fs::exists(Slot(2)));
  EXPECT_EQ(vSaveSlot[2].m_bUsed, 1);
  EXPECT_NE(vSaveSlot[2].m_stTime.wYear, 0);
  EXPECT_EQ(vSaveSlot[2].m_stTime.wMinute, svPlay.m_stTime.wMinute);

  fs::remove_all(m_dir / "user_data" / "story");
  EXPECT_EQ(svPlay.SaveSlot(3), 0);
  EXPECT_EQ(vSaveSlot[3].m_bUsed, 0);
  bFatalError = 1;
  fs::create_directory(m_dir / "user_data" / "story");
  EXPECT_EQ(svPlay.SaveSlot(3), 0);
  EXPECT_EQ(vSaveSlot[3].m_bUsed, 0);
  EXPECT_FALSE(fs::exists(Slot(3)));
}

// Loading fixes the lives by the mode's rule: unlimited lives stay unlimited, a game saved with
// unlimited lives in a project that now counts them gets the start lives.
TEST_F(SaveSlotTest, LoadingFixesTheLivesOfTheMode) {
  sysProject.m_vInfiniteLives = {0, 1, 0, 0};
  sysProject.m_vStartLives = {4, 6, 5, 99};
  cSaveData save;
  save.m_nLives = kUnlimitedLives;
  save.m_nStartLives = 3;
  ASSERT_EQ(save.SaveSlot(0), 1);
  ASSERT_EQ(save.SaveFile(strPath[PATH_CHALLENGE_SAVE].c_str()), 1);

  ASSERT_EQ(svPlay.LoadSlot(0), 1);
  EXPECT_EQ(svPlay.m_nLives, 4);
  EXPECT_EQ(svPlay.m_nStartLives, 3);
  svPlay = cSaveData();
  ASSERT_EQ(svPlay.LoadChallenge(), 1);
  EXPECT_EQ(svPlay.m_nLives, kUnlimitedLives);
  EXPECT_EQ(svPlay.m_nStartLives, kUnlimitedLives);

  save.m_nLives = 2;
  ASSERT_EQ(save.SaveSlot(0), 1);
  ASSERT_EQ(svPlay.LoadSlot(0), 1);
  EXPECT_EQ(svPlay.m_nLives, 2);

  // A missing file is refused and changes nothing.
  svPlay.m_nLives = 8;
  EXPECT_EQ(svPlay.LoadSlot(5), 0);
  fs::remove(m_dir / "user_data" / "challenge" / "Challenge.dat");
  EXPECT_EQ(svPlay.LoadChallenge(), 0);
  EXPECT_EQ(svPlay.m_nLives, 8);
}

// Used slots show their time; a file that is damaged or newer than the program counts as used
// and unreadable; it cannot be continued.
TEST_F(SaveSlotTest, ScanShowsUsedEmptyAndUnreadableSlots) {
  cSaveData save;
  ASSERT_EQ(save.SaveSlot(0), 1);
  const SYSTEMTIME time = save.m_stTime;
  Bytes newer = ReadBytes(Slot(0));
  newer[0] = 0xE0;  // 992
  WriteBytes(Slot(2), newer);
  const Bytes whole = ReadBytes(Slot(0));
  WriteBytes(Slot(3), Bytes(whole.begin(), whole.begin() + 100));

  cVector<cSaveSlot> slots(kSaveSlots);
  slots[1].m_bUsed = 1;
  ScanSaveSlots(slots);
  EXPECT_EQ(slots[0].m_bUsed, 1);
  EXPECT_EQ(slots[0].m_bUnreadable, 0);
  EXPECT_EQ(slots[0].m_stTime.wSecond, time.wSecond);
  EXPECT_EQ(slots[0].m_stTime.wDay, time.wDay);
  EXPECT_EQ(slots[1].m_bUsed, 0);
  for (int i : {2, 3}) {
    EXPECT_EQ(slots[i].m_bUsed, 1) << i;
    EXPECT_EQ(slots[i].m_bUnreadable, 1) << i;
    EXPECT_EQ(slots[i].m_stTime.wYear, 0) << i;
    EXPECT_EQ(svPlay.LoadSlot(i), 0) << i;
  }
  EXPECT_EQ(slots[98].m_bUsed, 0);
}

// Rows of slots: the number, the time of a used slot, a line of colour 240 between rows.
TEST_F(SaveSlotTest, SlotListDrawsNumbersTimesAndLines) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  cVector<cSaveSlot> slots(4);
  slots[1].m_bUsed = 1;
  slots[1].m_stTime = SYSTEMTIME{2023, 7, 0, 9, 8, 5, 0, 0};
  slots[2].m_bUsed = slots[2].m_bUnreadable = 1;
  DDSURFACEDATA* target = session.Target(400, 120);
  DrawSaveSlotList(target, 20, 10, slots, 1, 4);

  DDSURFACEDATA* expected = session.Target(400, 120);
  Font& font = ftSystem[kMediumFont];
  font.DrawBox(expected, 20, 10, 320, 64);
  font.Draw(expected, 36, 10, "2", 0);
  font.Draw(expected, 84, 10, "2023/07/09 08:05", 0);
  font.Draw(expected, 36, 26, "3", 0);
  font.Draw(expected, 84, 26, "----/--/-- --:--", 0);
  font.Draw(expected, 36, 42, "4", 0);
  for (int row = 0; row < 3; ++row) DDFillRectPal(expected, 20, 10 + 16 * row + 15, 320, 1, 240);
  ExpectSamePixels(*target, *expected);
  EXPECT_EQ(target->Surface()->Pixel(30, 25), session.FramePixel());
  EXPECT_NE(target->Surface()->Pixel(30, 73), session.FramePixel());  // none below the last row
  EXPECT_EQ(target->Surface()->Pixel(30, 73), session.SkinPixel());
}

}  // namespace
