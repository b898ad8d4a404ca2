// The program closing on a full disk: its user folder is a small file system with no byte left
// (a mount namespace of the run's own). Every user file it writes at the close keeps its old
// bytes, and each failure is named, with its reason, in the report and on standard error.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "SampleProjectTest.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUnshare = "/usr/bin/unshare";
// In a mount namespace of its own (mapped to root in a user namespace, so that no privilege is
// needed): a full file system over the user folder holding the old files, the program in the
// background (its process id for the test's signal), and the folder's files after its end.
//   sh -c SCRIPT sh USER_DIR OLD_DIR AFTER_DIR PID_FILE PROGRAM PROJECT
constexpr const char* kScript =
    "set -e\n"
    "mount -t tmpfs -o size=256k varnoke-full \"$1\"\n"
    "cp -a \"$2\"/. \"$1\"/\n"
    "cat /dev/zero > \"$1/.fill\" 2> /dev/null || true\n"
    "\"$5\" \"$6\" &\n"
    "echo $! > \"$4\"\n"
    "code=0\n"
    "wait $! || code=$?\n"
    "rm \"$1/.fill\"\n"
    "cp -a \"$1\"/. \"$3\"/\n"
    "exit $code\n";

class FullDiskTest : public cSampleProjectTest {
 protected:
  static bool CanMount() {
    cTempDir probe;
    return RunProgram(kUnshare, {"--user", "--map-root-user", "--mount", "mount", "-t", "tmpfs", "probe",
                                 probe.Path().string()})
               .nExitCode == 0;
  }
};

TEST_F(FullDiskTest, EveryOldUserFileStaysWholeAndEachFailureIsNamed) {
  if (!fs::exists(kUnshare) || !CanMount()) GTEST_SKIP() << "no mount namespace can be made here";
  CopyDefaultData();
  WriteIni("WindowMode=1\nDirect3D=1\nExit\n");
  const fs::path userDir = Project() / "user_data";
  const fs::path oldDir = m_dir / "old", afterDir = m_dir / "after";
  fs::create_directories(userDir);
  fs::create_directories(oldDir);
  fs::create_directories(afterDir);
  // Files the program cannot read: it keeps its defaults and writes each of them at the close.
  const char* const kFiles[] = {"Free.dat", "Replay.dat", "Window.dat"};
  for (const char* name : kFiles) WriteBytes(oldDir / name, Bytes(name, name + std::strlen(name)));

  const fs::path pidFile = m_dir / "pid";
  cChildProcess run(kUnshare,
                    {"--user", "--map-root-user", "--mount", "sh", "-c", kScript, "sh", userDir.string(),
                     oldDir.string(), afterDir.string(), pidFile.string(), VARNOKE_PROGRAM, Project().string()},
                    {}, kHeadless);
  ASSERT_TRUE(WaitUntil("the report to name the display mode",
                        [&] { return Report().find("Bpp : ") != std::string::npos; }, kProgramStartMs))
      << Report();
  ASSERT_TRUE(fs::exists(pidFile));
  ::kill(std::stoi(ReadText(pidFile)), SIGTERM);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;

  const std::string report = Report();
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadText(afterDir / name), name);
    const std::string line = Utf8(u8"user_data\\") + name + Utf8(u8" の書き込みに失敗しました！(No space left on device)");
    EXPECT_NE(report.find(line + "\r\n"), std::string::npos) << report;
    EXPECT_NE(result.strStderr.find(line + "\n"), std::string::npos) << result.strStderr;
  }
  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(afterDir))
    EXPECT_EQ(entry.path().filename().string().rfind(".varnoke-write-", 0), std::string::npos) << entry.path();
}

}  // namespace
