#pragma once
// What the start-up report tells of the machine: the system's name and kernel, the processor
// identification, the time-stamp counter's rate, memory and free disk space. Texts are UTF-8.
#include <cstdint>
#include <string>

// The distribution's name from os-release (its pretty name, else its name; "Linux" without the
// file) and the kernel release.
struct OSDESCRIPTION {
  std::string strName;
  std::string strRelease;
};
OSDESCRIPTION GetOSDescription();

// The registers EAX, EBX, ECX, EDX of one processor identification leaf; false when the
// processor has no identification instruction or does not have that leaf.
bool QueryCpuId(std::uint32_t leaf, std::uint32_t regs[4]);
// The time-stamp counter's ticks per second, counted over nMilliseconds of the monotonic clock
// (the caller waits that long); 0 where there is no time-stamp counter.
double MeasureTimeStampRate(int nMilliseconds);

// Physical memory and commit charge in bytes, from /proc/meminfo: total and available memory,
// the commit limit and what is left of it.
struct MEMORYFIGURES {
  std::uint64_t qwTotalPhys = 0;
  std::uint64_t qwAvailPhys = 0;
  std::uint64_t qwTotalCommit = 0;
  std::uint64_t qwAvailCommit = 0;
};
bool ReadMemoryFigures(MEMORYFIGURES& figures);

// Bytes free for an unprivileged user on the file system of the path; false on failure.
bool QueryDiskFree(const char* utf8Path, std::uint64_t& bytes);
