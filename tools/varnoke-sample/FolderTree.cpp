// The folders of a game project. "data" is not written: the player makes it from "default"
// on its first start.
#include <cstdio>
#include <system_error>

#include "SampleStep.h"

namespace {

const char* const kFolders[] = {
    "default", "default/database", "default/stg4", "bmp", "bmp/plt", "bmp/hbt", "wave", "bgm",
};

bool WriteFolderTree(const SAMPLECONTEXT& context) {
  for (const char* folder : kFolders) {
    std::error_code ec;
    std::filesystem::create_directories(context.root / folder, ec);
    if (ec) {
      std::fprintf(stderr, "varnoke-sample: cannot create %s: %s\n", (context.root / folder).c_str(),
                   ec.message().c_str());
      return false;
    }
  }
  return true;
}

const bool folderTreeRegistered = RegisterSampleStep({0, "folder tree", WriteFolderTree});

}  // namespace
