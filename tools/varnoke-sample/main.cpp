// varnoke-sample DIR: writes the sample game project into DIR.
#include <cstdio>

#include "SampleStep.h"
#include "foundation/Record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: varnoke-sample DIR\n", stderr);
    return 2;
  }
  nVersion = kFormatVersion;
  SAMPLECONTEXT context{std::filesystem::absolute(argv[1])};
  return RunSampleSteps(context) ? 0 : 1;
}
