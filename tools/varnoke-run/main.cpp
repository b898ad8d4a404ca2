// varnoke-run PROJECT_DIR STAGE_FILE [--frames N] [--keys FILE] [--seed S] [--trace FILE] [--trace-all]
// [--save-replay FILE], or PROJECT_DIR --replay FILE: plays one stage or a replay headless and
// writes one JSON line per frame.
#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
  std::string error;
  const auto run = ParseRunCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!run) {
    std::fprintf(stderr, "varnoke-run: %s\n%s", error.c_str(), RunUsage());
    return 2;
  }
  if (run->bHelp) {
    std::fputs(RunUsage(), stdout);
    return 0;
  }
  return RunHeadless(*run);
}
