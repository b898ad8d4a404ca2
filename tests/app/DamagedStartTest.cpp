// The program on damaged copies of the sample project: each failure ends the start with its
// own message box (and report line where the step writes one) and exit status 1, and leaves
// no user file of its own behind; the damages that start-up goes past end with the program
// running.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>

#include "../stagedata/StageDataFixture.h"
#include "SampleProjectTest.h"
#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

class DamagedStartTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    CopyDefaultData();
  }
};

// The player's files under the project, each with its bytes.
std::map<std::string, Bytes> UserFiles(const fs::path& project) {
  std::map<std::string, Bytes> files;
  if (fs::is_directory(project / "user_data"))
    for (const auto& entry : fs::recursive_directory_iterator(project / "user_data"))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), project).string()] = ReadBytes(entry.path());
  return files;
}

struct DAMAGE {
  const char* pszWhat;
  std::string strIni;
  std::vector<const char*> vRemoved;  // paths under the project
  std::u8string strBox;               // the message box, caption "エラー"
  bool bReported;                     // the text is also a report line
};

TEST_F(DamagedStartTest, EachFailureEndsWithItsMessageAndStatusOne) {
  const std::string windowed = "Direct3D=1\nWindowMode=1\nExit\n";
  const std::u8string kWindowDepth =
      u8"画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
  const std::u8string kSettings = u8"画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
  const DAMAGE damages[] = {
      {"no data and no default", windowed, {"data", "default"},
       u8"「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。", true},
      {"one database missing", windowed, {"data/database/Sound.dat"}, u8"データベースの読み込みに失敗…", true},
      {"System.dat missing", windowed, {"data/System.dat"}, u8"data\\System.dat の読み込みに失敗…", true},
      {"Bpp 16 windowed", "Direct3D=1\nWindowMode=1\nBpp=16\nExit\n", {}, kWindowDepth, false},
      {"Bpp 24 windowed", "Direct3D=1\nWindowMode=1\nBpp=24\nExit\n", {}, kSettings, false},
      {"Bpp 24 full screen Direct3D", "Direct3D=1\nWindowMode=0\nBpp=24\nExit\n", {}, kSettings, false},
      {"Bpp 24 full screen DirectDraw", "Direct3D=0\nWindowMode=0\nBpp=24\nExit\n", {}, kSettings, false},
      {"Bpp 8 full screen Direct3D", "Direct3D=1\nWindowMode=0\nBpp=8\nExit\n", {}, kSettings, false},
      {"Symbol.bmp missing", windowed, {"bmp/Symbol.bmp"}, u8"bmp\\Symbol.bmp の読み込みに失敗！", false},
      {"WorldMap.dat missing", windowed, {"data/WorldMap.dat"}, u8"data\\WorldMap.dat のロードに失敗！", true},
      {"CommonPalette missing", windowed, {"data/CommonPalette.cplt4"}, u8"data\\CommonPalette.cplt4 のロードに失敗！",
       true},
  };
  // The player's files that the sample ships stay as they are; no other appears.
  const std::map<std::string, Bytes> shipped = UserFiles(Project());
  cTempDir copies;
  for (const DAMAGE& damage : damages) {
    SCOPED_TRACE(damage.pszWhat);
    const fs::path copy = copies / damage.pszWhat;
    fs::copy(Project(), copy, fs::copy_options::recursive);
    WriteBytes(copy / "System.ini", Bytes(damage.strIni.begin(), damage.strIni.end()));
    for (const char* removed : damage.vRemoved) ASSERT_TRUE(fs::remove_all(copy / removed)) << removed;
    const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {copy.string()}, {}, kHeadless);
    EXPECT_EQ(run.nExitCode, 1) << run.strStderr;
    EXPECT_NE(run.strStderr.find(Utf8(u8"[エラー] ") + Utf8(damage.strBox)), std::string::npos) << run.strStderr;
    std::string line = Utf8(damage.strBox);
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 2)) line.insert(at, "\r");
    const std::string report = ReadText(copy / "Report_Game.txt");
    EXPECT_EQ(report.find(line + "\r\n") != std::string::npos, damage.bReported) << report;
    EXPECT_EQ(UserFiles(copy), shipped);
  }
}

// Runs the program until start-up has shown the display, then closes it as a signal does.
RUNRESULT RunAndClose(const fs::path& project, const std::string& report) {
  cChildProcess run(VARNOKE_PROGRAM, {project.string()}, {}, kHeadless);
  EXPECT_TRUE(WaitUntil("the report to name the display mode",
                        [&] { return ReadText(project / report).find("Bpp : ") != std::string::npos; },
                        kProgramStartMs));
  run.Signal(SIGTERM);
  return run.Wait();
}

TEST_F(DamagedStartTest, WithoutSystemIniTheDefaultsStartFullScreenDirect3D) {
  fs::remove(Project() / "System.ini");
  const RUNRESULT run = RunAndClose(Project(), "Report_Game.txt");
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_NE(run.strStderr.find(Utf8(u8"[エラー] System.ini の読み込みに失敗しました！")), std::string::npos);
  const std::string report = Report();
  EXPECT_NE(report.find(Utf8(u8"System.ini の読み込みに失敗しました！\r\n")), std::string::npos) << report;
  EXPECT_NE(report.find("Mode : Fullscreen\r\nBpp : 32\r\n"), std::string::npos) << report;
}

TEST_F(DamagedStartTest, AnEightBitFullScreenRunsOnDirectDrawWithItsBlendSet) {
  WriteIni("Direct3D=0\nWindowMode=0\nBpp=8\nExit\n");
  const RUNRESULT run = RunAndClose(Project(), "Report_Game.txt");
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_NE(Report().find("Mode : Fullscreen\r\nBpp : 8\r\n"), std::string::npos) << Report();
  EXPECT_EQ(Report().find(Utf8(u8"失敗")), std::string::npos) << Report();
}

TEST_F(DamagedStartTest, AStartFileNamingNoStageIsReportedAndTheTitleComesUp) {
  WriteIni("Direct3D=1\nWindowMode=1\nFreeStage=data\\stg4\\Missing.stg4\nExit\n");
  const RUNRESULT run = RunAndClose(Project(), "Report_Game.txt");
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(run.strStderr.find(Utf8(u8"[エラー]")), std::string::npos) << run.strStderr;
  EXPECT_NE(Report().find(Utf8(u8"「data\\stg4\\Missing.stg4」の読み込みに失敗しました！\r\n")), std::string::npos)
      << Report();
}

// A common palette whose player chara play could not take as a hero: the stages' heroes take
// their groups from it, so start-up refuses the palette by its own name, and no stage is blamed.
TEST_F(DamagedStartTest, ACommonPaletteWhosePlayerCharaPlayCannotTakeIsRefusedAtStartUp) {
  const std::vector<std::pair<const char*, std::function<void(cCharaParam&)>>> faults = {
      {"group 8", [](cCharaParam& hero) { hero.m_byGroup = 8; }},
      {"group 255", [](cCharaParam& hero) { hero.m_byGroup = 255; }},
      {"player 1", [](cCharaParam& hero) { hero.m_byPlayer = 1; }},
      {"a flow condition on chara variable 9",
       [](cCharaParam& hero) {
         hero.m_vFlow[0].m_vCondition = {stagedata_test::VariableCondition(COND_CHARA_VAR, 9)};
       }},
      {"a status operation on common variable 1001",
       [](cCharaParam& hero) {
         cFlowCommand op = stagedata_test::ReadCommand(CMD_STATUS);
         op.m_vParam[0] = 1;  // a variable, of scope 0: common
         op.m_vParam[2] = 1001;
         hero.m_vFlow[0].m_vCommand.push_back(op);
       }},
  };
  const std::string palette = Utf8ToSjis((Project() / "data" / "CommonPalette.cplt4").string());
  LoadProjectDataFolder(Project() / "data");
  ASSERT_EQ(pltCommon.LoadFile(palette.c_str()), 1);
  const cPalette sample = pltCommon;
  const Bytes whole = ReadBytes(Project() / "data" / "CommonPalette.cplt4");
  WriteIni("Direct3D=1\nWindowMode=1\nFreeStage=data\\stg4\\Free01.stg4\nExit\n");
  for (const auto& [what, set] : faults) {
    SCOPED_TRACE(what);
    pltCommon = sample;
    const auto hero = std::find_if(pltCommon.m_vChara.begin(), pltCommon.m_vChara.end(),
                                   [](const cCharaParam& chara) { return chara.m_byControl == CONTROL_PLAYER; });
    ASSERT_NE(hero, pltCommon.m_vChara.end());
    set(*hero);
    ASSERT_EQ(pltCommon.SaveFile(palette.c_str()), 1);
    cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, kHeadless);
    // The run ends by itself; a stage blamed instead may leave it running.
    WaitUntil("the program to end by itself", [&run] { return !run.Running(); }, kProgramStartMs);
    if (run.Running()) run.Signal(SIGTERM);
    const RUNRESULT result = run.Wait();
    EXPECT_EQ(result.nExitCode, 1) << result.strStderr;
    EXPECT_NE(result.strStderr.find(Utf8(u8"[エラー] data\\CommonPalette.cplt4 のロードに失敗！")), std::string::npos)
        << result.strStderr;
    EXPECT_EQ(result.strStderr.find(Utf8(u8"破損")), std::string::npos) << result.strStderr;
  }
  pltCommon = cPalette();
  WriteBytes(Project() / "data" / "CommonPalette.cplt4", whole);
}

}  // namespace
