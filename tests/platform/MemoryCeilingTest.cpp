/*
 * Checks how the process's memory ceiling is found: the least of half the physical memory and
 * every set limit, the parsing of a control group's memory.max text, the walk up a group's
 * ancestors, and the reading of the process's own limits. The group tests write a membership file
 * and a small hierarchy into a temporary directory and pass both paths to ReadMemoryLimits, so no
 * real control group is touched. The process-limit test lowers soft limits through a guard that
 * puts them back at the end of its block.
 */
#include "platform/MemoryCeiling.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "platform/MachineInfo.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cTempDir;

TEST(MemoryCeilingTest, TheLeastOfHalfThePhysicalMemoryAndTheSetLimitsHolds) {
  struct CASE {
    MEMORYLIMITS limits;
    std::uint64_t qwCeiling;
  };
  // The first field is the physical memory, and the ceiling is half of it rounded down (8001 / 2 =
  // 4000) unless a set limit is lower; in the fifth case 2000 wins over both the half of 4000 and
  // the 9000.
  const CASE cases[] = {
      {{}, kNoMemoryLimit},
      // No limit set: half of the physical memory.
      {{8000, kNoMemoryLimit, kNoMemoryLimit, kNoMemoryLimit}, 4000},
      {{8001, kNoMemoryLimit, kNoMemoryLimit, kNoMemoryLimit}, 4000},
      // A set limit below half of it holds as it is.
      {{8000, 3000, kNoMemoryLimit, kNoMemoryLimit}, 3000},
      {{8000, 9000, 2000, kNoMemoryLimit}, 2000},
      {{8000, 9000, 9000, 1000}, 1000},
      {{8000, 4000, 4000, 4000}, 4000},
      // One above half of it gives way to the half.
      {{8000, 5000, kNoMemoryLimit, kNoMemoryLimit}, 4000},
      {{8000, kNoMemoryLimit, 7999, kNoMemoryLimit}, 4000},
      {{8000, kNoMemoryLimit, kNoMemoryLimit, 6000}, 4000},
      // Unknown physical memory leaves the set limits.
      {{kNoMemoryLimit, kNoMemoryLimit, 4000, kNoMemoryLimit}, 4000},
      {{kNoMemoryLimit, kNoMemoryLimit, kNoMemoryLimit, 6000}, 6000},
  };
  for (const CASE& c : cases) EXPECT_EQ(MemoryCeiling(c.limits), c.qwCeiling) << c.qwCeiling;
}

TEST(MemoryCeilingTest, AGroupLimitTextIsBytesOrNone) {
  struct CASE {
    const char* szText;
    std::uint64_t qwBytes;
  };
  // A 0 is a limit of zero bytes, not the absence of one; text with a unit suffix, a sign, or more
  // digits than 64 bits hold reads as no limit rather than as part of a number.
  const CASE cases[] = {
      {"1073741824\n", 1073741824},
      {"9223372036854771712\n", 9223372036854771712ull},
      {"0\n", 0},
      {"max\n", kNoMemoryLimit},
      {"", kNoMemoryLimit},
      {"\n", kNoMemoryLimit},
      {"12k\n", kNoMemoryLimit},
      {"-5\n", kNoMemoryLimit},
      {"99999999999999999999999\n", kNoMemoryLimit},
  };
  for (const CASE& c : cases) EXPECT_EQ(ParseGroupMemoryMax(c.szText), c.qwBytes) << c.szText;
}

class GroupLimitTest : public ::testing::Test {
 protected:
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    testing_support::WriteBytes(path, testing_support::Bytes(text.begin(), text.end()));
  }
  // Each call rewrites the membership file, so one test can try several groups against the same
  // hierarchy.
  std::uint64_t GroupLimit(const std::string& list) {
    Write(m_dir / "cgroup", list);
    return ReadMemoryLimits((m_dir / "cgroup").string(), (m_dir / "root").string()).qwGroup;
  }
  cTempDir m_dir;
};

// The "max" of the middle group does not lift its parent's 5000, and every level is read, so
// lowering the deepest one to 300 makes it the least.
TEST_F(GroupLimitTest, TheLeastLimitOfTheGroupAndTheGroupsAboveIt) {
  Write(m_dir / "root/a/memory.max", "5000\n");
  Write(m_dir / "root/a/b/memory.max", "max\n");
  Write(m_dir / "root/a/b/c/memory.max", "7000\n");
  EXPECT_EQ(GroupLimit("0::/a/b/c\n"), 5000u);
  EXPECT_EQ(GroupLimit("0::/a/b\n"), 5000u);
  Write(m_dir / "root/a/b/c/memory.max", "300\n");
  EXPECT_EQ(GroupLimit("0::/a/b/c\n"), 300u);
}

// A line that names the memory controller, alone or with others, reads memory.limit_in_bytes under
// root/memory plus its path, and it counts beside the "0::" line, whose "max" adds nothing.
TEST_F(GroupLimitTest, ASeparateMemoryHierarchyCountsToo) {
  Write(m_dir / "root/memory/job/memory.limit_in_bytes", "4096\n");
  Write(m_dir / "root/u/memory.max", "max\n");
  EXPECT_EQ(GroupLimit("4:memory:/job\n3:cpu,cpuacct:/job\n0::/u\n"), 4096u);
  EXPECT_EQ(GroupLimit("4:cpu,memory:/job\n"), 4096u);
  // A controller whose name only contains "memory" is another hierarchy.
  EXPECT_EQ(GroupLimit("4:nomemory:/job\n"), kNoMemoryLimit);
}

// A missing membership file, the root group, a group without memory.max, an unreadable line and a
// path that climbs out of the root with ".." all give no limit; the outside file holds 10 so that
// reading it would show.
TEST_F(GroupLimitTest, NoGroupOrNoFileIsNoLimitAndThePathStaysUnderTheRoot) {
  EXPECT_EQ(ReadMemoryLimits((m_dir / "missing").string(), (m_dir / "root").string()).qwGroup, kNoMemoryLimit);
  EXPECT_EQ(GroupLimit("0::/\n"), kNoMemoryLimit);
  EXPECT_EQ(GroupLimit("0::/nowhere\n"), kNoMemoryLimit);
  EXPECT_EQ(GroupLimit("garbage\n"), kNoMemoryLimit);
  Write(m_dir / "outside/memory.max", "10\n");
  EXPECT_EQ(GroupLimit("0::/../outside\n"), kNoMemoryLimit);
}

// This uses the machine's real physical memory, so the two high limits are checked only against
// the half, not against exact values.
TEST_F(GroupLimitTest, AGroupLimitAboveHalfThePhysicalMemoryGivesWayToTheHalf) {
  MEMORYFIGURES figures;
  ASSERT_TRUE(ReadMemoryFigures(figures));
  const std::uint64_t half = figures.qwTotalPhys / 2;
  Write(m_dir / "cgroup", "0::/job\n");
  auto ceiling = [&] { return MemoryCeiling(ReadMemoryLimits((m_dir / "cgroup").string(), (m_dir / "root").string())); };
  Write(m_dir / "root/job/memory.max", "max\n");
  EXPECT_LE(ceiling(), half);
  Write(m_dir / "root/job/memory.max", std::to_string(figures.qwTotalPhys - 4096) + "\n");
  EXPECT_LE(ceiling(), half);
  // A limit below the half holds as it is (no process limit is that low here).
  Write(m_dir / "root/job/memory.max", "1048576\n");
  EXPECT_EQ(ceiling(), 1048576u);
}

// Lowers a limit's soft value for the test's span; the hard one stays.
class cSoftLimit {
 public:
  // The soft value is lowered only where the hard limit allows it; otherwise IsSet is false and
  // the destructor leaves the limit as it was.
  cSoftLimit(decltype(RLIMIT_AS) resource, rlim_t value) : m_resource(resource) {
    m_bSet = ::getrlimit(resource, &m_old) == 0 && (m_old.rlim_max == RLIM_INFINITY || m_old.rlim_max >= value);
    if (!m_bSet) return;
    rlimit lowered = m_old;
    lowered.rlim_cur = value;
    m_bSet = ::setrlimit(resource, &lowered) == 0;
  }
  ~cSoftLimit() {
    if (m_bSet) ::setrlimit(m_resource, &m_old);
  }
  bool IsSet() const { return m_bSet; }

 private:
  decltype(RLIMIT_AS) m_resource;
  rlimit m_old{};
  bool m_bSet = false;
};

TEST(MemoryLimitsTest, TheProcessLimitsAndThePhysicalMemoryAreRead) {
  MEMORYFIGURES figures;
  ASSERT_TRUE(ReadMemoryFigures(figures));
  // The physical figure in the limits is the same total that the machine figures report.
  EXPECT_EQ(ReadMemoryLimits().qwPhysical, figures.qwTotalPhys);
  EXPECT_LE(ProcessMemoryCeiling(), figures.qwTotalPhys / 2);
  // Far above anything this process maps, sanitizers' shadow memory included.
  const rlim_t high = (rlim_t{1} << 47) - 4096 * 3;
  {
    // Each guard restores its limit at the end of its block, before the next limit is lowered.
    cSoftLimit limit(RLIMIT_AS, high);
    if (!limit.IsSet()) GTEST_SKIP() << "the address-space limit cannot be set here";
    EXPECT_EQ(ReadMemoryLimits().qwAddressSpace, high);
  }
  {
    // One page more than the address-space value, so that a field read from the wrong limit would
    // not match.
    cSoftLimit limit(RLIMIT_DATA, high + 4096);
    if (!limit.IsSet()) GTEST_SKIP() << "the data limit cannot be set here";
    EXPECT_EQ(ReadMemoryLimits().qwData, high + 4096);
  }
}

}  // namespace
