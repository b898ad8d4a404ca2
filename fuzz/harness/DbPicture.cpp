// The database file "Picture.dat".
#include "fuzz/FuzzDatabase.h"

// One seed only: the default project's picture database, matched exactly with no wildcard.
const std::vector<std::string_view> vFuzzSeeds = {"default/database/Picture.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDatabase(DB_PICTURE, data, size);
}
