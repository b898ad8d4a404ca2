// "System.ini", read over the key rows of a new project's system data.
#include <cstring>

#include "fuzz/FuzzHarness.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"

const std::vector<std::string_view> vFuzzSeeds = {"System.ini"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("System.ini", data, size);
  // The key rows come from a default system data that is built on the first run and reused by
  // every later run.
  static const cSystemData system;
  SYSTEMINI ini{};
  SetSystemIniDefaults(ini, system.m_vIniKey);
  ReadSystemIni(path.c_str(), ini, system.m_vIniKey);
  // Whatever the file holds, FreeStage must still contain a zero byte within its array, so it can
  // be read as a C string.
  if (!std::memchr(ini.FreeStage, 0, sizeof ini.FreeStage)) FuzzFail("the free stage has no end");
  FuzzCheckFatalError();
  return 0;
}
