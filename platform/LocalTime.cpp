#include "platform/LocalTime.h"

#include <sys/time.h>

#include <ctime>

void GetLocalTime(SYSTEMTIME* lpTime) {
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
  lpTime->wMilliseconds = static_cast<WORD>(now.tv_usec / 1000);
}
