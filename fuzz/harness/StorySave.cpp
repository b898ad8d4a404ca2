// A story save slot "StoryNN.dat", as the game loads it and as the slot list reads it.
#include "fuzz/FuzzSaveData.h"

// The sample's save, and the seeds the harness writes.
const std::vector<std::string_view> vFuzzSeeds = {"user_data/story/*"};

std::vector<FUZZINPUT> FuzzMakeSeeds() { return FuzzSaveSeeds(FUZZSAVE_STORY_SLOT); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzSaveData(FUZZSAVE_STORY_SLOT, data, size);
}
