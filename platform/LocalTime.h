#pragma once
// The local date and time as Windows hands it out.
#include "platform/WinTypes.h"

// Eight 16-bit words in this order; files store the structure as it lies in memory.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;  // 1-12
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

void GetLocalTime(SYSTEMTIME* lpTime);

// While it lives, GetLocalTime answers this time instead of the clock's, on every thread: names
// and records that carry the time come out the same on every run.
class cFixedLocalTime {
 public:
  explicit cFixedLocalTime(const SYSTEMTIME& time);
  ~cFixedLocalTime();
  cFixedLocalTime(const cFixedLocalTime&) = delete;
  cFixedLocalTime& operator=(const cFixedLocalTime&) = delete;

 private:
  SYSTEMTIME m_time;
  const SYSTEMTIME* m_pPrevious;
};
