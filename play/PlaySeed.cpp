/*
 * Keeps an optional fixed seed. NextPlaySeed returns it when set, and otherwise the millisecond
 * clock cast to 32 bits.
 */
#include "play/PlaySeed.h"

#include "platform/Time.h"

namespace {

std::optional<std::int32_t> fixedSeed;

}  // namespace

std::int32_t NextPlaySeed() { return fixedSeed ? *fixedSeed : static_cast<std::int32_t>(timeGetTime()); }

void SetFixedPlaySeed(std::optional<std::int32_t> seed) { fixedSeed = seed; }
