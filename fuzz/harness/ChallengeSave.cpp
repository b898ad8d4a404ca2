// The challenge save "Challenge.dat".
#include "fuzz/FuzzSaveData.h"

// A user file: the sample project has none, the harness writes its seeds.
const std::vector<std::string_view> vFuzzSeeds = {};

std::vector<FUZZINPUT> FuzzMakeSeeds() { return FuzzSaveSeeds(FUZZSAVE_CHALLENGE); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzSaveData(FUZZSAVE_CHALLENGE, data, size);
}
