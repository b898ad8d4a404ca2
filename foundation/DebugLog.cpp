/*
 * Writes the developer log. Every entry goes through Write, which, under one mutex, checks the
 * switch, opens the file at its disk path, appends one converted line ending in CRLF and closes
 * the file again. DebugLogInit sets the switch and the path.
 */
#include "foundation/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/GamePath.h"
#include "foundation/Report.h"
#include "foundation/String.h"

namespace {

std::mutex logMutex;
std::string logPath;
bool logEnabled = false;
bool logWritten = false;  // the first write of a run empties the file

void Write(const char* text) {
  std::lock_guard lock(logMutex);
  if (!logEnabled) return;
  const auto path = GamePathToDisk(logPath);
  // The first successful open of a run truncates the file. A failed open leaves logWritten false,
  // so the next attempt truncates too.
  std::FILE* file = std::fopen(path.c_str(), logWritten ? "ab" : "wb");
  if (!file) return;
  logWritten = true;
  const std::string line = ToTextFileLine(text) + "\r\n";
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

}  // namespace

void DebugLogInit(int bEnable, const char* path) {
  std::lock_guard lock(logMutex);
  logEnabled = bEnable != 0;
  logPath = path ? path : "";
}

bool IsDebugLogEnabled() {
  std::lock_guard lock(logMutex);
  return logEnabled;
}

void DebugLog(const char* text) { Write(text); }
void DebugLogText(const char* text) { Write(text); }

void DebugPrintf(const char* format, ...) {
  // Checking before formatting skips the work while the log is off; Write checks again under the
  // lock.
  if (!IsDebugLogEnabled()) return;
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  Write(buffer);
}

void DebugPrintfFatal(HWND hWnd, const char* format, ...) {
  if (IsDebugLogEnabled()) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    StrFormatV(buffer, sizeof buffer, format, args);
    va_end(args);
    Write(buffer);
  }
  // The fatal path runs even while the log is off.
  FatalErrorPath(hWnd);
}

void DebugErrorBoxf(const char* format, ...) {
  if (!IsDebugLogEnabled()) return;
  // The message is formatted into this 1024-byte buffer, and StrFormatV is given its size.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  ErrorBox(buffer);
}
