/*
 * Gathers the machine description for the report: the OS text, the processor from CPUID leaves and
 * a timed clock, memory and commit figures, free disk space, the desktop size and a fixed font
 * line. WriteSystemReport calls these in that order and writes one report line for each. Only a
 * failed first line makes it return 0; the later ReportPrintf results are not checked. GetOSName
 * answers a fixed version of 10.0, which IsOSVersionAtLeast compares against.
 */
#include "foundation/SystemReport.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/Report.h"
#include "platform/MachineInfo.h"
#include "platform/ScreenWindow.h"
#include "platform/TextCodec.h"

const char* const kDialogFontFace = "ＭＳ Ｐゴシック";

namespace {

// The figures of the report are 32-bit counts.
double CappedMB(std::uint64_t bytes) {
  // Example: 6 GiB is capped to 0xFFFFFFFF bytes and reported as about 4096 MB.
  return static_cast<double>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu)) / 1048576.0;
}

void CopyRegisters(char* out, const std::uint32_t* regs, const int* order, int count) {
  // Copies four bytes per register in the listed order, so three registers give the 12 vendor
  // bytes.
  for (int i = 0; i < count; ++i) std::memcpy(out + i * 4, &regs[order[i]], 4);
}

}  // namespace

void GetOSName(cString* text, int* major, int* minor) {
  if (text) {
    const OSDESCRIPTION os = GetOSDescription();
    StrFormat(*text, "%s %s PID %d Build %d", Utf8ToSjis(os.strName).c_str(), Utf8ToSjis(os.strRelease).c_str(), 2, 0);
  }
  if (major) *major = 10;
  if (minor) *minor = 0;
}

int IsOSVersionAtLeast(int major, int minor) {
  int ownMajor = 0, ownMinor = 0;
  GetOSName(nullptr, &ownMajor, &ownMinor);
  return ownMajor > major || (ownMajor == major && ownMinor >= minor) ? 1 : 0;
}

// A short measure: both ends are read as exactly as the clocks allow, so a fiftieth of a second
// gives the figure to well under a megahertz without holding up the start.
double GetCPUClock() { return MeasureTimeStampRate(20); }

void GetCPUInfo(CPUINFO* info) {
  std::memset(info, 0, sizeof *info);
  std::uint32_t regs[4] = {};
  // Leaf 0 returns the highest basic leaf in EAX. A failed query or a zero leaves every field but
  // the clock zeroed.
  if (QueryCpuId(0, regs) && regs[0] > 0) {
    const int vendorOrder[] = {1, 3, 2};  // EBX, EDX, ECX
    CopyRegisters(info->szVendor, regs, vendorOrder, 3);
    if (QueryCpuId(1, regs)) {
      info->bMMX = (regs[3] >> 23) & 1;
      info->bSSE = (regs[3] >> 25) & 1;
      info->bSSE2 = (regs[3] >> 26) & 1;
    }
    std::uint32_t highest = 0;
    if (QueryCpuId(0x80000000u, regs)) highest = regs[0];
    // Extended leaves are read only when leaf 0x80000000 reports them; otherwise the 3DNow flags
    // stay 0.
    if (highest >= 0x80000001u && QueryCpuId(0x80000001u, regs)) {
      info->b3DNow = (regs[3] >> 31) & 1;
      info->b3DNowExt = (regs[3] >> 30) & 1;
    }
    if (highest >= 0x80000004u) {
      const int brandOrder[] = {0, 1, 2, 3};
      // Leaves 0x80000002 to 0x80000004 each give 16 bytes, filling the 48-byte brand text. The
      // memset keeps the rest zero, so the text is NUL-terminated.
      for (std::uint32_t leaf = 0; leaf < 3; ++leaf)
        if (QueryCpuId(0x80000002u + leaf, regs)) CopyRegisters(info->szBrand + leaf * 16, regs, brandOrder, 4);
    }
  }
  info->dClock = GetCPUClock();
}

int GetDiskFreeBytes(const char* path) {
  std::uint64_t bytes = 0;
  const std::string utf8 = path ? SjisToUtf8(path) : std::string(".");
  if (!QueryDiskFree(utf8.c_str(), bytes)) return 0;
  // Capped at the largest int32, so any disk with more than about 2047 MB free reports that
  // figure.
  return static_cast<int>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

int WriteSystemReport() {
  cString os;
  GetOSName(&os, nullptr, nullptr);
  if (!ReportPrintf("OS : %s", os.c_str())) return 0;
  CPUINFO cpu;
  GetCPUInfo(&cpu);
  // Multiplying Hz by 0.000001 and casting gives whole MHz, truncated.
  ReportPrintf("CPU : %s %s %d", cpu.szVendor, cpu.szBrand, static_cast<int>(cpu.dClock * 0.000001));
  MEMORYFIGURES memory;
  ReadMemoryFigures(memory);
  ReportPrintf("Mem Total : %.3fMB", CappedMB(memory.qwTotalPhys));
  ReportPrintf("Mem Free : %3.fMB", CappedMB(memory.qwAvailPhys));
  ReportPrintf("Vir Total : %.3fMB", CappedMB(memory.qwTotalCommit));
  ReportPrintf("Vir Free : %3.fMB", CappedMB(memory.qwAvailCommit));
  ReportPrintf("HD Free : %3.fMB", GetDiskFreeBytes(nullptr) / 1048576.0);
  RECT desktop, workArea;
  // Without a screen both rectangles are zeroed, and the display line shows (0,0).
  if (!GetScreenDesktop(desktop, workArea)) desktop = workArea = RECT{};
  ReportPrintf("Display : (%d,%d)", desktop.right - desktop.left, desktop.bottom - desktop.top);
  // The dialog face at 9 points: 12 pixels high, width chosen by the face, variable pitch.
  ReportPrintf("System Font : %s (%d,%d) %u", kDialogFontFace, 0, -12, 0x32u);
  return 1;
}
