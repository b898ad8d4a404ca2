/*
 * Gathers machine figures from Linux sources: the OS name from os-release, the kernel release from
 * uname, CPUID leaves, and a time-stamp counter rate measured against the monotonic clock. Memory
 * comes from /proc/meminfo and free disk space from statvfs. The CPU parts compile only on x86 and
 * elsewhere report failure or 0.
 */
#include "platform/MachineInfo.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

// A value of os-release, its quotes removed.
std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

OSDESCRIPTION GetOSDescription() {
  OSDESCRIPTION os;
  std::map<std::string, std::string> values;
  // Only the first of the two files that opens is read; the loop stops after it.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file) continue;
    for (std::string line; std::getline(file, line);) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = Unquote(line.substr(eq + 1));
    }
    break;
  }
  // PRETTY_NAME is preferred, then NAME, then the fixed name Linux.
  if (!values["PRETTY_NAME"].empty()) os.strName = values["PRETTY_NAME"];
  else if (!values["NAME"].empty()) os.strName = values["NAME"];
  else os.strName = "Linux";
  utsname un{};
  if (::uname(&un) == 0) os.strRelease = un.release;
  return os;
}

bool QueryCpuId(std::uint32_t leaf, std::uint32_t regs[4]) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  // __get_cpuid fails for a leaf above the highest the processor reports, leaving regs untouched.
  if (!__get_cpuid(leaf, &a, &b, &c, &d)) return false;
  regs[0] = a;
  regs[1] = b;
  regs[2] = c;
  regs[3] = d;
  return true;
#else
  (void)leaf;
  (void)regs;
  return false;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

using tMonotonic = std::chrono::steady_clock;

struct CLOCKSTAMP {
  tMonotonic::time_point time;
  std::uint64_t qwTicks;
};

// The monotonic clock paired with the time-stamp counter read on both sides of it. The tightest
// of a few pairs is kept, so that a thread held up between two reads on a busy machine does not
// skew a short measure.
CLOCKSTAMP TakeClockStamp() {
  CLOCKSTAMP best{};
  std::uint64_t bestSpan = ~std::uint64_t{0};
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t before = __rdtsc();
    const tMonotonic::time_point time = tMonotonic::now();
    const std::uint64_t after = __rdtsc();
    if (after - before < bestSpan) {
      bestSpan = after - before;
      // The counter is taken at the midpoint of its two reads: before 1000 and after 1040 give
      // 1020.
      best = {time, before + (after - before) / 2};
    }
  }
  return best;
}

}  // namespace
#endif

double MeasureTimeStampRate(int nMilliseconds) {
#if defined(__x86_64__) || defined(__i386__)
  const CLOCKSTAMP start = TakeClockStamp();
  // Waking at a point fixed from the first stamp and dividing by the measured span keeps an
  // oversleep from skewing the rate. For example, 30,000,000 ticks over 0.01 s give 3e9 per
  // second.
  std::this_thread::sleep_until(start.time + std::chrono::milliseconds(nMilliseconds));
  const CLOCKSTAMP end = TakeClockStamp();
  const double seconds = std::chrono::duration<double>(end.time - start.time).count();
  return seconds > 0 ? static_cast<double>(end.qwTicks - start.qwTicks) / seconds : 0.0;
#else
  (void)nMilliseconds;
  return 0.0;
#endif
}

bool ReadMemoryFigures(MEMORYFIGURES& figures) {
  std::ifstream file("/proc/meminfo");
  if (!file) return false;
  std::map<std::string, std::uint64_t> kb;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t value = 0;
    // A line such as "MemTotal:  16384 kB" stores 16384 under MemTotal; a line whose first field
    // lacks the colon is skipped.
    if (fields >> name >> value && !name.empty() && name.back() == ':') kb[name.substr(0, name.size() - 1)] = value;
  }
  // A missing key reads 0 through the map's operator[], so its figure is 0.
  figures.qwTotalPhys = kb["MemTotal"] * 1024;
  figures.qwAvailPhys = kb["MemAvailable"] * 1024;
  figures.qwTotalCommit = kb["CommitLimit"] * 1024;
  const std::uint64_t committed = kb["Committed_AS"] * 1024;
  // Committed_AS can exceed CommitLimit, so free commit clamps at 0 instead of wrapping.
  figures.qwAvailCommit = figures.qwTotalCommit > committed ? figures.qwTotalCommit - committed : 0;
  return figures.qwTotalPhys != 0;
}

bool QueryDiskFree(const char* utf8Path, std::uint64_t& bytes) {
  struct statvfs fs {};
  // A null or empty path measures the current directory.
  if (::statvfs(utf8Path && *utf8Path ? utf8Path : ".", &fs) != 0) return false;
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
  bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  return true;
}
