// The key configuration "KeyConfig.dat": one raw record.
#include "fuzz/FuzzHarness.h"
#include "media/KeyConfig.h"

// The sample project has none: the seeds are in the reproducer folder.
const std::vector<std::string_view> vFuzzSeeds = {};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("KeyConfig.dat", data, size);
  KEYCONFIG config;
  if (!LoadKeyConfig(path.c_str(), config)) FuzzFail("an existing key configuration cannot be opened");
  if (config.nBindCount < 0 || config.nBindCount > kKeyBindCount || config.nPlayerCount < 0 ||
      config.nPlayerCount > kKeyPlayerCount)
    FuzzFail("the key configuration's counts pass what it holds");
  FuzzCheckFatalError();
  return 0;
}
