// The common palette "CommonPalette.cplt4".
#include "fuzz/FuzzRecords.h"
#include "project/ProjectStageDataHost.h"
#include "stagedata/Stage.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/CommonPalette.cplt4"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("CommonPalette.cplt4", data, size);
  InstallProjectStageDataHost();
  // The play stage and the common palette are reset before each load, so nothing read from an
  // earlier input carries over.
  stgPlay.Reset();
  pltCommon = cPalette();
  // A refused file needs no further check here.
  FuzzLoadRecord(pltCommon, path);
  FuzzCheckFatalError();
  return 0;
}
