/*
 * GetLocalTime answers the innermost live cFixedLocalTime, else the clock. Each instance swaps its
 * own copy into a shared atomic pointer when built and puts back the one it found when destroyed,
 * so instances nest when they end in reverse order.
 */
#include "platform/LocalTime.h"

#include <sys/time.h>

#include <atomic>
#include <ctime>

namespace {

std::atomic<const SYSTEMTIME*> pFixedTime{nullptr};

}  // namespace

cFixedLocalTime::cFixedLocalTime(const SYSTEMTIME& time) : m_time(time), m_pPrevious(pFixedTime.exchange(&m_time)) {}

cFixedLocalTime::~cFixedLocalTime() { pFixedTime = m_pPrevious; }

void GetLocalTime(SYSTEMTIME* lpTime) {
  if (const SYSTEMTIME* fixed = pFixedTime.load()) {
    *lpTime = *fixed;
    return;
  }
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  ::localtime_r(&seconds, &local);
  lpTime->wYear = static_cast<WORD>(local.tm_year + 1900);
  lpTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
  lpTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  lpTime->wDay = static_cast<WORD>(local.tm_mday);
  lpTime->wHour = static_cast<WORD>(local.tm_hour);
  lpTime->wMinute = static_cast<WORD>(local.tm_min);
  lpTime->wSecond = static_cast<WORD>(local.tm_sec);
  // Milliseconds come from the same gettimeofday reading that the seconds were converted from.
  lpTime->wMilliseconds = static_cast<WORD>(now.tv_usec / 1000);
}
