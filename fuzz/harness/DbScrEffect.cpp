// The database file "ScrEffect.dat".
#include "fuzz/FuzzDatabase.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/database/ScrEffect.dat"};

// The result of FuzzDatabase is passed straight back to the fuzzer's driver.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDatabase(DB_SCR_EFFECT, data, size);
}
