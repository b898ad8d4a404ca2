#pragma once
// The program's random numbers. Replays store only the seed, so the generator is fixed: state
// s x 214013 + 2531011 (mod 2^32), result (s >> 16) & 0x7FFF. Every thread has its own state,
// 1 until the thread seeds it.
#include <cstdint>

void SeedRand(std::uint32_t seed);
// The next number of the calling thread, 0 to 32767.
int NextRand();
// A number from the smaller to the larger of a and b, both included.
int RandRange(int a, int b);
