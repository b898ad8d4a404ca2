// The dialogs in a real X window under Xvfb: the window shows what the dialog drew, scaled with
// the frame, and clicks at the scaled place reach the controls. The test starts itself again
// under xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "app/BootDialog.h"
#include "app/MainWindow.h"
#include "app/NameDialog.h"
#include "app/WindowRegistry.h"
#include "platform/ScreenWindow.h"
#include "play/SceneMgr.h"
#include "project/BootData.h"
#include "project/OptionData.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kDialogXvfbTests = XvfbOnly("DialogXvfbTest.*");

class DialogXvfbTest : public DialogFixture {
 protected:
  // The window's picture: the frame at the scale, centred.
  void ExpectShown(const std::vector<std::uint32_t>& picture, int scale) {
    std::vector<std::uint32_t> shot;
    int w = 0, h = 0;
    ASSERT_TRUE(CaptureScreenWindow(m_hWnd, shot, w, h));
    const int left = (w - 640 * scale) / 2, top = (h - 480 * scale) / 2;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    int wrong = 0;
    for (int y = 0; y < 480 * scale; ++y)
      for (int x = 0; x < 640 * scale; ++x)
        if ((shot[(top + y) * w + left + x] & 0xFFFFFF) != picture[(y / scale) * 640 + x / scale]) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(DialogXvfbTest, TheBootDialogAndTheNameDialogInARealWindow) {
  fs::create_directories(m_dir / "user_data");
  iniSystem.English = 1;
  sysProject.m_strTitle = "Game";
  cBootData boot;
  cBootDialog bootDialog(wndMain, 1, wrMain, boot);
  ASSERT_TRUE(bootDialog.Begin());
  ExpectShown(bootDialog.Picture(), 1);
  ClickItem(bootDialog, IDC_BOOT_DIRECTDRAW);
  ASSERT_TRUE(Run(bootDialog));
  ExpectShown(bootDialog.Picture(), 1);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Run(bootDialog));
  EXPECT_EQ(bootDialog.Finish(), 1);
  EXPECT_EQ(boot.m_bUseD3D, 0);

  // At twice the size the dialog doubles with the frame; the mouse works in window pixels.
  SetScreenWindowScale(m_hWnd, 2);
  smMain.m_nEntryItem = kEntryItemOptions;
  optUser.m_strRankingName = "old";
  cNameDialog nameDialog(wndMain, 1, wrMain);
  ASSERT_TRUE(nameDialog.Begin());
  Type(u8"あb");
  ASSERT_TRUE(Run(nameDialog));
  ExpectShown(nameDialog.Picture(), 2);
  const POINT ok = CentreOf(ItemOnScreen(nameDialog, IDC_NAME_OK));
  Click(ok.x * 2, ok.y * 2);
  EXPECT_FALSE(Run(nameDialog));
  EXPECT_EQ(nameDialog.Finish(), 1);
  EXPECT_EQ(optUser.m_strRankingName, Sjis(u8"あb"));
  smMain.m_nEntryItem = 0;
  iniSystem.English = 0;
}

TEST(DialogXvfbRunTest, RunsTheRealWindowTestsUnderXvfb) {
  const fs::path xvfbRun = FindXvfbRun();
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  cTempDir runtime;
  std::vector<std::string> args = XvfbRunArgs("1600x1200x24");
  args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), std::string("--gtest_filter=") + kDialogXvfbTests});
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const RUNRESULT run = RunProgram(xvfbRun.string(), args, {},
                                   {"VARNOKE_UNDER_XVFB=1", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0",
                                    "XDG_RUNTIME_DIR=" + runtime.Path().string()});
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 1 test"), std::string::npos) << run.strStdout;
}

}  // namespace
