// The system data "System.dat".
#include "fuzz/FuzzRecords.h"
#include "project/SystemData.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/System.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("System.dat", data, size);
  sysProject = cSystemData();
  if (sysProject.LoadFile(path.c_str()))
    FuzzCheckRoundTrip([](const char* file) { return sysProject.SaveFile(file); },
                       [](const char* file) { return sysProject.LoadFile(file); });
  FuzzCheckFatalError();
  return 0;
}
