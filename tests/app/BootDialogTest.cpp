// The boot dialog: the stored choice shown, Start storing and writing "Boot.dat", cancel, the
// English texts and the placement over the still black window.
#include "app/BootDialog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogCtrl.h"
#include "app/MainWindow.h"
#include "app/WindowRegistry.h"
#include "platform/ScreenWindow.h"
#include "platform/TextCodec.h"
#include "project/BootData.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Each test works in the fixture's temporary folder, where user_data must exist for Start to write
// Boot.dat.
class BootDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    fs::create_directories(m_dir / "user_data");
    // The title becomes the dialog's caption; TearDown puts both globals back so later tests see
    // the defaults.
    iniSystem.English = 0;
    sysProject.m_strTitle = Sjis(u8"テストゲーム");
  }
  void TearDown() override {
    iniSystem.English = 0;
    sysProject.m_strTitle.clear();
    DialogFixture::TearDown();
  }
  // Only valid for ids of button items, since the item is cast without a check.
  static int Checked(const cDialog& dialog, int nId) {
    return static_cast<const cButtonItem*>(dialog.GetDlgItem(nId))->GetCheck();
  }
  Bytes BootDat() const { return ReadBytes(m_dir / "user_data" / "Boot.dat"); }
};

// A default cBootData holds m_bUseD3D 1, so the Direct3D radio is the one shown set.
TEST_F(BootDialogTest, AFirstStartPreselectsDirect3DAndStartWritesTheChoice) {
  cBootData boot;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(dialog.Caption(), Sjis(u8"テストゲーム"));
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DIRECT3D), 1);
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DIRECTDRAW), 0);
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DONT_ASK), 0);
  // Focus starts on Start, so the Return key below presses it.
  EXPECT_EQ(dialog.Focus()->Id(), IDC_BOOT_START);
  Key(SDL_SCANCODE_RETURN);
  // Run returns false once the dialog has ended.
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  // Little-endian words: the third is m_bUseD3D, the fourth m_bDontAsk, as the next tests show by
  // changing them.
  EXPECT_EQ(BootDat(), Hex("DF030000 02000000 01000000 00000000 00000000"));
}

TEST_F(BootDialogTest, DirectDrawWithTheTickIsKeptForLaterStarts) {
  cBootData boot;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  ClickItem(dialog, IDC_BOOT_DIRECTDRAW);
  ClickItem(dialog, IDC_BOOT_DONT_ASK);
  ClickItem(dialog, IDC_BOOT_START);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(boot.m_bUseD3D, 0);
  EXPECT_EQ(boot.m_bDontAsk, 1);
  // The same file as the first test, with the third word now 0 and the fourth 1.
  EXPECT_EQ(BootDat(), Hex("DF030000 02000000 00000000 01000000 00000000"));
}

// Only the values 0 and 1 tick a radio button; any other value leaves both unset and is written
// back unchanged.
TEST_F(BootDialogTest, AStoredChoiceOtherThanBothShowsNoRadioButtonSetAndStaysUnlessPicked) {
  cBootData boot;
  boot.m_bUseD3D = 5;
  boot.m_bDontAsk = 1;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DIRECT3D), 0);
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DIRECTDRAW), 0);
  EXPECT_EQ(Checked(dialog, IDC_BOOT_DONT_ASK), 1);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  EXPECT_EQ(boot.m_bUseD3D, 5);  // start-up takes anything but 1 as DirectDraw
  EXPECT_EQ(BootDat(), Hex("DF030000 02000000 05000000 01000000 00000000"));
}

// Runs once with the owner window's close event and once with the Cancel button; both finish with
// 0 and leave the choice as it was.
TEST_F(BootDialogTest, CancelAndTheCloseBoxWriteNothing) {
  for (const bool closeBox : {false, true}) {
    cBootData boot;
    cBootDialog dialog(wndMain, 1, wrMain, boot);
    ASSERT_TRUE(dialog.Begin());
    ClickItem(dialog, IDC_BOOT_DIRECTDRAW);
    if (closeBox) CloseOwner();
    else ClickItem(dialog, IDC_BOOT_CANCEL);
    EXPECT_FALSE(Run(dialog));
    EXPECT_EQ(dialog.Finish(), 0);
    // DirectDraw was clicked before closing, yet the stored value stays at its default 1.
    EXPECT_EQ(boot.m_bUseD3D, 1);
    EXPECT_FALSE(fs::exists(m_dir / "user_data" / "Boot.dat"));
  }
}

TEST_F(BootDialogTest, AFailedWriteIsNotReportedAndTheChoiceHolds) {
  // With the folder gone the write of Boot.dat fails; the recorder catches any message box, and
  // none appears.
  fs::remove_all(m_dir / "user_data");
  cBoxRecorder boxes;
  cBootData boot;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  ClickItem(dialog, IDC_BOOT_DIRECTDRAW);
  ClickItem(dialog, IDC_BOOT_START);
  EXPECT_FALSE(Run(dialog));
  EXPECT_EQ(dialog.Finish(), 1);
  // The clicked choice is still stored in boot even though nothing reached the disk.
  EXPECT_EQ(boot.m_bUseD3D, 0);
  EXPECT_TRUE(boxes.m_vTexts.empty());
}

TEST_F(BootDialogTest, EnglishReplacesTheTexts) {
  iniSystem.English = 1;
  cBootData boot;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  const auto text = [&](int id) { return dialog.GetDlgItem(id)->Text(); };
  EXPECT_EQ(text(IDC_BOOT_START), "Start");
  EXPECT_EQ(text(IDC_BOOT_CANCEL), "Cancel");
  EXPECT_EQ(text(IDC_BOOT_GROUP), "Drawing mode");
  EXPECT_EQ(text(IDC_BOOT_DIRECT3D), "Direct3D");
  EXPECT_EQ(text(IDC_BOOT_DIRECTDRAW), "DirectDraw");
  EXPECT_EQ(text(IDC_BOOT_DETAIL), "Configure the detail settings at \"System.ini\".");
  EXPECT_EQ(text(IDC_BOOT_DONT_ASK), "Do not ask this dialog again");
  // The first dialog is ended and finished before a second one is begun with English off.
  dialog.End(0);
  dialog.Finish();
  iniSystem.English = 0;
  cBootDialog japanese(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(japanese.Begin());
  EXPECT_EQ(japanese.GetDlgItem(IDC_BOOT_START)->Text(), Sjis(u8"ゲーム開始"));
  EXPECT_EQ(japanese.GetDlgItem(IDC_BOOT_DETAIL)->Text(),
            Sjis(u8"詳細な設定は環境設定ファイル「System.ini」で行って下さい。"));
  japanese.End(0);
  japanese.Finish();
}

TEST_F(BootDialogTest, BeforeTheGraphicsItShowsTheHiddenWindowOverBlackAndHidesItAgain) {
  // The owner window starts hidden; Begin shows it, and Finish hides it again.
  ShowScreenWindow(m_hWnd, SW_HIDE);
  cBootData boot;
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(dialog.Begin());
  EXPECT_TRUE(IsScreenWindowVisible(m_hWnd));
  // The frame sits at (133, 104), and the cursor is moved to 181, 198 past that corner.
  ExpectPlaced(dialog, POINT{320 - 187, 240 - 136}, POINT{320 - 187 + 181, 240 - 136 + 198});
  const std::vector<std::uint32_t> shot = Screenshot();
  // The whole 640×480 screen matches the dialog's own picture, with black corners around it.
  EXPECT_EQ(shot, dialog.Picture());
  EXPECT_EQ(shot[0], 0u);
  EXPECT_EQ(shot[479 * 640 + 639], 0u);
  dialog.End(0);
  dialog.Finish();
  EXPECT_FALSE(IsScreenWindowVisible(m_hWnd));
}

}  // namespace
