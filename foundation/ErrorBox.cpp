/*
 * Sends every message box to the installed host when one is set, otherwise to an ordinary box
 * owned by the main window. The fatal helpers show or report a message first, then take the
 * fatal-error path.
 */
#include "foundation/ErrorBox.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>

#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "foundation/String.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* kOutOfMemory = "メモリが不足しています！";

std::mutex boxMutex;
cErrorBoxHost* boxHost = nullptr;

}  // namespace

void SetErrorBoxHost(cErrorBoxHost* host) {
  std::lock_guard lock(boxMutex);
  boxHost = host;
}

int MesBox(const char* text, const char* caption, UINT type) {
  cErrorBoxHost* host = nullptr;
  {
    std::lock_guard lock(boxMutex);
    host = boxHost;
  }
  // The host pointer is copied under the lock and the box is shown outside it, so a box left open
  // does not hold back SetErrorBoxHost.
  if (host) return host->ShowBox(text, caption, type);
  return MessageBoxA(hWndMain.load(), text, caption, type);
}

int ErrorBox(const char* text) { return MesBox(text, "エラー", MB_OK); }

int ErrorBoxf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  return ErrorBox(buffer);
}

void OutOfMemoryFatal() {
  ErrorBox(kOutOfMemory);
  FatalErrorPath();
}

void ExceptionFatal() {
  try {
    // Rethrows the exception being handled, so this must be called from inside a catch block; with
    // no active exception, std::terminate runs.
    throw;
  } catch (const std::bad_alloc&) {
    ReportPrintfBox("%s", kOutOfMemory);
  } catch (const std::exception& e) {
    ReportPrintfBox("予期しないエラーが発生しました！\n%s", e.what());
  } catch (...) {
    ReportPrintfBox("予期しないエラーが発生しました！");
  }
  FatalErrorPath();
}
