// varnoke-sample DIR [--text-menu]: writes the sample game project into DIR; --text-menu writes
// the variant whose title menu is text without its continue entry.
#include <cstdio>
#include <cstring>

#include "SampleStep.h"
#include "foundation/Record.h"

int main(int argc, char** argv) {
  const bool textMenu = argc == 3 && std::strcmp(argv[2], "--text-menu") == 0;
  if (argc != 2 && !textMenu) {
    std::fputs("usage: varnoke-sample DIR [--text-menu]\n", stderr);
    return 2;
  }
  nVersion = kFormatVersion;
  SAMPLECONTEXT context{std::filesystem::absolute(argv[1]), textMenu};
  return RunSampleSteps(context) ? 0 : 1;
}
