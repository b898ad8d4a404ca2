#pragma once
// The seed of a play's random numbers: the millisecond clock at every stage set-up, unless a
// fixed seed was asked for (the headless runner's --seed), so that runs repeat.
#include <cstdint>
#include <optional>

std::int32_t NextPlaySeed();
// A fixed seed for every set-up from now on; nullopt goes back to the clock.
void SetFixedPlaySeed(std::optional<std::int32_t> seed);
