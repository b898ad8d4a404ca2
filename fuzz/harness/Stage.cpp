// A stage file, read against a new common palette and the default databases.
#include "fuzz/FuzzRecords.h"
#include "project/ProjectStageDataHost.h"
#include "stagedata/Stage.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/stg4/*"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Stage.stg4_001", data, size);
  InstallProjectStageDataHost();
  pltCommon = cPalette();
  stgPlay.Reset();
  FuzzLoadRecord(stgPlay, path);
  FuzzCheckFatalError();
  return 0;
}
