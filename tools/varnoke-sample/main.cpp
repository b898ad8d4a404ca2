// varnoke-sample DIR [--text-menu]: writes the sample game project into DIR; --text-menu writes
// the variant whose title menu is text without its continue entry. A DIR that holds an earlier
// sample gets the game files of this one and keeps the player's (SampleFolder.h).
#include <cstdio>
#include <optional>
#include <string_view>

#include "SampleFolder.h"
#include "foundation/Record.h"

int main(int argc, char** argv) {
  std::optional<std::string_view> dir;
  bool textMenu = false;
  bool usage = false;
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") help = true;
    else if (arg == "--text-menu") textMenu = true;
    // Any other option would otherwise become the name of a folder filled with a whole sample.
    else if (arg.size() > 1 && arg[0] == '-') usage = true;
    else if (dir) usage = true;
    else dir = arg;
  }
  const char* const usageLine = "usage: varnoke-sample DIR [--text-menu]\n";
  if (help) {
    std::fputs(usageLine, stdout);
    return 0;
  }
  if (usage || !dir) {
    std::fputs(usageLine, stderr);
    return 2;
  }
  nVersion = kFormatVersion;
  return sample::WriteSampleFolder(std::filesystem::absolute(*dir).lexically_normal(), textMenu);
}
