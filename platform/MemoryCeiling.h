#pragma once
// The most memory a stage may take: half of the machine's physical memory, lowered by the
// process's address-space and data limits and by the memory limits of its control group and the
// groups above it. What is asked of memory beyond a set limit cannot be held, however it is laid
// out; beyond half of the machine, with or without a limit, it would starve the rest of it.
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint64_t kNoMemoryLimit = UINT64_MAX;

struct MEMORYLIMITS {
  std::uint64_t qwPhysical = kNoMemoryLimit;  // unknown counts as no limit
  std::uint64_t qwAddressSpace = kNoMemoryLimit;
  std::uint64_t qwData = kNoMemoryLimit;
  std::uint64_t qwGroup = kNoMemoryLimit;
};

// The limits as the system states them now. strCgroupFile is the process's control-group list
// and strCgroupRoot where the hierarchies are mounted (the unified one there, a separate memory
// hierarchy under "memory"); a missing or unreadable group file is no limit.
MEMORYLIMITS ReadMemoryLimits(const std::string& strCgroupFile = "/proc/self/cgroup",
                              const std::string& strCgroupRoot = "/sys/fs/cgroup");

// The least of half the physical memory and the set limits; a limit below the half holds as it
// is. Unknown physical memory leaves the set limits alone.
std::uint64_t MemoryCeiling(const MEMORYLIMITS& limits);

// MemoryCeiling(ReadMemoryLimits()).
std::uint64_t ProcessMemoryCeiling();

// The bytes of a control group's memory limit text; "max", an empty text or one that is no number
// is no limit.
std::uint64_t ParseGroupMemoryMax(std::string_view text);
