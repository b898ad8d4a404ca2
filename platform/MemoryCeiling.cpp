#include "platform/MemoryCeiling.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::uint64_t SoftLimit(decltype(RLIMIT_AS) resource) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoMemoryLimit;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::uint64_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kNoMemoryLimit;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A group path ("/a/b") split into its parts; parts that would climb out of the hierarchy are
// dropped.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream text(path);
  for (std::string part; std::getline(text, part, '/');)
    if (!part.empty() && part != "." && part != "..") parts.push_back(part);
  return parts;
}

// The least limit in the file named limitFile of the group at parts under root and of every
// group above it below the root.
std::uint64_t LeastAlongPath(const std::string& root, std::vector<std::string> parts, const char* limitFile) {
  std::uint64_t least = kNoMemoryLimit;
  for (; !parts.empty(); parts.pop_back()) {
    std::string dir = root;
    for (const std::string& part : parts) dir += "/" + part;
    least = std::min(least, ParseGroupMemoryMax(ReadSmallFile(dir + "/" + limitFile)));
  }
  return least;
}

// The control-group list has lines "id:controllers:path": the unified hierarchy's line is
// "0::path" and keeps its limit in memory.max; a separate memory hierarchy is mounted under
// "memory" and keeps it in memory.limit_in_bytes.
std::uint64_t GroupLimit(const std::string& strCgroupFile, const std::string& strCgroupRoot) {
  std::istringstream lines(ReadSmallFile(strCgroupFile));
  std::uint64_t least = kNoMemoryLimit;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string id = line.substr(0, first);
    const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    const std::vector<std::string> parts = PathParts(line.substr(second + 1));
    if (id == "0" && controllers == ",,")
      least = std::min(least, LeastAlongPath(strCgroupRoot, parts, "memory.max"));
    else if (controllers.find(",memory,") != std::string::npos)
      least = std::min(least, LeastAlongPath(strCgroupRoot + "/memory", parts, "memory.limit_in_bytes"));
  }
  return least;
}

}  // namespace

std::uint64_t ParseGroupMemoryMax(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  std::uint64_t bytes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return kNoMemoryLimit;
  return bytes;
}

MEMORYLIMITS ReadMemoryLimits(const std::string& strCgroupFile, const std::string& strCgroupRoot) {
  MEMORYLIMITS limits;
  limits.qwPhysical = PhysicalMemory();
  limits.qwAddressSpace = SoftLimit(RLIMIT_AS);
  limits.qwData = SoftLimit(RLIMIT_DATA);
  limits.qwGroup = GroupLimit(strCgroupFile, strCgroupRoot);
  return limits;
}

std::uint64_t MemoryCeiling(const MEMORYLIMITS& limits) {
  const std::uint64_t half = limits.qwPhysical == kNoMemoryLimit ? kNoMemoryLimit : limits.qwPhysical / 2;
  return std::min({half, limits.qwAddressSpace, limits.qwData, limits.qwGroup});
}

std::uint64_t ProcessMemoryCeiling() { return MemoryCeiling(ReadMemoryLimits()); }
