// The challenge save "Challenge.dat".
#include "fuzz/FuzzSaveData.h"

// The sample's save, and the seeds the harness writes.
const std::vector<std::string_view> vFuzzSeeds = {"user_data/challenge/*"};

std::vector<FUZZINPUT> FuzzMakeSeeds() { return FuzzSaveSeeds(FUZZSAVE_CHALLENGE); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzSaveData(FUZZSAVE_CHALLENGE, data, size);
}
