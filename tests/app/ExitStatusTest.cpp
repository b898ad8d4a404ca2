// What a launcher reads from the program's exit status: every end after an error is 1, whether
// start-up could not go on or an error closed the running game; a quit, a close by signal and the
// user's own "no" are 0.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include "SampleProjectTest.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

class ExitStatusTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    CopyDefaultData();
    WriteIni("Direct3D=1\nWindowMode=1\nExit\n");
  }
};

struct ENDCASE {
  const char* pszWhat;
  std::vector<const char*> vRemoved;   // paths under the project
  std::vector<std::string> vEnv;       // besides the headless environment
  bool bReportIsFolder;                // the report file cannot be made
  int nExitCode;
  std::u8string strStderr;             // a line the run writes to standard error
};

TEST_F(ExitStatusTest, EveryEndAfterAnErrorIsStatusOne) {
  const ENDCASE cases[] = {
      {"the report file cannot be made", {}, {}, true, 1, u8"varnoke: cannot write the report file "},
      {"the window cannot be made", {}, {"SDL_VIDEODRIVER=none-such"}, false, 1,
       u8"[エラー] ウインドウが生成出来ません！"},
      {"a picture missing once the game runs", {"bmp/Title.bmp"}, {}, false, 1,
       u8"[エラー] bmp\\Title.bmp の読み込みに失敗！"},
  };
  cTempDir copies;
  for (const ENDCASE& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const fs::path copy = copies / c.pszWhat;
    fs::copy(Project(), copy, fs::copy_options::recursive);
    for (const char* removed : c.vRemoved) ASSERT_TRUE(fs::remove(copy / removed)) << removed;
    if (c.bReportIsFolder) fs::create_directory(copy / "Report_Game.txt");
    std::vector<std::string> env = kHeadless;
    env.insert(env.end(), c.vEnv.begin(), c.vEnv.end());
    const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {copy.string()}, {}, env);
    EXPECT_EQ(run.nExitCode, c.nExitCode) << run.strStderr;
    EXPECT_NE(run.strStderr.find(Utf8(c.strStderr)), std::string::npos) << run.strStderr;
  }
}

// The lock names a copy that this user may not end: the second copy says so and ends with 1.
// Run as root, the second copy runs as nobody and the copy it finds is a process of root's.
TEST_F(ExitStatusTest, ARunningCopyThatCannotBeEndedIsStatusOne) {
  cTempDir runtime;
  std::vector<std::string> command;
  std::unique_ptr<cChildProcess> holder;
  pid_t holderPid = 1;
  if (::geteuid() == 0) {
    const fs::path setpriv = FindOnPath("setpriv");
    if (setpriv.empty()) GTEST_SKIP() << "setpriv is not installed";
    command = {setpriv.string(), "--reuid=65534", "--regid=65534", "--clear-groups"};
    holder = std::make_unique<cChildProcess>("/bin/sleep", std::vector<std::string>{"600"});
    holderPid = holder->Pid();
    // Every folder on the way to the project and the lock is open to the other user.
    for (fs::path dir : {Project(), runtime.Path()})
      for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) ::chmod(dir.c_str(), 0777);
    for (const auto& entry : fs::recursive_directory_iterator(Project()))
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
  } else if (::kill(1, 0) == 0 || errno != EPERM) {
    GTEST_SKIP() << "this user may end every process";
  }
  const fs::path lockPath = runtime / Utf8(u8"ゲーム.lock");
  const std::string pidLine = std::to_string(holderPid) + "\n";
  WriteBytes(lockPath, Bytes(pidLine.begin(), pidLine.end()));
  ::chmod(lockPath.c_str(), 0666);
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

  command.push_back(VARNOKE_PROGRAM);
  command.push_back(Project().string());
  std::vector<std::string> env = kHeadless;
  env.push_back("XDG_RUNTIME_DIR=" + runtime.Path().string());
  const RUNRESULT run = RunProgram(command.front(), {command.begin() + 1, command.end()}, {}, env);
  ::close(lock);
  EXPECT_EQ(run.nExitCode, 1) << run.strStderr;
  EXPECT_NE(run.strStderr.find(Utf8(u8"[二重起動] プログラムの終了に失敗しました。")), std::string::npos)
      << run.strStderr;
  if (holder) {
    EXPECT_TRUE(holder->Running());
  }
}

}  // namespace
