#pragma once
// Times work beside a memcpy of 32-bit pixels (a 640 x 480 back buffer unless the work names its
// own count) in the same run: the time shown is the work's, and the counter "x_memcpy" is the
// work's time over the copy's.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Seconds on the monotonic clock (<chrono> does not build with the program's character set).
inline double BenchNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
void RunBesideMemcpy(benchmark::State& state, F work, std::size_t nPixels = 640 * 480) {
  std::vector<std::uint32_t> from(nPixels, 0x12345678), to(nPixels);
  double workSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    const double t0 = BenchNow();
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const double t1 = BenchNow();
    work();
    benchmark::ClobberMemory();
    const double seconds = BenchNow() - t1;
    copySeconds += t1 - t0;
    workSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["x_memcpy"] = copySeconds > 0 ? workSeconds / copySeconds : 0;
}
