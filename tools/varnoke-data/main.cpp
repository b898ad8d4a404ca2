// varnoke-data: reads a data or user file with the program's own record classes.
//   varnoke-data info FILE            its format version and counts
//   varnoke-data roundtrip FILE OUT   read it and write it back at the current version
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "DataFileKind.h"
#include "foundation/Record.h"
#include "platform/TextCodec.h"

namespace {

const char* const kUsage = "usage: varnoke-data info FILE\n       varnoke-data roundtrip FILE OUT\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// An option this program does not know, which would otherwise be read or written as a file.
bool IsOption(const char* arg) { return arg[0] == '-' && arg[1] != '\0'; }

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (IsHelp(argv[i])) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (!((command == "info" && argc == 3) || (command == "roundtrip" && argc == 4))) return Usage();
  for (int i = 2; i < argc; ++i)
    if (IsOption(argv[i])) return Usage();

  nVersion = kFormatVersion;
  bStripCR = 1;

  const std::string file = argv[2];
  const std::string name = std::filesystem::path(file).filename().string();
  auto kind = FindDataFileKind(name);
  if (!kind) {
    std::fprintf(stderr, "varnoke-data: %s is not a file kind this program reads\n", name.c_str());
    return 1;
  }
  std::string message;
  if (!kind->Load(Utf8ToSjis(file), message)) {
    std::fprintf(stderr, "%s\n", SjisToUtf8(message).c_str());
    return 1;
  }
  if (command == "info") {
    std::cout << "kind: " << kind->Name() << "\n";
    kind->PrintInfo(std::cout);
    return 0;
  }
  const std::string out = argv[3];
  if (!kind->Save(Utf8ToSjis(out))) {
    std::fprintf(stderr, "varnoke-data: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
