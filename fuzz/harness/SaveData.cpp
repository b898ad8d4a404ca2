// A save record: a story slot "StoryNN.dat" or the challenge save "Challenge.dat"; its carried
// hero record is read against the default databases.
#include "fuzz/FuzzRecords.h"
#include "project/ProjectStageDataHost.h"
#include "project/SaveData.h"

const std::vector<std::string_view> vFuzzSeeds = {"user_data/story/*", "user_data/challenge/*"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Story01.dat", data, size);
  InstallProjectStageDataHost();
  cSaveData save;
  FuzzLoadRecord(save, path);
  FuzzCheckFatalError();
  return 0;
}
