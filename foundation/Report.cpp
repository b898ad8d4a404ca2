/*
 * Keeps one report path for the run and appends each line by reopening the file, so nothing stays
 * buffered between calls. ReportInit empties the file and stores the absolute path. Until
 * ReportInit succeeds, every append gives 0. The formatted variants build their text and pass it
 * to Append, which converts it with ToTextFileLine. Some variants also send the text to the debug
 * log, standard error or an error box.
 */
#include "foundation/Report.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/GamePath.h"
#include "foundation/String.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

// The mutex guards the stored path and serialises appends, so lines written from different threads
// never interleave.
std::mutex reportMutex;
fs::path reportPath;

int Append(const char* text) {
  std::lock_guard lock(reportMutex);
  if (reportPath.empty()) return 0;
  // "r+b" opens only an existing file: a report removed after ReportInit is not recreated, and the
  // call gives 0.
  std::FILE* file = std::fopen(reportPath.c_str(), "r+b");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  const std::string line = ToTextFileLine(text) + "\r\n";
  const bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // Success needs both the whole write and the close that flushes it.
  return std::fclose(file) == 0 && ok ? 1 : 0;
}

// The formatted lines of the report hold at most 1023 bytes.
std::string FormatLine(const char* format, va_list args) {
  char buffer[1024];
  StrFormatV(buffer, sizeof buffer, format, args);
  return buffer;
}

}  // namespace

std::string ToTextFileLine(const char* sjisText) {
  const std::string utf8 = SjisToUtf8(sjisText ? sjisText : "");
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    // Each LF gets a CR before it, even one already preceded by CR, so "\r\n" becomes "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int ReportInit(const char* path) {
  std::error_code ec;
  fs::path resolved = fs::absolute(GamePathToDisk(path ? path : ""), ec);
  // A null or empty path is refused after resolving, and the stored path stays as it was.
  if (ec || !path || !*path) return 0;
  std::FILE* file = std::fopen(resolved.c_str(), "wb");
  if (!file) return 0;
  std::fclose(file);
  std::lock_guard lock(reportMutex);
  reportPath = resolved;
  return 1;
}

const fs::path& ReportPath() { return reportPath; }

int ReportText(const char* text) { return Append(text); }

int ReportPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures the length. It uses a copy because a va_list cannot be reused
  // once vsnprintf has consumed it.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? length : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return Append(text.c_str());
}

int ReportPrintfDebug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatLine(format, args);
  va_end(args);
  const int result = Append(text.c_str());
  DebugLog(text.c_str());
  return result;
}

int ReportPrintfConsole(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatLine(format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", SjisToUtf8(text).c_str());
  std::fflush(stderr);
  return Append(text.c_str());
}

int ReportPrintfBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatLine(format, args);
  va_end(args);
  const int result = Append(text.c_str());
  DebugLog(text.c_str());
  ErrorBox(text.c_str());
  return result;
}
