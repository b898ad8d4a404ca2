// The database file "SwordType.dat".
#include "fuzz/FuzzDatabase.h"

// As in the other database harnesses, only the database kind and seed path differ.
const std::vector<std::string_view> vFuzzSeeds = {"default/database/SwordType.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDatabase(DB_SWORD_TYPE, data, size);
}
