#include "app/WinMain.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/InitApplication.h"
#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/FullPath.h"
#include "foundation/Record.h"
#include "foundation/Report.h"
#include "platform/TextCodec.h"

int WinMain(const std::vector<std::string>& args) {
  std::string error;
  const auto line = ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "varnoke: %s\n%s", error.c_str(), CommandLineUsage());
    return 2;
  }
  if (line->bHelp) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  // A test-play stage named relative to where the program was started keeps naming that file.
  std::string testPlayStage = line->strTestPlayStage;
  if (line->bTestPlay) testPlayStage = std::filesystem::absolute(testPlayStage).lexically_normal().string();
  // The game runs in its project folder, as it runs next to its data on Windows.
  if (!line->strProjectDir.empty() && ::chdir(line->strProjectDir.c_str()) != 0) {
    std::fprintf(stderr, "varnoke: cannot open the project folder %s: %s\n", line->strProjectDir.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (line->bTestPlay) {
    bEditorLaunch = 1;
    strCmdLineStage = Utf8ToSjis(testPlayStage);
    std::replace(strCmdLineStage.begin(), strCmdLineStage.end(), '/', '\\');  // a game path
  }

  DebugLogInit(0, "EC_Game.txt");
  // The report keeps its place when the current folder changes later.
  char reportPath[kMaxPath] = "Report_Game.txt";
  MakeAbsolutePath(reportPath);
  if (!ReportInit(reportPath)) return 0;
  ReportPrintf("App : ver %s", "991");
  if (!InitApplication()) return 0;
  return 0;
}
