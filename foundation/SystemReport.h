#pragma once
// The description of the machine that start-up writes into the report, and the version test
// that other code asks of the system.
#include <cstdint>

#include "foundation/String.h"

// The processor description; only the two texts and the clock reach the report.
struct CPUINFO {
  char szBrand[256];   // the 48-byte brand text, NUL-padded; empty without one
  char szVendor[256];  // the 12-byte vendor text; empty without identification
  std::int32_t bMMX;
  std::int32_t bSSE;
  std::int32_t bSSE2;
  std::int32_t b3DNow;
  std::int32_t b3DNowExt;
  double dClock;  // Hz
};

// The face the program's own dialogs are drawn in, reported as the system font.
extern const char* const kDialogFontFace;

// Appends the system lines (OS, CPU, memory, commit, disk, display, system font); 0 when the
// report cannot be written.
int WriteSystemReport();
// The system's name for the report, "%s %s PID %d Build %d" with the distribution, the kernel
// release, platform 2 and build 0; the version it answers for is 10.0.
void GetOSName(cString* text, int* major, int* minor);
// 1 when the version answered for (10.0) is at least major.minor.
int IsOSVersionAtLeast(int major, int minor);
void GetCPUInfo(CPUINFO* info);
// The processor clock in Hz, measured over one second.
double GetCPUClock();
// Free bytes for this user on the file system of the path (null: the current folder), at most
// the largest int32; 0 on failure.
int GetDiskFreeBytes(const char* path);
