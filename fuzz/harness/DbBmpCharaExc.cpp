// The database file "Bmp_CharaExc.dat".
#include "fuzz/FuzzDatabase.h"

// The corpus starts from the sample project's default database copy of this one file.
const std::vector<std::string_view> vFuzzSeeds = {"default/database/Bmp_CharaExc.dat"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDatabase(DB_BMP_CHARA_EXC, data, size);
}
