// The database file "AnimeSet.dat".
#include "fuzz/FuzzDatabase.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/database/AnimeSet.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // All the work lies in FuzzDatabase; this harness only chooses which database file it reads.
  return FuzzDatabase(DB_ANIME_SET, data, size);
}
