// varnoke-sample DIR [--text-menu]: writes the sample game project into DIR; --text-menu writes
// the variant whose title menu is text without its continue entry. A DIR that holds an earlier
// sample gets the game files of this one and keeps the player's (SampleFolder.h).
#include <cstdio>
#include <cstring>

#include "SampleFolder.h"
#include "foundation/Record.h"

int main(int argc, char** argv) {
  const bool textMenu = argc == 3 && std::strcmp(argv[2], "--text-menu") == 0;
  if (argc != 2 && !textMenu) {
    std::fputs("usage: varnoke-sample DIR [--text-menu]\n", stderr);
    return 2;
  }
  nVersion = kFormatVersion;
  return sample::WriteSampleFolder(std::filesystem::absolute(argv[1]).lexically_normal(), textMenu);
}
