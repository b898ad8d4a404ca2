// The boot dialog at the program's start, on copies of the sample project whose "System.ini"
// leaves the drawing library to the player ("Direct3D=2"), in Japanese and in English
// ("English=1"). Without a person the dialog answers as VARNOKE_MSGBOX says.
#include <gtest/gtest.h>

#include <csignal>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class BootStartTest : public ::testing::Test {
 protected:
  void SetUp() override { CopySampleProject(Project()); }
  fs::path Project() const { return m_dir / "game"; }
  // The sample asking for the drawing library, in English or not.
  void AskForTheLibrary(bool bEnglish) const {
    const std::string ini = std::string("Direct3D=2\nWindowMode=1\nBpp=0\nVSync=0\n") + (bEnglish ? "English=1\n" : "") +
                            "Exit\n";
    WriteBytes(Project() / "System.ini", Bytes(ini.begin(), ini.end()));
  }
  fs::path BootDat() const { return Project() / "user_data" / "Boot.dat"; }
  std::string Report() const { return ReadText(Project() / "Report_Game.txt"); }
  ::testing::AssertionResult Started() const {
    return WaitUntil("the report to name the display mode",
                     [&] { return Report().find("Bpp : ") != std::string::npos; }, kProgramStartMs);
  }
  static std::vector<std::string> Env(const char* answer) {
    return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", std::string("VARNOKE_MSGBOX=") + answer};
  }

  cTempDir m_dir;
};

TEST_F(BootStartTest, CancellingTheBootDialogEndsTheProgramQuietly) {
  AskForTheLibrary(false);
  // Not the first start: the data folder exists, so the only question is the boot dialog.
  fs::copy(Project() / "default", Project() / "data", fs::copy_options::recursive);
  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {Project().string()}, {}, Env("cancel"));
  EXPECT_EQ(run.nExitCode, 0);
  // The dialog was shown (its texts on standard error), and no box.
  EXPECT_NE(run.strStderr.find(Utf8(u8"ゲーム開始 | ゲーム中止 | 描画モード | Direct3D | DirectDraw")), std::string::npos)
      << run.strStderr;
  EXPECT_EQ(run.strStderr.find(Utf8(u8"[エラー]")), std::string::npos) << run.strStderr;
  EXPECT_EQ(Report().find("Bpp : "), std::string::npos);  // the graphics never started
  EXPECT_FALSE(fs::exists(BootDat()));
}

TEST_F(BootStartTest, StartingKeepsTheChoiceAndATickedDirectDrawIsNotAskedAgain) {
  AskForTheLibrary(true);
  {
    cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, Env("ok"));
    ASSERT_TRUE(Started()) << Report();
    run.Signal(SIGTERM);
    const RUNRESULT result = run.Wait();
    EXPECT_EQ(result.nExitCode, 0);
    EXPECT_NE(result.strStderr.find("Start | Cancel | Drawing mode | Direct3D | DirectDraw | "
                                    "Configure the detail settings at \"System.ini\". | Do not ask this dialog again"),
              std::string::npos)
        << result.strStderr;
    EXPECT_EQ(ReadBytes(BootDat()), Hex("DF030000 02000000 01000000 00000000 00000000"));
    EXPECT_EQ(Report().find("VRAM Total"), std::string::npos) << Report();  // Direct3D
  }
  // DirectDraw with the tick, as the dialog writes it: no dialog, DirectDraw.
  WriteBytes(BootDat(), Hex("DF030000 02000000 00000000 01000000 00000000"));
  fs::remove(Project() / "Report_Game.txt");
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, Env("cancel"));
  ASSERT_TRUE(Started()) << Report();
  run.Signal(SIGTERM);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0);
  EXPECT_EQ(result.strStderr.find("Drawing mode"), std::string::npos) << result.strStderr;
  EXPECT_NE(Report().find("VRAM Total"), std::string::npos) << Report();
}

}  // namespace
