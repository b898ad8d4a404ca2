#include "foundation/Random.h"

#include "foundation/Int32.h"

namespace {

thread_local std::uint32_t randState = 1;

}  // namespace

void SeedRand(std::uint32_t seed) { randState = seed; }

int NextRand() {
  randState = randState * 214013u + 2531011u;
  return static_cast<int>((randState >> 16) & 0x7FFF);
}

int RandRange(int a, int b) {
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  const std::int64_t r = NextRand();
  // hi - lo + 1 in 32 bits, wrapping as on Windows; the full range wraps to 0, which would
  // divide by zero there, and takes r unreduced here.
  const std::int32_t span = AddWrap(SubWrap(hi, lo), 1);
  const std::int64_t offset = span == 0 ? r : r % span;
  return AddWrap(lo, WrapToInt(offset));
}
