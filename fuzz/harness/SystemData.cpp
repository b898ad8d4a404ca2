// The system data "System.dat".
#include "fuzz/FuzzRecords.h"
#include "project/SystemData.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/System.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("System.dat", data, size);
  // Resetting the global to a new object keeps fields left by one input from leaking into the next
  // run's load.
  sysProject = cSystemData();
  FuzzLoadRecord(sysProject, path);
  FuzzCheckFatalError();
  return 0;
}
