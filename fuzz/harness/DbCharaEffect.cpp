// The database file "CharaEffect.dat".
#include "fuzz/FuzzDatabase.h"

const std::vector<std::string_view> vFuzzSeeds = {"default/database/CharaEffect.dat"};

// The input is handed on unchanged, tagged with the database kind it is read as.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDatabase(DB_CHARA_EFFECT, data, size);
}
